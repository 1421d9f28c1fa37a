/*
 * Checks the level reward window and the progress bar its template carries. A test opens the
 * window, hands it a reward row, and the row's kind and advertisement setting decide which frame
 * and which button are shown. Taking a diamond reward raises the balance and closes the window,
 * while the close button gives nothing and works only after a delay and a fade. The bar's
 * arithmetic is tested on its own first, then through the texts in the open window.
 */
#include <gtest/gtest.h>

#include "RunWindowsWorld.h"
#include "data/MyDataManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GetRewardWnd.h"
#include "screens/Reward.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

// Reward rows are made where the table header can be seen (RewardRows.cpp).
namespace game {
std::shared_ptr<const RewardData> MakeRewardRow(int type, int adv, int amount);
bool RewardRowUnlocked(const RewardData& row);
// Takes the row as const, yet its effect can be read back through RewardRowUnlocked.
void LockRewardRow(const RewardData& row);
}  // namespace game

namespace {

struct GetRewardWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    // Opens the window without a reward row, so a test that needs one calls InitRewardPop itself.
    // The plain pointer must not be used after the window closes.
    GetRewardWnd* Open() {
        if (!OpenWnd<GetRewardWnd>()) return nullptr;
        world.Frames(1);
        return GetRewardWnd::Live().get();
    }
    // GetOrCreate may build a window when there is none, so this is meant for use after Open has
    // succeeded.
    engine::GameObject* Child(const char* name) { return FindChildByName(GetRewardWnd::GetOrCreate()->WndObject(), name, true); }
    bool Shown(const char* name) {
        auto* go = Child(name);
        return go && go->ActiveInHierarchy();
    }
    static std::shared_ptr<const RewardData> Row(int type, int adv, int amount) { return MakeRewardRow(type, adv, amount); }
};

TEST_F(GetRewardWndTest, TemplateHasEveryChildTheWindowBinds) {
    GetRewardWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr) << world.LogTail(10);
    wnd->InitRewardPop(Row(1, 0, 100));
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
}

// The close button shows after 2 s, takes taps once it has faded in (3 s + 1 s), and
// closing grants nothing.
TEST_F(GetRewardWndTest, CloseButtonShowsAfterTwoSecondsAndWorksOnceFadedIn) {
    MyDataManager::SetDiamondCount(10);
    GetRewardWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    world.Steps(1.8f);
    EXPECT_FALSE(Shown("CloseBtn"));
    world.Steps(0.5f);
    ASSERT_TRUE(Shown("CloseBtn"));
    // The result of this tap is left unchecked on purpose: at about 2.3 s the button is visible
    // but still fading, and what counts is that the window survives.
    world.Tap("CloseBtn");
    EXPECT_TRUE(GetRewardWnd::Live()) << "still fading in";
    // This brings the time to about 4.3 s, past the 4 s at which the fade ends.
    world.Steps(2.f);
    ASSERT_NE(wnd->CloseButtonGroup(), nullptr);
    EXPECT_FLOAT_EQ(wnd->CloseButtonGroup()->alpha, 1.f);
    ASSERT_TRUE(world.Tap("CloseBtn"));
    EXPECT_FALSE(GetRewardWnd::Live());
    EXPECT_EQ(MyDataManager::DiamondCount(), 10);
}

