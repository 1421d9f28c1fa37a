#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSpectrum.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// Mixes every playing voice into interleaved float frames at the device rate.
//
// Each voice is resampled from its clip's rate (linear interpolation, times pitch), scaled by
// its volume and then by the listener volume, summed in float, and clamped to -1..1 at the
// end. Voices mix to stereo (mono clips to both sides); a 1-channel output gets (L+R)/2, and
// outputs with more than 2 channels get L and R in the first two and silence in the rest.
//
// Threading: Mix() is called by the device, usually on its own audio thread; everything else
// (voice state, spectrum reads) comes from the game thread. One mutex (shared with the voices)
// guards all voice state and is held for one Mix() call, which takes microseconds per voice
// for a typical device buffer. Mix() must not be called from two threads at once (the lock
// makes that safe but the output order meaningless). The listener is lock-free.
//
// The mixer keeps the last kHistoryFrames mixed stereo frames (before the listener volume,
// so a quiet master volume does not flatten a visualiser) for GetOutputData/GetSpectrumData.
class AudioMixer {
public:
    static constexpr int kHistoryFrames = 2 * SpectrumAnalyzer::kMaxSize;

    explicit AudioMixer(int sampleRate = 48000, int channels = 2);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    // A new, stopped voice mixed by this mixer for as long as it lives.
    AudioVoicePtr CreateVoice();
    int VoiceCount() const;

    AudioListener& Listener() { return listener_; }
    const AudioListener& Listener() const { return listener_; }

    // Audio thread: writes frames * Channels() interleaved floats and advances every voice.
    void Mix(float* out, int frames);

    // Frames mixed since creation and the same in seconds: the audio clock ("dspTime").
    std::int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    double DspTime() const { return double(FramesMixed()) / sampleRate_; }

    // The last `size` mixed samples (1..kHistoryFrames) of a channel, oldest first:
    // channel 0 left, 1 right, -1 the average of both. False (out zeroed) for a bad size or
    // channel. Before anything was mixed the history reads as silence.
    bool GetOutputData(float* out, int size, int channel) const;
    // Spectrum of the last 2*size mixed samples of a channel (as above); see AudioSpectrum.h
    // for the bins: size a power of two 64..8192, bin k centred on k*SampleRate()/(2*size) Hz,
    // a full-scale sine centred on a bin reads 1.0. False (out zeroed) for bad arguments.
    bool GetSpectrumData(float* out, int size, int channel, FFTWindow window) const;

private:
    static constexpr int kBlockFrames = 512;
    void MixBlockLocked(float* out, int frames);
    void CopyHistoryLocked(float* out, int size, int channel) const;

    const int sampleRate_;
    const int channels_;
    std::shared_ptr<detail::MixerShared> shared_;
    AudioListener listener_;
    std::atomic<std::int64_t> framesMixed_{0};

    // Guarded by shared_->mutex (the audio thread's working state).
    std::vector<float> bus_;          // voices under the listener volume, stereo
    std::vector<float> fixedBus_;     // voices that ignore it, stereo
    std::vector<float> history_;      // ring of kHistoryFrames stereo frames
    std::int64_t historyWrite_ = 0;   // frames ever written to history_

    mutable std::mutex analysisMutex_;  // the analyzer and its input (game thread)
    mutable SpectrumAnalyzer analyzer_;
    mutable std::vector<float> analysisInput_;
};

}  // namespace engine
