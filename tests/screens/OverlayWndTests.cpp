// Toasts, the advertisement waiting overlay, the resource bar and the debug items on the
// real UI root with their templates.
#include <gtest/gtest.h>

#include "BootWindowsWorld.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MainScript.h"
#include "screens/AdWatingWnd.h"
#include "screens/CheatWnd2.h"
#include "screens/DebugItems.h"
#include "screens/HintBoxWnd.h"
#include "screens/PrepareWnd.h"
#include "screens/ScreenBinding.h"
#include "screens/UIResourceBar.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

// A toast keeps its text below a child called "Content". The marker text makes a missing label
// show up as a readable mismatch instead of a null access.
std::string ContentOf(engine::ui::RectTransform* line) {
    auto* t = screens::FirstText(screens::FindOptional(line->GetGameObject(), "Content"));
    return t ? t->GetText() : "<no text>";
}

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the UI
        // root without checking it again.
        ASSERT_TRUE(world.uiRoot);
        // The tests below read the resource bar and the debug items from the root, so its common
        // components are created first.
        UIRoot::Find()->CreateCommonComponent();
        world.Frames(1);
    }
    screenstest::BootWindowsWorld world;
};

}  // namespace

TEST_F(OverlayTest, ToastsRiseOverTheHomeWindowWithoutTakingItsPlace) {
    ASSERT_TRUE(OpenWnd<PrepareWnd>());
    HintBoxWnd::Show("first");
    world.Frames(1);
    ASSERT_TRUE(HintBoxWnd::Live());
    auto hint = HintBoxWnd::GetOrCreate();
    // Straight under the topmost layer's canvas, out of its safe area; never the active window.
    engine::Transform* parent = hint->WndObject()->GetTransform()->Parent();
    ASSERT_TRUE(parent);
    EXPECT_TRUE(parent->GetGameObject()->GetComponent<engine::ui::Canvas>());
    // The home window must stay the active one although the toast was opened later and lies above
    // it.
    EXPECT_EQ(WindowManager::ActiveWindow().get(), PrepareWnd::GetOrCreate().get());
    world.Frames(1);
    ASSERT_EQ(hint->Lines().size(), 1u);
    EXPECT_EQ(ContentOf(hint->Lines()[0].Get()), "first");

    // Both are requested in the same frame, so they have to wait their turn; the 0.8 seconds leave
    // time for both to appear and for the newest to finish rising. Lines() holds the newest first,
    // hence the reversed list of texts.
    HintBoxWnd::Show("second");
    HintBoxWnd::Show("third");
    world.Steps(0.8f);
    ASSERT_EQ(hint->Lines().size(), 3u);
    const char* texts[] = {"third", "second", "first"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ContentOf(hint->Lines()[i].Get()), texts[i]);
        EXPECT_TRUE(hint->Lines()[i]->GetGameObject()->ActiveInHierarchy());
    }
    EXPECT_NEAR(hint->Lines()[0]->GetTransform()->LocalPosition().y, -480.f, 0.5f) << "risen from -530";
    // The template line itself stays hidden.
    EXPECT_FALSE(screens::FindOptional(hint->WndObject(), "message")->ActiveSelf());
    world.Steps(2.5f);
    EXPECT_TRUE(hint->Lines().empty()) << "every line fades out and is destroyed";
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

// Each new toast lifts the older lines by 50, so they stack instead of covering each other.
TEST_F(OverlayTest, OlderToastsArePushedUp) {
    HintBoxWnd::Show("first");
    // The first toast becomes a line before the other two are requested.
    world.Frames(2);
    HintBoxWnd::Show("second");
    HintBoxWnd::Show("third");
    world.Steps(0.8f);
    auto hint = HintBoxWnd::GetOrCreate();
    ASSERT_EQ(hint->Lines().size(), 3u);
    // Index 0 is the newest line, at rest at -480; the one before it has been lifted once to -430
    // and the oldest twice to -380.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(hint->Lines()[i]->GetTransform()->LocalPosition().y, -480.f + 50.f * static_cast<float>(i), 0.5f) << i;
}

