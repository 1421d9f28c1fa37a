/*
 * Sums the registered voices into stereo buses, applies the listener volume and writes the result
 * in the device's channel layout. Mix works block by block and also feeds a ring of recent frames,
 * from which the output and spectrum queries copy. The mutex in the shared block covers the voice
 * list, the buses and the ring, so a query sees the state between two Mix calls. Spectrum work has
 * its own mutex and runs on a copy.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioLog.h"

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::clamp(sampleRate, 8000, AudioClip::kMaxFrequency)),
      channels_(std::clamp(channels, 1, 8)),
      shared_(std::make_shared<detail::MixerShared>()),
      bus_(2 * kBlockFrames),
      fixedBus_(2 * kBlockFrames),
      history_(2 * std::size_t(kHistoryFrames), 0.0f) {
    if (sampleRate != sampleRate_ || channels != channels_)
        LogAudioWarning("AudioMixer: format " + std::to_string(sampleRate) + " Hz x " +
                        std::to_string(channels) + " clamped to " + std::to_string(sampleRate_) +
                        " Hz x " + std::to_string(channels_));
    // Voices get only the shared block, so the clamped rate is published there before the first
    // voice can be created.
    shared_->sampleRate = sampleRate_;
}

AudioMixer::~AudioMixer() {
    // Voices that outlive the mixer keep the shared block but are no longer mixed.
    std::lock_guard lock(shared_->mutex);
    shared_->voices.clear();
}

AudioVoicePtr AudioMixer::CreateVoice() {
    AudioVoicePtr voice(new AudioVoice(shared_));
    std::lock_guard lock(shared_->mutex);
    // The list holds a bare pointer and does not keep the voice alive; ownership goes to the
    // caller.
    shared_->voices.push_back(voice.get());
    return voice;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(shared_->mutex);
    return int(shared_->voices.size());
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(shared_->mutex);
    // The buses hold kBlockFrames frames, so longer requests are split: 1200 frames become 512,
    // 512 and 176.
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlockFrames, frames - done);
        MixBlockLocked(out + std::size_t(done) * channels_, n);
        done += n;
    }
    // Added once after the last block, so the audio clock moves in whole Mix calls.
    framesMixed_.fetch_add(frames, std::memory_order_release);
}

void AudioMixer::MixBlockLocked(float* out, int frames) {
    std::fill_n(bus_.data(), 2 * frames, 0.0f);
    std::fill_n(fixedBus_.data(), 2 * frames, 0.0f);
    // Read once per block so that all voices agree on it. Voices are still visited while paused,
    // because the flag is only passed on and each voice decides what to do with it.
    const bool paused = listener_.IsPaused();
    for (AudioVoice* voice : shared_->voices)
        voice->MixLocked(voice->ignoreListenerVolume_ ? fixedBus_.data() : bus_.data(), frames,
                         paused);

    static_assert((kHistoryFrames & (kHistoryFrames - 1)) == 0, "the history ring wraps by mask");
    constexpr std::size_t kMask = kHistoryFrames - 1;
    const float master = listener_.Volume();
    // historyWrite_ counts up without wrapping; only the index is masked. The count therefore also
    // tells how much of the ring has been filled.
    std::size_t h = std::size_t(historyWrite_) & kMask;
    historyWrite_ += frames;
    for (int i = 0; i < frames; ++i, h = (h + 1) & kMask) {
        const float l = bus_[2 * i], r = bus_[2 * i + 1];
        const float fl = fixedBus_[2 * i], fr = fixedBus_[2 * i + 1];
        // Stored before master volume and clamping, so values here may exceed 1. With l = 0.8, fl
        // = 0.7 and master = 0.5 the ring gets 1.5, while the output is 0.4 + 0.7 = 1.1, clamped
        // to 1.0.
        history_[2 * h] = l + fl;
        history_[2 * h + 1] = r + fr;

        const float outL = std::clamp(l * master + fl, -1.0f, 1.0f);
        const float outR = std::clamp(r * master + fr, -1.0f, 1.0f);
        float* o = out + std::size_t(i) * channels_;
        if (channels_ == 1) {
            // Both sides are already clamped, so their average stays within -1..1 too.
            o[0] = 0.5f * (outL + outR);
        } else {
            o[0] = outL;
            o[1] = outR;
            for (int c = 2; c < channels_; ++c) o[c] = 0.0f;
        }
    }
}

void AudioMixer::CopyHistoryLocked(float* out, int size, int channel) const {
    // Oldest first: frame historyWrite_ - size up to historyWrite_ - 1.
    for (int i = 0; i < size; ++i) {
        const std::int64_t frame = historyWrite_ - size + i;
        // Frames from before the first mix read as silence: with 2 frames written and size 4, the
        // output is 0, 0, frame 0, frame 1.
        if (frame < 0) {
            out[i] = 0.0f;
            continue;
        }
        // Doubled because the ring interleaves left and right; adding channel 0 or 1 then picks
        // the side.
        const std::size_t h = 2 * (std::size_t(frame) & (kHistoryFrames - 1));
        out[i] = channel < 0 ? 0.5f * (history_[h] + history_[h + 1]) : history_[h + channel];
    }
}

bool AudioMixer::GetOutputData(float* out, int size, int channel) const {
    if (!out) return false;
    if (size < 1 || size > kHistoryFrames || channel < -1 || channel > 1) {
        LogAudioError("AudioMixer::GetOutputData: size must be 1.." +
                      std::to_string(kHistoryFrames) + " and channel -1, 0 or 1 (got size " +
                      std::to_string(size) + ", channel " + std::to_string(channel) + ")");
        // Guarded because a negative or zero size gives no range to clear.
        if (size > 0) std::fill_n(out, size, 0.0f);
        return false;
    }
    std::lock_guard lock(shared_->mutex);
    CopyHistoryLocked(out, size, channel);
    return true;
}

bool AudioMixer::GetSpectrumData(float* out, int size, int channel, FFTWindow window) const {
    if (!out) return false;
    if (!SpectrumAnalyzer::IsValidSize(size) || channel < -1 || channel > 1) {
        LogAudioError("AudioMixer::GetSpectrumData: size must be a power of two " +
                      std::to_string(SpectrumAnalyzer::kMinSize) + ".." +
                      std::to_string(SpectrumAnalyzer::kMaxSize) +
                      " and channel -1, 0 or 1 (got size " + std::to_string(size) +
                      ", channel " + std::to_string(channel) + ")");
        if (size > 0 && size <= SpectrumAnalyzer::kMaxSize) std::fill_n(out, size, 0.0f);
        return false;
    }
    // Taken before the shared mutex and kept through Compute, since the analyzer and its input
    // buffer are reused between calls.
    std::lock_guard analysis(analysisMutex_);
    analysisInput_.resize(2 * std::size_t(size));
    {
        // Held for the copy only, so the audio thread does not wait for the transform. 2 * size is
        // at most kHistoryFrames, so the copy never laps the ring.
        std::lock_guard lock(shared_->mutex);
        CopyHistoryLocked(analysisInput_.data(), 2 * size, channel);
    }
    return analyzer_.Compute(analysisInput_.data(), size, window, out);
}

}  // namespace engine
