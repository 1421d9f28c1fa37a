#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// The musical attacks of a decoded song, found with aubio: its onset detector (adaptive
// threshold, silence gate) gives the candidates, its beat tracker the grid, and each
// candidate is kept only when the energy jumps at it as at a struck note or drum. Echoes,
// reverb tails and pad swells rise too slowly or too little over what already sounds.
// Safe to run off the main thread: it reads the clip and touches nothing else.
class OnsetAnalysis {
public:
    struct Attack {
        float time = 0.f;    // seconds, at the start of the rise
        float riseDb = 0.f;  // how far the energy jumps over what sounded just before
        float levelDb = 0.f; // loudness of the attack below the song's loud level
        bool onBeat = false; // within reach of a tracked beat
        bool onGrid = false; // on a beat or half-way between two
    };

    explicit OnsetAnalysis(const engine::AudioClip& clip);

    // Kept attacks in time order.
    const std::vector<Attack>& Attacks() const { return attacks_; }
    // Beat times of the tracker, seconds.
    const std::vector<float>& Beats() const { return beats_; }
    // Median beat period, seconds; 0 when no tempo was found.
    float BeatPeriod() const { return beatPeriod_; }

private:
    void Analyse(const std::vector<float>& mono, int rate);

    std::vector<Attack> attacks_;
    std::vector<float> beats_;
    float beatPeriod_ = 0.f;
};

}  // namespace game
