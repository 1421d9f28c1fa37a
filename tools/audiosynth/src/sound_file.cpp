/*
 * Encodes a stereo float buffer to disk through libsndfile and, for .ogg, makes a second pass over
 * the finished file to replace its stream serial. The second pass reads the file back from disk,
 * so the encoder must have closed it first. The extension, matched case-sensitively, picks the
 * format. Failures are thrown as std::runtime_error, and a file already begun is not removed.
 */
#include "sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace audiosynth {

namespace {

// Ogg's page checksum: most significant bit first, starting at zero, with no final inversion. The
// usual reflected CRC-32 routines give different values.
uint32_t OggCrc(const std::vector<unsigned char>& data, size_t begin, size_t end) {
    uint32_t crc = 0;
    for (size_t i = begin; i < end; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The encoder picks a random stream serial number, so two renders of the same sound would give
// different files. Give every page the same serial, derived from the file name, and fix the CRCs.
void FixOggSerial(const std::string& path) {
    std::vector<unsigned char> data;
    {
        // The inner scope closes the reader before the same path is reopened for truncation below.
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    uint32_t serial = 2166136261u;
    // Only the name after the last slash is hashed, so the output directory does not affect the
    // serial. Without a slash, npos + 1 wraps to 0 and the whole path is used.
    for (char c : path.substr(path.find_last_of('/') + 1)) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
    size_t pos = 0;
    while (pos + 27 <= data.size() && data[pos] == 'O' && data[pos + 1] == 'g' && data[pos + 2] == 'g' && data[pos + 3] == 'S') {
        // Byte 26 counts the entries of the size table that follows the 27-byte header, and the
        // entries add up to the body size. Two entries of 255 and 10 give a page of 27 + 2 + 265 =
        // 294 bytes.
        size_t segments = data[pos + 26];
        if (pos + 27 + segments > data.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += data[pos + 27 + i];
        size_t end = pos + 27 + segments + body;
        if (end > data.size()) break;
        for (int i = 0; i < 4; ++i) data[pos + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
        // The checksum is computed with its own field zeroed and covers the serial, so the serial
        // must already be in place.
        for (int i = 0; i < 4; ++i) data[pos + 22 + i] = 0;
        uint32_t crc = OggCrc(data, pos, end);
        for (int i = 0; i < 4; ++i) data[pos + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
        pos = end;
    }
    // The loop stops early at a malformed or truncated page. Throwing before the file is reopened
    // leaves the encoder's output untouched.
    if (pos != data.size()) throw std::runtime_error("unexpected Ogg layout in " + path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot rewrite " + path);
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

namespace {
void Encode(const std::string& path, const StereoBuffer& buffer, const WriteOptions& options);
}  // namespace

void WriteSound(const std::string& path, const StereoBuffer& buffer, const WriteOptions& options) {
    Encode(path, buffer, options);
    // Encode's file handle is closed when it returns, so the whole stream is on disk by now.
    if (EndsWith(path, ".ogg")) FixOggSerial(path);
}

namespace {
void Encode(const std::string& path, const StereoBuffer& buffer, const WriteOptions& options) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = options.mono ? 1 : 2;
    if (EndsWith(path, ".ogg")) info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else if (EndsWith(path, ".wav")) info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    else throw std::runtime_error("output must end in .ogg or .wav: " + path);
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_WRITE, &info));
    // With no handle from the failed open, the null argument asks libsndfile for its global error.
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    if (EndsWith(path, ".ogg")) {
        // The command takes a pointer to a double, so the float option is converted; it has to be
        // set before the first write.
        double quality = std::clamp(options.quality, 0.0f, 1.0f);
        sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    std::vector<float> frames;
    frames.reserve(buffer.Size() * info.channels);
    for (size_t i = 0; i < buffer.Size(); ++i) {
        // A non-finite sample would crash the encoder; it can only come from a broken recipe.
        if (!std::isfinite(buffer.left[i]) || !std::isfinite(buffer.right[i]))
            throw std::runtime_error("non-finite sample at " + std::to_string(i) + " for " + path);
        // Clamping comes before the mono average: channels of 1.6 and 0 give 0.5, not 0.8.
        float l = std::clamp(buffer.left[i], -1.0f, 1.0f);
        float r = std::clamp(buffer.right[i], -1.0f, 1.0f);
        if (options.mono) {
            frames.push_back(0.5f * (l + r));
        } else {
            frames.push_back(l);
            frames.push_back(r);
        }
    }
    // The Vorbis encoder wants modest blocks; one huge write overruns its analysis buffer.
    constexpr size_t kBlock = 4096;
    // Counts are in frames, while the offset into the interleaved data is multiplied by the
    // channel count. 10000 frames go out as 4096, 4096 and 1808.
    for (size_t done = 0; done < buffer.Size(); done += kBlock) {
        sf_count_t count = static_cast<sf_count_t>(std::min(kBlock, buffer.Size() - done));
        if (sf_writef_float(file.get(), frames.data() + done * info.channels, count) != count)
            throw std::runtime_error("short write to " + path + ": " + sf_strerror(file.get()));
    }
}
}  // namespace

}  // namespace audiosynth