// A failed advertisement is reported by the advertisement layer and by the window that asked
// for it: the same text showing or waiting is not queued again, so one line shows.
TEST_F(OverlayTest, AToastEqualToOneShowingOrWaitingIsDropped) {
    MainScript* main = MainScript::GetOrCreate();
    ASSERT_NE(main, nullptr);
    // The advertisement layer raises its own "network_failed" toast here. The Show that follows
    // without a frame between repeats the text while the first still waits.
    main->FailAds();
    HintBoxWnd::Show(screens::Text("network_failed"));
    world.Frames(2);
    // Two frames later the first toast is already on screen, so this repeat meets the other case,
    // a text equal to one showing.
    HintBoxWnd::Show(screens::Text("network_failed"));
    world.Steps(0.8f);
    auto hint = HintBoxWnd::GetOrCreate();
    ASSERT_EQ(hint->Lines().size(), 1u);
    EXPECT_EQ(ContentOf(hint->Lines()[0].Get()), screens::Text("network_failed"));
    // Another text still stacks; the same one again once the first has gone.
    HintBoxWnd::Show("other");
    // Short enough that the first line has not faded yet when the second joins it.
    world.Steps(0.5f);
    EXPECT_EQ(hint->Lines().size(), 2u);
    world.Steps(2.5f);
    ASSERT_TRUE(hint->Lines().empty());
    main->FailAds();
    world.Steps(0.5f);
    EXPECT_EQ(hint->Lines().size(), 1u);
}

