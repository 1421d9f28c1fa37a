#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class AudioSource;
}

namespace game {

struct SoundCue {
    std::string Name;
    std::vector<engine::AudioClipPtr> Sounds{nullptr};
};

class AudioClipInfo {
public:
    AudioClipInfo(std::string name, engine::AudioClipPtr clip) : Name(std::move(name)), mClip(std::move(clip)) {}
    std::string Name;
    engine::AudioClipPtr Clip();

private:
    engine::AudioClipPtr mClip;
};

enum class TryState { close = 0, prepare = 1, playing = 2 };

// The song of a preview: its audio name and window (the data layer fills it from a song).
struct TrySong {
    std::string File;
    float TryStart = 0.f;
    float TryEnd = 0.f;
};

// All audio of the game: one music source and three effect sources used in turn, every
// clip asked for by name and kept for the application's life.
class SoundManager : public MonoSingleton<SoundManager> {
public:
    static constexpr int RUNTIME_BASE = 65536;
    static constexpr int soundAudioSourceCnt = 3;
    static constexpr float kFadeStep = 0.05f;

    // Each instance makes its own sources (Init runs once per process, not per instance).
    void Awake() override;
    void Update() override;

    void PlaySound(const std::string& name, float volume);
    void PlayMusic(const std::string& name, float time, bool isLoop);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    void StopSound();
    void BackOffPlaySound(float time);
    bool GetIsPlaying() const;
    int GetSoundIndex(const std::string& name);
    engine::AudioClipPtr GetAudioClip(int index);
    int soundAudioSourceIndex();

    void TryMusic(const TrySong& song, float time, float endTime, bool isLoop);
    void TryMusic(bool isLoop);
    void SetTrySongData(std::optional<TrySong> song) { trySongData = std::move(song); }
    void StopTryMusic();
    void PlayMusicDIY(bool loop, float startTime);
    // nullopt unless the music plays and sampleSize is a power of two the analyser supports.
    std::optional<std::vector<float>> GetSpectrumData(int sampleSize) const;

    engine::AudioSource* MusicSource() const { return audioSource; }
    engine::AudioSource* EffectSource(int index) const { return soundAudioSourceList.at(static_cast<size_t>(index)); }
    TryState CurrentTryState() const { return curTryState; }
    const std::string& LastMusicName() const { return mName; }

    std::vector<SoundCue> SoundList;

private:
    engine::Routine MusicFade(std::string name, float time, bool isLoop);
    void StopFade();

    std::string mName;
    engine::AudioSource* audioSource = nullptr;
    std::vector<AudioClipInfo> mRuntimeClips;
    std::unordered_map<std::string, int> mSoundIndexMap;
    std::vector<engine::AudioSource*> soundAudioSourceList;
    int _soundAudioSourceIndex = 0;
    engine::RoutineHandle fadePlaySong;
    float tryStartTime = 0.f;
    float tryEndTime = 0.f;
    std::optional<TrySong> trySongData;
    TryState curTryState = TryState::close;
    engine::AudioClipPtr audioDIY;
};

}  // namespace game
