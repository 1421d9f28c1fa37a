/*
 * Keeps the advertisement counters and flags in the preference store, and the hold on app-open
 * advertisements in memory only, so a restart forgets the hold. Reading a daily count first runs
 * the daily reset, but the setters do not. To add to a count, read it through its getter first, or
 * a later reset wipes the new value.
 */
#include "services/AdDataStore.h"

#include <chrono>
#include <cstdio>

#include "data/DateText.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "foundation/GameLog.h"
#include "foundation/Utils.h"
#include "services/VonkaSdkSettings.h"

namespace game::VonkaGameLibs {

namespace {
constexpr const char* kLimitDateKey = "lastAdvAdiLimitDate";
// Lies so far back that a present-day clock counts as newer, so the first read on a new install
// resets the counts and stores a date.
constexpr LocalDateTime kDefaultLimitDate{2000, 1, 1};
}  // namespace

std::string DataManager::IsoDate(const LocalDateTime& date) {
    // Ten characters and the terminator fit a four-digit year; snprintf cuts anything longer
    // instead of overrunning. Month 3 is written as "03".
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool DataManager::IsVIP() const { return MyDataManager::IsVIP(); }

// The facade sends "VIPRefresh" when membership is switched on.
void DataManager::SetIsVIP(bool value) { MyDataManager::SetIsVIP(value); }

bool DataManager::RemoveInterAd() const { return Prefs::GetFlag("RemoveInterAd", false); }

void DataManager::SetRemoveInterAd(bool value) { Prefs::SetFlag("RemoveInterAd", value); }

LocalDateTime DataManager::lastAdvAdiLimitDate() const {
    // No key yet is the normal first state and is not logged, unlike a stored text that can't be
    // read.
    if (!Prefs::HasKey(kLimitDateKey)) return kDefaultLimitDate;
    const std::string text = Prefs::GetString(kLimitDateKey);
    if (auto date = DateText::Parse(text)) return *date;
    GameLog::Error("[Ads] stored \"lastAdvAdiLimitDate\" is not a date: \"" + text + "\"; using 2000-01-01");
    return kDefaultLimitDate;
}

void DataManager::SetLastAdvAdiLimitDate(const LocalDateTime& date) { Prefs::SetString(kLimitDateKey, IsoDate(date)); }

void DataManager::ResetAdvAdiLimitValue() {
    // The clock is read once, so the day compared is also the day stored, even around midnight.
    // Storing it makes further reads that day return at the check.
    const LocalDateTime now = Now();
    if (!game::Utils::IsNewerDay(now, lastAdvAdiLimitDate())) return;
    Prefs::SetInt("DayAdvCount", 0);
    Prefs::SetInt("DayAdiCount", 0);
    SetLastAdvAdiLimitDate(now);
}

int DataManager::DayAdvCount() {
    ResetAdvAdiLimitValue();
    return Prefs::GetInt("DayAdvCount", 0);
}

void DataManager::SetDayAdvCount(int value) { Prefs::SetInt("DayAdvCount", value); }

int DataManager::DayAdiCount() {
    ResetAdvAdiLimitValue();
    return Prefs::GetInt("DayAdiCount", 0);
}

void DataManager::SetDayAdiCount(int value) { Prefs::SetInt("DayAdiCount", value); }

// Follows the system clock unless a test clock is set, so changing the device's time shortens or
// lengthens a running hold.
double DataManager::WallNow() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double DataManager::LastOpenAdTime() {
    if (!lastOpenAdTime_) lastOpenAdTime_ = WallNow();
    return *lastOpenAdTime_;
}

void Utils::SetOpenAdWaitTime(int seconds, bool) {
    if (!VonkaSdkController::GetOrCreate()->Data().useOpenAd) return;
    DataManager& data = DataManager::Instance();
    // Counts from now and replaces an earlier hold instead of adding to it: 30 seconds asked at
    // 1000 end at 1030, but a further call for 5 at 1010 moves the end to 1015.
    data.SetLastOpenAdTime(data.WallNow() + seconds);
    GameLog::Debug("[SetOpenAdWaitTime]" + std::to_string(seconds));
}

int DataManager::FinishGameTimes() const { return Prefs::GetInt("FinishGameTimes", 0); }

void DataManager::SetFinishGameTimes(int value) { Prefs::SetInt("FinishGameTimes", value); }

}  // namespace game::VonkaGameLibs
