#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// A WAV file the converter cannot read: too short, an unsupported bit depth, or a data
// chunk that does not fit the file.
class WavFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts between RIFF/WAVE PCM files and audio clips. Reading takes 8, 16, 24 and 32-bit
// PCM; writing gives 16-bit PCM with the canonical 44-byte header. Multi-channel data is
// sized by sample frames both ways, so a stereo clip keeps both channels.
class WavUtility {
public:
    static constexpr int BlockSize_16Bit = 2;

    // Only files under the persistent data folder or the built-in resources folder; any
    // other path is refused with a warning. Null, with the reason logged, for a file that is
    // missing or not a readable WAV.
    static engine::AudioClipPtr ToAudioClip(const std::filesystem::path& filePath);
    // Null, with the reason logged, for bytes that are not a readable WAV. offsetSamples is
    // accepted for callers and not used.
    static engine::AudioClipPtr ToAudioClip(std::span<const uint8_t> fileBytes, int offsetSamples, const std::string& name);

    // headerOffset is where the data chunk's size field sits; the samples follow it. Throw
    // WavFormatError when the chunk runs past the bytes.
    static std::vector<float> Convert8BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int dataSize);
    static std::vector<float> Convert16BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int dataSize);
    static std::vector<float> Convert24BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int dataSize);
    static std::vector<float> Convert32BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int dataSize);

    // The clip as a 16-bit PCM WAV file.
    static std::vector<uint8_t> FromAudioClip(const engine::AudioClip& clip);
    // The same; with saveAsFile also written to
    // <streaming assets>/<dirname>/<yyMMdd-HHmmss-fff UTC>.wav, whose path goes to filepath.
    static std::vector<uint8_t> FromAudioClip(const engine::AudioClip& clip, std::string& filepath, bool saveAsFile,
                                              const std::string& dirname);
    // The clip's samples as signed 16-bit little-endian values, channels interleaved, no header.
    static std::vector<uint8_t> GetAudioByteArray(const engine::AudioClip& clip);

    // Write FromAudioClip or GetAudioByteArray over the file (created when missing); false
    // when there is nothing to write or the file cannot be written.
    static bool WriteAudioClipToFile(const engine::AudioClip& clip, const std::filesystem::path& path);
    static bool WriteAudioClipToFileForce(const engine::AudioClip& clip, const std::filesystem::path& path);

    // The signed 16-bit value second * 256 + first over 32768.
    static float bytesToFloat(uint8_t first, uint8_t second);
    // The clip's length in seconds x samples x channels / frequency, cut to 16 bits.
    static uint16_t BitDepth(const engine::AudioClip& clip);
    static int BytesPerSample(uint16_t bitDepth) { return bitDepth / 8; }
    // 32 -> 4, 16 -> 2, 8 -> 1; throws WavFormatError for any other depth.
    static int BlockSize(uint16_t bitDepth);
    // "PCM", "ADPCM", "IEEE", "μ-law", "WaveFormatExtensable"; "" with a warning otherwise.
    static std::string FormatCode(uint16_t code);

    // A 44,100 Hz mono clip of 16-bit little-endian samples (an odd last byte is dropped).
    static engine::AudioClipPtr ConvertBytesToClip(std::span<const uint8_t> rawData, const std::string& name);

private:
    static std::vector<uint8_t> ConvertAudioClipDataToInt16ByteArray(std::span<const float> data);
    static void WriteFileHeader(std::vector<uint8_t>& stream, const engine::AudioClip& clip);
    static void WriteFileFormat(std::vector<uint8_t>& stream, int channels, int sampleRate, uint16_t bitDepth);
    static void WriteFileData(std::vector<uint8_t>& stream, const engine::AudioClip& clip, uint16_t bitDepth);
    static int WriteBytesToMemoryStream(std::vector<uint8_t>& stream, std::span<const uint8_t> bytes);
    static bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
};

}  // namespace game
