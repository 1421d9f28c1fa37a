/*
 * Mixes a voice's main clip and its one-shots into a stereo bus and holds the playback state
 * behind them. Public methods take the shared mutex before they touch that state, while the
 * methods ending in Locked rely on their caller holding it. MixLocked passes each sound to
 * RenderClip, which adds its samples and moves its cursor. A cursor is a whole clip frame plus an
 * integer phase, so long playback gathers no rounding error. Stream readers are created before the
 * mutex is taken, because that opens a file.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioStream.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0f;

// A clip's frames as RenderClip reads them: straight from memory (under the clip's data lock),
// or through the voice's stream window for a streamed clip.
class ClipFrames {
public:
    // The data lock is held as long as this object lives, so pointers into a decoded clip stay
    // usable for a whole RenderClip call.
    ClipFrames(const AudioClip& clip, AudioStreamReader* stream)
        : lock_(clip.LockData()), stream_(stream), channels_(clip.Channels()),
          maxRun_(stream ? AudioStreamReader::kWindowFrames : clip.Samples()) {}
    bool Readable() const { return stream_ || lock_.Data(); }
    // The longest run At() gives at once.
    std::int64_t MaxRun() const { return maxRun_; }
    const float* At(std::int64_t first, std::int64_t count) {
        return stream_ ? stream_->Frames(first, count) : lock_.Data() + first * channels_;
    }

private:
    AudioClip::ReadLock lock_;
    AudioStreamReader* stream_;
    int channels_;
    std::int64_t maxRun_;
};

// Adds `frames` frames of `clip` into the stereo `bus`, scaled by `gain`, reading from
// `frame` + `phase`/`den` onward and advancing by `step`/`den` clip frames per output frame
// (linear interpolation between frames). Mono clips go to both sides; clips with more than two
// channels give their first two. Returns false when a non-looping clip has run out (the rest
// of the block is left alone). A streamed clip reads through `stream`.
bool RenderClip(const AudioClip& clip, AudioStreamReader* stream, std::int64_t& frame,
                std::int64_t& phase, std::int64_t step, std::int64_t den, bool loop, float gain,
                float* bus, int frames) {
    const std::int64_t n = clip.Samples();
    if (n <= 0) return false;
    const int ch = clip.Channels();
    const int right = ch > 1 ? 1 : 0;
    ClipFrames source(clip, stream);
    if (!source.Readable()) return false;

    // The phase must be zero as well: a position between two frames, left by a seek or an earlier
    // pitch, needs interpolation even at equal rates.
    if (step == den && phase == 0) {
        // Same rate, no pitch: a straight copy, in runs up to the clip's end.
        int i = 0;
        while (i < frames) {
            if (frame >= n) {
                if (!loop) return false;
                frame %= n;
            }
            // Each run stops at the block's end, the clip's end or the stream window's limit,
            // whichever comes first. All three are at least 1 here, so the loop always moves on.
            const int run = int(std::min({std::int64_t(frames - i), n - frame, source.MaxRun()}));
            const float* src = source.At(frame, run);
            float* dst = bus + 2 * i;
            if (ch == 1) {
                for (int k = 0; k < run; ++k) {
                    const float s = src[k] * gain;
                    dst[2 * k] += s;
                    dst[2 * k + 1] += s;
                }
            } else if (ch == 2) {
                for (int k = 0; k < 2 * run; ++k) dst[k] += src[k] * gain;
            } else {
                for (int k = 0; k < run; ++k) {
                    dst[2 * k] += src[k * ch] * gain;
                    dst[2 * k + 1] += src[k * ch + right] * gain;
                }
            }
            i += run;
            frame += run;
        }
    } else {
        // The step is split so that the position stays in integers. With step 3 and den 2, whole
        // and rest are both 1, and the output frames read clip positions 0, 1.5 and 3.
        const std::int64_t whole = step / den;
        const std::int64_t rest = step % den;
        const double toFraction = 1.0 / double(den);
        for (int i = 0; i < frames; ++i) {
            if (frame >= n) {
                if (!loop) return false;
                // A remainder and not a reset to 0, since a step can overshoot the end: in a clip
                // of 10 frames, going from frame 9 to 12 continues at 2.
                frame %= n;
            }
            // The frame after the last one is the first when looping, else the last again.
            const std::int64_t next = frame + 1 < n ? frame + 1 : (loop ? 0 : frame);
            const float* a = source.At(frame, 1);
            // Copied out before the second At(), because a stream's pointer is valid only until
            // its next call.
            const float aLeft = a[0], aRight = a[right];
            const float* b = source.At(next, 1);
            const float t = float(double(phase) * toFraction);
            bus[2 * i] += (aLeft + (b[0] - aLeft) * t) * gain;
            bus[2 * i + 1] += (aRight + (b[right] - aRight) * t) * gain;
            frame += whole;
            phase += rest;
            // Both phase and rest are below den, so their sum is below 2 * den and one subtraction
            // is enough.
            if (phase >= den) {
                phase -= den;
                ++frame;
            }
        }
    }
    // Checked here too, so that a finished clip is reported in this block and not the next, and a
    // looping cursor is left inside the clip.
    if (frame >= n) {
        if (!loop) return false;  // ended exactly at the block's end
        frame %= n;
    }
    return true;
}

// The stream window a clip needs for playing (null for a decoded clip). Opened off the
// mixer lock: it opens the file.
std::unique_ptr<AudioStreamReader> StreamFor(const AudioClipPtr& clip) {
    return clip && clip->IsStreamed() ? std::make_unique<AudioStreamReader>(*clip) : nullptr;
}

}  // namespace

AudioVoice::AudioVoice(std::shared_ptr<detail::MixerShared> shared) : shared_(std::move(shared)) {}

// The shared list holds plain pointers, so the voice takes itself out under the mutex before its
// members go.
AudioVoice::~AudioVoice() {
    std::lock_guard lock(shared_->mutex);
    auto& v = shared_->voices;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

AudioClipPtr AudioVoice::Clip() const {
    std::lock_guard lock(shared_->mutex);
    return clip_;
}

void AudioVoice::SetClip(AudioClipPtr clip) {
    // Declared before the lock and therefore destroyed after it. Following the swap it holds the
    // old reader, whose destructor joins a thread and so should not keep the mixer waiting.
    std::unique_ptr<AudioStreamReader> stream = StreamFor(clip);
    std::lock_guard lock(shared_->mutex);
    clip_ = std::move(clip);
    stream_.swap(stream);  // the old window closes after the lock is let go
    state_ = State::Stopped;
    cursor_ = {};
    delayFrames_ = 0;
}

void AudioVoice::StartLocked(std::int64_t delayFrames) {
    if (!clip_) {
        LogAudioWarning("AudioVoice::Play: no clip set");
        return;
    }
    if (state_ == State::Playing) cursor_ = {};  // restart; stopped keeps a preset time,
    state_ = State::Playing;                     // paused resumes where it was
    // Replaces any delay still running, also when resuming from a pause.
    delayFrames_ = delayFrames;
    // A seek can leave the cursor at the very end, where a clip that does not loop would finish
    // without a sound, so it starts over.
    if (!loop_ && cursor_.frame >= clip_->Samples()) cursor_ = {};
}

void AudioVoice::Play() {
    std::lock_guard lock(shared_->mutex);
    StartLocked(0);
}

// The delay is counted in output frames, so pitch does not change it: 0.5 seconds at 48000 Hz is
// 24000 frames. Negative or non-finite delays start at once.
void AudioVoice::PlayDelayed(double delaySeconds) {
    std::lock_guard lock(shared_->mutex);
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    StartLocked(std::llround(delaySeconds * shared_->sampleRate));
}

// MixLocked returns early for a paused voice, so its one-shots and any remaining start delay stand
// still as well.
void AudioVoice::Pause() {
    std::lock_guard lock(shared_->mutex);
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioVoice::UnPause() {
    std::lock_guard lock(shared_->mutex);
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioVoice::Stop() {
    std::lock_guard lock(shared_->mutex);
    state_ = State::Stopped;
    cursor_ = {};
    delayFrames_ = 0;
    // Stopping cuts off the one-shots too, whereas a main clip that reaches its end lets them play
    // out.
    oneShots_.clear();
}

// Leaves state_ and the main cursor alone, so overlapping sounds can be added at will and
// IsPlaying does not report them. The scale has no upper limit; a non-finite one becomes 1 and a
// negative one 0.
void AudioVoice::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->Samples() == 0) {
        LogAudioWarning("AudioVoice::PlayOneShot: no clip or an empty clip");
        return;
    }
    if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
    std::shared_ptr<AudioStreamReader> stream = StreamFor(clip);
    std::lock_guard lock(shared_->mutex);
    oneShots_.push_back({std::move(clip), std::move(stream), {}, std::max(0.0f, volumeScale)});
}

bool AudioVoice::IsPlaying() const {
    std::lock_guard lock(shared_->mutex);
    return state_ == State::Playing;
}

bool AudioVoice::IsPaused() const {
    std::lock_guard lock(shared_->mutex);
    return state_ == State::Paused;
}

bool AudioVoice::Loop() const {
    std::lock_guard lock(shared_->mutex);
    return loop_;
}
void AudioVoice::SetLoop(bool loop) {
    std::lock_guard lock(shared_->mutex);
    loop_ = loop;
}

float AudioVoice::Volume() const {
    std::lock_guard lock(shared_->mutex);
    return volume_;
}
void AudioVoice::SetVolume(float volume) {
    std::lock_guard lock(shared_->mutex);
    // A non-finite value is ignored and the old volume stays; clamp would let a NaN through.
    if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioVoice::Pitch() const {
    std::lock_guard lock(shared_->mutex);
    return pitch_;
}
void AudioVoice::SetPitch(float pitch) {
    std::lock_guard lock(shared_->mutex);
    // Zero is allowed: the step becomes 0 and the cursor stands still while the voice remains in
    // the playing state.
    if (std::isfinite(pitch)) pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
}

bool AudioVoice::Mute() const {
    std::lock_guard lock(shared_->mutex);
    return mute_;
}
void AudioVoice::SetMute(bool mute) {
    std::lock_guard lock(shared_->mutex);
    mute_ = mute;
}

bool AudioVoice::IgnoreListenerPause() const {
    std::lock_guard lock(shared_->mutex);
    return ignoreListenerPause_;
}
void AudioVoice::SetIgnoreListenerPause(bool ignore) {
    std::lock_guard lock(shared_->mutex);
    ignoreListenerPause_ = ignore;
}

bool AudioVoice::IgnoreListenerVolume() const {
    std::lock_guard lock(shared_->mutex);
    return ignoreListenerVolume_;
}
void AudioVoice::SetIgnoreListenerVolume(bool ignore) {
    std::lock_guard lock(shared_->mutex);
    ignoreListenerVolume_ = ignore;
}

// Gives the position within the clip, not the time elapsed: frame 44100 of a 44100 Hz clip reads
// 1.0 second at any pitch.
double AudioVoice::Time() const {
    std::lock_guard lock(shared_->mutex);
    if (!clip_) return 0.0;
    return (double(cursor_.frame) + double(cursor_.phase) / double(PhaseDenominator())) /
           clip_->Frequency();
}

std::int64_t AudioVoice::TimeSamples() const {
    std::lock_guard lock(shared_->mutex);
    return clip_ ? cursor_.frame : 0;
}

// In a clip of 1000 frames, a seek to 2300.25 wraps to frame 300 plus a quarter phase when
// looping, and otherwise goes to 1000, the end. Negative or non-finite targets go to 0.
void AudioVoice::SeekLocked(double clipFrames) {
    if (!clip_) return;
    const double n = double(clip_->Samples());
    if (!std::isfinite(clipFrames) || clipFrames < 0) clipFrames = 0;
    if (clipFrames >= n) clipFrames = (loop_ && n > 0) ? std::fmod(clipFrames, n) : n;
    const double whole = std::floor(clipFrames);
    cursor_.frame = std::int64_t(whole);
    cursor_.phase = std::llround((clipFrames - whole) * double(PhaseDenominator()));
    // Rounding can bring the phase up to a full frame, so it is carried over to keep the phase
    // below the denominator, as RenderClip requires.
    if (cursor_.phase >= PhaseDenominator()) {
        cursor_.phase = 0;
        ++cursor_.frame;
    }
}

// Pitch is rounded to the nearest 1 / kPitchUnit so that the step is an exact integer.
std::int64_t AudioVoice::StepFor(const AudioClip& clip) const {
    return std::int64_t(clip.Frequency()) * std::llround(double(pitch_) * kPitchUnit);
}

void AudioVoice::SetTime(double seconds) {
    std::lock_guard lock(shared_->mutex);
    if (clip_) SeekLocked(seconds * clip_->Frequency());
}

void AudioVoice::SetTimeSamples(std::int64_t samples) {
    std::lock_guard lock(shared_->mutex);
    SeekLocked(double(samples));
}

void AudioVoice::MixLocked(float* bus, int frames, bool listenerPaused) {
    if (listenerPaused && !ignoreListenerPause_) return;
    if (state_ == State::Paused) return;
    // A muted voice is still rendered, at zero gain, so its cursors advance and its sounds end on
    // time.
    const float gain = mute_ ? 0.0f : volume_;
    const std::int64_t den = PhaseDenominator();

    for (std::size_t i = 0; i < oneShots_.size();) {
        OneShot& s = oneShots_[i];
        if (RenderClip(*s.clip, s.stream.get(), s.cursor.frame, s.cursor.phase, StepFor(*s.clip), den, false,
                       gain * s.volumeScale, bus, frames)) {
            ++i;
        } else {
            // The next one-shot moves into slot i, so the index stays put after an erase.
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
        }
    }

    // Placed after the one-shots so that they are heard even when the main clip is stopped or
    // absent.
    if (state_ != State::Playing || !clip_) return;
    int offset = 0;
    if (delayFrames_ > 0) {
        // With a delay of 700 and blocks of 512, the first block stays silent and leaves 188; the
        // second starts the clip at offset 188 and renders 324 frames.
        offset = int(std::min<std::int64_t>(delayFrames_, frames));
        delayFrames_ -= offset;
    }
    if (offset >= frames) return;
    if (!RenderClip(*clip_, stream_.get(), cursor_.frame, cursor_.phase, StepFor(*clip_), den, loop_, gain,
                    bus + 2 * offset, frames - offset)) {
        // The cursor is rewound along with the stop, so the next Play begins at the start.
        state_ = State::Stopped;
        cursor_ = {};
    }
}

}  // namespace engine
