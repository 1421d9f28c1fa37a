/*
 * Declares the drum voices, their lookup by name and stereo position, and the kit that turns a
 * voice and a velocity into a mono buffer.
 */
#pragma once
// The drum kit: every hit is shaped noise and swept sines, no samples.
#include <string>
#include <vector>

#include "dsp.hpp"
#include "text_util.hpp"

namespace audiosynth {

enum class DrumVoice { Kick, Snare, Hat, OpenHat, Clap, Crash, Tom, Rim, Shaker };
DrumVoice ParseDrumVoice(const std::string& name);
float DrumPan(DrumVoice voice);

class DrumKit {
public:
    explicit DrumKit(const Params& params = {});
    // Not const: noisy voices advance rng_, so repeating a hit gives slightly different samples.
    std::vector<float> Hit(DrumVoice voice, float velocity);

private:
    std::vector<float> Kick(float velocity);
    std::vector<float> Snare(float velocity);
    std::vector<float> Hat(float velocity, float decay);
    std::vector<float> Clap(float velocity);
    std::vector<float> Crash(float velocity);
    std::vector<float> Tom(float velocity);
    std::vector<float> Rim(float velocity);
    std::vector<float> Shaker(float velocity);

    float kickFreq_, kickDecay_, kickPunch_, snareFreq_, snareDecay_, hatDecay_, tomFreq_;
    // Lives as long as the kit, so the same seed and the same order of hits reproduce the same
    // audio.
    Rng rng_;
};

}  // namespace audiosynth
