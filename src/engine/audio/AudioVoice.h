#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioStreamReader;
class AudioVoice;

namespace detail {
// What a mixer shares with its voices: the lock over all voice state, and the list that the
// audio thread walks. Voices keep it alive, so a voice may outlive its mixer (it then
// simply never plays).
struct MixerShared {
    std::mutex mutex;
    std::vector<AudioVoice*> voices;
    int sampleRate = 48000;
};
}  // namespace detail

// One playing sound: the state an AudioSource component wraps. Made by AudioMixer::CreateVoice
// (or AudioEngine::CreateVoice); it plays through that mixer until destroyed.
//
// Threading: every member locks the mixer's mutex, so voices are set from the game thread while
// the audio thread mixes. The play position advances only when the mixer mixes, so with a real
// device Time() moves in steps of one device buffer; with NullAudioDevice it follows the frame
// clock exactly.
//
// Semantics (those of a typical game-engine audio source):
//  - Play(): stopped -> starts from Time() (0, unless Time was set while stopped);
//            paused  -> resumes where it was;
//            playing -> restarts from 0.
//    Without a clip Play() logs a warning and does nothing.
//  - PlayDelayed(s): as Play, but the clip starts s seconds of mixed audio later. IsPlaying()
//    is true during the delay; Time() stays at the start position.
//  - Pause() / UnPause(): freeze and resume (the main clip and the one-shots). Pause on a
//    stopped voice does nothing.
//  - Stop(): stops the clip and all one-shots; Time() back to 0.
//  - At the end of the clip a non-looping voice stops (IsPlaying() false, Time() 0); a looping
//    one wraps to the start.
//  - SetTime/SetTimeSamples: seek, in any state (while playing the next mixed frame comes from
//    there). Negative times clamp to 0; past the end wraps when looping, else clamps to the end
//    (a playing voice then stops at the next mix; Play() from the end starts over at 0).
//  - SetClip(): stops the voice and resets Time() to 0 (the new clip is ready for Play()).
//  - Volume 0..1, Pitch 0..3 (a playback-rate factor, quantised to 1/65536: 2 is an octave up
//    and twice as fast, Time() then runs twice as fast too), Mute silences but keeps time
//    running. Values outside the ranges clamp; NaN is ignored.
//  - PlayOneShot(clip, scale): plays clip once over whatever the voice plays, at
//    volume * scale, without touching the voice's clip or time. Stop() cuts them.
//  - IsPlaying() is about the voice's own clip, not its one-shots.
class AudioVoice {
public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    AudioClipPtr Clip() const;
    void SetClip(AudioClipPtr clip);

    void Play();
    void PlayDelayed(double delaySeconds);
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    bool IsPlaying() const;  // playing or waiting out a PlayDelayed delay
    bool IsPaused() const;

    bool Loop() const;
    void SetLoop(bool loop);
    float Volume() const;
    void SetVolume(float volume);
    float Pitch() const;
    void SetPitch(float pitch);
    bool Mute() const;
    void SetMute(bool mute);
    bool IgnoreListenerPause() const;
    void SetIgnoreListenerPause(bool ignore);
    bool IgnoreListenerVolume() const;
    void SetIgnoreListenerVolume(bool ignore);

    // Play position in the clip, in seconds and in sample frames of the clip's own rate.
    double Time() const;
    void SetTime(double seconds);
    std::int64_t TimeSamples() const;
    void SetTimeSamples(std::int64_t samples);

private:
    friend class AudioMixer;
    explicit AudioVoice(std::shared_ptr<detail::MixerShared> shared);

    enum class State { Stopped, Playing, Paused };
    // A play position kept exactly: frame plus phase / PhaseDenominator() frames. One output
    // frame advances it by clipRate * pitchUnits / PhaseDenominator() frames, in integers, so a
    // 44.1 kHz song on a 48 kHz device is at exactly frame 44100 after 48000 mixed frames, and
    // the play clock never drifts however long it runs (pitch is quantised to 1/65536).
    struct Cursor {
        std::int64_t frame = 0;
        std::int64_t phase = 0;  // 0 .. PhaseDenominator()-1
    };
    static constexpr std::int64_t kPitchUnit = 65536;
    std::int64_t PhaseDenominator() const { return std::int64_t(shared_->sampleRate) * kPitchUnit; }
    std::int64_t StepFor(const AudioClip& clip) const;
    struct OneShot {
        AudioClipPtr clip;
        std::shared_ptr<AudioStreamReader> stream;  // for a streamed clip
        Cursor cursor;
        float volumeScale = 1.0f;
    };

    // Audio thread, with the mixer's mutex held: adds `frames` stereo frames into `bus`.
    void MixLocked(float* bus, int frames, bool listenerPaused);
    void StartLocked(std::int64_t delayFrames);
    void SeekLocked(double clipFrames);

    std::shared_ptr<detail::MixerShared> shared_;
    AudioClipPtr clip_;
    std::unique_ptr<AudioStreamReader> stream_;  // the window onto a streamed clip_
    State state_ = State::Stopped;
    Cursor cursor_;
    std::int64_t delayFrames_ = 0;  // output frames still to wait before the clip starts
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    std::vector<OneShot> oneShots_;
};

using AudioVoicePtr = std::shared_ptr<AudioVoice>;

}  // namespace engine
