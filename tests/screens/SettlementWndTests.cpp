/*
 * Runs the settlement window in a simulated world and checks what the player sees and is paid. The
 * tests put the balance, the run's diamonds, the rank score or the star count into the shared
 * managers before Open(), so the window opens on known data. They then move time on through the
 * world, tap buttons by name, and read results from named child objects and MyDataManager. The
 * window leaves by itself after paying, so those waits end once Live() is empty.
 */
#include <gtest/gtest.h>
#include "data/LanguagesManager.h"

#include <limits>

#include "RunWindowsWorld.h"
#include "data/MyDataManager.h"
#include "run/GameManager.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"
#include "screens/ComStar.h"
#include "screens/SettlementWnd.h"
#include "services/AdsManager.h"
#include "ui/InfinityList.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

struct SettlementWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world{runwindows::kWithAdvertisements};
    // A failed open is recorded with EXPECT because the ASSERT macros cannot be used in a function
    // that returns a value. Callers must check for null, and the raw pointer is good only while
    // the window lives.
    SettlementWnd* Open() {
        EXPECT_TRUE(OpenWnd<SettlementWnd>());
        world.Frames(1);
        return SettlementWnd::Live().get();
    }
    // Call this while the window is open, since it goes through GetOrCreate(); Live() is the way
    // to ask whether the window has left. Inactive children are found too, which the checks that
    // ActiveSelf() is false depend on.
    engine::GameObject* Child(const char* name) { return FindChildByName(SettlementWnd::GetOrCreate()->WndObject(), name, true); }
    std::string TextOf(const char* name) {
        auto* go = Child(name);
        auto* text = go ? go->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }
};

TEST_F(SettlementWndTest, TemplateHasEveryChildTheSettlementBinds) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
}

TEST_F(SettlementWndTest, CounterShowsTheBalanceShortened) {
    struct Case {
        int balance;
        const char* shown;
    };
    // 640 is under a thousand and stays whole, 2500 / 1000 gives 2.50k and 1250000 / 1000000 gives
    // 1.25M. Closing the window in each round makes the next balance show through a new opening.
    for (const Case& c : {Case{640, "640"}, Case{2500, "2.50k"}, Case{1250000, "1.25M"}}) {
        MyDataManager::SetDiamondCount(c.balance);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(TextOf("diamondvalue"), c.shown);
        SettlementWnd::GetOrCreate()->Close();
        world.Frames(1);
    }
}

// The board scrolls from the stored place to the new one, the rows carry their texts and the
// cheer shows when it arrives.
TEST_F(SettlementWndTest, LeaderboardScrollsToThePlayersRank) {
    MyDataManager::SetRankScore(200000);
    SettlementWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    const int self = wnd->Board().selfIndex;
    // Both bounds are exclusive, so a place from 91 to 109 passes.
    ASSERT_GT(self, 90);
    ASSERT_LT(self, 110);
    EXPECT_FALSE(Child("CheerEffect")->ActiveSelf());
    ASSERT_TRUE(world.StepUntil([&] { return Child("CheerEffect")->ActiveSelf(); }, 4.5f));
    EXPECT_EQ(MyDataManager::LastRank(), self);
    auto* list = Child("Content")->GetComponent<DynamicInfinityListRenderer>();
    ASSERT_NE(list, nullptr);
    bool sawSelf = false;
    int shown = 0;
    for (const auto& cell : list->Cells()) {
        // Cells() can hold inactive cells; their text is not on screen, so they must not count as
        // shown or as the player's row.
        if (!cell->GetGameObject()->ActiveSelf()) continue;
        ++shown;
        auto* name = FindChildByName(cell->GetGameObject(), "Name", true)->GetComponent<engine::ui::Text>();
        if (name->GetText() == "You") {
            sawSelf = true;
            EXPECT_FLOAT_EQ(cell->GetGameObject()->GetTransform()->LocalScale().x, 1.15f);
        }
    }
    EXPECT_GE(shown, 5);
    EXPECT_TRUE(sawSelf) << "the player's row is in view when the scroll ends";
}

TEST_F(SettlementWndTest, TakingTheDiamondsBurstsThemAndLeaves) {
    MyDataManager::SetDiamondCount(100);
    ASSERT_NE(GameManager::GetOrCreate(), nullptr);
    GameManager::GetOrCreate()->m_diamondCount = 7;
    ASSERT_NE(Open(), nullptr);
    EXPECT_NE(TextOf("NoTxt").find('7'), std::string::npos) << TextOf("NoTxt");
    EXPECT_EQ(TextOf("DiamondText"), "21") << "the advertisement triples them";
    EXPECT_FALSE(Child("NoTxt")->ActiveSelf());
    // The wait runs 0.2 s past the button's 2 s delay; until then the label can be read but the
    // button is hidden.
    world.Steps(2.2f);
    ASSERT_TRUE(Child("NoTxt")->ActiveSelf()) << "the take button shows after 2 s";
    ASSERT_TRUE(world.Tap("NoTxt"));
    EXPECT_TRUE(SettlementWnd::GetOrCreate()->Paid());
    EXPECT_TRUE(Child("BackImage")->ActiveSelf());
    world.Frames(10);
    EXPECT_TRUE(Child("Money1")->ActiveSelf());
    // The run controller steps the count-up; the settlement leaves 1.5 s after the burst.
    ASSERT_TRUE(world.StepUntil([] {
        // Live() is asked again in every round because a step can end the window, and a kept
        // pointer would then dangle.
        if (auto settlementWnd = SettlementWnd::Live()) settlementWnd->Step(1.f / 60.f);
        return !SettlementWnd::Live();
    }, 2.5f));
    EXPECT_EQ(MyDataManager::DiamondCount(), 107) << "taken without advertisement: the run's diamonds once";
}

