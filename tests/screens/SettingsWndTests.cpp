// The settings window, the language list, the latency calibration, the sensitivity panel,
// the rate-us and about windows and the bottom menu on the real UI root with their templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootWindowsWorld.h"
#include "data/DateText.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "foundation/Constants.h"
#include "platform/SystemBrowser.h"
#include "run/RunScreens.h"
#include "screens/AdjustDelayWnd.h"
#include "screens/LanguageWnd.h"
#include "screens/RateUsWnd.h"
#include "screens/ScreenBinding.h"
#include "screens/SensitivityWnd.h"
#include "screens/SettingWnd.h"
#include "screens/SongListWnd.h"
#include "screens/TutorialWnd.h"
#include "screens/UIMainMenu.h"
#include "screens/WebLinks.h"
#include "screens/IngameWnd.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIItem.h"

using namespace game;

namespace {

// Runs each test in a new window world with fixed app details and a launcher that records instead
// of starting a program. The launcher and the app details belong to objects that outlive the
// fixture, so SetUp installs them and TearDown has to undo them.
class SettingsTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on the UI
    // root. The app details leave out a terms address on purpose of the about window's test, which
    // expects that entry to open nothing.
    void SetUp() override {
        ASSERT_TRUE(world.uiRoot);
        LanguagesManager::Instance().InitLanguage();
        AppInfo info;
        info.version = "9.8.7";
        info.packageId = "com.example.game";
        info.storeUrl = "https://store.example/";
        info.privacyUrl = "https://example.com/privacy";
        info.contactUrl = "mailto:help@example.com";
        WebLinks::SetInfo(info);
        // The launcher receives the whole command, program name first, and returns true to report
        // a successful start. It captures this fixture, so it must not stay installed after the
        // test.
        platform::SystemBrowser::Instance().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        world.Frames(1);
    }
    // GoogleTest runs this even when SetUp failed fatally. Without the first call the process-wide
    // browser object would keep a launcher that points to a destroyed fixture; the second keeps
    // the test's addresses from reaching later tests.
    void TearDown() override {
        platform::SystemBrowser::Instance().UseDesktopOpener();
        WebLinks::Reload();
    }

    engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        return screens::FindOptional(root, name);
    }
    std::string TextOf(engine::GameObject* go) {
        auto* t = screens::FirstText(go);
        return t ? t->GetText() : "<no text>";
    }

    screenstest::BootWindowsWorld world;
    // Holds one command per launch, in order. Tests compare the complete list, so an unexpected
    // extra launch fails just as a missing one does.
    std::vector<std::vector<std::string>> opened;
};

}  // namespace

// ---- settings window ----

TEST_F(SettingsTest, HomeWindowOpensSettingsByNameAndEveryChildIsThere) {
    // Opens the window by its name, the way a caller that does not know the window's type has to,
    // and then checks that the typed Live() and the lookup by name agree.
    RunScreens::Instance().OpenWnd("SettingWnd");
    world.Frames(2);
    ASSERT_TRUE(SettingWnd::Live());
    EXPECT_TRUE(RunScreens::Instance().WndExists("SettingWnd"));
    // A child that cannot be located is replaced by a default location, so the loop reports it by
    // name and goes on instead of reading an empty optional.
    for (const char* child : {"Adjustment", "Sensitive", "Vibrate", "Languages", "RateUs", "AboutUs", "CloseButton"})
        EXPECT_TRUE(world.Locate(std::string("SettingWnd/") + child).value_or(engine::ui::UIObjectLocation{}).hittable)
            << child << " is not tappable";
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
    // Names other windows own still reach their owners.
    RunScreens::Instance().OpenWnd("SomeOtherWnd");
    // The list must hold this one name only, which also shows that "SettingWnd" was handled by its
    // own window and not passed on.
    EXPECT_EQ(world.others, std::vector<std::string>{"SomeOtherWnd"});

    ASSERT_TRUE(world.Tap("SettingWnd/CloseButton"));
    world.Frames(1);
    EXPECT_FALSE(SettingWnd::Live());
}

