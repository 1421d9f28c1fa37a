#include <gtest/gtest.h>

#include "UserSongsWorld.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "screens/HintBoxWnd.h"
#include "services/AdDataStore.h"
#include "services/ServicesStartup.h"
#include "ui/UIRoot.h"
#include "usersongs/DIYSearchWnd.h"
#include "usersongs/DIYSongCards.h"

using namespace game;

namespace {

class EntryCardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.uiRoot); }
    // The caller owns the card, so it lasts as long as the returned pointer.
    std::unique_ptr<DIYSongLoadCard> MakeCard() {
        return UIItem::Create<DIYSongLoadCard>(UIRoot::Find()->RootLayer(ECanvasLayer::Main));
    }
    // The card's advertisement, watched to its end on the desktop stand-in; returns after the
    // frame that pays its reward.
    void WatchTheAdvertisement(DIYSongLoadCard& card) {
        ASSERT_TRUE(world.TapAt(engine::ui::LocateUIObject(world.PathOf(card.AdBtn())))) << world.LogTail(10);
        platform::DesktopMediationSdk* ads = ServicesStartup::Instance().DesktopAds();
        ASSERT_TRUE(world.StepUntil([ads] { return ads->IsShowing(); }, 5.f)) << world.LogTail(10);
        auto& store = VonkaGameLibs::DataManager::Instance();
        // Read before Complete, so that the rise of the day's count marks the frame in which the
        // reward is paid.
        const int paid = store.DayAdvCount();
        ads->Complete();
        ASSERT_TRUE(world.StepUntil([&] { return store.DayAdvCount() > paid; }, 1.f)) << world.LogTail(10);
    }
    usersongstest::UserSongsWorld world{true};
};

TEST_F(EntryCardTest, MembersSeeThePlayButtonOthersTheAdvertisement) {
    for (bool member : {false, true}) {
        // Set before the card is made, so its first state already has to match the membership.
        MyDataManager::SetIsVIP(member);
        auto card = MakeCard();
        ASSERT_TRUE(card->AdBtn() && card->PlayBtn());
        EXPECT_EQ(card->AdBtn()->ActiveSelf(), !member);
        EXPECT_EQ(card->PlayBtn()->ActiveSelf(), member);
    }
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(10);
}

TEST_F(EntryCardTest, TheRewardShowsTheHintOnceAndOpensTheSearch) {
    auto card = MakeCard();
    world.Frames(1);
    WatchTheAdvertisement(*card);
    // Each default is the opposite of the expected value, so a key that was never stored fails the
    // check.
    EXPECT_EQ(Prefs::GetInt(DIYSongLoadCard::kFirstLoadKey, 1), 0);
    EXPECT_EQ(Prefs::GetInt(DIYSongLoadCard::kAdWatchedKey, 0), 1);
    EXPECT_TRUE(HintBoxWnd::Live());
    // The window opens a little after the reward, within the three frames below, not in the same
    // step.
    EXPECT_FALSE(DIYSearchWnd::Live());
    world.Frames(3);
    EXPECT_TRUE(DIYSearchWnd::Live());
    DIYSearchWnd::GetOrCreate()->Close();
    world.Frames(2);
    // Waiting and displayed hints are added up, so one moving from the queue to the screen does
    // not change the total.
    const size_t hints = HintBoxWnd::GetOrCreate()->Queue().Waiting() + HintBoxWnd::GetOrCreate()->Lines().size();
    WatchTheAdvertisement(*card);
    EXPECT_EQ(HintBoxWnd::GetOrCreate()->Queue().Waiting() + HintBoxWnd::GetOrCreate()->Lines().size(), hints);
}

}  // namespace
