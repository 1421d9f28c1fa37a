/*
 * Writes engine log lines to a size-limited file with numbered older copies. Prepare checks that
 * the folder and the file can be used and returns the path; LogRouting builds a LogFile on a path
 * and serves as the engine's sink until it is destroyed. Each line goes through Write, which holds
 * the mutex while it stamps, rotates when needed, appends and flushes.
 */
#include "app/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace app {

namespace {

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    std::filesystem::path numbered = file;
    // += on a path adds text without a separator, so game.log with 2 becomes game.log.2 rather
    // than game.log/2.
    numbered += "." + std::to_string(n);
    return numbered;
}

std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

const char* ChannelMark(engine::LogChannel channel) {
    switch (channel) {
        case engine::LogChannel::Error: return "E";
        case engine::LogChannel::Warning: return "W";
        case engine::LogChannel::Info: return "I";
    }
    return "?";
}

}  // namespace

std::optional<std::filesystem::path> LogFile::Prepare(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path folder = dataDir / "logs";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot make the log folder " + folder.string() + (ec ? ": " + ec.message() : std::string());
        return std::nullopt;
    }
    const std::filesystem::path file = folder / "game.log";
    std::ofstream probe(file, std::ios::app);
    if (!probe) {
        error = "cannot write the log file " + file.string();
        return std::nullopt;
    }
    return file;
}

LogFile::LogFile(std::filesystem::path file, int64_t maxBytes, int kept)
    : file_(std::move(file)), maxBytes_(maxBytes), kept_(kept < 1 ? 1 : kept) {
    std::error_code ec;
    // Starting from the size on disk makes the limit count the lines of earlier runs too; a size
    // that cannot be read counts as 0.
    const auto existing = std::filesystem::file_size(file_, ec);
    size_ = ec ? 0 : static_cast<int64_t>(existing);
    out_.open(file_, std::ios::app | std::ios::binary);
}

void LogFile::Write(engine::LogChannel channel, std::string_view message) {
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) return;
    std::string line = TimeStamp() + " " + ChannelMark(channel) + " ";
    line.append(message);
    line += '\n';
    // An empty file never rotates, so a line longer than the limit is still written whole. With
    // the default 1048576 bytes, 1048500 held plus a 100-byte line makes 1048600, so the file
    // rotates first.
    if (size_ > 0 && size_ + static_cast<int64_t>(line.size()) > maxBytes_) Rotate();
    out_ << line;
    out_.flush();
    size_ += static_cast<int64_t>(line.size());
}

// Write calls this with the mutex held, so it must not lock again.
void LogFile::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::remove(Numbered(file_, kept_), ec);
    // Counts down so that each name is free before it is reused. With kept_ at 3, .3 is removed,
    // .2 becomes .3, .1 becomes .2 and then the live file becomes .1. Copies that do not exist yet
    // only set ec, which is ignored.
    for (int n = kept_ - 1; n >= 1; --n) std::filesystem::rename(Numbered(file_, n), Numbered(file_, n + 1), ec);
    std::filesystem::rename(file_, Numbered(file_, 1), ec);
    out_.open(file_, std::ios::trunc | std::ios::binary);
    size_ = 0;
}

LogRouting::LogRouting(const std::filesystem::path& file, bool echo) : file_(file) {
    previous_ = engine::Log::SetSink([this, echo](engine::LogChannel channel, std::string_view message) {
        file_.Write(channel, message);
        if (echo) {
            const char* prefix = channel == engine::LogChannel::Error     ? "error: "
                                 : channel == engine::LogChannel::Warning ? "warning: "
                                                                          : "";
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        }
    });
}

// The body runs before the members are destroyed, so the sink that uses file_ is replaced before
// file_ closes.
LogRouting::~LogRouting() { engine::Log::SetSink(std::move(previous_)); }

}  // namespace app
