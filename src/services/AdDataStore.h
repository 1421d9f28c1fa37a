#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/LocalDateTime.h"
#include "foundation/Singleton.h"

namespace game::VonkaGameLibs {

// The advertisement counters and premium flags the policy reads, over the preference
// store (the keys are shared with the game's preference facade).
class DataManager : public Singleton<DataManager> {
public:
    // The local wall clock; tests move it.
    void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }
    LocalDateTime Now() const { return clock_ ? clock_() : LocalDateTime::Now(); }

    bool IsVIP() const;
    void SetIsVIP(bool value);
    bool RemoveInterAd() const;
    void SetRemoveInterAd(bool value);

    // Written as "yyyy-MM-dd"; read back tolerantly (older "M/d/yyyy" texts too). A text
    // that is no date logs an error and reads as the default, 2000-01-01.
    LocalDateTime lastAdvAdiLimitDate() const;
    void SetLastAdvAdiLimitDate(const LocalDateTime& date);

    // Reading runs the daily reset first.
    int DayAdvCount();
    void SetDayAdvCount(int value);
    int DayAdiCount();
    void SetDayAdiCount(int value);
    int FinishGameTimes() const;
    void SetFinishGameTimes(int value);

    // Both daily counts go to 0 on the first read of a later calendar day; a clock set
    // back resets nothing.
    void ResetAdvAdiLimitValue();

    // Wall-clock seconds, for the app-open hold; tests move it.
    void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }
    double WallNow() const;
    // The earliest wall-clock second at which an app-open advertisement may show; the
    // moment of the first read until something holds them back.
    double LastOpenAdTime();
    void SetLastOpenAdTime(double seconds) { lastOpenAdTime_ = seconds; }

    // False while a rewarded or interstitial advertisement is on screen.
    bool CanShowOpenAd = true;

    static std::string IsoDate(const LocalDateTime& date);

private:
    std::function<LocalDateTime()> clock_;
    std::function<double()> wallClock_;
    std::optional<double> lastOpenAdTime_;
};

// The advertisement library's hold of app-open advertisements: with app-open
// advertisements in use, none may show for the next `seconds` (0 releases them).
class Utils {
public:
    static void SetOpenAdWaitTime(int seconds, bool autoBack = false);
};

}  // namespace game::VonkaGameLibs
