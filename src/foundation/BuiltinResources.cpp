/*
 * Loads a resource's text by relative path, from the engine's resource roots while an engine runs
 * and otherwise from an assets folder on disk. Empty paths, paths with a leading slash or a
 * backslash, and paths with a ".." part are refused before either route.
 */
#include "foundation/BuiltinResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> BuiltinResources::LoadText(std::string_view path) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    // With an engine running, its resource roots decide where built-in resources live.
    if (engine::Engine::Exists()) return engine::Resources::LoadText(path);
#ifdef GAME_ASSETS_DIR
    const std::filesystem::path base(GAME_ASSETS_DIR);
#else
    const std::filesystem::path base("assets");
#endif
    // The bare name comes last, for paths that carry their extension: "LocalData/Tables.json" is
    // tried with the three suffixes first.
    for (std::string_view extension : {".txt", ".json", ".bytes", ""}) {
        std::filesystem::path file = base / (std::string(path) + std::string(extension));
        std::error_code error;
        // The error_code overload reports a failed lookup as false instead of throwing.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream stream(file, std::ios::binary);
        if (!stream) continue;
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace game
