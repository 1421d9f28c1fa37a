/*
 * Drives the audio engine with the frame's unscaled time and turns resource paths into cached
 * clips, choosing by file size between decoding whole and streaming.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace engine {

AudioSystem::AudioSystem() : audio_(nullptr) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : audio_(std::move(device)) {}

AudioSystem& AudioSystem::Get() { return Engine::Instance().GetOrAddSystem<AudioSystem>(); }

void AudioSystem::EarlyUpdate() { audio_.Update(Engine::Instance().TimeData().unscaledDeltaTime); }

AudioClipPtr AudioSystem::LoadClip(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    const auto file = Resources::Locate(resourcePath, {".ogg", ".wav", ".mp3"});
    if (!file) {
        LogAudioError("audio clip \"" + key + "\" not found in the assets (.ogg, .wav or .mp3)");
        return nullptr;
    }
    // Songs stream from their file; short sounds are decoded once and kept.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(*file, ec);
    // The error is tested first because file_size returns the largest possible value on failure,
    // which would look like a huge file. A file of exactly 262144 bytes is streamed.
    AudioLoadResult result = !ec && bytes >= kStreamFromBytes ? OpenStreamedClip(*file)
                                                             : LoadAudioClip(*file);  // log their own failure
    if (!result) return nullptr;
    // Only successes are cached, so a path that failed is looked up and logged again at the next
    // call.
    clips_[key] = result.clip;
    return result.clip;
}

}  // namespace engine
