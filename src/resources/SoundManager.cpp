/*
 * Plays music, song previews and short sounds by name. A name is turned into an index, the index
 * into a clip, and the clip goes to the one music source or to the next source of a small pool.
 * Songs, previews and the DIY clip share the music source, so each start first ends any running
 * fade. A preview fades through a routine, and the per-frame update restarts it once it passes its
 * end. Awake must have run before anything plays, because it creates the sources.
 */
#include "resources/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSpectrum.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "resources/AssetManagers.h"

namespace game {

engine::AudioClipPtr AudioClipInfo::Clip() {
    // A failed load leaves the field null, so the next call tries again; a loaded clip is reused.
    if (!mClip) mClip = SoundAssetManager::Instance().Load(Name).value_or(nullptr);
    return mClip;
}

void SoundManager::Awake() {
    MonoSingleton<SoundManager>::Awake();
    // A second Awake stops here, or it would add another pool of sources to the object.
    if (audioSource) return;
    engine::GameObject* object = GetGameObject();
    // Taken before the pool is added, so the lookup can't pick a pool source as the music source.
    audioSource = object->GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = object->AddComponent<engine::AudioSource>();
    audioSource->SetPlayOnAwake(false);
    soundAudioSourceList.reserve(soundAudioSourceCnt);
    for (int i = 0; i < soundAudioSourceCnt; ++i) {
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        soundAudioSourceList.push_back(source);
    }
}

void SoundManager::Update() {
    // Only the playing state counts. During the fade-out the source still reports the old song's
    // time, which could lie past the new end and restart the preview every frame.
    if (curTryState == TryState::playing && trySongData && audioSource && audioSource->Time() > tryEndTime)
        TryMusic(*trySongData, tryStartTime, tryEndTime, false);
}

// Gives -1 for an empty name or a failed load. Failures aren't stored, so a later request tries
// the load again.
int SoundManager::GetSoundIndex(const std::string& name) {
    if (name.empty()) return -1;
    if (auto it = mSoundIndexMap.find(name); it != mSoundIndexMap.end()) return it->second;
    std::optional<engine::AudioClipPtr> clip = SoundAssetManager::Instance().Load(name);
    if (!clip || !*clip) {
        GameLog::Warn("Fail to found sound: <color=orange>[{0}]</color>", name);
        return -1;
    }
    // Computed before the append, so it matches the new clip's slot: with two clips stored, the
    // third gets RUNTIME_BASE + 2, and GetAudioClip subtracts the base to reach slot 2.
    int index = RUNTIME_BASE + static_cast<int>(mRuntimeClips.size());
    mSoundIndexMap[name] = index;
    mRuntimeClips.emplace_back(name, *clip);
    return index;
}

engine::AudioClipPtr SoundManager::GetAudioClip(int index) {
    if (index < 0) return nullptr;
    if (index < static_cast<int>(SoundList.size())) {
        const std::vector<engine::AudioClipPtr>& sounds = SoundList[static_cast<size_t>(index)].Sounds;
        if (sounds.empty()) return nullptr;
        // An entry may hold several variants and one is picked at random per call; without an
        // engine the first is used.
        int pick = engine::Engine::Exists()
                       ? engine::Engine::Instance().GetRandom().Range(0, static_cast<int>(sounds.size()))
                       : 0;
        return sounds[static_cast<size_t>(pick)];
    }
    int runtime = index - RUNTIME_BASE;
    if (runtime < 0 || runtime >= static_cast<int>(mRuntimeClips.size())) return nullptr;
    return mRuntimeClips[static_cast<size_t>(runtime)].Clip();
}

int SoundManager::soundAudioSourceIndex() {
    // Steps round the pool: with three sources the order runs 0, 1, 2, 0. A new sound therefore
    // takes over the source used longest ago, even if that one is still playing.
    _soundAudioSourceIndex = _soundAudioSourceIndex + 1 >= soundAudioSourceCnt ? 0 : _soundAudioSourceIndex + 1;
    return _soundAudioSourceIndex;
}

void SoundManager::PlaySound(const std::string& name, float volume) {
    EngineLog::Info("sound :" + name);
    engine::AudioClipPtr clip = GetAudioClip(GetSoundIndex(name));
    engine::AudioSource* source = soundAudioSourceList[static_cast<size_t>(soundAudioSourceIndex())];
    // A missing sound sets a null clip, so the source has nothing to start, but the turn in the
    // pool is still used up.
    source->SetClip(clip);
    if (source->Clip()) {
        source->SetVolume(volume);
        source->Play();
    }
}

void SoundManager::StopFade() {
    if (fadePlaySong.IsRunning()) fadePlaySong.Stop();
    fadePlaySong = {};
}

void SoundManager::PlayMusic(const std::string& name, float time, bool isLoop) {
    // Leaving preview mode keeps Update from restarting the old preview over this song.
    curTryState = TryState::close;
    // A preview fade left running would keep changing the volume of this song.
    StopFade();
    audioSource->SetVolume(1.f);
    audioSource->SetClip(GetAudioClip(GetSoundIndex(name)));
    mName = name;
    if (audioSource->Clip()) {
        audioSource->SetTime(time);
        audioSource->SetLoop(isLoop);
        audioSource->Play();
    }
}

void SoundManager::PauseMusic() { audioSource->Pause(); }
void SoundManager::UnPauseMusic() { audioSource->UnPause(); }

void SoundManager::StopMusic() {
    if (audioSource->Clip()) audioSource->Stop();
}

void SoundManager::StopSound() { audioSource->Stop(); }

void SoundManager::BackOffPlaySound(float time) {
    // Clamped at the start: going back 3 seconds from 12 gives 9, and from 2 gives 0.
    float position = static_cast<float>(audioSource->Time()) - time;
    PlayMusic(mName, std::max(0.f, position), false);
}

bool SoundManager::GetIsPlaying() const { return audioSource && audioSource->IsPlaying(); }

// Update passes the stored song itself as `song`, so trySongData must not be reset before the
// assignment and the use of song.File.
void SoundManager::TryMusic(const TrySong& song, float time, float endTime, bool isLoop) {
    curTryState = TryState::prepare;
    StopFade();
    tryStartTime = time;
    tryEndTime = endTime;
    trySongData = song;
    fadePlaySong = StartRoutine(MusicFade(song.File, time, isLoop));
}

void SoundManager::TryMusic(bool isLoop) {
    if (!trySongData) return;
    // Uses the song's own start and end, not the range of the last preview.
    TrySong song = *trySongData;
    TryMusic(song, song.TryStart, song.TryEnd, isLoop);
}

void SoundManager::StopTryMusic() {
    curTryState = TryState::close;
    trySongData.reset();
    // The fade ends before the music stops; left running, it would go on to start the clip.
    StopFade();
    StopMusic();
}

// The name is taken by value because the routine runs on over later frames, when the caller's
// string may be gone.
engine::Routine SoundManager::MusicFade(std::string name, float time, bool isLoop) {
    while (audioSource->Volume() > 0.f) {
        // One step per frame, so the length of the fade follows the frame rate.
        audioSource->SetVolume(audioSource->Volume() - kFadeStep);
        co_await engine::NextFrame();
    }
    audioSource->SetVolume(0.f);
    audioSource->SetClip(GetAudioClip(GetSoundIndex(name)));
    if (audioSource->Clip()) {
        audioSource->SetTime(time);
        audioSource->SetLoop(isLoop);
        audioSource->Play();
    }
    // Set once the new clip is in place, so Update now compares the right song's time, even during
    // the fade-in.
    curTryState = TryState::playing;
    while (audioSource->Volume() < 1.f) {
        audioSource->SetVolume(audioSource->Volume() + kFadeStep);
        co_await engine::NextFrame();
    }
    audioSource->SetVolume(1.f);
}

void SoundManager::PlayMusicDIY(bool loop, float startTime) {
    curTryState = TryState::close;
    StopFade();
    audioSource->SetVolume(1.f);
    audioDIY = SoundAssetManager::Instance().LoadDIY();
    audioSource->SetClip(audioDIY);
    if (audioDIY) {
        audioSource->SetTime(startTime);
        audioSource->SetLoop(loop);
        audioSource->Play();
    }
}

std::optional<std::vector<float>> SoundManager::GetSpectrumData(int sampleSize) const {
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 1000 & 999 is
    // 992 and is refused.
    if (!GetIsPlaying() || sampleSize <= 0 || (sampleSize & (sampleSize - 1)) != 0) return std::nullopt;
    if (sampleSize < engine::SpectrumAnalyzer::kMinSize || sampleSize > engine::SpectrumAnalyzer::kMaxSize)
        return std::nullopt;
    std::vector<float> spectrum(static_cast<size_t>(sampleSize));
    if (!engine::AudioSystem::Get().Audio().GetSpectrumData(spectrum.data(), sampleSize, 0,
                                                            engine::FFTWindow::BlackmanHarris))
        return std::nullopt;
    return spectrum;
}

}  // namespace game
