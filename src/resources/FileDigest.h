#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace game {

// Base64 of the SHA-1 digest, the hash every version list record carries.
class FileDigest {
public:
    static constexpr size_t kChunkSize = 204800;  // the download receive buffer

    static std::string OfBytes(std::span<const uint8_t> bytes);
    // Reads the file in chunks, so a large download is never held in memory whole.
    static std::optional<std::string> OfFile(const std::filesystem::path& file);
};

}  // namespace game