TEST_F(SettingsTest, VibrationTogglesTwiceBackToWhereItWas) {
    ASSERT_TRUE(OpenWnd<SettingWnd>());
    world.Frames(1);
    Switcher* switcher = SettingWnd::GetOrCreate()->VibrateSwitcher();
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(MyDataManager::IsVibrate()) << "on by default";
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_TRUE(switcher->turnOn->ActiveSelf());

    // One tap has to move three things together: the stored setting, the switcher's state and the
    // pair of pictures. The second tap checks that no picture stays behind from the first, since
    // exactly one of the two may be active.
    ASSERT_TRUE(world.Tap("SettingWnd/Vibrate"));
    EXPECT_FALSE(MyDataManager::IsVibrate());
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_FALSE(switcher->turnOn->ActiveSelf());
    EXPECT_TRUE(switcher->turnOff->ActiveSelf());

    ASSERT_TRUE(world.Tap("SettingWnd/Vibrate"));
    EXPECT_TRUE(MyDataManager::IsVibrate());
    EXPECT_TRUE(switcher->turnOn->ActiveSelf());
    EXPECT_FALSE(switcher->turnOff->ActiveSelf());
}

TEST_F(SettingsTest, EntriesOpenTheirWindowsAndPages) {
    ASSERT_TRUE(OpenWnd<SettingWnd>());
    world.Frames(1);
    // The names of these children do not tell what they open. In the order of the taps, Sensitive
    // leads to the privacy page and AboutUs to the contact address, neither of them to a window.
    ASSERT_TRUE(world.Tap("SettingWnd/Sensitive"));
    ASSERT_TRUE(world.Tap("SettingWnd/AboutUs"));
    ASSERT_TRUE(world.Tap("SettingWnd/RateUs"));
    const std::vector<std::vector<std::string>> pages{{"xdg-open", "https://example.com/privacy"},
                                                      {"xdg-open", "mailto:help@example.com"}};
    EXPECT_EQ(opened, pages) << "rate-us does nothing here";

    ASSERT_TRUE(world.Tap("SettingWnd/Languages"));
    world.Frames(1);
    EXPECT_TRUE(LanguageWnd::Live());
    // The language window has to be gone before the next tap, because it would otherwise lie over
    // the settings entries. The frame after Close() lets the closing take effect.
    LanguageWnd::GetOrCreate()->Close();
    world.Frames(1);
    ASSERT_TRUE(world.Tap("SettingWnd/Adjustment"));
    world.Frames(1);
    EXPECT_TRUE(AdjustDelayWnd::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

// ---- language window ----

TEST(LanguageRowTest, FontSizesAndCodes) {
    // Japanese and Chinese names get 46, Arabic 60 and other names 48. Traditional Chinese is
    // tested in two spellings that differ in one character, and both must be recognised.
    EXPECT_EQ(UILanguageItem::FontSizeFor("日本語"), 46);
    EXPECT_EQ(UILanguageItem::FontSizeFor("简体中文"), 46);
    EXPECT_EQ(UILanguageItem::FontSizeFor("繁体中文"), 46);
    EXPECT_EQ(UILanguageItem::FontSizeFor("繁體中文"), 46);
    EXPECT_EQ(UILanguageItem::FontSizeFor("العربية"), 60);
    EXPECT_EQ(UILanguageItem::FontSizeFor("English"), 48);
    EXPECT_EQ(LanguageWnd::CodeOf("Spanish_Español"), "Spanish");
    // The code ends at the first underscore, so further underscores in the shown name do no harm:
    // "Odd_Name_Here" gives "Odd", not "Odd_Name".
    EXPECT_EQ(LanguageWnd::CodeOf("Odd_Name_Here"), "Odd");
}

TEST_F(SettingsTest, LanguageListMarksTheLanguageInUseAndSwitchesTexts) {
    MyDataManager::SetLanguage("English");
    // SetUp has already initialised the manager, so it is initialised again after the stored
    // language changes. Without this the test would depend on the language picked at the start.
    LanguagesManager::Instance().InitLanguage();
    ASSERT_TRUE(OpenWnd<LanguageWnd>());
    world.Frames(2);
    auto wnd = LanguageWnd::GetOrCreate();
    const auto& codes = LanguagesManager::Instance().SupportedList();
    ASSERT_EQ(wnd->itemList.size(), codes.size());
    ASSERT_GE(codes.size(), 7u);
    // Rows, codes and shown names are matched by index, so the three lists must keep the same
    // order. The comparison with current also proves that no second row is marked.
    for (size_t i = 0; i < codes.size(); ++i) {
        auto* row = dynamic_cast<UILanguageItem*>(wnd->itemList[i].get());
        ASSERT_TRUE(row);
        const bool current = codes[i] == "English";
        EXPECT_EQ(row->Toggle()->IsOn(), current) << codes[i];
        EXPECT_EQ(row->SelectedText()->Enabled(), current) << codes[i];
        EXPECT_EQ(row->NameText()->GetText(), LanguagesManager::Instance().SupportedListShow()[i]);
    }
    // The Arabic row: its own name, the larger size (the renderer shapes it).
    const size_t arabic = std::find(codes.begin(), codes.end(), "Arabic") - codes.begin();
    // std::find returns the end when the code is missing, which makes the index equal to the size.
    // This check stops the test before that index is used on the row list.
    ASSERT_LT(arabic, codes.size());
    auto* arabicRow = dynamic_cast<UILanguageItem*>(wnd->itemList[arabic].get());
    EXPECT_EQ(arabicRow->NameText()->Style().fontSize, 60);

    // Listen for the interface-wide announcement.
    int announced = 0;
    // The listener writes to a local variable through a reference, so it is removed by its id
    // before the test ends.
    auto id = engine::Engine::Instance().Dispatcher().AddListener(std::string(EMessageType::LanguagleChangeUI),
                                                                  [&](const auto&) { ++announced; });
    const size_t spanish = std::find(codes.begin(), codes.end(), "Spanish") - codes.begin();
    ASSERT_LT(spanish, codes.size());
    auto* spanishRow = dynamic_cast<UILanguageItem*>(wnd->itemList[spanish].get());
    // Goes through the path of this row's own toggle, because a bare name could lead to the toggle
    // of another row. A real tap also proves that the row is on screen and can be reached.
    ASSERT_TRUE(world.TapAt(engine::ui::LocateUIObject(world.PathOf(spanishRow->Toggle()->GetGameObject()))));
    world.Frames(1);
    EXPECT_EQ(MyDataManager::Language(), "Spanish");
    // The interface lookup and the manager must agree after the switch, and "close" must no longer
    // give the English word. The single announcement shows that one pick does not refresh the
    // interface twice.
    EXPECT_EQ(UILocalization::Name("settings"), LanguagesManager::Instance().Name("settings"));
    EXPECT_NE(UILocalization::Name("close"), "Close");
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(LanguageWnd::Live());
    engine::Engine::Instance().Dispatcher().RemoveListener(id);
}

TEST_F(SettingsTest, PickingTheLanguageInUseKeepsItAndCloses) {
    MyDataManager::SetLanguage("Japanese");
    LanguagesManager::Instance().InitLanguage();
    ASSERT_TRUE(OpenWnd<LanguageWnd>());
    world.Frames(2);
    auto wnd = LanguageWnd::GetOrCreate();
    UILanguageItem* current = nullptr;
    // Finds the marked row by its toggle instead of by its code, so the test fails at the check
    // below if no row is marked when the window opens.
    for (auto& item : wnd->itemList)
        if (auto* row = dynamic_cast<UILanguageItem*>(item.get()); row && row->Toggle()->IsOn()) current = row;
    ASSERT_TRUE(current);
    EXPECT_EQ(current->NameText()->Style().fontSize, 46);
    // The toggle is already on when it is tapped. The tap must still close the window, although
    // there is no new language to store.
    ASSERT_TRUE(world.TapAt(engine::ui::LocateUIObject(world.PathOf(current->Toggle()->GetGameObject()))));
    world.Frames(1);
    EXPECT_EQ(MyDataManager::Language(), "Japanese");
    EXPECT_FALSE(LanguageWnd::Live());
    ASSERT_TRUE(OpenWnd<LanguageWnd>());
    world.Frames(1);
    ASSERT_TRUE(world.Tap("LanguageWnd/BackBtn"));
    world.Frames(1);
    EXPECT_FALSE(LanguageWnd::Live());
}

// ---- calibration ----

struct DelayCase {
    double d;
    const char* label;
};

class DelayRoundingTest : public ::testing::TestWithParam<DelayCase> {};

// The value is pushed slightly away from zero and then cut towards zero. The push must be about
// 0.0001 or more, so that -0.0099 reads -0.01, and below 0.0011, so that 0.1289 stays at 0.12. A
// result of zero takes the plus sign, as -0.004 shows.
TEST_P(DelayRoundingTest, CutToHundredthsAfterTheBias) {
    const DelayCase c = GetParam();
    EXPECT_EQ(NewMusicAdjustmentPanel::DelayLabel(NewMusicAdjustmentPanel::RoundDelay(c.d)), c.label) << c.d;
}

INSTANTIATE_TEST_SUITE_P(Values, DelayRoundingTest,
                         ::testing::Values(DelayCase{0.0, "+0.00s"}, DelayCase{0.1, "+0.10s"},
                                           DelayCase{0.11999999, "+0.12s"}, DelayCase{-0.004, "+0.00s"},
                                           DelayCase{-0.25, "-0.25s"}, DelayCase{-0.0099, "-0.01s"},
                                           DelayCase{0.1289, "+0.12s"}, DelayCase{12.345, "+12.34s"}));

TEST_F(SettingsTest, CalibrationShowsStoredDelayAndStoresItOnlyThroughItsClose) {
    // The stored delay is in milliseconds and the panel works in seconds, so 120 appears as
    // "+0.12s".
    MyDataManager::SetMusicDelayTime(120);
    ASSERT_TRUE(OpenWnd<AdjustDelayWnd>());
    world.Frames(1);
    NewMusicAdjustmentPanel* panel = AdjustDelayWnd::GetOrCreate()->Panel();
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->ClipLength(), 2.f, 0.05f) << "the calibration clip is loaded";
    ASSERT_TRUE(panel->delayText);
    EXPECT_EQ(panel->delayText->GetText(), "+0.12s");
    // The marked beat is drawn at the clip time defaultTime - delay.
    const float trackHeight = panel->viewport->SizeDelta().y;
    // With the beat at 1 s and a delay of 0.12 s the clip time is 0.88 s. On a clip of about 2 s
    // that is 44% of the track's height, negative because the track runs downwards.
    EXPECT_NEAR(panel->content->AnchoredPosition().y, -(0.88f / panel->ClipLength() * trackHeight), 0.5f);

    // The small step is 0.01 s, so 0.12 becomes 0.11 and is stored as 110 when the close control
    // is used. The big step further down is 0.10 s and leads from 0.11 to 0.21.
    ASSERT_TRUE(world.Tap("AdjustDelayWnd/Minus"));
    EXPECT_EQ(panel->delayText->GetText(), "+0.11s");
    EXPECT_EQ(MyDataManager::MusicDelayTime(), 120) << "nothing stored before the close control";
    ASSERT_TRUE(world.Tap("AdjustDelayWnd/CloseControl"));
    world.Frames(1);
    EXPECT_EQ(MyDataManager::MusicDelayTime(), 110);
    EXPECT_FALSE(AdjustDelayWnd::Live());

    // Closed another way: the change is dropped.
    ASSERT_TRUE(OpenWnd<AdjustDelayWnd>());
    world.Frames(1);
    ASSERT_TRUE(world.Tap("AdjustDelayWnd/PlusBig"));
    EXPECT_EQ(AdjustDelayWnd::GetOrCreate()->Panel()->delayText->GetText(), "+0.21s");
    // Calls Close() directly and so passes by the close control. The stored value must still be
    // 110, not the 210 shown on the panel.
    AdjustDelayWnd::GetOrCreate()->Close();
    world.Frames(1);
    EXPECT_EQ(MyDataManager::MusicDelayTime(), 110);
}

TEST_F(SettingsTest, CalibrationLoopsWithALeadInAndMarksTaps) {
    MyDataManager::SetMusicDelayTime(0);
    ASSERT_TRUE(OpenWnd<AdjustDelayWnd>());
    world.Frames(1);
    NewMusicAdjustmentPanel* panel = AdjustDelayWnd::GetOrCreate()->Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->delayText->GetText(), "+0.00s");
    const float trackHeight = panel->viewport->SizeDelta().y;
    EXPECT_NEAR(panel->content->AnchoredPosition().y, -(panel->defaultTime / panel->ClipLength() * trackHeight), 0.5f);
    EXPECT_TRUE(panel->Playing());
    // The count starts near -1 and reaches 0 when the lead-in is over. Since positions are the
    // negated share of the clip time, a negative count puts the line above the track.
    EXPECT_LT(panel->TimeCount(), 0.f) << "the 1 s lead-in";
    world.Frames(1);
    EXPECT_GT(panel->line->AnchoredPosition().y, 0.f) << "the line waits above the track";

    // A tap on the track during the lead-in puts the tap marker above the track's start.
    auto track = world.Locate("AdjustDelayWnd/Viewport");
    ASSERT_TRUE(track);
    ASSERT_TRUE(world.TapAt(track));
    EXPECT_GT(panel->preLine->AnchoredPosition().y, 0.f);

    // After the lead-in the count reads clip time and the line runs down with it.
    world.Steps(1.5f);
    // 1.5 s of steps after a lead-in of 1 s leave about 0.5 s of clip time. The tolerance takes in
    // the single frames run before.
    EXPECT_NEAR(panel->TimeCount(), 0.5f, 0.05f);
    EXPECT_NEAR(panel->line->AnchoredPosition().y, -(panel->TimeCount() / panel->ClipLength() * trackHeight), 0.5f);
    ASSERT_TRUE(world.TapAt(track));
    EXPECT_LT(panel->preLine->AnchoredPosition().y, 0.f);
    EXPECT_EQ(panel->delayText->GetText(), "+0.00s") << "a tap never changes the delay";

    // Past the clip's end the loop restarts with a new lead-in.
    world.Steps(1.7f);
    EXPECT_LT(panel->TimeCount(), 0.f);
    ASSERT_TRUE(panel->Source());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(SettingsTest, CalibrationCloseTextFollowsTheLanguage) {
    MyDataManager::SetLanguage("Russian");
    LanguagesManager::Instance().InitLanguage();
    ASSERT_TRUE(OpenWnd<AdjustDelayWnd>());
    world.Frames(1);
    engine::ui::Text* close = AdjustDelayWnd::GetOrCreate()->CloseText();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Style().fontSize, 40);
    // The window stays open while the language changes, so the size has to be applied again to the
    // existing text and not only when the window is built: 40 for Russian, 56 for English.
    MyDataManager::SetLanguage("English");
    LanguagesManager::Instance().InitLanguage();
    world.Frames(1);
    EXPECT_EQ(close->Style().fontSize, 56);
}

