#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound held in memory: interleaved 32-bit float samples in -1..1
// (frame 0 channel 0, frame 0 channel 1, ..., frame 1 channel 0, ...).
//
// "Samples" follows the usual game-engine meaning: the length in sample frames per channel,
// so a 1 s stereo clip at 44100 Hz has Samples() == 44100 and TotalSamples() == 88200.
//
// A streamed clip holds no samples: it names its file and each voice playing it decodes its
// own window of it as it plays (AudioStreamReader). Songs are streamed, short effects decoded.
//
// Thread safety: every member may be called from any thread. The sample data is guarded by
// a mutex, so SetData on a clip that is playing is safe (the mixer takes the same lock for
// the length of one mix block). Name, channels, frequency and length never change.
class AudioClip {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinFrequency = 1;
    static constexpr int kMaxFrequency = 768000;

    // From interleaved samples: samples.size() must be a multiple of channels.
    // Returns null (and logs why) for channels outside 1..kMaxChannels, a frequency outside
    // kMinFrequency..kMaxFrequency, or a sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    // A silent clip of lengthSamples frames (for SetData afterwards).
    static std::shared_ptr<AudioClip> Create(std::string name, std::int64_t lengthSamples,
                                             int channels, int frequency);

    // A clip played from `file` (its format and exact length known, see OpenStreamedClip).
    static std::shared_ptr<AudioClip> CreateStreamed(std::string name, std::filesystem::path file,
                                                     std::int64_t lengthSamples, int channels,
                                                     int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    std::int64_t Samples() const { return frames_; }  // frames per channel
    std::size_t TotalSamples() const { return static_cast<std::size_t>(frames_) * channels_; }
    double Length() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }  // seconds
    bool IsStreamed() const { return !streamFile_.empty(); }
    const std::filesystem::path& StreamFile() const { return streamFile_; }

    // Copies out.size() interleaved samples starting at frame offsetSamples, wrapping around to
    // the start of the clip when the read runs past the end. False (out untouched) when the
    // clip is empty or offsetSamples is outside 0..Samples()-1. A streamed clip decodes them
    // from its file.
    bool GetData(std::span<float> out, std::int64_t offsetSamples) const;
    // Writes data.size() interleaved samples starting at frame offsetSamples, wrapping the
    // same way. False (clip untouched) on the same conditions as GetData, and for a streamed
    // clip.
    bool SetData(std::span<const float> data, std::int64_t offsetSamples);

    // Direct read access for the mixer and analysis code: holds the data lock while alive.
    // Data() is null for a streamed clip.
    class ReadLock {
    public:
        const float* Data() const { return data_; }
    private:
        friend class AudioClip;
        ReadLock(std::unique_lock<std::mutex> lock, const float* data)
            : lock_(std::move(lock)), data_(data) {}
        std::unique_lock<std::mutex> lock_;
        const float* data_;
    };
    ReadLock LockData() const {
        return ReadLock(std::unique_lock(mutex_), IsStreamed() ? nullptr : data_.data());
    }

private:
    struct Key {};

public:
    AudioClip(Key, std::string name, std::vector<float> samples, int channels, int frequency);

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::filesystem::path streamFile_;  // empty for a decoded clip
    mutable std::mutex mutex_;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
