#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Fills `frames` interleaved float frames (frames * Channels() values) of mixed audio.
using AudioRenderCallback = std::function<void(float* interleaved, int frames)>;

// Where mixed audio goes: the sound card (an SDL device, written later against this
// interface) or nowhere (NullAudioDevice, for headless runs and tests).
//
// Contract for implementations:
//  - SampleRate()/Channels() are the format actually obtained, valid from construction and
//    constant afterwards (a real device opens in its constructor or factory, so the mixer is
//    made at the rate the hardware gave).
//  - Start(render): from now on the device pulls audio by calling render(buffer, frames), from
//    its own audio thread if it has one, never from two threads at once. Returns false if
//    the device cannot start. Calling Start again replaces the callback.
//  - Stop(): after it returns, render is never called again (SDL: SDL_PauseAudioDevice + lock,
//    or close). The destructor must also stop.
//  - Update(dt): called once per game frame from the game thread with the frame's delta
//    time. Real devices, driven by the hardware clock, ignore it; NullAudioDevice mixes
//    exactly dt of audio there.
// The render callback (AudioMixer::Mix) locks the mixer's mutex; the game thread holds that
// mutex only for short voice-state changes, so the audio thread never waits long.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    virtual bool Start(AudioRenderCallback render) = 0;
    virtual void Stop() = 0;
    virtual void Update(double deltaSeconds) { (void)deltaSeconds; }
};

// A device with no sound card: the game's frame clock is the play clock. Each Advance(seconds)
// (Update calls it) mixes exactly that many frames, carrying the fraction of a frame to the
// next call, so any sequence of frame times adds up to within one frame of
// (sum of seconds) * SampleRate() and the play clock never drifts from the game clock.
// It can keep what would have been heard (Captured(), interleaved) for tests.
// Everything runs on the calling thread; the device itself is thread-safe.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000, int channels = 2);
    ~NullAudioDevice() override;

    const char* Name() const override { return "null"; }
    int SampleRate() const override { return sampleRate_; }
    int Channels() const override { return channels_; }
    bool Start(AudioRenderCallback render) override;
    void Stop() override;
    void Update(double deltaSeconds) override { Advance(deltaSeconds); }

    // Mixes the frames that `seconds` of play time cover; returns how many. Negative or
    // non-finite times mix nothing. While stopped the clock still counts (silently).
    std::int64_t Advance(double seconds);
    // Mixes exactly `frames` frames.
    void MixFrames(std::int64_t frames);
    std::int64_t FramesMixed() const;
    double Time() const;  // FramesMixed() / SampleRate()

    // Capture: while on, every mixed frame is appended to Captured() (interleaved).
    void SetCapture(bool on);
    std::vector<float> Captured() const;
    std::vector<float> TakeCaptured();  // returns and clears
    void ClearCapture();

private:
    const int sampleRate_;
    const int channels_;
    mutable std::mutex mutex_;
    AudioRenderCallback render_;
    double carry_ = 0.0;  // fraction of a frame owed to the next Advance
    std::int64_t framesMixed_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
    std::vector<float> buffer_;
};

}  // namespace engine
