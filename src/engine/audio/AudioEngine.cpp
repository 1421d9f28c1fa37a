/*
 * Connects a device to a mixer built from that device's format, so each device callback becomes
 * one Mix call.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioLog.h"

namespace engine {

AudioEngine::AudioEngine(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    mixer_ = std::make_unique<AudioMixer>(device_->SampleRate(), device_->Channels());
    oneShots_ = mixer_->CreateVoice();
    // The callback holds a bare pointer, which stays valid because the destructor stops the device
    // before the members go. The mixer is complete before Start, since a device thread may call at
    // once.
    AudioMixer* mixer = mixer_.get();
    if (!device_->Start([mixer](float* out, int frames) { mixer->Mix(out, frames); }))
        LogAudioError(std::string("AudioEngine: the ") + device_->Name() +
                      " audio device did not start; nothing will be heard");
}

AudioEngine::~AudioEngine() {
    // No more callbacks into the mixer once Stop returns; then the mixer can go.
    device_->Stop();
}

void AudioEngine::PlayOneShot(AudioClipPtr clip, float volume) {
    oneShots_->PlayOneShot(std::move(clip), volume);
}

}  // namespace engine
