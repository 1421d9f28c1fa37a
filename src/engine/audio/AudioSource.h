#pragma once

#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

// A sound on a game object: a thin component over one AudioVoice of the running engine's
// AudioSystem (see AudioVoice.h for the play semantics). PlayOnAwake plays the clip each time
// the component becomes enabled and active; disabling it stops the sound; destroying it
// releases the voice.
//
// Made outside a running Engine, its voice belongs to a mixer that never plays (state only).
// Templates name it "AudioSource" once RegisterAudioComponents() has run, with the fields
// clip (resource path without extension, see AudioSystem::LoadClip), playOnAwake, loop,
// volume, pitch, mute, ignoreListenerPause and ignoreListenerVolume.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioVoice& Voice() { return *voice_; }

    AudioClipPtr Clip() const { return voice_->Clip(); }
    void SetClip(AudioClipPtr clip);
    // The resource path the clip was loaded from ("" for clips set in code).
    const std::string& ClipPath() const { return clipPath_; }
    void SetClipPath(const std::string& resourcePath);  // loads it through AudioSystem

    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play() { voice_->Play(); }
    void PlayDelayed(double seconds) { voice_->PlayDelayed(seconds); }
    void Pause() { voice_->Pause(); }
    void UnPause() { voice_->UnPause(); }
    void Stop() { voice_->Stop(); }
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f) {
        voice_->PlayOneShot(std::move(clip), volumeScale);
    }
    bool IsPlaying() const { return voice_->IsPlaying(); }

    bool Loop() const { return voice_->Loop(); }
    void SetLoop(bool loop) { voice_->SetLoop(loop); }
    float Volume() const { return voice_->Volume(); }
    void SetVolume(float volume) { voice_->SetVolume(volume); }
    float Pitch() const { return voice_->Pitch(); }
    void SetPitch(float pitch) { voice_->SetPitch(pitch); }
    bool Mute() const { return voice_->Mute(); }
    void SetMute(bool mute) { voice_->SetMute(mute); }
    bool IgnoreListenerPause() const { return voice_->IgnoreListenerPause(); }
    void SetIgnoreListenerPause(bool ignore) { voice_->SetIgnoreListenerPause(ignore); }
    bool IgnoreListenerVolume() const { return voice_->IgnoreListenerVolume(); }
    void SetIgnoreListenerVolume(bool ignore) { voice_->SetIgnoreListenerVolume(ignore); }

    double Time() const { return voice_->Time(); }
    void SetTime(double seconds) { voice_->SetTime(seconds); }
    std::int64_t TimeSamples() const { return voice_->TimeSamples(); }
    void SetTimeSamples(std::int64_t samples) { voice_->SetTimeSamples(samples); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioVoicePtr voice_;
    std::string clipPath_;
    bool playOnAwake_ = true;
};

// Makes "AudioSource" known to templates. Call once at start-up, after the Engine exists
// (the game's set-up code; engine/core cannot call upward into audio).
void RegisterAudioComponents();

}  // namespace engine
