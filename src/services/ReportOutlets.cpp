/*
 * Hands queued analytics items to the Firebase, ThinkingData and AppsFlyer SDKs, one item per
 * Report call, and prepares those SDKs at start. AnalyticsSdks opens each SDK on first use, and
 * the outlets and set-up managers reach it through there on every call, so a reset takes effect at
 * their next one. Firebase has a gate: a dependency check writes a shared atomic status, and its
 * outlet holds items back until that reads READY. For ThinkingData, ShushuSdkMgr::Awake settles
 * the tracking switch that Initialize and the play counters test, so it has to run before them.
 */
#include "services/ReportOutlets.h"

#include <cmath>

#include "data/DataHooks.h"
#include "data/DateText.h"
#include "data/Prefs.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "foundation/GameLog.h"
#include "foundation/HostServices.h"

namespace game {

using platform::FirebaseSdk;

std::filesystem::path AnalyticsSdks::DefaultFolder() { return engine::Resources::PersistentDataRoot() / "analytics"; }

// The folder and check result count only at construction. The reference is valid until CloseSdks
// or Reset, so callers fetch it anew instead of keeping it.
platform::FirebaseSdk& AnalyticsSdks::Firebase() {
    if (!firebase_) firebase_ = std::make_unique<FirebaseSdk>(Folder(), firebaseCheck_);
    return *firebase_;
}

platform::ThinkingDataSdk& AnalyticsSdks::ThinkingData() {
    if (!thinkingData_) thinkingData_ = std::make_unique<platform::ThinkingDataSdk>(Folder());
    return *thinkingData_;
}

platform::AppsFlyerSdk& AnalyticsSdks::AppsFlyer() {
    if (!appsFlyer_) appsFlyer_ = std::make_unique<platform::AppsFlyerSdk>(Folder());
    return *appsFlyer_;
}

void AnalyticsSdks::CloseSdks() {
    firebase_.reset();  // joins its worker threads
    thinkingData_.reset();
    appsFlyer_.reset();
}

void AnalyticsSdks::Reset(std::filesystem::path folder, FirebaseSdk::DependencyStatus firebaseCheck) {
    // Closing first makes the next use construct with the new settings; an SDK left open would
    // stay on the old folder. An empty folder makes Folder() fall back to DefaultFolder().
    CloseSdks();
    folder_ = std::move(folder);
    firebaseCheck_ = firebaseCheck;
}

// ---- Firebase ----

FirebaseSDKMgr::FirebaseStatus FirebaseSDKMgr::Status() {
    // Find does not create a manager. The INIT given without one makes the Firebase outlet keep
    // its queue, so events queued early wait for the check.
    const FirebaseSDKMgr* live = Find();
    return live ? live->firebaseStatus() : FirebaseStatus::INIT;
}

void FirebaseSDKMgr::CheckDependencies() {
    // The flag is never cleared, so each manager runs one check, however often this is called.
    if (checking_) return;
    checking_ = true;
    GameLog::Info("(GameLog)=>初始化Firebase");
    SharedStatus status = status_;
    AnalyticsSdks::Instance().Firebase().CheckDependencies([status](FirebaseSdk::DependencyStatus result) {
        // An available result ends the check here. Any other gets a single repair attempt, whose
        // result is final: Available becomes READY, everything else FAILED.
        if (result == FirebaseSdk::DependencyStatus::Available) return OnFinalStatus(status, result);
        AnalyticsSdks::Instance().Firebase().FixDependencies(
            [status](FirebaseSdk::DependencyStatus fixed) { OnFinalStatus(status, fixed); });
    });
}

void FirebaseSDKMgr::OnFinalStatus(const SharedStatus& status, FirebaseSdk::DependencyStatus result) {
    status->store(result == FirebaseSdk::DependencyStatus::Available ? FirebaseStatus::READY : FirebaseStatus::FAILED);
}

void FirebaseSDKMgr::Update() {
    if (logged_) return;
    const FirebaseStatus status = firebaseStatus();
    // The worker only stores the status, so it is polled here each frame; logged_ stays false
    // until a final value shows up.
    if (status == FirebaseStatus::INIT) return;
    logged_ = true;
    if (status == FirebaseStatus::FAILED) {
        GameLog::Error("Could not resolve all Firebase dependencies: unavailable");
    } else {
        GameLog::Info("firebase初始化1:READY");
    }
}

// False during INIT as well as READY, so events still queue up while the check runs.
bool FirebaseReportManager::HasFailed() const { return FirebaseSDKMgr::Status() == FirebaseSDKMgr::FirebaseStatus::FAILED; }

void FirebaseReportManager::Report() {
    const auto status = FirebaseSDKMgr::Status();
    if (status == FirebaseSDKMgr::FirebaseStatus::FAILED) {
        // Nothing can ever be sent: free what waits instead of keeping it for the run.
        if (!reportedFailure_) {
            // The flag limits the log line only. Clear below runs on every call, because items may
            // have been queued since the last one; the size is read before it.
            reportedFailure_ = true;
            GameLog::Error("Could not resolve all Firebase dependencies; dropping " +
                           std::to_string(MessageQueue.Size()) + " queued events");
        }
        MessageQueue.Clear();
        return;
    }
    // INIT has to leave before Pop, or an item would be taken out of the queue and lost while the
    // check runs.
    if (status != FirebaseSDKMgr::FirebaseStatus::READY) return;
    std::optional<ReportData> item = MessageQueue.Pop();
    if (!item) return;
    // A missing map uses the name-only call; a present but empty map still takes the one with
    // properties.
    if (!item->param) return AnalyticsSdks::Instance().Firebase().LogEvent(item->name);
    AnalyticsSdks::Instance().Firebase().LogEvent(item->name, ToSdkProperties(*item->param));
}

// ---- ThinkingData ----

void ShushuReportManager::Report() {
    // The item leaves the queue before it is sent and is not put back, so each one is handed to
    // the SDK at most once.
    std::optional<ReportData> item = MessageQueue.Pop();
    if (!item) return;
    if (!item->param) return AnalyticsSdks::Instance().ThinkingData().Track(item->name);
    AnalyticsSdks::Instance().ThinkingData().Track(item->name, ToSdkProperties(*item->param));
}

void ShushuReportManager::ReportUserSet() {
    std::optional<ReportData> item = UserSetQueue.Pop();
    if (!item) return;
    // The item's name is not sent: a user set consists of its properties, and a missing map
    // becomes an empty set.
    AnalyticsSdks::Instance().ThinkingData().UserSet(ToSdkProperties(item->param.value_or(ReportParams{})));
}

// This key is separate from the "is_first_start" of ShushuSdkMgr, so clearing one flag leaves the
// other as it was.
bool ShushuReportManager::IsFirstStart() const { return Prefs::GetPositiveFlag("is_first_start_ShushuReport", true); }

void ShushuReportManager::EnqueueUserProperty(const std::string& channel) {
    // The flag goes into the map now, before the next line clears it. The queued item therefore
    // keeps its first-start value even if SetSuperProperties sends it much later.
    UserPropertyQueue.Push({"super_properties", ShushuSdkMgr::SuperProperties(channel, IsFirstStart())});
    Prefs::SetInt("is_first_start_ShushuReport", 0);
}

void ShushuReportManager::SetSuperProperties() {
    std::optional<ReportData> item = UserPropertyQueue.Pop();
    if (!item || !item->param) return;
    const platform::SdkProperties properties = ToSdkProperties(*item->param);
    GameLog::Info("Generate Properties : " + std::to_string(properties.size()) + " properties");
    AnalyticsSdks::Instance().ThinkingData().SetSuperProperties(properties);
}

std::string ShushuReportManager::GetDistinctId() const { return AnalyticsSdks::Instance().ThinkingData().DistinctId(); }

std::string ShushuReportManager::GetDeviceId() const { return AnalyticsSdks::Instance().ThinkingData().DeviceId(); }

// ---- AppsFlyer ----

void AppsFlyerReportManager::Report() {
    std::optional<ReportData> item = MessageQueue.Pop();
    if (!item) return;
    std::map<std::string, std::string> values;
    if (item->param) {
        // AppsFlyer takes text values, so numbers and flags are converted here. An item without
        // parameters is sent with an empty map.
        for (const auto& [key, value] : *item->param) values[key] = platform::SdkValueText(value);
        GameLog::Info("appsflyer track " + item->name);
    }
    AnalyticsSdks::Instance().AppsFlyer().SendEvent(item->name, values);
}

void AppsFlyerReportManager::StartSdk(const std::string& distinctId, const std::string& accountId) {
    auto& sdk = AnalyticsSdks::Instance().AppsFlyer();
    // The ids are set before Start so that what the SDK sends from its launch on can be matched to
    // the ThinkingData user.
    sdk.SetAdditionalData({{"ta_distinct_id", distinctId}, {"ta_account_id", accountId}});
    sdk.Start();
    GameLog::Error("AppsFlyer started");
}

// ---- registry ----

std::unique_ptr<ReportManagerBase> ReportOutletRegistry::Create(std::string_view className) const {
    // The map compares std::string keys, hence the conversion. An unknown name gives null, which
    // the caller has to check.
    auto it = factories_.find(std::string(className));
    return it == factories_.end() ? nullptr : it->second();
}

void ReportOutletRegistry::RegisterBuiltInOutlets() {
    Register(kFirebase, [] { return std::make_unique<FirebaseReportManager>(); });
    Register(kShushu, [] { return std::make_unique<ShushuReportManager>(); });
    Register(kAppsFlyer, [] { return std::make_unique<AppsFlyerReportManager>(); });
}

// ---- device class ----

float DeviceTypeChecker::DeviceDiagonalSizeInInches(int width, int height, float dpi) {
    // Written as a negation so that NaN is caught along with zero and negative densities. The 0
    // returned makes GetDeviceType answer Phone.
    if (!(dpi > 0.f)) return 0.f;
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType(int width, int height, float dpi) {
    const int longer = std::max(width, height);
    // At least 1, so a zero-sized screen cannot cause a division by zero.
    const int shorter = std::max(1, std::min(width, height));
    // Integer division drops the fraction: 1920x1080 gives 1 and 2400x1080 gives 2. The second is
    // a Phone at any density; the first at 160 dpi measures about 13.8 inches and is a Pad.
    const int ratio = longer / shorter;
    const float diagonal = DeviceDiagonalSizeInInches(width, height, dpi);
    return diagonal <= 6.5f || ratio > 1 ? ENUM_Device_Type::Phone : ENUM_Device_Type::Pad;
}

// ---- ThinkingData set-up ----

DeviceFacts DeviceFacts::FromHost() {
    DeviceFacts facts;
    facts.screenWidth = engine::Screen::Width();
    facts.screenHeight = engine::Screen::Height();
    facts.dpi = engine::Screen::Dpi();
    // Without a host activity the memory stays 0 and the model empty; the other facts are still
    // filled in.
    if (const auto& host = HostServices::Instance().Activity()) {
        facts.memoryMegabytes = host->SystemMemoryMegabytes();
        facts.model = host->DeviceModel();
    }
    facts.appVersion = DataHooks::Instance().ApplicationVersion();
    return facts;
}

ReportParams ShushuSdkMgr::SuperProperties(const std::string& channel, bool isFirstStart) {
    const DeviceFacts device = Device();
    return {
        {"is_phone", std::string(DeviceTypeChecker::Name(
                         DeviceTypeChecker::GetDeviceType(device.screenWidth, device.screenHeight, device.dpi)))},
        {"brand", device.model},
        {"app_vision", device.appVersion},
        {"ram", int32_t{device.memoryMegabytes}},
        {"ab_test", channel},
        {"is_firstStart", isFirstStart},
        {"#country", std::string("test_country")},
    };
}

// -1 stands for "never stored", which Awake replaces with the default; IsOpen accepts 1 alone as
// on.
int ShushuSdkMgr::IsOpenState() { return Prefs::GetInt("Analytic_Data_Helper", -1); }

bool ShushuSdkMgr::IsFirstStart() { return Prefs::GetPositiveFlag("is_first_start", true); }

void ShushuSdkMgr::Awake() {
    MonoSingleton<ShushuSdkMgr>::Awake();
    if (IsOpenState() == -1) Prefs::SetInt("Analytic_Data_Helper", DefaultOpen ? 1 : 0);
    // A copy taken once: changing the stored value later does not switch this object's reporting.
    OpenTrack = IsOpen();
    auto& sdk = AnalyticsSdks::Instance().ThinkingData();
    sdk.EnableTracking(OpenTrack);
    sdk.CalibrateTimeWithNtp("time.apple.com");
}

void ShushuSdkMgr::Initialize(const std::string& channel) {
    GameLog::Error("shu shu start");
    // With tracking off the start time, IsGameStart and the first-start flag stay untouched, so
    // RecordGameTime stays silent too.
    if (!OpenTrack) return;
    gameStartSeconds_ = engine::Time::RealtimeSinceStartup();
    IsGameStart = true;
    auto& sdk = AnalyticsSdks::Instance().ThinkingData();
    GameLog::Info("DeviceId: " + sdk.DeviceId() + " DistinctId " + sdk.DistinctId());
    // Super properties are attached to later events, so they are set before automatic tracking is
    // enabled. IsFirstStart is read here, before the last line clears it.
    sdk.SetSuperProperties(ToSdkProperties(SuperProperties(channel, IsFirstStart())));

    // "FirstPlayTime" is never written, so the first install time is this start's.
    LocalDateTime installed = LocalDateTime::Now();
    if (auto stored = DateText::Parse(Prefs::GetString("FirstPlayTime")); stored && stored->year != 2000) installed = *stored;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", installed.year, installed.month, installed.day,
                  installed.hour, installed.minute, installed.second);
    // ThinkingData keeps the first value of a set-once property, so later starts do not replace
    // it. The text is zero-padded, such as 2024-03-05 07:08:09.
    sdk.UserSetOnce({{"first_install_time", std::string(text)}});
    sdk.EnableAutoTrack(51);
    ReportPlayTimes();
    Prefs::SetInt("is_first_start", 0);
}

void ShushuSdkMgr::ReportPlayTimes() {
    if (!OpenTrack) return;
    const int32_t plays = Prefs::AddClamped("total_game_play", 1);
    // UserSet overwrites the property, so the accumulated count is sent and not the step of 1.
    AnalyticsSdks::Instance().ThinkingData().UserSet({{"total_game_play", plays}});
}

void ShushuSdkMgr::RecordGameTime() {
    if (!OpenTrack || !IsGameStart) return;
    const double now = engine::Time::RealtimeSinceStartup();
    const double seconds = now - gameStartSeconds_;
    // Moves the mark so that the next report measures from here.
    gameStartSeconds_ = now;
    AnalyticsSdks::Instance().ThinkingData().UserSet({{"total_game_time", seconds}});
}

void ShushuSdkMgr::OnApplicationPause(bool paused) {
    if (paused) {
        RecordGameTime();
        ++onApplicationPauseTimes;
    } else {
        // Restarts the span so that background time is left out: with a mark at 10, a pause at 70
        // reports 60; after a resume at 100, quitting at 130 reports 30.
        gameStartSeconds_ = engine::Time::RealtimeSinceStartup();
    }
}

}  // namespace game
