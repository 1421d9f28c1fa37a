#include <gtest/gtest.h>

#include "UserSongsWorld.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "screens/HintBoxWnd.h"
#include "ui/UIRoot.h"
#include "usersongs/DIYSearchWnd.h"
#include "usersongs/DIYSongCards.h"

using namespace game;

namespace {

class EntryCardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.uiRoot); }
    std::unique_ptr<DIYSongLoadCard> MakeCard() {
        return UIItem::Create<DIYSongLoadCard>(UIRoot::Find()->RootLayer(ECanvasLayer::Main));
    }
    usersongstest::UserSongsWorld world;
};

TEST_F(EntryCardTest, MembersSeeThePlayButtonOthersTheAdvertisement) {
    for (bool member : {false, true}) {
        MyDataManager::SetIsVIP(member);
        auto card = MakeCard();
        ASSERT_TRUE(card->AdBtn() && card->PlayBtn());
        EXPECT_EQ(card->AdBtn()->ActiveSelf(), !member);
        EXPECT_EQ(card->PlayBtn()->ActiveSelf(), member);
    }
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(10);
}

TEST_F(EntryCardTest, TheRewardShowsTheHintOnceAndOpensTheSearch) {
    DIYSongLoadCard::OnAdRewarded();
    EXPECT_EQ(Prefs::GetInt(DIYSongLoadCard::kFirstLoadKey, 1), 0);
    EXPECT_EQ(Prefs::GetInt(DIYSongLoadCard::kAdWatchedKey, 0), 1);
    EXPECT_TRUE(HintBoxWnd::Live());
    EXPECT_FALSE(DIYSearchWnd::Live());
    world.Frames(3);
    EXPECT_TRUE(DIYSearchWnd::Live());
    DIYSearchWnd::GetOrCreate()->Close();
    world.Frames(2);
    const size_t hints = HintBoxWnd::GetOrCreate()->Queue().Waiting() + HintBoxWnd::GetOrCreate()->Lines().size();
    DIYSongLoadCard::OnAdRewarded();
    EXPECT_EQ(HintBoxWnd::GetOrCreate()->Queue().Waiting() + HintBoxWnd::GetOrCreate()->Lines().size(), hints);
}

}  // namespace
