/*
 * Synthesises drum hits as mono sample buffers at kSampleRate. A name is parsed into a DrumVoice,
 * and DrumKit::Hit passes it to the method for that voice, which sizes its buffer from the decay
 * and fills it sample by sample. The noisy voices draw from one shared generator, so the exact
 * samples of a hit depend on the seed and on the hits made before it. Stereo placement is kept
 * apart in DrumPan, since the buffers have one channel.
 */
#include "drums.hpp"

#include <cmath>
#include <stdexcept>

namespace audiosynth {

// Names must match exactly, in lower case. Anything else throws rather than falling back to some
// voice.
DrumVoice ParseDrumVoice(const std::string& name) {
    if (name == "kick") return DrumVoice::Kick;
    if (name == "snare") return DrumVoice::Snare;
    if (name == "hat") return DrumVoice::Hat;
    if (name == "ohat") return DrumVoice::OpenHat;
    if (name == "clap") return DrumVoice::Clap;
    if (name == "crash") return DrumVoice::Crash;
    if (name == "tom") return DrumVoice::Tom;
    if (name == "rim") return DrumVoice::Rim;
    if (name == "shaker") return DrumVoice::Shaker;
    throw std::runtime_error("unknown drum '" + name + "'");
}

// Uses the -1 (left) to 1 (right) range of StereoBuffer::AddMono. Both hats share one position so
// they sound like a single instrument; kick, snare and clap take the default and stay in the
// centre.
float DrumPan(DrumVoice voice) {
    switch (voice) {
        case DrumVoice::Hat: return 0.3f;
        case DrumVoice::OpenHat: return 0.3f;
        case DrumVoice::Shaker: return -0.4f;
        case DrumVoice::Tom: return -0.2f;
        case DrumVoice::Crash: return -0.25f;
        case DrumVoice::Rim: return 0.15f;
        default: return 0.0f;
    }
}

// Frequencies are in Hz and decays in seconds, while punch is a plain factor on the kick's pitch
// sweep. Each missing parameter takes the default given here.
DrumKit::DrumKit(const Params& params)
    : kickFreq_(static_cast<float>(params.Num("kick", 48))),
      kickDecay_(static_cast<float>(params.Num("kickdecay", 0.42))),
      kickPunch_(static_cast<float>(params.Num("punch", 1.0))),
      snareFreq_(static_cast<float>(params.Num("snare", 185))),
      snareDecay_(static_cast<float>(params.Num("snaredecay", 0.18))),
      hatDecay_(static_cast<float>(params.Num("hatdecay", 0.045))),
      tomFreq_(static_cast<float>(params.Num("tom", 110))),
      rng_(static_cast<uint32_t>(params.Num("seed", 1234))) {}

std::vector<float> DrumKit::Hit(DrumVoice voice, float velocity) {
    switch (voice) {
        case DrumVoice::Kick: return Kick(velocity);
        case DrumVoice::Snare: return Snare(velocity);
        case DrumVoice::Hat: return Hat(velocity, hatDecay_);
        // An open hat is the closed one ringing six times longer, a little quieter: with the
        // default decay, 0.27 s instead of 0.045 s.
        case DrumVoice::OpenHat: return Hat(velocity * 0.8f, hatDecay_ * 6.0f);
        case DrumVoice::Clap: return Clap(velocity);
        case DrumVoice::Crash: return Crash(velocity);
        case DrumVoice::Tom: return Tom(velocity);
        case DrumVoice::Rim: return Rim(velocity);
        case DrumVoice::Shaker: return Shaker(velocity);
    }
    // Reached only by a value outside the enum, which yields an empty buffer.
    return {};
}

namespace {
// Drops any fraction of a sample, so seconds must not be negative. 0.5 s is 22050 samples.
size_t Samples(float seconds) { return static_cast<size_t>(seconds * kSampleRate); }
}  // namespace

// The buffer lasts 1.6 decays, by which time the body envelope is down to exp(-3.52), about 3
// percent.
std::vector<float> DrumKit::Kick(float velocity) {
    std::vector<float> out(Samples(kickDecay_ * 1.6f));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Pitch drops fast from a punchy start to the body tone.
        float freq = kickFreq_ + kickFreq_ * 3.5f * kickPunch_ * std::exp(-t * 38.0f);
        // Adding up the phase keeps the sine continuous while the frequency moves. Computing sin(2
        // * pi * freq * t) with a changing freq would bend the pitch wrongly.
        phase += freq / kSampleRate;
        float body = static_cast<float>(std::sin(2.0 * kPi * phase)) * std::exp(-t / kickDecay_ * 2.2f);
        // A noise burst that fades out over 4 ms. The generator is only drawn from while it lasts,
        // 177 samples, so changing its length also shifts the noise of later hits.
        float click = (t < 0.004f) ? rng_.Bipolar() * 0.35f * (1.0f - t / 0.004f) : 0.0f;
        // Velocity is applied after tanh, so a soft hit is quieter but just as saturated as a loud
        // one.
        out[i] = velocity * std::tanh((body + click) * 1.6f);
    }
    return out;
}

