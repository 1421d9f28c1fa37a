/*
 * Records calls to three analytics services as lines in local files, one file per service, all
 * through JsonLinesFile::Write. The service classes differ in what they do before that call:
 * Firebase narrows value types and runs dependency callbacks on worker threads, ThinkingData drops
 * items while tracking is off, and AppsFlyer turns text maps into property lists. Write locks its
 * output, so lines from different threads do not mix.
 */
#include "platform/AnalyticsSdks.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

const char* TypeName(const SdkValue& value) {
    // Indexed by the variant's position, so the order must match the alternatives of SdkValue:
    // int32_t is at index 1 and gives "int". A new alternative needs a name here as well.
    static constexpr const char* kNames[] = {"string", "int", "long", "double", "bool"};
    return kNames[value.index()];
}

engine::Json ToJson(const SdkValue& value) {
    return std::visit([](const auto& v) { return engine::Json(v); }, value);
}

SdkProperties FromTextMap(const std::map<std::string, std::string>& values) {
    SdkProperties properties;
    for (const auto& [key, text] : values) properties.emplace_back(key, text);
    return properties;
}

}  // namespace

std::string SdkValueText(const SdkValue& value) {
    struct Text {
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        // Goes through JSON because std::to_string would turn 0.5 into "0.500000".
        std::string operator()(double v) const { return engine::Json(v).dump(); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Text{}, value);
}

// path_ is declared before service_ and so is initialised first; it must read service before the
// move empties it.
JsonLinesFile::JsonLinesFile(std::filesystem::path folder, std::string service)
    : path_(folder / (service + ".jsonl")), service_(std::move(service)) {
    // The error code keeps a failed folder creation from throwing. The stream then fails to open,
    // and the first Write reports it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    out_.open(path_, std::ios::app);
}

void JsonLinesFile::Write(std::string_view kind, std::string_view name, const SdkProperties* params) {
    engine::Json line{{"service", service_}, {"kind", kind}};
    if (!name.empty()) line["name"] = name;
    if (params) {
        engine::Json values = engine::Json::object();
        engine::Json types = engine::Json::object();
        for (const auto& [key, value] : *params) {
            // A key given twice keeps its last value, and its type is overwritten in step.
            values[key] = ToJson(value);
            types[key] = TypeName(value);
        }
        line["params"] = std::move(values);
        line["types"] = std::move(types);
    }
    std::lock_guard guard(lock_);
    // The replace handler substitutes invalid UTF-8 bytes; the default handler would throw on them
    // and lose the line.
    out_ << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    out_.flush();
    // Tested after the flush, so a failure to hand buffered text to the file shows up too. The
    // flag limits the log to one message per object, however many lines fail.
    if (!out_ && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Error("[Analytics] cannot write " + path_.string());
    }
}

FirebaseSdk::~FirebaseSdk() {
    // Joins outside the lock: a finishing check may still start its fix.
    for (;;) {
        // The jthreads join when this vector goes out of scope at the end of each pass. A callback
        // that called FixDependencies meanwhile has added a worker to workers_, which the next
        // pass collects; an empty swap ends the loop.
        std::vector<std::jthread> finishing;
        {
            std::lock_guard guard(workersLock_);
            finishing.swap(workers_);
        }
        if (finishing.empty()) break;
    }
}

void FirebaseSdk::RunOnWorker(std::function<void()> work) {
    std::lock_guard guard(workersLock_);
    // A finished thread stays in the list until the destructor joins it.
    workers_.emplace_back([work = std::move(work)] { work(); });
}

void FirebaseSdk::CheckDependencies(std::function<void(DependencyStatus)> done) {
    RunOnWorker([this, done = std::move(done)] { done(checkResult_); });
}

void FirebaseSdk::FixDependencies(std::function<void(DependencyStatus)> done) {
    // UnavailableMissing becomes Available, while UnavailableOther stays as it is. The result is
    // stored, so a later check reports it too.
    const DependencyStatus fixed =
        checkResult_ == DependencyStatus::UnavailableMissing ? DependencyStatus::Available : checkResult_;
    checkResult_ = fixed;
    RunOnWorker([fixed, done = std::move(done)] { done(fixed); });
}

void FirebaseSdk::LogEvent(const std::string& name) { file_.Write("event", name, nullptr); }

void FirebaseSdk::LogEvent(const std::string& name, const SdkProperties& params) {
    SdkProperties typed;
    for (const auto& [key, value] : params) {
        // A 32-bit 7 is written as the text "7" and true as "true", both with type "string"; a
        // 64-bit 7 stays a number with type "long".
        const bool kept = std::holds_alternative<double>(value) || std::holds_alternative<int64_t>(value) ||
                          std::holds_alternative<std::string>(value);
        typed.emplace_back(key, kept ? value : SdkValue(SdkValueText(value)));
    }
    file_.Write("event", name, &typed);
}

void ThinkingDataSdk::Track(const std::string& name) {
    // Nothing is buffered while tracking is off, so enabling it later does not bring back earlier
    // items.
    if (tracking_) file_.Write("event", name, nullptr);
}

void ThinkingDataSdk::Track(const std::string& name, const SdkProperties& properties) {
    if (tracking_) file_.Write("event", name, &properties);
}

void ThinkingDataSdk::UserSet(const SdkProperties& properties) {
    // The empty name makes Write leave out the "name" key.
    if (tracking_) file_.Write("user_set", {}, &properties);
}

void ThinkingDataSdk::UserSetOnce(const SdkProperties& properties) {
    if (tracking_) file_.Write("user_set_once", {}, &properties);
}

void ThinkingDataSdk::SetSuperProperties(const SdkProperties& properties) {
    if (tracking_) file_.Write("super_properties", {}, &properties);
}

void AppsFlyerSdk::SetAdditionalData(const std::map<std::string, std::string>& data) {
    const SdkProperties properties = FromTextMap(data);
    file_.Write("additional_data", {}, &properties);
}

void AppsFlyerSdk::Start() {
    // The flag only feeds Started(); SetAdditionalData and SendEvent write whether or not it is
    // set.
    started_ = true;
    file_.Write("start", {}, nullptr);
}

void AppsFlyerSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    const SdkProperties properties = FromTextMap(values);
    file_.Write("event", name, &properties);
}

}  // namespace platform
