#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/LocalDateTime.h"

namespace game {

// The engine's numbering of log types.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType type);

// Prepares the crash-log folder and offers a receiver that appends errors, failed
// assertions and exceptions with their stack traces to a file named after the moment.
// The receiver is not attached to the log stream: the game logs many routine events at
// error level, and a crash log full of them would hide the crashes.
class ExceptionHandler : public engine::Component {
public:
    static constexpr const char* kFolderName = "Crashlog";

    void Start() override;
    void OnDestory() {}

    void Handler(const std::string& logString, const std::string& stackTrace, LogType type);

    // "yyyy_MM_dd-HH_mm_ss.txt"
    static std::string FileName(const LocalDateTime& time);
    // The default date and time text of the en-US culture: "M/d/yyyy h:mm:ss AM".
    static std::string CultureTimeText(const LocalDateTime& time);

    // The local clock (tests move it).
    void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

    bool IsHandler = true;
    bool IsQuitWhenException = true;
    std::filesystem::path LogPath;

private:
    std::function<LocalDateTime()> clock_ = LocalDateTime::Now;
};

}  // namespace game
