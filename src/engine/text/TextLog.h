#pragma once

// Logging of the text layer. The default handler writes "[text] level: message" to stderr;
// the game can route it into its own log, and tests can capture it.

#include <functional>
#include <string_view>

namespace engine {

enum class TextLogLevel { Info, Warning, Error };

using TextLogHandler = std::function<void(TextLogLevel, std::string_view)>;

// Replaces the handler; an empty function restores the default (stderr).
// Returns the previous handler so a test can put it back.
TextLogHandler SetTextLogHandler(TextLogHandler handler);

void TextLog(TextLogLevel level, std::string_view message);

}  // namespace engine
