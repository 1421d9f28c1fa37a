/*
 * Puts a mixer voice on a game object and ties its playback to the component's enable, disable and
 * destroy events. The voice is chosen once, at construction, and later calls go to it. The clip's
 * resource path is kept beside the voice, because templates read and write the path and not the
 * audio data.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

AudioVoicePtr NewVoice() {
    if (Engine::Exists()) return AudioSystem::Get().Audio().CreateVoice();
    // One mixer shared by all such sources, created when the first of them needs it.
    static AudioMixer detached;  // never mixed: keeps the state of engine-less sources
    return detached.CreateVoice();
}

}  // namespace

AudioSource::AudioSource() : voice_(NewVoice()) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClipPtr clip) {
    // A clip handed over in code has no known path, so a stale one must not be written out with
    // it.
    clipPath_.clear();
    voice_->SetClip(std::move(clip));
}

void AudioSource::SetClipPath(const std::string& resourcePath) {
    AudioClipPtr clip;
    if (!resourcePath.empty() && Engine::Exists()) clip = AudioSystem::Get().LoadClip(resourcePath);
    // Goes to the voice directly: SetClip above would clear clipPath_, which resourcePath may
    // refer to. An empty path, or no engine, sets a null clip.
    voice_->SetClip(std::move(clip));
    // Stored whether or not a clip was loaded, so writing the component gives back the path it was
    // given.
    clipPath_ = resourcePath;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && voice_->Clip()) voice_->Play();
}

void AudioSource::OnDisable() { voice_->Stop(); }

void AudioSource::OnDestroy() { voice_->Stop(); }

// The clip field needs custom functions because reading it loads a resource, while the other
// fields map straight to a getter and setter pair.
void RegisterAudioComponents() {
    ComponentRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Custom(
            "clip",
            [](AudioSource& s, const Json& j, FieldReadContext& ctx) {
                if (!j.is_string()) ctx.Fail("clip", "expected a resource path string");
                s.SetClipPath(j.get<std::string>());
            },
            [](const AudioSource& s, const FieldWriteContext&) { return Json(s.ClipPath()); })
        .Property<bool>("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake)
        .Property<bool>("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property<float>("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property<float>("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property<bool>("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Property<bool>("ignoreListenerPause", &AudioSource::IgnoreListenerPause,
                        &AudioSource::SetIgnoreListenerPause)
        .Property<bool>("ignoreListenerVolume", &AudioSource::IgnoreListenerVolume,
                        &AudioSource::SetIgnoreListenerVolume);
}

}  // namespace engine
