#pragma once

// The bridge to engine/core: the audio engine as an EngineSystem. This file and AudioSource.h
// are the only ones in the audio module that use engine/core.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Owns the running engine's AudioEngine. Its EarlyUpdate hands the frame's unscaled delta time
// to the device (so with NullAudioDevice the play clock is the frame clock, advanced before
// components' Update: AudioSource::Time() read in Update includes this frame). Audio follows
// unscaled time, as in most engines: Time.timeScale = 0 does not stop the music; pause it
// with the listener (AudioSystem::Get().Audio().Listener().SetPaused(true)).
//
// Created with a NullAudioDevice on first use. A backend with a sound card installs its own
// before any AudioSource exists:
//     engine.AddSystem(typeid(AudioSystem), std::make_unique<AudioSystem>(std::move(device)));
class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);

    // The running engine's audio system (created if missing). Needs a running Engine.
    static AudioSystem& Get();

    AudioEngine& Audio() { return audio_; }

    void EarlyUpdate() override;

    // Files from this size on (songs) are streamed as they play; smaller ones decoded whole.
    static constexpr std::uintmax_t kStreamFromBytes = 256 * 1024;

    // A clip from the built-in assets by resource path without extension ("sfx/coin" finds
    // sfx/coin.ogg, .wav or .mp3), opened once and cached: decoded, or streamed when the
    // file is kStreamFromBytes or more. Null (and logged) when missing or undecodable.
    AudioClipPtr LoadClip(std::string_view resourcePath);
    void ClearClipCache() { clips_.clear(); }

private:
    AudioEngine audio_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
