/*
 * Builds audio clips and copies interleaved samples into and out of them. Each factory validates
 * its input first and returns null after logging a reason, so a clip that exists has a channel
 * count and frequency in range. A decoded clip keeps its samples in data_, and reads and writes
 * take mutex_ around them. A streamed clip leaves data_ empty and answers reads by decoding from
 * its file through an AudioStreamReader. Offsets are counted in frames, buffer sizes in single
 * floats, and both directions treat the clip as a loop.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioStream.h"

namespace engine {
namespace {

// Runs first in every factory, because what follows divides by channels or multiplies by it: a
// zero channel count has to be turned away before the modulo in Create or the division in the
// constructor.
bool CheckFormat(const std::string& name, int channels, int frequency) {
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        LogAudioError("AudioClip::Create(\"" + name + "\"): channels must be 1.." +
                      std::to_string(AudioClip::kMaxChannels) + ", got " + std::to_string(channels));
        return false;
    }
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
        LogAudioError("AudioClip::Create(\"" + name + "\"): frequency must be " +
                      std::to_string(AudioClip::kMinFrequency) + ".." +
                      std::to_string(AudioClip::kMaxFrequency) + " Hz, got " +
                      std::to_string(frequency));
        return false;
    }
    return true;
}

}  // namespace

// frames_ is declared before data_, so it is computed while samples still holds its contents.
// Moving data_ above frames_ in the class would make the length 0 for every clip.
AudioClip::AudioClip(Key, std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<std::int64_t>(samples.size() / channels)),
      data_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    if (!CheckFormat(name, channels, frequency)) return nullptr;
    // A stereo clip given 7 floats leaves a remainder of 1 and is refused; the constructor's
    // division would otherwise drop the odd sample from the length but keep it in data_.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        LogAudioError("AudioClip::Create(\"" + name + "\"): " + std::to_string(samples.size()) +
                      " samples is not a whole number of " + std::to_string(channels) +
                      "-channel frames");
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels,
                                       frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::int64_t lengthSamples,
                                             int channels, int frequency) {
    if (!CheckFormat(name, channels, frequency)) return nullptr;
    // 2^31 frames is over 12 hours at 48 kHz; anything above is a caller bug.
    if (lengthSamples < 0 || lengthSamples > (std::int64_t{1} << 31)) {
        LogAudioError("AudioClip::Create(\"" + name + "\"): bad length " +
                      std::to_string(lengthSamples) + " samples");
        return nullptr;
    }
    // The size is widened before multiplying, since the largest accepted length times the channel
    // count does not fit in 32 bits. A length of 0 is accepted here and gives a clip on which
    // GetData and SetData fail.
    std::vector<float> samples(static_cast<std::size_t>(lengthSamples) * channels, 0.0f);
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels,
                                       frequency);
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, std::filesystem::path file,
                                                     std::int64_t lengthSamples, int channels,
                                                     int frequency) {
    if (!CheckFormat(name, channels, frequency)) return nullptr;
    if (file.empty() || lengthSamples <= 0) {
        LogAudioError("AudioClip::CreateStreamed(\"" + name + "\"): needs a file and a length");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), std::vector<float>{}, channels,
                                            frequency);
    // The constructor derived a length of 0 from the empty vector, so the real one is set here,
    // before the clip is handed to anyone else.
    clip->frames_ = lengthSamples;
    clip->streamFile_ = std::move(file);
    return clip;
}

bool AudioClip::GetData(std::span<float> out, std::int64_t offsetSamples) const {
    if (frames_ == 0 || offsetSamples < 0 || offsetSamples >= frames_) {
        LogAudioError("AudioClip::GetData(\"" + name_ + "\"): offset " +
                      std::to_string(offsetSamples) + " outside 0.." +
                      std::to_string(frames_ - 1));
        return false;
    }
    // Has to come before the copy loop below: a streamed clip has frames but an empty data_, so
    // that loop would have nothing to copy from.
    if (IsStreamed()) {
        AudioStreamReader reader(*this, false);
        std::int64_t frame = offsetSamples;
        std::size_t done = 0;
        while (done < out.size()) {
            // Rounds up to whole frames, as the reader works in frames but out may end inside one.
            // With 5 floats left in stereo this asks for (5 + 1) / 2 = 3 frames, and n below then
            // trims the 6 floats to 5.
            const auto wanted = std::int64_t((out.size() - done + channels_ - 1) / channels_);
            // A run stops at the end of the request, the end of the clip or the reader's window,
            // whichever comes first.
            const std::int64_t run = std::min({wanted, frames_ - frame, AudioStreamReader::kWindowFrames});
            const float* src = reader.Frames(frame, run);
            const std::size_t n = std::min(out.size() - done, std::size_t(run) * channels_);
            std::copy_n(src, n, out.data() + done);
            done += n;
            frame += run;
            if (frame >= frames_) frame = 0;  // wrap
        }
        return true;
    }
    std::lock_guard lock(mutex_);
    const std::size_t total = data_.size();
    std::size_t src = static_cast<std::size_t>(offsetSamples) * channels_;
    std::size_t done = 0;
    while (done < out.size()) {
        // With 4 stereo frames (total 8) and offset 3, src starts at 6: a request for 6 floats
        // copies 2, wraps, then copies 4 from the start.
        const std::size_t n = std::min(out.size() - done, total - src);
        std::copy_n(data_.data() + src, n, out.data() + done);
        done += n;
        src = 0;  // wrap
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, std::int64_t offsetSamples) {
    if (frames_ == 0 || offsetSamples < 0 || offsetSamples >= frames_) {
        LogAudioError("AudioClip::SetData(\"" + name_ + "\"): offset " +
                      std::to_string(offsetSamples) + " outside 0.." +
                      std::to_string(frames_ - 1));
        return false;
    }
    // Refused before locking, because data_ is empty here and total - dst would wrap around to a
    // huge unsigned count.
    if (IsStreamed()) {
        LogAudioError("AudioClip::SetData(\"" + name_ + "\"): the clip is streamed from " +
                      streamFile_.string() + " and cannot be written");
        return false;
    }
    std::lock_guard lock(mutex_);
    const std::size_t total = data_.size();
    std::size_t dst = static_cast<std::size_t>(offsetSamples) * channels_;
    std::size_t done = 0;
    // Writing more than the whole clip wraps over itself; only the last lap survives, as if
    // written in order.
    while (done < data.size()) {
        const std::size_t n = std::min(data.size() - done, total - dst);
        std::copy_n(data.data() + done, n, data_.data() + dst);
        done += n;
        dst = 0;
    }
    return true;
}

}  // namespace engine