TEST_F(OverlayTest, WaitingOverlayStaysUntilClosedAndNeverTakesTheActiveRole) {
    ASSERT_TRUE(OpenWnd<PrepareWnd>());
    // The argument is a countdown in seconds. When it ends only NeedClose changes; closing is left
    // to whoever opened the overlay.
    AdWatingWnd::Show(3.f);
    world.Frames(1);
    ASSERT_TRUE(AdWatingWnd::Live());
    EXPECT_EQ(WindowManager::ActiveWindow().get(), PrepareWnd::GetOrCreate().get());
    EXPECT_TRUE(screens::FindOptional(AdWatingWnd::GetOrCreate()->WndObject(), "LoadingImg"));
    // The overlay takes the touches meant for the window below.
    auto start = world.Locate("PrepareWnd/StartBtn");
    ASSERT_TRUE(start);
    // The button is still found, but a touch at its place would land on the overlay.
    EXPECT_FALSE(start->hittable);
    EXPECT_FALSE(AdWatingWnd::NeedClose());
    world.Steps(3.2f);
    EXPECT_TRUE(AdWatingWnd::NeedClose());
    EXPECT_TRUE(AdWatingWnd::Live()) << "the countdown alone does not close it";
    // Closes through the hook that MainScript offers rather than through the window, so the wiring
    // between the two is tested as well.
    MainScript::Hooks().closeAdWaitWindow();
    world.Frames(1);
    EXPECT_FALSE(AdWatingWnd::Live());
    EXPECT_TRUE(world.Locate("PrepareWnd/StartBtn")->hittable);
    AdWatingWnd::SetClose();  // harmless once gone
    // NeedClose can be asked with no overlay alive and then reads true, so code waiting on it is
    // not held up.
    EXPECT_TRUE(AdWatingWnd::NeedClose());

    // Unlike Show, this variant needs no call to close it: it is gone 0.7 seconds after a 0.5
    // second countdown began.
    AdWatingWnd::ShowThenAutoClose(0.5f);
    world.Frames(1);
    EXPECT_TRUE(AdWatingWnd::Live());
    world.Steps(0.7f);
    EXPECT_FALSE(AdWatingWnd::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(OverlayTest, ResourceBarShowsTheBalanceAndTheUnlockedSongs) {
    auto* bar = dynamic_cast<UIResourceBar*>(UIRoot::Find()->ResourceBar());
    ASSERT_TRUE(bar);
    engine::GameObject* ingame = screens::FindOptional(bar->SelfObject(), "Ingame");
    engine::GameObject* normal = screens::FindOptional(bar->SelfObject(), "Normal");
    ASSERT_TRUE(ingame && normal);
    EXPECT_TRUE(ingame->ActiveInHierarchy());
    // Both variants have children of the same name, such as "diamondvalue", so the search has to
    // start at the variant and not at the bar.
    auto shown = [&](engine::GameObject* variant, const char* name) {
        return screens::FindComponent<engine::ui::Text>(variant, name)->GetText();
    };
    // The child's name is spelled this way in the template too; changing it here alone would break
    // the lookup.
    EXPECT_EQ(shown(ingame, "unlcokSongsCount"), "1") << "no stored count reads 1";
    struct Case {
        int balance;
        const char* text;
    } cases[] = {{999, "999"}, {1000, "1.00k"}, {2500, "2.50k"}, {1500000, "1.50M"}};
    // The values sit on the borders of the format: 999 is still written out, 1000 is the first
    // shortened to thousands with two decimals, and 1500000 switches to millions.
    for (const Case& c : cases) {
        MyDataManager::SetDiamondCount(c.balance);  // the data layer refreshes the bar
        EXPECT_EQ(shown(ingame, "diamondvalue"), c.text) << c.balance;
        EXPECT_EQ(shown(normal, "diamondvalue"), c.text) << c.balance;
    }
    ASSERT_TRUE(bar->GetDiamondTF());
    // Readable in the top band, clear of the notch.
    auto where = world.Locate("Ingame/DiamondCount");
    ASSERT_TRUE(where);
    EXPECT_TRUE(where->hittable);
    // The two limits work out to 1760 and 1600, so the counter's centre must lie between them.
    EXPECT_LT(where->screenPosition.y, 1920.f - 120.f - 40.f);
    EXPECT_GT(where->screenPosition.y, 1920.f - 320.f);

    // Eight quick taps on the diamond counter open the console.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(world.Tap("Ingame/DiamondCount"));
    // Asked between the seventh and the eighth tap, so a console that opens too early fails as
    // well as one that does not open.
    EXPECT_FALSE(CheatWnd2::Live());
    ASSERT_TRUE(world.Tap("Ingame/DiamondCount"));
    EXPECT_TRUE(CheatWnd2::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(OverlayTest, DebugItemsBuildHiddenAndWork) {
    UIRoot* root = UIRoot::Find();
    ASSERT_TRUE(root->WIN() && root->Kesh() && root->Fps());
    EXPECT_FALSE(root->WIN()->SelfObject()->ActiveSelf()) << "the console switches it on";
    EXPECT_FALSE(root->Kesh()->SelfObject()->ActiveSelf());
    EXPECT_FALSE(root->Fps()->SelfObject()->ActiveSelf()) << "showFps starts off";
    for (int level : {1, 5, 6, 10, 11, 15, 16, 20})
        EXPECT_TRUE(screens::FindOptional(root->WIN()->SelfObject(), "Button" + std::to_string(level))) << level;
    auto* fps = dynamic_cast<UIFps*>(root->Fps());
    ASSERT_TRUE(fps && fps->FpsText());

    // A force-win tap outside a run does nothing and breaks nothing.
    root->WIN()->SelfObject()->SetActive(true);
    root->Kesh()->SelfObject()->SetActive(true);
    world.Frames(1);
    // Tap only tells that the touch reached the button; the rest of the check is that the frame
    // after it still runs.
    EXPECT_TRUE(world.Tap("UIWIN/Button10"));
    LanguagesManager::Instance().InitLanguage();
    const auto& list = LanguagesManager::Instance().SupportedList();
    ASSERT_GE(list.size(), 2u);
    // Starting from the first entry makes the steps predictable: one press down gives the second
    // entry, one up returns to the first, and one more up wraps to the last.
    MyDataManager::SetLanguage(list.front());
    ASSERT_TRUE(world.Tap("UIKesh/ButtonDown"));
    EXPECT_EQ(MyDataManager::Language(), list[1]);
    // The item has to show the new language as well as store it.
    EXPECT_EQ(screens::FindComponent<engine::ui::Text>(root->Kesh()->SelfObject(), "Text")->GetText(), list[1]);
    ASSERT_TRUE(world.Tap("UIKesh/ButtonUp"));
    ASSERT_TRUE(world.Tap("UIKesh/ButtonUp"));
    EXPECT_EQ(MyDataManager::Language(), list.back()) << "up from the first wraps to the last";
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}
