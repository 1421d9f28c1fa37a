/*
 * Reads WAV bytes into float clips and writes clips back as 16-bit WAV. On the way in, the path is
 * checked against the data folders, the header fields are read, the data chunk is located, and a
 * converter chosen by bit depth scales the samples. Format errors travel as WavFormatError up to
 * the byte-level ToAudioClip, which logs them and returns null. On the way out, header, format and
 * data are appended to one byte vector, so their call order is the file layout.
 */
#include "usersongs/WavUtility.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/core/Engine.h"
#include "foundation/EngineLog.h"
#include "foundation/FileUtility.h"

namespace game {

namespace {

// Bytes are joined low first, whatever the host's byte order: 0x44 0xAC reads as 0xAC44, or 44100.
// A read past the end throws instead of touching memory outside the span.
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    if (at + 2 > b.size()) throw WavFormatError("wav: header ends at byte " + std::to_string(b.size()));
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened to unsigned before its shift, because a top byte of 128 or more shifted by
// 24 would not fit a signed int.
int32_t ReadI32(std::span<const uint8_t> b, size_t at) {
    if (at + 4 > b.size()) throw WavFormatError("wav: header ends at byte " + std::to_string(b.size()));
    uint32_t v = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                 (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    return static_cast<int32_t>(v);
}

// Too few bytes count as no match rather than an error, so callers can probe any offset.
bool TagAt(std::span<const uint8_t> b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The cast to unsigned keeps the bit pattern of a negative value, and the bytes go out lowest
// first.
void PutI32(std::vector<uint8_t>& out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four characters without the terminator, which is why the format tag is written
// "fmt " with its space.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The sample bytes of the data chunk whose size field is at headerOffset, cut to the file
// when the field claims more than there is (a truncated download or copy).
std::span<const uint8_t> ChunkSamples(std::span<const uint8_t> source, size_t headerOffset) {
    // This read throws when the size field does not fit, so the subtraction below cannot wrap.
    int32_t claimed = ReadI32(source, headerOffset);
    size_t start = headerOffset + 4;
    size_t available = source.size() - start;
    // A negative size, that is a field of 2^31 or more, means everything to the end of the file.
    // With the field at 40 in a 100-byte file, 56 bytes are there: a claim of 20 gives 20, a claim
    // of 80 gives 56.
    size_t size = claimed < 0 ? available : std::min(static_cast<size_t>(claimed), available);
    if (claimed >= 0 && static_cast<size_t>(claimed) > available)
        EngineLog::Warning("wav: data chunk claims " + std::to_string(claimed) + " bytes, " + std::to_string(available) +
                           " are there");
    return source.subspan(start, size);
}

// The offset of the data chunk's size field: right after the format chunk in a canonical
// file, else found by walking the chunks (files with a LIST or fact chunk in between).
size_t DataSizeOffset(std::span<const uint8_t> bytes, int32_t formatChunkSize) {
    // The bit depth sits at bytes 34 and 35, inside the first 16 bytes of a format chunk whose
    // body starts at 20.
    if (formatChunkSize < 16) throw WavFormatError("wav: format chunk of " + std::to_string(formatChunkSize) + " bytes");
    // The format body starts at 20, the next chunk follows it, and that chunk's size field comes 4
    // bytes after its tag. A 16-byte format chunk gives 40, with the tag looked for at 36.
    size_t canonical = 24 + static_cast<size_t>(formatChunkSize);
    if (TagAt(bytes, canonical - 4, "data")) return canonical;
    // The walk starts at the first chunk, after the 12 bytes of RIFF tag, size and WAVE tag.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        int32_t size = ReadI32(bytes, at + 4);
        // Tested before the sign of the size, so a data chunk with a negative size is still found
        // and left to ChunkSamples.
        if (TagAt(bytes, at, "data")) return at + 4;
        // A negative size turned into size_t would throw the position far off, so the walk stops.
        if (size < 0) break;
        // Chunks start at even offsets: one of 5 bytes moves the walk by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (static_cast<size_t>(size) & 1);
    }
    throw WavFormatError("wav: no data chunk");
}

}  // namespace

engine::AudioClipPtr WavUtility::ToAudioClip(const std::filesystem::path& filePath) {
    std::error_code error;
    // Resolves ".." and symbolic links, so the folder test below sees the real location. The file
    // need not exist for this; a missing one is reported when it is opened.
    const std::filesystem::path file = std::filesystem::weakly_canonical(filePath, error);
    auto under = [&file](const std::filesystem::path& folder) {
        if (folder.empty()) return false;
        std::error_code ignored;
        const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ignored);
        // Compares whole path components, not text, so "/data/app2" does not count as under
        // "/data/app". A root ending in a separator has an empty last component, which the return
        // line lets pass.
        auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
    };
    std::filesystem::path persistent = FileUtility::PersistentDataPath(), assets;
    // Without a running engine, assets stays empty, and under() refuses an empty folder, so only
    // the persistent folder counts.
    if (engine::Engine::Exists()) {
        persistent = engine::Engine::Instance().Roots().persistentData;
        assets = engine::Engine::Instance().Roots().assets;
    }
    if (error || !(under(persistent) || under(assets))) {
        EngineLog::Warning("This only supports files that are stored in the application's data folders: " +
                           filePath.string());
        return nullptr;
    }
    // Opens the resolved path, the same one that was tested.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        EngineLog::Error("wav: cannot read " + file.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ToAudioClip(bytes, 0, "wav");
}

// The format fields are read at fixed offsets, so the format chunk must come first after the WAVE
// tag. Only WavFormatError becomes a null clip here; other exceptions, such as a failed
// allocation, pass on to the caller.
engine::AudioClipPtr WavUtility::ToAudioClip(std::span<const uint8_t> fileBytes, int /*offsetSamples*/,
                                             const std::string& name) {
    try {
        if (!TagAt(fileBytes, 0, "RIFF") || !TagAt(fileBytes, 8, "WAVE")) throw WavFormatError("wav: not a RIFF/WAVE file");
        const int32_t subchunk1 = ReadI32(fileBytes, 16);
        const uint16_t audioFormat = ReadU16(fileBytes, 20);
        const uint16_t channels = ReadU16(fileBytes, 22);
        const int32_t sampleRate = ReadI32(fileBytes, 24);
        const uint16_t bitDepth = ReadU16(fileBytes, 34);
        // Called only for its warning: an unknown code is logged and the bit depth still picks the
        // converter.
        FormatCode(audioFormat);
        const size_t headerOffset = DataSizeOffset(fileBytes, subchunk1);
        const int32_t dataSize = ReadI32(fileBytes, headerOffset);
        std::vector<float> data;
        switch (bitDepth) {
            case 8: data = Convert8BitByteArrayToAudioClipData(fileBytes, headerOffset, dataSize); break;
            case 16: data = Convert16BitByteArrayToAudioClipData(fileBytes, headerOffset, dataSize); break;
            case 24: data = Convert24BitByteArrayToAudioClipData(fileBytes, headerOffset, dataSize); break;
            case 32:
                if (audioFormat == 3) {  // IEEE float samples are taken as they are
                    std::span<const uint8_t> raw = ChunkSamples(fileBytes, headerOffset);
                    data.resize(raw.size() / 4);
                    // A byte copy has no alignment needs, unlike reading floats through a cast
                    // pointer. The division above drops an incomplete last sample.
                    std::memcpy(data.data(), raw.data(), data.size() * 4);
                } else {
                    data = Convert32BitByteArrayToAudioClipData(fileBytes, headerOffset, dataSize);
                }
                break;
            default: throw WavFormatError(std::to_string(bitDepth) + " bit depth is not supported.");
        }
        // Must come before the remainder below, which would divide by zero.
        if (channels == 0) throw WavFormatError("wav: no channels");
        // Seven stereo samples become six.
        data.resize(data.size() - data.size() % channels);  // whole sample frames only
        auto clip = engine::AudioClip::Create(name, std::move(data), channels, sampleRate);
        if (!clip) throw WavFormatError("wav: " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) + " Hz");
        return clip;
    } catch (const WavFormatError& error) {
        EngineLog::Error(std::string(error.what()) + " (" + name + ")");
        return nullptr;
    }
}

// The unnamed last argument is not used here or in the other converters; ChunkSamples reads the
// size field itself. Byte 0 gives -1, 128 gives 0 and 255 gives about 0.992.
std::vector<float> WavUtility::Convert8BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int) {
    std::span<const uint8_t> raw = ChunkSamples(source, headerOffset);
    std::vector<float> data(raw.size());
    // 8-bit WAV samples are unsigned around 128; centred, silence reads as 0.
    for (size_t i = 0; i < raw.size(); ++i) data[i] = (static_cast<int>(raw[i]) - 128) / 128.f;
    return data;
}

