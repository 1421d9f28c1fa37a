#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The engine log: the channel plain messages, warnings and errors go to.
enum class LogChannel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogChannel channel, std::string_view message);

    // Replaces the output (stderr by default); returns the previous sink.
    static Sink SetSink(Sink sink);
    // Messages below this channel are dropped (the headless driver quiets Info).
    static void SetMinimumChannel(LogChannel channel);
};

// Collects log lines while alive (tests use it to check error texts).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    bool Contains(LogChannel channel, std::string_view text) const;
    size_t Count(LogChannel channel) const;
    const std::vector<std::pair<LogChannel, std::string>>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::pair<LogChannel, std::string>> lines_;
    Log::Sink previous_;
};

}  // namespace engine
