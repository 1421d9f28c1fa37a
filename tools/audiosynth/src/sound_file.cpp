#include "sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace audiosynth {

namespace {
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void WriteSound(const std::string& path, const StereoBuffer& buffer, const WriteOptions& options) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = options.mono ? 1 : 2;
    if (EndsWith(path, ".ogg")) info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else if (EndsWith(path, ".wav")) info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    else throw std::runtime_error("output must end in .ogg or .wav: " + path);
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    if (EndsWith(path, ".ogg")) {
        double quality = std::clamp(options.quality, 0.0f, 1.0f);
        sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    std::vector<float> frames;
    frames.reserve(buffer.Size() * info.channels);
    for (size_t i = 0; i < buffer.Size(); ++i) {
        // A non-finite sample would crash the encoder; it can only come from a broken recipe.
        if (!std::isfinite(buffer.left[i]) || !std::isfinite(buffer.right[i]))
            throw std::runtime_error("non-finite sample at " + std::to_string(i) + " for " + path);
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
    for (size_t done = 0; done < buffer.Size(); done += kBlock) {
        sf_count_t count = static_cast<sf_count_t>(std::min(kBlock, buffer.Size() - done));
        if (sf_writef_float(file.get(), frames.data() + done * info.channels, count) != count)
            throw std::runtime_error("short write to " + path + ": " + sf_strerror(file.get()));
    }
}

}  // namespace audiosynth