// The cast to int16_t brings the sign back: bytes 0x00 0x80 join to 32768, become -32768 and scale
// to -1. An odd last byte is dropped.
std::vector<float> WavUtility::Convert16BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int) {
    std::span<const uint8_t> raw = ChunkSamples(source, headerOffset);
    std::vector<float> data(raw.size() / 2);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)) * (1.f / 32768.f);
    return data;
}

// The three bytes fill the upper part of a 32-bit word, so the sample's sign bit becomes the
// word's. 0xFF 0xFF 0xFF becomes 0xFFFFFF00, which is -256, and scales to -1/8388608.
std::vector<float> WavUtility::Convert24BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int) {
    std::span<const uint8_t> raw = ChunkSamples(source, headerOffset);
    std::vector<float> data(raw.size() / 3);
    for (size_t i = 0; i < data.size(); ++i) {
        uint32_t v = (static_cast<uint32_t>(raw[3 * i]) << 8) | (static_cast<uint32_t>(raw[3 * i + 1]) << 16) |
                     (static_cast<uint32_t>(raw[3 * i + 2]) << 24);
        data[i] = static_cast<float>(static_cast<int32_t>(v) * (1.0 / 2147483648.0));
    }
    return data;
}

std::vector<float> WavUtility::Convert32BitByteArrayToAudioClipData(std::span<const uint8_t> source, size_t headerOffset, int) {
    std::span<const uint8_t> raw = ChunkSamples(source, headerOffset);
    std::vector<float> data(raw.size() / 4);
    // The scaling runs in double, which holds every 32-bit integer exactly; only the final cast to
    // float rounds.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(ReadI32(raw, 4 * i) * (1.0 / 2147483648.0));
    return data;
}