// ---- sensitivity panel ----

TEST_F(SettingsTest, SensitivityBackKeepsTheStoredValueAndConfirmStoresIt) {
    EXPECT_FLOAT_EQ(MyDataManager::DragSensitive(), 8.f);
    ASSERT_TRUE(OpenWnd<SensitivityWnd>());
    world.Frames(2);
    IngameSettingPanel* panel = SensitivityWnd::GetOrCreate()->Panel();
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(panel->m_sensitiveSlider->Value(), 8.f);
    EXPECT_FALSE(panel->m_sensitivePanel->ActiveSelf());
    EXPECT_FALSE(panel->m_BgGo->ActiveSelf());

    // The template's button shows the slider.
    ASSERT_TRUE(world.Tap("SensitivityWnd/SensitiveBtn"));
    EXPECT_TRUE(panel->m_sensitivePanel->ActiveSelf());
    // Moving the slider updates the shown number at once but not the stored value, which is why
    // going back leaves 8 in place.
    panel->m_sensitiveSlider->SetValue(11.5f);
    EXPECT_EQ(panel->m_sensitiveText->GetText(), "11.5");
    ASSERT_TRUE(world.Tap("SensitivityWnd/BackBtn"));
    world.Frames(1);
    EXPECT_FLOAT_EQ(MyDataManager::DragSensitive(), 8.f);
    EXPECT_FALSE(SensitivityWnd::Live());

    ASSERT_TRUE(OpenWnd<SensitivityWnd>());
    world.Frames(2);
    // The first window is closed, so the panel is fetched again from the new one. The old pointer
    // must not be used any more.
    panel = SensitivityWnd::GetOrCreate()->Panel();
    ASSERT_TRUE(world.Tap("SensitivityWnd/SensitiveBtn"));
    panel->m_sensitiveSlider->SetValue(5.f);
    ASSERT_TRUE(world.Tap("SensitivityWnd/ConfirmBtn"));
    world.Frames(1);
    EXPECT_FLOAT_EQ(MyDataManager::DragSensitive(), 5.f);
    EXPECT_FALSE(SensitivityWnd::Live());
}

