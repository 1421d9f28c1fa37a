#pragma once

// Helpers shared by the audio tests: tone generators, libsndfile writers for fixtures made on
// the fly, a capture of the audio log, and peak finding.

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"

namespace audiotest {

namespace fs = std::filesystem;

// Interleaved sine: every channel gets the same tone.
inline std::vector<float> Sine(double freq, int rate, double seconds, int channels = 1,
                               float amplitude = 1.0f) {
    const auto frames = std::size_t(std::llround(seconds * rate));
    std::vector<float> out(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float v = amplitude * float(std::sin(2.0 * std::numbers::pi * freq * double(i) / rate));
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
    return out;
}

inline std::vector<float> Constant(float value, std::size_t frames, int channels = 1) {
    return std::vector<float>(frames * channels, value);
}

// A fresh directory per test binary run, removed at exit of the fixture that uses it.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "audio";
        path_ = fs::temp_directory_path() / ("engine_audio_tests_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& file) const { return path_ / file; }

private:
    fs::path path_;
};

// Writes interleaved floats with libsndfile in `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16,
// SF_FORMAT_OGG | SF_FORMAT_VORBIS, ...). Returns false (with a test failure) on error.
inline bool WriteSound(const fs::path& path, int format, const std::vector<float>& samples,
                       int channels, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        ADD_FAILURE() << "sf_open(" << path << "): " << sf_strerror(nullptr);
        return false;
    }
    const sf_count_t frames = sf_count_t(samples.size() / channels);
    const sf_count_t written = sf_writef_float(f, samples.data(), frames);
    sf_close(f);
    EXPECT_EQ(written, frames);
    return written == frames;
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<std::uint8_t> Prefix(const std::vector<std::uint8_t>& bytes, std::size_t n) {
    return {bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(n, bytes.size()))};
}

// Collects what the audio module logs while alive (and keeps it off stderr).
class LogCapture {
public:
    LogCapture() {
        engine::SetAudioLogSink([this](engine::AudioLogLevel level, std::string_view message) {
            (level == engine::AudioLogLevel::Error ? errors : warnings).emplace_back(message);
        });
    }
    ~LogCapture() { engine::SetAudioLogSink({}); }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

inline int PeakBin(const std::vector<float>& spectrum) {
    return int(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

inline float Rms(const float* data, std::size_t n, std::size_t stride = 1) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; i += stride, ++count) sum += double(data[i]) * data[i];
    return count ? float(std::sqrt(sum / count)) : 0.0f;
}

// The mono channel `channel` of an interleaved buffer.
inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel) {
    std::vector<float> out(interleaved.size() / channels);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = interleaved[i * channels + channel];
    return out;
}

}  // namespace audiotest