std::vector<uint8_t> WavUtility::FromAudioClip(const engine::AudioClip& clip) {
    std::string ignored;
    return FromAudioClip(clip, ignored, false, "recordings");
}

// The bytes are returned whether or not the save works. The size is 12 header, 24 format and 8
// data-chunk bytes plus two per sample: one second of stereo at 44,100 Hz has 88,200 samples and
// takes 176,444 bytes.
std::vector<uint8_t> WavUtility::FromAudioClip(const engine::AudioClip& clip, std::string& filepath, bool saveAsFile,
                                               const std::string& dirname) {
    std::vector<uint8_t> stream;
    stream.reserve(44 + clip.TotalSamples() * BlockSize_16Bit);
    WriteFileHeader(stream, clip);
    WriteFileFormat(stream, clip.Channels(), clip.Frequency(), 16);
    WriteFileData(stream, clip, 16);
    if (saveAsFile) {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const std::time_t seconds = system_clock::to_time_t(now);
        std::tm utc{};
        // gmtime_r fills the local struct, not the shared one that gmtime uses.
        gmtime_r(&seconds, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%y%m%d-%H%M%S", &utc);
        // The milliseconds tell apart files saved within one second; 7 ms is written as "-007".
        const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        char name[48];
        std::snprintf(name, sizeof name, "%s-%03d.wav", stamp, static_cast<int>(millis));
        std::filesystem::path folder;
        // Without an engine the folder stays relative, so the file goes under the working
        // directory.
        if (engine::Engine::Exists()) folder = engine::Engine::Instance().Roots().streamingAssets;
        folder /= dirname;
        std::error_code error;
        // A failure here is not reported by itself; it shows when WriteBytes cannot open the file.
        // filepath is set either way.
        std::filesystem::create_directories(folder, error);
        filepath = (folder / name).string();
        if (WriteBytes(filepath, stream)) EngineLog::Info("Auto-saved .wav file: " + filepath);
    }
    return stream;
}

std::vector<uint8_t> WavUtility::GetAudioByteArray(const engine::AudioClip& clip) {
    // Held until the conversion has read the samples, since the data pointer comes from the lock.
    auto lock = clip.LockData();
    return ConvertAudioClipDataToInt16ByteArray(std::span<const float>(lock.Data(), clip.TotalSamples()));
}

bool WavUtility::WriteAudioClipToFile(const engine::AudioClip& clip, const std::filesystem::path& path) {
    return WriteBytes(path, FromAudioClip(clip));
}

bool WavUtility::WriteAudioClipToFileForce(const engine::AudioClip& clip, const std::filesystem::path& path) {
    return WriteBytes(path, GetAudioByteArray(clip));
}

bool WavUtility::WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Returns before the file is opened, so an existing file is not truncated when there is
    // nothing to write.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open ignores the write and stays failed, so this test catches that
    // too.
    if (!out) {
        EngineLog::Error("wav: cannot write " + path.string());
        return false;
    }
    return true;
}