TEST_F(SettingsTest, SensitivityConfirmAfterMusicDelayStoresNothing) {
    ASSERT_TRUE(OpenWnd<SensitivityWnd>());
    world.Frames(2);
    IngameSettingPanel* panel = SensitivityWnd::GetOrCreate()->Panel();
    ASSERT_TRUE(panel);
    int chosen = 0;
    // Stands in for whoever owns the panel and counts the calls. The button's handler is called
    // directly, with an empty event, instead of through a tap.
    panel->OnClickInGameSetting = [&] { ++chosen; };
    engine::ui::PointerEventData e;
    panel->OnClickMusicDelayBtn(e);
    EXPECT_EQ(chosen, 1);
    // After the music delay was chosen, confirming still closes the window but drops the slider's
    // 3, so the stored value stays at 8.
    panel->m_sensitiveSlider->SetValue(3.f);
    ASSERT_TRUE(world.Tap("SensitivityWnd/ConfirmBtn"));
    world.Frames(1);
    EXPECT_FLOAT_EQ(MyDataManager::DragSensitive(), 8.f);
    EXPECT_FALSE(SensitivityWnd::Live());
}

TEST(SensitivityTextTest, DefaultFloatText) {
    // Whole numbers are written without a decimal point, and 0.1f gives "0.1" without the digits
    // of its inexact binary value.
    EXPECT_EQ(IngameSettingPanel::ValueText(8.f), "8");
    EXPECT_EQ(IngameSettingPanel::ValueText(7.5f), "7.5");
    EXPECT_EQ(IngameSettingPanel::ValueText(0.1f), "0.1");
}

