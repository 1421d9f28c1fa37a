/*
 * Routes preference reads and writes to the engine's store or, while no engine exists, to an
 * in-memory fallback. The choice is made afresh on every call, and nothing here copies fallback
 * values across once an engine appears.
 */
#include "data/Prefs.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "foundation/EngineLog.h"
#include "foundation/Singleton.h"

namespace game {

namespace {

class FallbackStore : public Singleton<FallbackStore> {
public:
    FallbackStore() {
        store.OpenInMemory();
        EngineLog::Error("Prefs: no engine, preferences are kept in memory only");
    }
    engine::PreferenceStore store;
};

}  // namespace

engine::PreferenceStore& Prefs::Store() {
    if (engine::Engine::Exists()) return engine::Engine::Instance().Preferences();
    return FallbackStore::Instance().store;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float value = Store().GetFloat(key, defaultValue);
    return std::isfinite(value) ? value : defaultValue;
}

int32_t ClampToInt32(int64_t value) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < low ? low : (value > high ? high : value));
}

// The sum is formed in 64 bits before narrowing: a stored 2147483647 plus 1 gives 2147483648,
// which is saved and returned as 2147483647.
int32_t Prefs::AddClamped(std::string_view key, int64_t delta) {
    int32_t value = ClampToInt32(static_cast<int64_t>(GetInt(key, 0)) + delta);
    SetInt(key, value);
    return value;
}

}  // namespace game