// The rewarded advertisement's payment triples the run's diamonds.
TEST_F(SettlementWndTest, TheAdvertisementsRewardPaysThreeTimesTheRunsDiamonds) {
    MyDataManager::SetDiamondCount(100);
    ASSERT_NE(GameManager::GetOrCreate(), nullptr);
    GameManager::GetOrCreate()->m_diamondCount = 7;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(world.Tap("Adbtn")) << world.LogTail(10);
    ASSERT_TRUE(world.StepUntilAdvertisementShows()) << world.LogTail(10);
    world.Ads()->Complete();
    world.Frames(2);
    // 100 held plus 3 * 7 from the run makes 121.
    EXPECT_EQ(MyDataManager::DiamondCount(), 121);
    EXPECT_TRUE(Child("BackImage")->ActiveSelf());
}

// The window framework steps the open settlement each frame: the count-up ends and the
// window leaves with no one calling its step.
TEST_F(SettlementWndTest, TheWindowFrameworkStepsTheCountUp) {
    ASSERT_NE(Open(), nullptr);
    world.Steps(2.2f);
    ASSERT_TRUE(world.Tap("NoTxt"));
    // The predicate only looks and does not call Step(), so if the framework stopped stepping the
    // window this wait would run out after 5 s.
    ASSERT_TRUE(world.StepUntil([] { return !SettlementWnd::Live(); }, 5.f)) << world.LogTail(10);
}

// The balance saturates at the int32 limit instead of wrapping to a large debt.
TEST_F(SettlementWndTest, TakingTheDiamondsAtTheLimitKeepsTheBalanceAtTheLimit) {
    for (const char* button : {"NoTxt", "Adbtn"}) {
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        MyDataManager::SetIsVIP(std::string(button) == "Adbtn");  // a member takes the tripled reward at once
        MyDataManager::SetDiamondCount(std::numeric_limits<int32_t>::max());
        // From the maximum, 2147483647, either reward would overflow: 1000 through NoTxt, 3000
        // through Adbtn.
        GameManager::GetOrCreate()->m_diamondCount = 1000;
        ASSERT_NE(Open(), nullptr);
        world.Steps(2.2f);
        ASSERT_TRUE(world.Tap(button)) << button << world.LogTail(10);
        EXPECT_TRUE(SettlementWnd::GetOrCreate()->Paid()) << button;
        EXPECT_EQ(MyDataManager::DiamondCount(), std::numeric_limits<int32_t>::max()) << button;
        // The settlement leaves by itself after the burst.
        ASSERT_TRUE(world.StepUntil([] {
            if (auto settlementWnd = SettlementWnd::Live()) settlementWnd->Step(1.f / 60.f);
            return !SettlementWnd::Live();
        }, 2.5f)) << button;
        // The balance is checked again after the window has left, so a late change during the
        // count-up would be caught as well.
        EXPECT_EQ(MyDataManager::DiamondCount(), std::numeric_limits<int32_t>::max()) << button;
    }
}

TEST_F(SettlementWndTest, StarsStartUnlit) {
    ASSERT_NE(Open(), nullptr);
    for (const char* name : {"Star1", "Star2", "Star3"}) {
        auto* star = Child(name)->GetComponent<ComStar>();
        ASSERT_NE(star, nullptr) << name;
        EXPECT_FALSE(star->IsActive);
    }
}

// An interstitial on screen when the settlement opens holds the stars back until it closes.
TEST_F(SettlementWndTest, TheStarsLightWhenTheOpeningInterstitialCloses) {
    AdsManager::GetOrCreate()->CheckAdLoad();
    // The interstitial must be ready before Open(), or none would be on screen to hold the stars
    // back.
    ASSERT_TRUE(world.StepUntil([] { return AdsManager::GetOrCreate()->IsInterstitVideoAvailable(); }, 5.f));
    GameManager::GetOrCreate()->SetStarCount(2);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(world.Ads()->IsShowing());
    // Writes the three stars as one string, '*' for lit and '-' for unlit, so a star count of 2
    // reads "**-" and the order is checked too.
    auto lit = [this] {
        std::string shown;
        for (const char* name : {"Star1", "Star2", "Star3"}) shown += Child(name)->GetComponent<ComStar>()->IsActive ? '*' : '-';
        return shown;
    };
    EXPECT_EQ(lit(), "---");
    world.Ads()->Complete();
    world.Frames(2);
    EXPECT_EQ(lit(), "**-");
}

TEST_F(SettlementWndTest, TheLeaderboardHasAHeading) {
    LanguagesManager::Instance().Initialize("Languages", "Russian");
    ASSERT_NE(Open(), nullptr);
    engine::GameObject* header = Child("BoardHeader");
    ASSERT_NE(header, nullptr);
    auto* title = header->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), LanguagesManager::Instance().Name("leaderboard"));
    // If the lookup merely gave the key back, both sides of the check above would agree; this one
    // makes sure a translation is shown.
    EXPECT_NE(title->GetText(), "leaderboard");
}

}  // namespace
