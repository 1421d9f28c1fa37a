#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"
#include "foundation/Singleton.h"
#include "platform/AnalyticsSdks.h"
#include "services/ReportQueue.h"

namespace game {

// The analytics services' SDKs of this build, writing to <persistent data>/analytics/.
class AnalyticsSdks : public Singleton<AnalyticsSdks> {
public:
    static std::filesystem::path DefaultFolder();

    platform::FirebaseSdk& Firebase();
    platform::ThinkingDataSdk& ThinkingData();
    platform::AppsFlyerSdk& AppsFlyer();

    // Drops the SDKs; the next use opens them in `folder` (tests, a changed data folder).
    void Reset(std::filesystem::path folder = {},
               platform::FirebaseSdk::DependencyStatus firebaseCheck = platform::FirebaseSdk::DependencyStatus::Available);
    // Drops the SDKs and keeps the folder setting: the next use opens them afresh, under the
    // data folder of the engine running then.
    void CloseSdks();

private:
    std::filesystem::path Folder() const { return folder_.empty() ? DefaultFolder() : folder_; }

    std::filesystem::path folder_;
    platform::FirebaseSdk::DependencyStatus firebaseCheck_ = platform::FirebaseSdk::DependencyStatus::Available;
    std::unique_ptr<platform::FirebaseSdk> firebase_;
    std::unique_ptr<platform::ThinkingDataSdk> thinkingData_;
    std::unique_ptr<platform::AppsFlyerSdk> appsFlyer_;
};

// Base of the three outlets: a queue drained one item per Report call.
class ReportManagerBase {
public:
    explicit ReportManagerBase(std::string label) : MessageQueue(std::move(label)) {}
    virtual ~ReportManagerBase() = default;

    void Enqueue(std::string name, std::optional<ReportParams> param) { MessageQueue.Push({std::move(name), std::move(param)}); }
    virtual void Report() = 0;
    // A service that can never send: the router drops what is addressed to it.
    virtual bool HasFailed() const { return false; }

    ReportQueue MessageQueue;
};

// Firebase start-up: the dependency check finishes on a worker thread and writes the
// status once; the outlet reads it on the main thread every frame.
class FirebaseSDKMgr : public MonoSingleton<FirebaseSDKMgr> {
public:
    enum class FirebaseStatus { INIT = 0, READY = 1, FAILED = 2 };

    // What the outlet reads; INIT while no manager exists.
    static FirebaseStatus Status();

    void Start() override { CheckDependencies(); }
    // Logs the final status on the main thread, once.
    void Update() override;
    void CheckDependencies();
    FirebaseStatus firebaseStatus() const { return status_->load(); }

private:
    using SharedStatus = std::shared_ptr<std::atomic<FirebaseStatus>>;
    // On the worker thread: only the shared atomic is touched, so a manager destroyed
    // before the check ends is never reached.
    static void OnFinalStatus(const SharedStatus& status, platform::FirebaseSdk::DependencyStatus result);

    SharedStatus status_ = std::make_shared<std::atomic<FirebaseStatus>>(FirebaseStatus::INIT);
    bool checking_ = false;
    bool logged_ = false;
};

class FirebaseReportManager final : public ReportManagerBase {
public:
    FirebaseReportManager() : ReportManagerBase("Firebase") {}
    void Report() override;
    bool HasFailed() const override;

private:
    bool reportedFailure_ = false;
};

class ShushuReportManager final : public ReportManagerBase {
public:
    ShushuReportManager() : ReportManagerBase("ThinkingData") {}

    void Report() override;
    void EnqueueUserSet(std::string name, ReportParams param) { UserSetQueue.Push({std::move(name), std::move(param)}); }
    void ReportUserSet();
    void EnqueueUserProperty(const std::string& channel);
    void SetSuperProperties();
    std::string GetDistinctId() const;
    std::string GetDeviceId() const;
    bool IsFirstStart() const;

    ReportQueue UserSetQueue{"ThinkingData user set"};
    ReportQueue UserPropertyQueue{"ThinkingData super properties"};
};

class AppsFlyerReportManager final : public ReportManagerBase {
public:
    AppsFlyerReportManager() : ReportManagerBase("AppsFlyer") {}
    void Report() override;
    void StartSdk(const std::string& distinctId, const std::string& accountId);
};

// The outlets of the build, found by their class names.
class ReportOutletRegistry : public Singleton<ReportOutletRegistry> {
public:
    using Factory = std::function<std::unique_ptr<ReportManagerBase>()>;
    static constexpr std::string_view kFirebase = "FirebaseManager.FirebaseReportManager";
    static constexpr std::string_view kShushu = "ShushuManager.ShushuReportManager";
    static constexpr std::string_view kAppsFlyer = "AppsFlyerManager.AppsFlyerReportManager";

    void Register(std::string_view className, Factory factory) { factories_[std::string(className)] = std::move(factory); }
    void Unregister(std::string_view className) { factories_.erase(std::string(className)); }
    std::unique_ptr<ReportManagerBase> Create(std::string_view className) const;
    // Registers the three outlets above.
    void RegisterBuiltInOutlets();

private:
    std::map<std::string, Factory> factories_;
};

enum class ENUM_Device_Type { Pad = 0, Phone = 1 };

// Phone or Pad from the screen: a diagonal of at most 6.5 inches, or a long side at
// least twice the short one, is a Phone.
class DeviceTypeChecker {
public:
    static float DeviceDiagonalSizeInInches(int width, int height, float dpi);
    static ENUM_Device_Type GetDeviceType(int width, int height, float dpi);
    static std::string_view Name(ENUM_Device_Type type) { return type == ENUM_Device_Type::Pad ? "Pad" : "Phone"; }
};

// What the super properties report of this device.
struct DeviceFacts {
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0.f;
    std::string model;
    std::string appVersion;
    int memoryMegabytes = 0;

    // The host's memory and model, the window's size and density and the application's
    // version, read now.
    static DeviceFacts FromHost();
};

// The ThinkingData set-up: tracking switch, super properties and play counters at start.
class ShushuSdkMgr : public MonoSingleton<ShushuSdkMgr> {
public:
    static constexpr bool DefaultOpen = true;

    static DeviceFacts Device() { return DeviceFacts::FromHost(); }
    // The super-property map of this device and channel.
    static ReportParams SuperProperties(const std::string& channel, bool isFirstStart);

    void Awake() override;
    void Initialize(const std::string& channel);
    void ReportPlayTimes();
    void RecordGameTime();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { RecordGameTime(); }

    static int IsOpenState();
    static bool IsOpen() { return IsOpenState() == 1; }
    static bool IsFirstStart();

    bool OpenTrack = false;
    bool IsGameStart = false;
    int onApplicationPauseTimes = 0;

private:
    double gameStartSeconds_ = 0.0;
};

}  // namespace game