// ---- rate-us and about ----

TEST_F(SettingsTest, RateUsCountsEveryOpeningAndOnlyItsChoicesStopThePrompt) {
    const std::string today = DateText::ShortDate(LocalDateTime::Now());
    // The count goes up when the window opens, whatever button closes it. Two rounds give "#2"
    // after today's date and 2 in both other counters, while the prompt stays allowed.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(OpenWnd<RateUsWnd>());
        world.Frames(1);
        ASSERT_TRUE(world.Tap("RateUsWnd/CloseBtn"));
        world.Frames(1);
        EXPECT_FALSE(RateUsWnd::Live());
    }
    EXPECT_EQ(MyDataManager::PopRateUsDateAndTimes(), today + "#2");
    EXPECT_EQ(MyDataManager::OpenRateUsWndTimes(), 2);
    EXPECT_EQ(MyDataManager::Runtime().PopRateUsTimesDuringThisRunning, 2);
    EXPECT_TRUE(MyDataManager::IsCanPopRateUs()) << "the close button decides nothing";
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(OpenWnd<RateUsWnd>());
    world.Frames(1);
    // This is the third opening, hence "#3" below. The choice stops further prompts, marks the
    // rating as done and opens the store page built from the store address and the package id set
    // in SetUp.
    ASSERT_TRUE(world.Tap("RateUsWnd/TopScore"));
    world.Frames(1);
    EXPECT_FALSE(MyDataManager::IsCanPopRateUs());
    EXPECT_TRUE(MyDataManager::RateUsIsAlready());
    const std::vector<std::vector<std::string>> store{
        {"xdg-open", "https://store.example/store/apps/details?id=com.example.game"}};
    EXPECT_EQ(opened, store);
    EXPECT_EQ(MyDataManager::PopRateUsDateAndTimes(), today + "#3");
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(SettingsTest, RateUsCountSurvivesAnOddStoredValue) {
    Prefs::SetString("PopRateUsDateAndTimes", "garbage");
    // The count is the number after "#". Text without that sign, or with something else after it,
    // counts as 0, so the opening below replaces the odd value with today's date and "#1".
    EXPECT_EQ(RateUsWnd::CountOf("garbage"), 0);
    EXPECT_EQ(RateUsWnd::CountOf("1/2/2026#7"), 7);
    EXPECT_EQ(RateUsWnd::CountOf("1/2/2026#x"), 0);
    ASSERT_TRUE(OpenWnd<RateUsWnd>());
    world.Frames(1);
    // The low grade also ends the prompting, but unlike the top score it opens no store page.
    ASSERT_TRUE(world.Tap("RateUsWnd/LowGrade"));
    world.Frames(1);
    EXPECT_EQ(MyDataManager::PopRateUsDateAndTimes(), DateText::ShortDate(LocalDateTime::Now()) + "#1");
    EXPECT_FALSE(MyDataManager::IsCanPopRateUs());
    EXPECT_TRUE(opened.empty());
}

