/*
 * Hashes a byte span or a whole file with SHA-1 and returns the digest as Base64 text, so a result
 * from memory and one from disk compare as plain strings.
 */
#include "resources/FileDigest.h"

#include <fstream>
#include <vector>

#include "engine/core/Crypto.h"

namespace game {

std::string FileDigest::OfBytes(std::span<const uint8_t> bytes) {
    engine::Sha1Digest digest = engine::Sha1(bytes);
    return engine::Base64Encode(std::span<const uint8_t>(digest.data(), digest.size()));
}

std::optional<std::string> FileDigest::OfFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    engine::Sha1Hasher hasher;
    std::vector<char> buffer(kChunkSize);
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        std::streamsize got = stream.gcount();
        // The last read usually comes up short and ends the loop, but the bytes it did get still
        // belong in the digest.
        if (got > 0) hasher.Update(std::string_view(buffer.data(), static_cast<size_t>(got)));
    }
    // Reaching the end sets eof and fail, not bad; a real read error must not yield the digest of
    // a partial file.
    if (stream.bad()) return std::nullopt;
    engine::Sha1Digest digest = hasher.Final();
    return engine::Base64Encode(std::span<const uint8_t>(digest.data(), digest.size()));
}

}  // namespace game
