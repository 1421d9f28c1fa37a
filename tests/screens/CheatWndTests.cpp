// The developer console on the real UI root and its template: the buttons, and what each
// typed command changes.
#include <gtest/gtest.h>

#include <string>

#include "BootWindowsWorld.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "foundation/GameLog.h"
#include "foundation/GoldFingerManager.h"
#include "screens/CheatWnd2.h"
#include "screens/GetRewardWnd.h"
#include "services/AdDataStore.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

using namespace game;

namespace {

// Each test gets its own world with the console already open. Commands go through the real input
// field and run button, so a check covers parsing, the command's effect and whether the window
// stays open.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.uiRoot);
        UIRoot::Find()->CreateCommonComponent();
        world.Frames(1);
        Open();
    }
    void TearDown() override {
        // The hook lives on a shared instance and one test installs a lambda that holds a
        // reference to a local counter. Emptying it here keeps that reference from outliving the
        // test.
        ConsoleTargets::Instance().importSongs = {};
        // The run flag is also shared state, and a test that stops between switching it on and off
        // would leave it set.
        MyDataManager::Runtime().isAutoRun = false;
    }
    void Open() {
        ASSERT_TRUE(OpenWnd<CheatWnd2>());
        world.Frames(1);
        ASSERT_TRUE(CheatWnd2::Live());
    }
    // Types the command and presses the run button.
    void Type(const std::string& text) {
        // Many commands close the console when they succeed, so the next one has to open it again.
        // A console that is only hidden still counts as live and is not reopened, so a test must
        // call Show itself in that case.
        if (!CheatWnd2::Live()) Open();
        CheatWnd2::GetOrCreate()->InputField()->SetText(text);
        // A fatal assertion inside a helper returns from the helper only. The test body carries
        // on, and its own checks run against whatever state is left.
        ASSERT_TRUE(world.Tap("CheatWnd2/Button"));
    }
    static bool Open_() { return CheatWnd2::Live() != nullptr; }

    screenstest::BootWindowsWorld world;
};

TEST_F(ConsoleTest, OpensFromItsTemplateAndItsButtonsWork) {
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
    const WindowStyle style = CheatWnd2::GetOrCreate()->WinStyle();
    EXPECT_TRUE(style.Contains(WindowStyle::KeepOriginal));
    EXPECT_TRUE(style.Contains(WindowStyle::IgnoreBlur));
    UIRoot* root = UIRoot::Find();
    ASSERT_TRUE(world.Tap("CheatWnd2/ButtonL"));
    EXPECT_TRUE(root->Kesh()->SelfObject()->ActiveSelf());
    ASSERT_TRUE(world.Tap("CheatWnd2/ButtonR"));
    EXPECT_TRUE(root->WIN()->SelfObject()->ActiveSelf());
    // The same button is a toggle: the first tap switched the panel on and this one switches it
    // off.
    ASSERT_TRUE(world.Tap("CheatWnd2/ButtonR"));
    EXPECT_FALSE(root->WIN()->SelfObject()->ActiveSelf());
    ASSERT_TRUE(world.Tap("CheatWnd2/DebugView"));
    EXPECT_TRUE(Open_());
    ASSERT_TRUE(world.Tap("CheatWnd2/Button1"));
    world.Frames(1);
    EXPECT_FALSE(Open_());
}

TEST_F(ConsoleTest, StoredSettingsAndCounters) {
    // The rows run in order. Spaces around the number are accepted, as in "sawspeed@ 3 ", and so
    // are negative values. The last row follows one that stored 1.25 under the same key, so
    // expecting 0 shows that unreadable text overwrites the old value here.
    struct Case {
        const char* text;
        const char* key;
        float value;
    } floats[] = {{"lmd@2.5", "Sensitivity", 2.5f},       {"sawspeed@ 3 ", "SawMoveSpeed", 3.f},
                  {"cm@0.75", "CMDeadZoneWidth", 0.75f},  {"camera@-1.5", "CMCameraDistanRate", -1.5f},
                  {"sensitivity@1.25", "ControllerSensitivity", 1.25f}, {"sensitivity@fast", "ControllerSensitivity", 0.f}};
    for (const Case& c : floats) {
        Type(c.text);
        // The fallback of -99 is not an expected value in the table, so a key that was not written
        // fails the check, even where 0 is expected.
        EXPECT_FLOAT_EQ(Prefs::GetFloat(c.key, -99.f), c.value) << c.text;
        EXPECT_FALSE(Open_()) << c.text;
    }
    Type("mdt@120");
    EXPECT_EQ(Prefs::GetInt("MusicDelayTime"), 120);
    Type("adicount@5");
    Type("advcount@7");
    EXPECT_EQ(Prefs::GetInt("DayAdiCount"), 5);
    EXPECT_EQ(Prefs::GetInt("DayAdvCount"), 7);
    Type("greenc");
    EXPECT_EQ(Prefs::GetInt("UseGreenScene"), 1);
    // This text begins with the previous command in another letter case, yet the switch must end
    // at 0.
    Type("GreenCNo");
    EXPECT_EQ(Prefs::GetInt("UseGreenScene"), 0);
    Type("logshow");
    EXPECT_EQ(Prefs::GetInt("DebugLevel"), 1);
    EXPECT_EQ(GameLog::DebugLevel(), EDebugLevel::Debug);
    // The log level is static, so the level raised by the command is replaced before the remaining
    // commands run.
    GameLog::SetDebugLevel(4);
    Type("channel@Organic_X");
    EXPECT_EQ(Prefs::GetString("OtherChannel"), "Organic_X");
}

