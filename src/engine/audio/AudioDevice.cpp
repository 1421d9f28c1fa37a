/*
 * Turns elapsed game time into audio without a sound card. Advance converts seconds to whole
 * frames and MixFrames pulls them from the render callback in blocks, on the caller's thread. The
 * callback, frame counter, fractional carry and capture buffer share one mutex, so Start, Stop and
 * the capture calls may come from other threads.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 8)) {}

NullAudioDevice::~NullAudioDevice() { Stop(); }

bool NullAudioDevice::Start(AudioRenderCallback render) {
    std::lock_guard lock(mutex_);
    render_ = std::move(render);
    return true;
}

// Taking the mutex waits out a MixFrames call in progress, so the callback cannot be running once
// this returns.
void NullAudioDevice::Stop() {
    std::lock_guard lock(mutex_);
    render_ = nullptr;
}

std::int64_t NullAudioDevice::Advance(double seconds) {
    std::int64_t frames = 0;
    {
        std::lock_guard lock(mutex_);
        if (!std::isfinite(seconds) || seconds <= 0) return 0;
        // At 44100 Hz a step of 1/144 s is 306.25 frames: three calls mix 306 and the fourth, owed
        // 307, mixes 307.
        const double owed = carry_ + seconds * sampleRate_;
        // The epsilon absorbs rounding in seconds * rate (1/60 s is not exact in binary), so
        // 60 frames of 1/60 s at 48 kHz give 48000 frames, not 47999 and a carry of 0.99999.
        frames = std::int64_t(std::floor(owed + 1e-6));
        // Can be slightly negative when the epsilon rounded up; the next call then pays it back.
        carry_ = owed - double(frames);
    }
    // Called after the scope above has released the mutex, because MixFrames locks it again and
    // std::mutex is not recursive.
    MixFrames(frames);
    return frames;
}

void NullAudioDevice::MixFrames(std::int64_t frames) {
    // Held while render_ runs, so the callback must not call this device's locking methods.
    std::lock_guard lock(mutex_);
    constexpr std::int64_t kBlock = 1024;
    buffer_.resize(std::size_t(kBlock) * channels_);
    while (frames > 0) {
        const int n = int(std::min(frames, kBlock));
        if (render_)
            render_(buffer_.data(), n);
        else
            std::fill_n(buffer_.data(), std::size_t(n) * channels_, 0.0f);
        if (capture_)
            captured_.insert(captured_.end(), buffer_.begin(),
                             buffer_.begin() + std::ptrdiff_t(n) * channels_);
        framesMixed_ += n;
        frames -= n;
    }
}

std::int64_t NullAudioDevice::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

double NullAudioDevice::Time() const { return double(FramesMixed()) / sampleRate_; }

void NullAudioDevice::SetCapture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
}

std::vector<float> NullAudioDevice::Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

std::vector<float> NullAudioDevice::TakeCaptured() {
    std::lock_guard lock(mutex_);
    return std::exchange(captured_, {});
}

void NullAudioDevice::ClearCapture() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

}  // namespace engine