TEST_F(SettingsTest, AboutShowsTheVersionAndOpensOnlyTheLinksItHas) {
    ASSERT_TRUE(OpenWnd<AboutUsWnd>());
    world.Frames(1);
    ASSERT_TRUE(AboutUsWnd::GetOrCreate()->VersionText());
    EXPECT_EQ(AboutUsWnd::GetOrCreate()->VersionText()->GetText(), "9.8.7");
    ASSERT_TRUE(world.Tap("AboutUsWnd/Privacy"));
    ASSERT_TRUE(world.Tap("AboutUsWnd/TermOfService"));  // no terms address: nothing opens
    ASSERT_TRUE(world.Tap("AboutUsWnd/Version"));
    const std::vector<std::vector<std::string>> pages{{"xdg-open", "https://example.com/privacy"}};
    // Three entries were tapped and one page was opened, so neither the missing terms address nor
    // the version line may start the browser, not even with an empty address.
    EXPECT_EQ(opened, pages);
    ASSERT_TRUE(world.Tap("AboutUsWnd/CloseBtn"));
    world.Frames(1);
    EXPECT_FALSE(AboutUsWnd::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

// ---- bottom menu ----

TEST_F(SettingsTest, MainMenuOpensTheSongListAtOnceAndSwitchesWindows) {
    engine::Transform* parent = UIRoot::Find()->RootLayer(ECanvasLayer::Main);
    // Creating the menu is enough to open the song list: no toggle is touched before the check,
    // and the level tab is already marked as active.
    auto menu = UIItem::Create<UIMainMenu>(parent);
    ASSERT_TRUE(menu->SelfObject());
    world.Frames(1);
    EXPECT_TRUE(SongListWnd::Live());
    EXPECT_TRUE(menu->LevelToggle()->m_enableGo->ActiveSelf());
    EXPECT_TRUE(menu->ShopToggle()->m_redPointGo->ActiveSelf()) << "the shop tab has never been visited";

    // Sets the toggle directly instead of tapping it, so the test covers what follows a change of
    // tab: the group switches the other toggle off and the menu swaps the windows.
    menu->SettingsToggle()->toggle()->SetIsOn(true);
    world.Frames(1);
    EXPECT_TRUE(SettingWnd::Live());
    EXPECT_FALSE(SongListWnd::GetOrCreate()->Visible()) << "the settings tab hides the song list";
    EXPECT_FALSE(menu->LevelToggle()->m_enableGo->ActiveSelf()) << "the group switched the level toggle off";
    EXPECT_TRUE(menu->LevelToggle()->m_disableGo->ActiveSelf());

    menu->ShopToggle()->toggle()->SetIsOn(true);
    world.Frames(1);
    // The visit is stored as soon as the tab is chosen. The red point was lit at the start of the
    // test because this flag was not yet set.
    EXPECT_TRUE(MyDataManager::ClickMainMenuShopBtn());
    EXPECT_FALSE(SettingWnd::GetOrCreate()->Visible()) << "the shop tab hides the settings";
    EXPECT_TRUE(world.others.empty()) << "the shop tab opens no window";
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

// ---- tutorial and ready ----

TEST_F(SettingsTest, TutorialPictureFollowsTheChannel) {
    // The first channel shows the new picture and the other the old one. Both pictures are checked
    // each time, so a template that leaves the two active fails.
    for (const char* channel : {"124_xinwanfa", "GooglePlay"}) {
        MyDataManager::SetChannel(channel);
        ASSERT_TRUE(OpenWnd<TutorialWnd>());
        world.Frames(1);
        engine::GameObject* wnd = TutorialWnd::GetOrCreate()->WndObject();
        const bool isNew = std::string(channel) == "124_xinwanfa";
        EXPECT_EQ(Child(wnd, "imgNormal_new")->ActiveSelf(), isNew) << channel;
        EXPECT_EQ(Child(wnd, "imgNormal_old")->ActiveSelf(), !isNew) << channel;
        // Without a home window the start button only closes the tutorial.
        ASSERT_TRUE(world.Tap("TutorialWnd/StartBtn"));
        world.Frames(1);
        EXPECT_FALSE(TutorialWnd::Live());
        // Pressing start ends the first-start state even though no run begins. The flag stays
        // stored, so the first round is the one that proves the change.
        EXPECT_FALSE(MyDataManager::IsFirstStart());
        EXPECT_FALSE(IngameWnd::Live());
    }
    ASSERT_TRUE(OpenWnd<TutorialWoodWnd>());
    world.Frames(1);
    ASSERT_TRUE(world.Tap("TutorialWoodWnd/StartBtn"));
    world.Frames(1);
    EXPECT_FALSE(TutorialWoodWnd::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(SettingsTest, ReadyStartsTheRunOnTouchDown) {
    ASSERT_TRUE(OpenWnd<ReadyWnd>());
    world.Frames(1);
    auto where = world.Locate("ReadyWnd/StartBtn");
    ASSERT_TRUE(where && where->hittable);
    // Only the press is sent before the checks, so a window that reacted to a full click would
    // still be open and the run would not have started.
    world.engine->GetInput().PointerDown(0, where->screenPosition);
    world.Frames(1);
    EXPECT_FALSE(ReadyWnd::Live()) << "no lift needed";
    EXPECT_TRUE(IngameWnd::Live());
    EXPECT_FALSE(MyDataManager::IsFirstStart());
    // Lifts the pointer again so that the press does not stay held. By now the ready window is
    // gone, and the lift arrives while the run's window is up.
    world.engine->GetInput().PointerUp(0, where->screenPosition);
    world.Frames(1);
}