TEST_F(GetRewardWndTest, DiamondRewardIsTakenDirectlyOrAfterAnAdvertisement) {
    const struct {
        int adv;
        const char* button;
    } cases[] = {{0, "GetBtn"}, {1, "AdBtn"}};
    MyDataManager::SetIsVIP(true);  // members are paid without an advertisement
    for (const auto& c : cases) {
        MyDataManager::SetDiamondCount(10);
        GetRewardWnd* wnd = Open();
        ASSERT_NE(wnd, nullptr);
        auto row = Row(1, c.adv, 150);
        // The row is locked first, so finding it unlocked below proves that showing the reward did
        // it, before any button is tapped.
        LockRewardRow(*row);
        wnd->InitRewardPop(row);
        world.Frames(1);
        EXPECT_TRUE(RewardRowUnlocked(*row));
        EXPECT_TRUE(Shown("DiamondContent"));
        EXPECT_FALSE(Shown("ShopContent"));
        // Exactly one of the two buttons may show: GetBtn when adv is 0 and AdBtn when it is 1.
        EXPECT_EQ(Shown("GetBtn"), c.adv == 0) << c.button;
        EXPECT_EQ(Shown("AdBtn"), c.adv == 1) << c.button;
        ASSERT_TRUE(world.Tap(c.button)) << c.button;
        // The starting 10 plus the row's 150 give 160 by either route.
        EXPECT_EQ(MyDataManager::DiamondCount(), 160) << c.button;
        EXPECT_FALSE(GetRewardWnd::Live()) << c.button;
    }
}

TEST_F(GetRewardWndTest, OtherRewardKindsShowTheShopFrameAndNoButtons) {
    for (int type : {2, 3, 7}) {
        GetRewardWnd* wnd = Open();
        ASSERT_NE(wnd, nullptr);
        wnd->InitRewardPop(Row(type, 0, 150));
        world.Frames(1);
        EXPECT_FALSE(Shown("DiamondContent")) << type;
        EXPECT_TRUE(Shown("ShopContent")) << type;
        EXPECT_FALSE(Shown("clothNode")) << type;
        EXPECT_FALSE(Shown("GetBtn")) << type;
        EXPECT_FALSE(Shown("AdBtn")) << type;
        // These kinds show neither reward button, so the window is closed by a direct call. The
        // frame after it runs before the next kind opens the window again.
        wnd->CloseFogAndPanel();
        world.Frames(1);
    }
}

TEST(RewardProgress, FillAndFirstLevelFollowThePlayerLevel) {
    const struct {
        int level;
        float fill;
        int base;
    } cases[] = {{0, 0.f, 0}, {1, 0.2f, 0}, {5, 1.f, 0}, {7, 0.4f, 5}, {10, 1.f, 5}, {11, 0.2f, 10}};
    // Levels are grouped in fives, and base is the level just before the group. Level 7 has base 5
    // and fill (7 - 5) / 5 = 0.4. A multiple of five stays in the group it completes, so level 10
    // is a full bar with base 5, and level 11 starts the next group at 0.2 with base 10. Level 0
    // is an empty first group.
    for (const auto& c : cases) {
        const Reward::Progress p = Reward::ProgressOf(c.level);
        EXPECT_FLOAT_EQ(p.fill, c.fill) << c.level;
        EXPECT_EQ(p.base, c.base) << c.level;
    }
}

// The window's template carries the progress bar: level 7 shows 6 to 10, the reached 6
// and 7 in their outline texts.
TEST_F(GetRewardWndTest, ProgressBarShowsTheNextFiveLevels) {
    // The level is set before the window opens, so the bar is built with it.
    MyDataManager::SetPlayerLevel(7);
    ASSERT_NE(Open(), nullptr);
    world.Frames(1);
    auto* bar = Child("RewardProgress")->GetComponent<Reward>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->RewardPercentImg->FillAmount(), 0.4f);
    for (int j = 0; j < 5; ++j) {
        const std::string number = std::to_string(6 + j);
        EXPECT_EQ(bar->Texts[j]->GetText(), number);
        EXPECT_EQ(bar->OutlineTexts[j]->GetText(), number);
        // Both texts of a pair hold the number, but only one of them is active. With level 7 the
        // first two places, 6 and 7, use the outline and the other three the plain text.
        EXPECT_EQ(bar->OutlineTexts[j]->GetGameObject()->ActiveSelf(), j < 2) << number;
        EXPECT_EQ(bar->Texts[j]->GetGameObject()->ActiveSelf(), j >= 2) << number;
    }
}

}  // namespace
