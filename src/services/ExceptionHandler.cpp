/*
 * Writes crash entries as small text files in one folder. Start must run first: it sets LogPath
 * and creates the folder, and Handler writes nothing while either is missing. Handler takes the
 * time once and uses it for both the file name and the entry.
 */
#include "services/ExceptionHandler.h"

#include <cstdio>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/GameLog.h"

namespace game {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

// Zero padding makes the names sort by time.
std::string ExceptionHandler::FileName(const LocalDateTime& t) {
    char name[48];
    std::snprintf(name, sizeof name, "%04d_%02d_%02d-%02d_%02d_%02d.txt", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return name;
}

std::string ExceptionHandler::CultureTimeText(const LocalDateTime& t) {
    // Hour 0 becomes 12 and hour 13 becomes 1.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    return text;
}

void ExceptionHandler::Start() {
    LogPath = engine::Resources::PersistentDataRoot() / kFolderName;
    GameLog::Info("init Crashlog LogPath:" + LogPath.string());
    // With an error code a failure is logged instead of thrown, and the game goes on.
    std::error_code ec;
    std::filesystem::create_directories(LogPath, ec);
    if (ec) GameLog::Error("cannot create the crash-log folder " + LogPath.string() + ": " + ec.message());
    if (!GetGameObject()->GetTransform()->Parent()) engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ExceptionHandler::Handler(const std::string& logString, const std::string& stackTrace, LogType type) {
    if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;
    const LocalDateTime now = clock_();
    std::error_code ec;
    // A folder deleted since start means no crash log, not a new folder.
    if (LogPath.empty() || !std::filesystem::is_directory(LogPath, ec)) return;
    // Entries of the same second share a file name, so appending keeps the earlier one. Binary
    // mode stops Windows from turning "\r\n" into "\r\r\n".
    std::ofstream out(LogPath / FileName(now), std::ios::app | std::ios::binary);
    if (!out) return;
    out << "[time]:" << CultureTimeText(now) << "\r\n"
        << "[type]:" << LogTypeName(type) << "\r\n"
        << "[exception message]:" << logString << "\r\n"
        << "[stack trace]:" << stackTrace << "\r\n";
}

}  // namespace game