TEST_F(ConsoleTest, DiamondsAddAndSubtractThroughTheDataLayer) {
    MyDataManager::SetDiamondCount(500);
    Type("zs@-100");
    EXPECT_EQ(MyDataManager::DiamondCount(), 400);
    Type("zs@ 250");
    EXPECT_EQ(MyDataManager::DiamondCount(), 650);
    // The sum would be 2147484000, which is 353 above the largest 32-bit signed value, so the
    // balance has to stop at 2147483647.
    MyDataManager::SetDiamondCount(2147483000);
    Type("zs@1000");
    EXPECT_EQ(MyDataManager::DiamondCount(), 2147483647) << "the balance saturates instead of wrapping";
}

TEST_F(ConsoleTest, MatchRulesAndCase) {
    GoldFingerManager* switches = GoldFingerManager::GetOrCreate();
    switches->setShowFps(false);
    Type("FPS");
    EXPECT_FALSE(switches->showFps()) << "fps is case-sensitive";
    EXPECT_TRUE(Open_());
    Type("fps");
    EXPECT_TRUE(switches->showFps());
    EXPECT_TRUE(UIRoot::Find()->Fps()->SelfObject()->ActiveSelf());
    ASSERT_TRUE(Open_()) << "hidden, not closed";
    EXPECT_FALSE(CheatWnd2::GetOrCreate()->Visible());
    // The fps command hides the console and leaves it live, so the helper would not reopen it. It
    // has to be shown again before the run button can be tapped.
    CheatWnd2::GetOrCreate()->Show();
    world.Frames(1);
    Type("fps");
    EXPECT_FALSE(switches->showFps());
    EXPECT_FALSE(UIRoot::Find()->Fps()->SelfObject()->ActiveSelf());
    // Closing the hidden window makes the next typed command open a fresh, visible one.
    CheatWnd2::GetOrCreate()->Close();

    Type("AutoRun");
    EXPECT_TRUE(MyDataManager::Runtime().isAutoRun);
    // The text contains the whole of the previous command, so a match on the shorter one could
    // leave the flag on.
    Type("autorunno");
    EXPECT_FALSE(MyDataManager::Runtime().isAutoRun) << "only the exact row matches";
}

TEST_F(ConsoleTest, ABadArgumentStopsTheTableAndKeepsTheConsoleOpen) {
    // Seeding 7 separates a refused argument from one stored as 0.
    Prefs::SetFloat("SawMoveSpeed", 7.f);
    Type("sawspeed@fast");
    EXPECT_EQ(Prefs::GetFloat("SawMoveSpeed"), 7.f);
    EXPECT_TRUE(Open_());
    EXPECT_TRUE(world.log.Contains("[CheatWnd2] \"fast\" is not a number (sawspeed@)"));
    // The rows after the bad one do not run.
    Type("zs@x advcount@9");
    EXPECT_TRUE(Open_());
    EXPECT_NE(Prefs::GetInt("DayAdvCount"), 9);
    Type("zs@99999999999");
    EXPECT_TRUE(Open_()) << "out of the integer range";
}

TEST_F(ConsoleTest, AWholeIntegerPicksAChannelRow) {
    MyDataManager::SetChannel("before");
    // No channel belongs to 999, so the stored name stays and the console remains open. A number
    // that does have a row, such as 3 below, replaces the name and closes the console.
    Type("999");
    EXPECT_EQ(Prefs::GetString("OtherChannel"), "before");
    EXPECT_TRUE(Open_());
    Type("3");
    EXPECT_EQ(Prefs::GetString("OtherChannel"), "118_hard");
    EXPECT_FALSE(Open_());
}

TEST_F(ConsoleTest, ShowRewardOpensTheLevelRewardWindowWithoutARow) {
    Type("ShowReward");
    world.Frames(1);
    EXPECT_FALSE(Open_());
    EXPECT_TRUE(GetRewardWnd::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(ConsoleTest, TheAuthoringToolRunsWhenInstalledAndIsReportedOtherwise) {
    Type("musicmaker");
    EXPECT_FALSE(Open_());
    EXPECT_TRUE(world.log.Contains("[ERROR]--[CheatWnd2] the song authoring tool is not in this build"));
    int imported = 0;
    // With the hook empty the command only logged an error. Once it is set, the same command calls
    // it exactly once, in a different letter case.
    ConsoleTargets::Instance().importSongs = [&] { ++imported; };
    Type("MusicMaker");
    EXPECT_EQ(imported, 1);
}

TEST_F(ConsoleTest, RevenueFrameRateAndClear) {
    Type("tj@0.004");
    // The total is kept as a string, so it is parsed and compared with a small tolerance.
    EXPECT_NEAR(std::stod(Prefs::GetString("Total_Ads_Revenue")), 0.004, 1e-9);
    Type("xianzhen@30");
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    // The frame rate target is static, so 60 is set here to keep the command's 30 from staying in
    // force.
    engine::Time::SetTargetFrameRate(60);
    // Storing a balance first gives the clear command a key to remove.
    MyDataManager::SetDiamondCount(42);
    Type("clear");
    EXPECT_FALSE(Prefs::HasKey("DiamondCount"));
    EXPECT_TRUE(world.engine->QuitRequested());
}

}  // namespace
