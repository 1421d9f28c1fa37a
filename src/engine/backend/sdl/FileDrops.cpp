/*
 * Holds one handler for the whole process, which Report calls directly on its caller's thread;
 * installing another replaces it, and an empty one removes it.
 */
#include "engine/backend/sdl/FileDrops.h"

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
FileDrops::Handler& Current() {
    static FileDrops::Handler handler;
    return handler;
}
}  // namespace

void FileDrops::SetHandler(Handler handler) { Current() = std::move(handler); }
bool FileDrops::HasHandler() { return static_cast<bool>(Current()); }

void FileDrops::Report(const std::filesystem::path& file) {
    if (!Current()) {
        Log::Info("file dropped with nothing to take it: " + file.string());
        return;
    }
    Current()(file);
}

}  // namespace engine::sdl
