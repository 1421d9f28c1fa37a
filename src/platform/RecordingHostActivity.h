/*
 * Declares a host whose replies are set in advance and whose calls can be read back afterwards.
 * Answers go in through the setters, Call and CallStatic consult them, and the log shows what was
 * asked. Locale, memory and model are plain settable values that bypass both the answers and the
 * log.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostActivity.h"
#include "platform/RecordingVibrator.h"

namespace platform {

// A scripted host for tests: answers are set per method, every call is recorded,
// and a method without an answer fails as a real host would.
class RecordingHostActivity final : public HostActivity {
public:
    struct CallRecord {
        std::string method;
        std::vector<HostValue> args;
        bool isStatic = false;
    };
    using Answer = std::function<HostValue(std::span<const HostValue>)>;

    RecordingHostActivity();

    // Setting a method again replaces its earlier answer, including the one the constructor
    // installs for getSystemService.
    void SetAnswer(std::string method, HostValue value);
    void SetAnswer(std::string method, Answer answer);
    void SetStaticAnswer(std::string method, Answer answer);
    void SetLocaleCountry(std::string country) { localeCountry_ = std::move(country); }
    void SetSystemMemoryMegabytes(int megabytes) { memoryMegabytes_ = megabytes; }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }

    HostValue Call(std::string_view method, std::span<const HostValue> args) override;
    HostValue CallStatic(std::string_view method, std::span<const HostValue> args) override;
    std::string LocaleCountry() const override { return localeCountry_; }
    int SystemMemoryMegabytes() const override { return memoryMegabytes_; }
    std::string DeviceModel() const override { return deviceModel_; }
    std::string ToString() const override { return "RecordingHostActivity"; }

    // Refers to the live log, so later calls appear in it and may invalidate references to its
    // elements.
    const std::vector<CallRecord>& Calls() const { return calls_; }
    int CallCount(std::string_view method) const;
    const std::shared_ptr<RecordingVibrator>& Vibrator() const { return vibrator_; }

private:
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Answer, std::less<>> answers_;
    std::map<std::string, Answer, std::less<>> staticAnswers_;
    std::vector<CallRecord> calls_;
    std::string localeCountry_ = "US";
    int memoryMegabytes_ = 4096;
    std::string deviceModel_ = "Recording Host";
    // Created before the constructor body runs and shared with callers, so requests made through
    // the host's service show up in Vibrator().
    std::shared_ptr<RecordingVibrator> vibrator_ = std::make_shared<RecordingVibrator>();
};

}  // namespace platform
