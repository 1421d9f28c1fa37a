#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/HostActivity.h"

namespace game {

// Short haptic pulses through the host's vibrator service, subject to the player's
// stored switch and to one pulse per 0.1 s of the engine's real time (monotonic; the
// manual clock in headless runs), so a clock change never blocks or doubles pulses.
class Vibration : public Singleton<Vibration> {
public:
    // Seconds on a monotonic clock; empty: the engine's real time.
    using Clock = std::function<double()>;
    static constexpr double kMinimumGapSeconds = 0.1;
    static constexpr int64_t kDelayedPulseMilliseconds = 15;

    static void Init();
    static void Vibrate(int64_t milliseconds);
    // A 15 ms pulse delayFrame frames later (the length argument is not used).
    static void VibrateDelay(int64_t milliseconds, int delayFrame);
    static void Vibrate(std::span<const int64_t> pattern, int repeat);
    static void Vibrate();
    static void Cancel();
    // Steps the delayed pulses; run at the end of every frame.
    static void EndOfFrame();

    // Gates the pattern form and Cancel; the run's flow manager sets it.
    static void SetEnabled(std::function<bool()> enabled) { Instance().enabled_ = std::move(enabled); }
    // The stored vibration switch; the data layer registers it (on until then).
    static void SetSwitch(std::function<bool()> isVibrate) { Instance().isVibrate_ = std::move(isVibrate); }
    static void SetClock(Clock clock) { Instance().clock_ = std::move(clock); }
    // Forgets the vibrator, the last pulse and pending pulses (a new host, or tests).
    static void Reset();

    static bool IsInited() { return Instance().inited_; }
    static size_t PendingDelayedPulses() { return Instance().countList_.size(); }

private:
    bool SwitchOn() const { return !isVibrate_ || isVibrate_(); }
    bool Enabled() const { return enabled_ ? enabled_() : SwitchOn(); }
    void CallVibrator(std::string_view method, std::vector<platform::HostValue> args);

    std::function<bool()> enabled_;
    std::function<bool()> isVibrate_;
    std::optional<double> Now() const;

    Clock clock_;
    std::shared_ptr<platform::HostObject> vibrator_;
    bool inited_ = false;
    std::optional<double> lastPulse_;
    std::vector<int> countList_;
};

}  // namespace game
