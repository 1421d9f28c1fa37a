// The game's preference file replaced by any bytes: the store loads what it can (or moves a
// bad file aside) and keeps working, and every float the game reads through its preference
// facade is a finite number (SQLite keeps a NaN as NULL; such a row reads as the default).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "data/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine& engine = [] () -> engine::Engine& {
        fuzz::QuietLogs();
        engine::Engine& e = fuzz::SharedEngine();
        e.Preferences().SetLogger([](std::string_view) {});
        return e;
    }();
    const std::filesystem::path folder = fuzz::Scratch() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PreferenceStore& store = engine.Preferences();
    store.Open(file);
    for (const char* key : {"ControllerSensitivity", "DragSensitive", "Sensitivity", "CMDeadZoneWidth", "DiamondCount", ""}) {
        if (!std::isfinite(game::Prefs::GetFloat(key, 1.f))) std::abort();
        game::Prefs::GetInt(key, 1);
        game::Prefs::GetString(key, "x");
    }
    game::Prefs::AddClamped("DiamondCount", 1000);
    store.Close();  // commits
    return 0;
}
