#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A parameter value as the analytics services take it.
using SdkValue = std::variant<std::string, int32_t, int64_t, double, bool>;
// Parameters in the order they are given.
using SdkProperties = std::vector<std::pair<std::string, SdkValue>>;

// Appends what a service would send to <folder>/<service>.jsonl, one JSON object a line,
// so a person or a test reads exactly what was reported. The line format is stable:
//   {"service":"<service>","kind":"<kind>","name":"<name>",
//    "params":{"<key>":<value>,...},"types":{"<key>":"string|int|long|double|bool",...}}
// kind is "event" (a tracked event), "user_set", "user_set_once", "super_properties",
// "additional_data" or "start"; "name" is absent where the kind has none, "params" and
// "types" are absent for an item without parameters. JSON keeps the keys sorted.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path folder, std::string service);

    void Write(std::string_view kind, std::string_view name, const SdkProperties* params);
    const std::filesystem::path& Path() const { return path_; }
    const std::string& Service() const { return service_; }

private:
    std::filesystem::path path_;
    std::string service_;
    std::ofstream out_;
    std::mutex lock_;
    bool reportedFailure_ = false;
};

// The text form a service shows for a value (12, 0.5, true, abc).
std::string SdkValueText(const SdkValue& value);

// Firebase Analytics: the dependency check completes on a worker thread.
class FirebaseSdk {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

    FirebaseSdk(std::filesystem::path folder, DependencyStatus checkResult = DependencyStatus::Available)
        : file_(std::move(folder), "firebase"), checkResult_(checkResult) {}
    ~FirebaseSdk();
    FirebaseSdk(const FirebaseSdk&) = delete;
    FirebaseSdk& operator=(const FirebaseSdk&) = delete;

    // Runs `done` on a worker thread with the check's result.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    // A fix makes missing dependencies available on this desktop.
    void FixDependencies(std::function<void(DependencyStatus)> done);
    void LogEvent(const std::string& name);
    // Firebase takes double, 64-bit integer and text parameters only.
    void LogEvent(const std::string& name, const SdkProperties& params);
    const std::filesystem::path& File() const { return file_.Path(); }

private:
    void RunOnWorker(std::function<void()> work);

    JsonLinesFile file_;
    DependencyStatus checkResult_;
    std::mutex workersLock_;
    std::vector<std::jthread> workers_;
};

// ThinkingData.
class ThinkingDataSdk {
public:
    explicit ThinkingDataSdk(std::filesystem::path folder, std::string deviceId = "desktop-device",
                             std::string distinctId = "desktop-distinct")
        : file_(std::move(folder), "thinkingdata"), deviceId_(std::move(deviceId)), distinctId_(std::move(distinctId)) {}

    void EnableTracking(bool on) { tracking_ = on; }
    bool TrackingEnabled() const { return tracking_; }
    void CalibrateTimeWithNtp(const std::string&) {}
    void EnableAutoTrack(int events) { autoTrack_ = events; }
    int AutoTrackEvents() const { return autoTrack_; }
    // While tracking is disabled the service drops what it is given.
    void Track(const std::string& name);
    void Track(const std::string& name, const SdkProperties& properties);
    void UserSet(const SdkProperties& properties);
    void UserSetOnce(const SdkProperties& properties);
    void SetSuperProperties(const SdkProperties& properties);
    const std::string& DistinctId() const { return distinctId_; }
    const std::string& DeviceId() const { return deviceId_; }
    const std::filesystem::path& File() const { return file_.Path(); }

private:
    JsonLinesFile file_;
    std::string deviceId_;
    std::string distinctId_;
    bool tracking_ = true;
    int autoTrack_ = 0;
};

// AppsFlyer attribution.
class AppsFlyerSdk {
public:
    explicit AppsFlyerSdk(std::filesystem::path folder) : file_(std::move(folder), "appsflyer") {}

    void SetAdditionalData(const std::map<std::string, std::string>& data);
    void Start();
    bool Started() const { return started_; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    const std::filesystem::path& File() const { return file_.Path(); }

private:
    JsonLinesFile file_;
    bool started_ = false;
};

}  // namespace platform
