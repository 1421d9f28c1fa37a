#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// The audio system of one game: a device, a mixer at the device's format, and the listener.
//
//   AudioEngine audio;                                  // NullAudioDevice, 48 kHz stereo
//   auto song = LoadAudioClip("streaming_assets/song.ogg").clip;
//   auto music = audio.CreateVoice();
//   music->SetClip(song);
//   music->Play();
//   ... each frame:  audio.Update(Time.deltaTime);      // drives the null device's clock
//   double songTime = music->Time();
//
// Threading: see AudioDevice.h and AudioMixer.h. The engine is created, updated and
// destroyed on the game thread; the device may call the mixer from its own thread between
// construction and destruction. Voices may outlive the engine (they are then silent).
//
// For the AudioSource component (to be added on top of engine/core): the component owns one
// AudioVoicePtr from CreateVoice() and forwards clip/Play/PlayDelayed/Pause/UnPause/Stop/
// loop/volume/pitch/mute/time/timeSamples/isPlaying/PlayOneShot to it; playOnAwake calls
// Play() when the component awakes; destroying the component drops the voice, which
// unregisters itself from the mixer.
class AudioEngine {
public:
    explicit AudioEngine(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    AudioDevice& Device() { return *device_; }
    AudioMixer& Mixer() { return *mixer_; }
    AudioListener& Listener() { return mixer_->Listener(); }
    int SampleRate() const { return mixer_->SampleRate(); }

    AudioVoicePtr CreateVoice() { return mixer_->CreateVoice(); }
    // Fire and forget (UI clicks, pickups): plays clip once at volume on an internal voice.
    void PlayOneShot(AudioClipPtr clip, float volume = 1.0f);

    // Once per game frame, from the game thread.
    void Update(double deltaSeconds) { device_->Update(deltaSeconds); }

    double DspTime() const { return mixer_->DspTime(); }
    bool GetSpectrumData(float* out, int size, int channel, FFTWindow window) const {
        return mixer_->GetSpectrumData(out, size, channel, window);
    }
    bool GetOutputData(float* out, int size, int channel) const {
        return mixer_->GetOutputData(out, size, channel);
    }

private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    AudioVoicePtr oneShots_;
};

}  // namespace engine
