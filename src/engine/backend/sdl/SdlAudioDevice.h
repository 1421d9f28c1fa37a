#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace engine::sdl {

// The sound card through SDL's audio callback: float stereo at 48 kHz, or whatever rate
// the device insists on. The callback runs on SDL's audio thread and pulls the mix.
class SdlAudioDevice final : public AudioDevice {
public:
    // Null (logged) when there is no audio device; the game then keeps the null device.
    static std::unique_ptr<SdlAudioDevice> Open(int preferredRate = 48000, int bufferFrames = 1024);
    ~SdlAudioDevice() override;

    const char* Name() const override { return "sdl"; }
    int SampleRate() const override { return rate_; }
    int Channels() const override { return channels_; }
    bool Start(AudioRenderCallback render) override;
    void Stop() override;

    // Seconds from mixing a frame to hearing it: the device buffer plus the measured time
    // between callbacks (how far ahead SDL asks). The latency calibration screen reads it.
    double OutputLatencySeconds() const;
    int BufferFrames() const { return bufferFrames_; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int bytes);
    void Pull(float* out, int frames);

    std::unique_ptr<SdlSubsystems> audio_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    int bufferFrames_ = 0;
    std::mutex renderMutex_;  // guards render_ against Start/Stop from the game thread
    AudioRenderCallback render_;
    std::atomic<double> averagePeriod_{0.0};
    Uint64 lastCallback_ = 0;
};

}  // namespace engine::sdl