// bytesToFloat(0x00, 0x40) is 16384 / 32768 = 0.5, and a second byte of 0x80 or more gives a
// negative value.
float WavUtility::bytesToFloat(uint8_t first, uint8_t second) {
    return static_cast<int16_t>((second << 8) | first) / 32768.f;
}

uint16_t WavUtility::BitDepth(const engine::AudioClip& clip) {
    if (clip.Frequency() <= 0) return 0;
    double value = clip.Length() * static_cast<double>(clip.Samples()) * clip.Channels() / clip.Frequency();
    if (!std::isfinite(value) || value < 0) return 0;
    // The remainder is taken while still a double, because converting an out-of-range double to an
    // integer is undefined. 70000 comes out as 4464.
    return static_cast<uint16_t>(static_cast<uint64_t>(std::fmod(value, 65536.0)));
}

int WavUtility::BlockSize(uint16_t bitDepth) {
    switch (bitDepth) {
        case 32: return 4;
        case 16: return 2;
        case 8: return 1;
        default: throw WavFormatError(std::to_string(bitDepth) + " bit depth is not supported.");
    }
}

std::string WavUtility::FormatCode(uint16_t code) {
    switch (code) {
        case 1: return "PCM";
        case 2: return "ADPCM";
        case 3: return "IEEE";
        case 7: return "μ-law";
        case 65534: return "WaveFormatExtensable";
        default: EngineLog::Warning("Unknown wav code format:" + std::to_string(code)); return "";
    }
}

// Expects bare samples: byte 0 is already the low byte of the first one, so a 44-byte WAV header
// would turn into 22 samples.
engine::AudioClipPtr WavUtility::ConvertBytesToClip(std::span<const uint8_t> rawData, const std::string& name) {
    std::vector<float> samples(rawData.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(rawData[2 * i] | (rawData[2 * i + 1] << 8)) / 32767.f;
    return engine::AudioClip::Create(name, std::move(samples), 1, 44100);
}

std::vector<uint8_t> WavUtility::ConvertAudioClipDataToInt16ByteArray(std::span<const float> data) {
    std::vector<uint8_t> bytes;
    bytes.reserve(data.size() * 2);
    for (float sample : data) {
        float scaled = sample * 32767.f;
        // Out-of-range values clip instead of wrapping round to the other sign.
        int16_t value = std::isfinite(scaled) ? static_cast<int16_t>(std::clamp(scaled, -32768.f, 32767.f)) : 0;
        PutU16(bytes, static_cast<uint16_t>(value));
    }
    return bytes;
}

// The RIFF size counts what follows it, so the tag and the field itself, 8 bytes, are taken off. A
// clip without samples gives 36.
void WavUtility::WriteFileHeader(std::vector<uint8_t>& stream, const engine::AudioClip& clip) {
    const int32_t fileSize = static_cast<int32_t>(44 + clip.TotalSamples() * BlockSize_16Bit);
    PutTag(stream, "RIFF");
    PutI32(stream, fileSize - 8);
    PutTag(stream, "WAVE");
}

// The 16 is the length of the fields after it, and the 1 marks PCM. For 16-bit stereo at 44,100 Hz
// the bytes per second are 44100 * 2 * 2 = 176400, and a sample frame takes 4 bytes.
void WavUtility::WriteFileFormat(std::vector<uint8_t>& stream, int channels, int sampleRate, uint16_t bitDepth) {
    const int block = BlockSize(bitDepth);
    PutTag(stream, "fmt ");
    PutI32(stream, 16);
    PutU16(stream, 1);
    PutU16(stream, static_cast<uint16_t>(channels));
    PutI32(stream, sampleRate);
    PutI32(stream, sampleRate * channels * block);
    PutU16(stream, static_cast<uint16_t>(channels * block));
    PutU16(stream, bitDepth);
}

// bitDepth only sizes the length field, while the samples are always two bytes each, so the two
// agree only for 16, the depth FromAudioClip passes.
void WavUtility::WriteFileData(std::vector<uint8_t>& stream, const engine::AudioClip& clip, uint16_t bitDepth) {
    std::vector<uint8_t> samples = GetAudioByteArray(clip);
    PutTag(stream, "data");
    PutI32(stream, static_cast<int32_t>(clip.TotalSamples() * BlockSize(bitDepth)));
    WriteBytesToMemoryStream(stream, samples);
}

int WavUtility::WriteBytesToMemoryStream(std::vector<uint8_t>& stream, std::span<const uint8_t> bytes) {
    stream.insert(stream.end(), bytes.begin(), bytes.end());
    return static_cast<int>(bytes.size());
}

}  // namespace game
