/*
 * Sends haptic requests to the host's vibrator object, which Init looks up once and the singleton
 * keeps. Pulses with a length must pass the stored switch and the minimum gap, the pattern form
 * and Cancel must pass Enabled, and the form without arguments checks neither. Delayed pulses are
 * plain frame counts that EndOfFrame steps down and turns into ordinary pulses.
 */
#include "foundation/Vibration.h"

#include <exception>

#include "foundation/EngineLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/HostServices.h"
#include "foundation/SceneHelpers.h"

namespace game {

void Vibration::Init() {
    Vibration& self = Instance();
    if (self.inited_) return;
    const auto& activity = HostServices::Instance().Activity();
    EngineLog::Error("安卓currentActivity:" + (activity ? activity->ToString() : std::string("null")));
    try {
        platform::HostValue name = std::string("vibrator");
        platform::HostValue service = activity->Call("getSystemService", std::span(&name, 1));
        if (auto* object = std::get_if<std::shared_ptr<platform::HostObject>>(&service)) self.vibrator_ = *object;
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("vibrator service unavailable: ") + error.what());
    }
    // Set even when the lookup threw, so a missing service is not looked up again on each pulse;
    // Reset clears it.
    self.inited_ = true;
    // Delayed pulses need a frame step; without a running engine there are no frames.
    if (engine::Engine::Exists())
        engine::GameObject::Create("VibrationBehaviour")->AddComponent<VibrationBehaviour>();
}

void Vibration::CallVibrator(std::string_view method, std::vector<platform::HostValue> args) {
    // With no vibrator found, requests end here silently.
    if (!vibrator_) return;
    try {
        vibrator_->Call(method, args);
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("vibrator call failed: ") + error.what());
    }
}

void Vibration::Vibrate(int64_t milliseconds) {
    Vibration& self = Instance();
    if (!self.SwitchOn()) return;
    Init();
    // Without a clock (no engine yet) there is no gap to keep.
    if (const std::optional<double> now = self.Now()) {
        // A clock that went back (a new engine) starts afresh; 1 us of slack for rounding.
        const bool tooSoon =
            self.lastPulse_ && *now >= *self.lastPulse_ && *now - *self.lastPulse_ < kMinimumGapSeconds - 1e-6;
        // After a pulse at 5.00 s, one at 5.05 is dropped and one at 5.10 passes. A dropped pulse
        // does not move lastPulse_, so a rapid stream of requests still gets through once per gap.
        if (tooSoon) return;  // dropped, not queued
        self.lastPulse_ = *now;
    }
    self.CallVibrator("vibrate", {milliseconds});
}

std::optional<double> Vibration::Now() const {
    // A clock given through SetClock wins over the engine's time, even while an engine is running.
    if (clock_) return clock_();
    if (engine::Engine::Exists()) return engine::Time::RealtimeSinceStartup();
    return std::nullopt;
}

void Vibration::VibrateDelay(int64_t, int delayFrame) {
    // A delay below 1 would never come due; keeping it would only grow the list.
    if (delayFrame < 1) return;
    Instance().countList_.push_back(delayFrame);
}

void Vibration::EndOfFrame() {
    std::vector<int>& counts = Instance().countList_;
    int due = 0;
    for (auto it = counts.begin(); it != counts.end();) {
        // Counts before testing, so a delay of 1 comes due at the first EndOfFrame after it was
        // added, and 2 at the second.
        if (--*it <= 0) {
            it = counts.erase(it);
            ++due;
        } else {
            ++it;
        }
    }
    // Sent after the walk, so nothing a pulse runs can change the list under the iterator. Each
    // one meets the minimum gap in Vibrate, so several due in the same frame normally come out as
    // one.
    for (int i = 0; i < due; ++i) Vibrate(kDelayedPulseMilliseconds);
}

void Vibration::Vibrate(std::span<const int64_t> pattern, int repeat) {
    // The pattern form neither checks the minimum gap nor updates lastPulse_, so it does not hold
    // back a following single pulse.
    Vibration& self = Instance();
    if (!self.Enabled()) return;
    Init();
    self.CallVibrator("vibrate", {std::vector<int64_t>(pattern.begin(), pattern.end()), int32_t{repeat}});
}

void Vibration::Cancel() {
    Vibration& self = Instance();
    if (!self.Enabled()) return;
    Init();
    self.CallVibrator("cancel", {});
}

void Vibration::Vibrate() {
    EngineLog::Error("安卓Vibrate");
    Init();
    Vibration& self = Instance();
    EngineLog::Error("安卓vonrator:" + (self.vibrator_ ? self.vibrator_->ToString() : std::string("null")));
    self.CallVibrator("vibrate", {});
}

void Vibration::Reset() {
    // The enabled and switch callbacks and the clock stay registered; the next request that
    // reaches Init looks the vibrator up again.
    Vibration& self = Instance();
    self.vibrator_.reset();
    self.inited_ = false;
    self.lastPulse_.reset();
    self.countList_.clear();
}

}  // namespace game
