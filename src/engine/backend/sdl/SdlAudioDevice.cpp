/*
 * Plays sound by letting SDL's audio thread pull samples from a render callback supplied by the
 * owner. Open negotiates the format and leaves the device paused, Start installs the callback and
 * unpauses, and Stop pauses and removes it. A mutex guards the callback between threads, and
 * silence is written whenever none is set. The pull also times itself to feed the latency
 * estimate.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int preferredRate, int bufferFrames) {
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->audio_ = std::make_unique<SdlSubsystems>(SDL_INIT_AUDIO);
    if (!d->audio_->Ok()) return nullptr;
    SDL_AudioSpec want{};
    want.freq = preferredRate > 0 ? preferredRate : 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 128, 8192));
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec got{};
    // Only the rate may differ from the request; SDL converts the rest, so the callback can rely
    // on stereo floats.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (d->device_ == 0) {
        Log::Warning(std::string("no audio device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    // SDL opens devices paused, so these fields are written before the callback can read them.
    d->rate_ = got.freq;
    d->channels_ = got.channels;
    d->bufferFrames_ = got.samples;
    Log::Info("audio: " + std::to_string(got.freq) + " Hz, " + std::to_string(got.samples) + " frames per buffer");
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Members are destroyed after this body, so the mutex and the audio subsystem still exist
    // while the device closes.
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
}

bool SdlAudioDevice::Start(AudioRenderCallback render) {
    if (device_ == 0) return false;
    {
        std::lock_guard lock(renderMutex_);
        render_ = std::move(render);
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    // SDL's device lock waits out a callback in progress; after it render is never called.
    SDL_LockAudioDevice(device_);
    {
        std::lock_guard lock(renderMutex_);
        render_ = nullptr;
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame holds one sample per channel: 4096 bytes are 1024 floats, or 512 stereo frames.
    int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->Pull(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Pull(float* out, int frames) {
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastCallback_ != 0) {
        double period = static_cast<double>(now - lastCallback_) / static_cast<double>(SDL_GetPerformanceFrequency());
        double previous = averagePeriod_.load(std::memory_order_relaxed);
        // The first period is taken whole, later ones count a tenth: 10 ms followed by 20 ms gives
        // 11 ms.
        averagePeriod_.store(previous == 0.0 ? period : previous * 0.9 + period * 0.1, std::memory_order_relaxed);
    }
    lastCallback_ = now;
    std::lock_guard lock(renderMutex_);
    if (render_) {
        render_(out, frames);
    } else {
        std::memset(out, 0, static_cast<size_t>(frames) * channels_ * sizeof(float));
    }
}

double SdlAudioDevice::OutputLatencySeconds() const {
    double buffer = rate_ > 0 ? static_cast<double>(bufferFrames_) / rate_ : 0.0;
    double period = averagePeriod_.load(std::memory_order_relaxed);
    // Until a period has been measured the buffer counts twice: 1024 frames at 48000 Hz give about
    // 43 ms.
    return buffer + (period > 0.0 ? period : buffer);
}

}  // namespace engine::sdl
