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
        return UIItem::Create<DIYSongLoadCard>(UIRoot::Instance()->RootLayer(ECanvasLayer::Main));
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
    EXPECT_TRUE(HintBoxWnd::Exist());
    EXPECT_FALSE(DIYSearchWnd::Exist());
    world.Frames(3);
    EXPECT_TRUE(DIYSearchWnd::Exist());
    DIYSearchWnd::Instance()->Close();
    world.Frames(2);
    const size_t hints = HintBoxWnd::Instance()->Queue().Waiting() + HintBoxWnd::Instance()->Lines().size();
    DIYSongLoadCard::OnAdRewarded();
    EXPECT_EQ(HintBoxWnd::Instance()->Queue().Waiting() + HintBoxWnd::Instance()->Lines().size(), hints);
}

}  // namespace
