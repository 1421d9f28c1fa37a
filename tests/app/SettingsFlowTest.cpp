// The settings through the real program: what each option stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "GameProcess.h"

namespace {

class SettingsFlow : public apptest::GameProcess {
protected:
    int Play(const std::string& script) { return PlayScript(script); }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// From the home window: vibration off, the language switched to Spanish, the delay moved up
// by a tenth and closed with its own control; the privacy page is asked for (a headless run
// opens no browser).
TEST_F(SettingsFlow, OptionsAreStoredAndTheWindowsCloseAgain) {
    const int status = Play(
        "pref int my_is_first_start 0\n"
        "waitfor PrepareWnd 60\n"
        // The loading bar fades out over the home window first.
        "wait 2.5\n"
        "tap Setting\n"
        "waitfor SettingWnd 5\n"
        "tap Vibrate\n"
        "tap Sensitive\n"
        "tap Languages\n"
        "waitfor LanguageWnd 5\n"
        "tap Spanish\n"
        "wait 0.5\n"
        "tap Adjustment\n"
        "waitfor AdjustDelayWnd 5\n"
        "wait 1.2\n"
        "tap PlusBig\n"
        "tap CloseControl\n"
        "wait 0.5\n"
        "quit\n");
    ASSERT_EQ(status, 0) << Output();
    const engine::Json report = Report();
    std::vector<std::string> windows;
    for (const auto& w : report["windows"]) windows.push_back(w.get<std::string>());
    EXPECT_TRUE(Has(windows, "SettingWnd"));
    EXPECT_FALSE(Has(windows, "LanguageWnd"));
    EXPECT_FALSE(Has(windows, "AdjustDelayWnd"));

    engine::PreferenceStore prefs;
    ASSERT_TRUE(prefs.Open(Data() / "prefs.db").ok);
    EXPECT_EQ(prefs.GetInt("IsVibrate", 1), 0);
    EXPECT_EQ(prefs.GetString("Language", ""), "Spanish");
    EXPECT_EQ(prefs.GetInt("MusicDelayTime", -1), 100);
}

}  // namespace
