#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Preferences.h"

namespace game {

// The data layer's view of the key-value preference store, with the game's flag rules.
// Goes to the engine's store; without an engine (tools, early start-up) to an in-memory
// store, so nothing crashes, and says so once.
class Prefs {
public:
    static engine::PreferenceStore& Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    // A stored value that is not a finite number (a NULL row loads as NaN) reads as absent.
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }

    // A flag reads true only when exactly 1 is stored; an absent key gives the default.
    static bool GetFlag(std::string_view key, bool defaultValue) {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    // The first-run flags read true for any stored value above 0.
    static bool GetPositiveFlag(std::string_view key, bool defaultValue) {
        return GetInt(key, defaultValue ? 1 : 0) > 0;
    }
    static void SetFlag(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

    // Adds to an integer key without overflowing: the sum saturates at the int32 range.
    static int32_t AddClamped(std::string_view key, int64_t delta);
};

// Saturating narrowing of a 64-bit sum, for every stored counter that grows.
int32_t ClampToInt32(int64_t value);

}  // namespace game