// The tone fades at a fixed rate, and only the noise and the buffer length follow snareDecay_. A
// longer decay therefore adds rattle, not pitch.
std::vector<float> DrumKit::Snare(float velocity) {
    std::vector<float> out(Samples(snareDecay_ * 2.5f));
    StateVariableFilter band(StateVariableFilter::Mode::Band);
    StateVariableFilter high(StateVariableFilter::Mode::High);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float freq = snareFreq_ * (1.0f + 0.6f * std::exp(-t * 60.0f));
        phase += freq / kSampleRate;
        float tone = static_cast<float>(std::sin(2.0 * kPi * phase)) * std::exp(-t * 28.0f) * 0.55f;
        float n = rng_.Bipolar();
        // Both filters get the same noise sample: the band gives the body of the rattle, the
        // high-pass its fizz.
        float noise = (band.Process(n, 3800.0f, 0.2f) * 1.2f + high.Process(n, 7000.0f, 0.0f) * 0.5f) *
                      std::exp(-t / snareDecay_ * 2.5f);
        out[i] = velocity * (tone + noise);
    }
    return out;
}

std::vector<float> DrumKit::Hat(float velocity, float decay) {
    std::vector<float> out(Samples(decay * 5.0f + 0.01f));
    StateVariableFilter high(StateVariableFilter::Mode::High);
    // Six detuned squares give the metallic colour, noise the hiss.
    static constexpr float kRatios[] = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
    double phases[6] = {};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float metal = 0.0f;
        for (int k = 0; k < 6; ++k) {
            // The squares run at 320 Hz times the ratio, 640 to about 2627 Hz. That is far less
            // than one cycle per sample, so a single subtraction is enough to wrap.
            phases[k] += 40.0 * kRatios[k] * 8.0 / kSampleRate;
            if (phases[k] >= 1.0) phases[k] -= 1.0;
            metal += phases[k] < 0.5 ? 1.0f : -1.0f;
        }
        float x = metal * 0.08f + rng_.Bipolar() * 0.6f;
        out[i] = velocity * 0.6f * high.Process(x, 8000.0f, 0.2f) * std::exp(-t / decay);
    }
    return out;
}

std::vector<float> DrumKit::Clap(float velocity) {
    std::vector<float> out(Samples(0.35f));
    StateVariableFilter band(StateVariableFilter::Mode::Band);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Three quick hand bursts then the room.
        float env = 0.0f;
        // Bursts start at 0, 11 and 22 ms. Taking the maximum instead of the sum keeps the
        // envelope at 1 or below where they overlap.
        for (int b = 0; b < 3; ++b) {
            float tb = t - b * 0.011f;
            if (tb >= 0.0f) env = std::max(env, std::exp(-tb * 180.0f));
        }
        // The room tail starts at 0.7 with the third burst and takes over about 2 ms later,
        // because it fades far more slowly.
        if (t > 0.022f) env = std::max(env, 0.7f * std::exp(-(t - 0.022f) * 14.0f));
        out[i] = velocity * 1.3f * band.Process(rng_.Bipolar(), 1300.0f, 0.35f) * env;
    }
    return out;
}

std::vector<float> DrumKit::Crash(float velocity) {
    std::vector<float> out(Samples(2.2f));
    StateVariableFilter high(StateVariableFilter::Mode::High);
    StateVariableFilter band(StateVariableFilter::Mode::Band);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float n = rng_.Bipolar();
        float x = high.Process(n, 5000.0f, 0.1f) * 0.7f + band.Process(n, 9000.0f, 0.3f) * 0.4f;
        // The last factor fades the crash in over a few milliseconds, so it doesn't open with a
        // hard click.
        out[i] = velocity * 0.55f * x * std::exp(-t * 2.0f) * (1.0f - std::exp(-t * 400.0f));
    }
    return out;
}

// The pitch falls from 1.5 times tomFreq_ to tomFreq_, 165 to 110 Hz by default. It uses no noise,
// so a tom leaves rng_ where it was.
std::vector<float> DrumKit::Tom(float velocity) {
    std::vector<float> out(Samples(0.45f));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float freq = tomFreq_ * (1.0f + 0.5f * std::exp(-t * 20.0f));
        phase += freq / kSampleRate;
        out[i] = velocity * 0.8f * static_cast<float>(std::sin(2.0 * kPi * phase)) * std::exp(-t * 8.0f);
    }
    return out;
}

std::vector<float> DrumKit::Rim(float velocity) {
    std::vector<float> out(Samples(0.06f));
    StateVariableFilter band(StateVariableFilter::Mode::Band);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        phase += 1700.0 / kSampleRate;
        // A fixed 1700 Hz sine gives the knock and resonant band-passed noise the wood. The steep
        // decay below makes it a short tick.
        float x = static_cast<float>(std::sin(2.0 * kPi * phase)) * 0.6f + band.Process(rng_.Bipolar(), 2500.0f, 0.5f);
        out[i] = velocity * 0.7f * x * std::exp(-t * 90.0f);
    }
    return out;
}

std::vector<float> DrumKit::Shaker(float velocity) {
    std::vector<float> out(Samples(0.09f));
    StateVariableFilter high(StateVariableFilter::Mode::High);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // A rise times a fall gives a soft onset: the envelope peaks after about 7 ms at 0.64, so
        // velocity 1 stays well below full level.
        float env = (1.0f - std::exp(-t * 300.0f)) * std::exp(-t * 45.0f);
        out[i] = velocity * 0.5f * high.Process(rng_.Bipolar(), 6000.0f, 0.1f) * env;
    }
    return out;
}

}  // namespace audiosynth
