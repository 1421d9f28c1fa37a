#pragma once

#include <filesystem>

namespace engine {

// Flushes a file's bytes to the disk; false when it cannot be opened or synced.
bool SyncFile(const std::filesystem::path& file);

}  // namespace engine
