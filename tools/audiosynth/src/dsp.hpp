#pragma once
// Building blocks of every sound: oscillators, envelopes, filters, delay and reverb.
#include <cstdint>
#include <string>
#include <vector>

namespace audiosynth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Deterministic noise so a rebuild gives the same files.
class Rng {
public:
    explicit Rng(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    float Uniform();  // [0, 1)
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }

private:
    uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pulse };
Wave ParseWave(const std::string& name);

// Band-limited (polyBLEP) oscillator with a free phase.
class Oscillator {
public:
    Oscillator(Wave wave, float pulseWidth = 0.5f, uint32_t seed = 1) : wave_(wave), width_(pulseWidth), rng_(seed) {}
    void SetPhase(double phase) { phase_ = phase; }
    float Next(double freq);

private:
    Wave wave_;
    float width_;
    double phase_ = 0.0;
    float triState_ = 0.0f;
    Rng rng_;
};

struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    // Level at time t (s) of a note held for `held` seconds.
    float At(float t, float held) const;
};

// Topology-preserving state-variable filter; cheap enough to retune every sample.
class StateVariableFilter {
public:
    enum class Mode { Low, High, Band, None };
    static Mode ParseMode(const std::string& name);
    explicit StateVariableFilter(Mode mode = Mode::None) : mode_(mode) {}
    float Process(float x, float cutoff, float resonance);  // resonance 0..1

private:
    Mode mode_;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

struct StereoBuffer {
    std::vector<float> left, right;
    size_t Size() const { return left.size(); }
    void Resize(size_t n) { left.resize(n, 0.0f); right.resize(n, 0.0f); }
    // Mixes a mono signal at `offset` with a constant-power pan in [-1, 1].
    void AddMono(const std::vector<float>& mono, size_t offset, float gain, float pan);
    void AddStereo(const StereoBuffer& other, float gain);
    float Peak() const;
    void Scale(float gain);
};

// Stereo ping-pong echo.
void ApplyDelay(StereoBuffer& buffer, float seconds, float feedback, float mix);

// Small Schroeder/Freeverb style room.
void ApplyReverb(StereoBuffer& buffer, float room, float damp, float wet, float dry = 1.0f);

// Gentle saturation and a peak normalise to `ceiling`.
void Master(StereoBuffer& buffer, float ceiling);

double MidiToFreq(double midi);

}  // namespace audiosynth
