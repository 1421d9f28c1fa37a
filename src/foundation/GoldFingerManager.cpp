/*
 * Reads and writes the developer switches kept in the engine's preference store; nothing is cached
 * by the getters, so a set value is seen by the next read. Flags pass through two small helpers
 * that store 1 or 0 and take exactly 1 as on, with a missing key reading as off. Numbers carry
 * their default in the getter.
 */
#include "foundation/GoldFingerManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"

namespace game {

namespace {

engine::PreferenceStore& Prefs() { return engine::Engine::Instance().Preferences(); }
bool Flag(const char* key) { return Prefs().GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool on) { Prefs().SetInt(key, on ? 1 : 0); }

}  // namespace

bool GoldFingerManager::showFps() const { return Flag("showFps"); }
void GoldFingerManager::setShowFps(bool on) { SetFlag("showFps", on); }
bool GoldFingerManager::bloom() const { return Flag("bloommmm"); }
void GoldFingerManager::setBloom(bool on) { SetFlag("bloommmm", on); }
int GoldFingerManager::bloomNumOfPass() const { return Prefs().GetInt("bloomNumOfPass", 3); }

void GoldFingerManager::setBloomNumOfPass(int passes) {
    // |INT_MIN| does not fit an int; any negative is capped at 5 anyway.
    int magnitude = passes == INT_MIN ? INT_MAX : (passes < 0 ? -passes : passes);
    // -3 is stored as 3, 8 as 5, and 0 stays 0. The cap applies on writing only; the getter
    // returns whatever is stored.
    Prefs().SetInt("bloomNumOfPass", std::min(magnitude, 5));
}

bool GoldFingerManager::removeAD() const { return Flag("removeAD"); }
void GoldFingerManager::setRemoveAD(bool on) { SetFlag("removeAD", on); }
int GoldFingerManager::ColorRingParticleEmissionRateOverTime() const {
    return Prefs().GetInt("ColorRingParticleEmissionRateOverTime", 45);
}
void GoldFingerManager::setColorRingParticleEmissionRateOverTime(int rate) {
    Prefs().SetInt("ColorRingParticleEmissionRateOverTime", rate);
}
int GoldFingerManager::FPSMin() const { return Prefs().GetInt("FPSMin", 58); }
void GoldFingerManager::setFPSMin(int fps) {
    Prefs().SetInt("FPSMin", fps);
    // The plain field starts at 0 and is not loaded from the store, so before this call it can
    // differ from FPSMin(), which falls back to 58.
    fpsMin = fps;
}

}  // namespace game
