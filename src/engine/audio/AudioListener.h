#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

// The ear of the scene: a master volume over every voice and a global pause.
// Lock-free; safe to set from the game thread while the audio thread mixes.
//  - Volume 0..1 scales the mix of every voice (except those with ignoreListenerVolume).
//  - Paused: voices stop advancing (time, delays and one-shots freeze) and are silent, except
//    those with ignoreListenerPause (say, the pause menu's clicks). Unpausing resumes them.
class AudioListener {
public:
    float Volume() const { return volume_.load(std::memory_order_relaxed); }
    void SetVolume(float volume) {
        volume_.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f,
                      std::memory_order_relaxed);
    }
    bool IsPaused() const { return paused_.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }

private:
    std::atomic<float> volume_{1.0f};
    std::atomic<bool> paused_{false};
};

}  // namespace engine
