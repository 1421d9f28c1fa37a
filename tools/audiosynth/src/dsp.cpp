/*
 * Generates, filters, mixes and finishes audio as float samples. Oscillators and filters carry
 * state from one sample to the next, so one instance serves one continuous signal, while the
 * envelope is a plain function of time. Mono signals are mixed into a StereoBuffer, whose two
 * channels must have the same length because Size() looks at the left one only. Delay, reverb and
 * mastering then rewrite a whole buffer in place, and of these only the reverb lengthens it.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audiosynth {

// Xorshift never reaches zero from a nonzero state, which the constructor ensures. The top 24 bits
// fit a float exactly, so the result can't round up to 1.
float Rng::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

Wave ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "tri" || name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    if (name == "pulse") return Wave::Pulse;
    throw std::runtime_error("unknown wave '" + name + "'");
}

namespace {
// Correction around a waveform step, t = phase, dt = phase increment.
double PolyBlep(double t, double dt) {
    // Just after a step the correction climbs from -1 at t = 0 to 0 at t = dt; just before one it
    // climbs from 0 to 1. Elsewhere it is zero. With dt = 0 neither branch is taken, so nothing
    // divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Oscillator::Next(double freq) {
    // Keeps the pitch below half the sample rate, and a negative frequency stands still. As dt
    // stays under 1, one subtraction wraps the phase.
    double dt = std::clamp(freq / kSampleRate, 0.0, 0.49);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine: value = std::sin(2.0 * kPi * phase_); break;
        // The saw drops from 1 to -1 at the wrap. At phase 0 the plain value -1 minus the
        // correction -1 gives 0, the middle of the jump.
        case Wave::Saw: value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
        case Wave::Square:
        case Wave::Pulse: {
            double w = wave_ == Wave::Square ? 0.5 : width_;
            value = phase_ < w ? 1.0 : -1.0;
            value += PolyBlep(phase_, dt);
            // Measures the phase from the falling edge at w, so the same correction serves both
            // edges: added for the step up at 0, subtracted for the step down.
            double shifted = phase_ - w;
            if (shifted < 0.0) shifted += 1.0;
            value -= PolyBlep(shifted, dt);
            break;
        }
        case Wave::Triangle: {
            // Leaky integration of a band-limited square.
            double sq = phase_ < 0.5 ? 1.0 : -1.0;
            sq += PolyBlep(phase_, dt);
            double shifted = phase_ + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            sq -= PolyBlep(shifted, dt);
            // Half a cycle takes 0.5 / dt samples of 4 * dt each, which adds up to 2, the swing
            // from -1 to 1. The small leak lets any offset from the starting phase die away.
            triState_ = static_cast<float>(dt * 4.0 * sq + (1.0 - dt * 0.5) * triState_);
            value = triState_;
            break;
        }
        case Wave::Noise: value = rng_.Bipolar(); break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
}

// Computes the level directly from the time, so it can be asked in any order. held must not be
// negative. Zero attack, decay or release skips that stage without dividing by it.
float Adsr::At(float t, float held) const {
    auto rising = [this](float x) {
        if (x < attack) return attack <= 0.0f ? 1.0f : x / attack;
        x -= attack;
        if (x < decay) return 1.0f - (1.0f - sustain) * (decay <= 0.0f ? 1.0f : x / decay);
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return rising(t);
    // The release starts from the level actually reached, so a note let go early doesn't jump.
    // With attack 0.1 and held 0.05 it starts at 0.5; halfway through the release the square
    // leaves a quarter of that.
    float start = rising(held);
    float after = t - held;
    if (release <= 0.0f || after >= release) return 0.0f;
    float k = 1.0f - after / release;
    return start * k * k;
}

// An empty name means no filter, the same as "none".
StateVariableFilter::Mode StateVariableFilter::ParseMode(const std::string& name) {
    if (name == "lp" || name == "low") return Mode::Low;
    if (name == "hp" || name == "high") return Mode::High;
    if (name == "bp" || name == "band") return Mode::Band;
    if (name == "none" || name.empty()) return Mode::None;
    throw std::runtime_error("unknown filter '" + name + "'");
}

float StateVariableFilter::Process(float x, float cutoff, float resonance) {
    if (mode_ == Mode::None) return x;
    // tan grows without limit towards half the sample rate, so the cutoff stops at 19845 Hz.
    cutoff = std::clamp(cutoff, 20.0f, 0.45f * kSampleRate);
    float g = static_cast<float>(std::tan(kPi * cutoff / kSampleRate));
    // Damping runs from 2 with no resonance down to 0.1 at full. It never gets to zero, so the
    // filter rings but dies away.
    float k = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
    float a1 = 1.0f / (1.0f + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = x - ic2_;
    float v1 = a1 * ic1_ + a2 * v3;
    float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both states are updated only after v1 and v2 have been worked out from the old ones.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
        case Mode::Low: return v2;
        case Mode::Band: return v1;
        // The high band is what remains of the input once the damped band and the low part are
        // taken out.
        case Mode::High: return x - k * v1 - v2;
        case Mode::None: break;
    }
    return x;
}

void StereoBuffer::AddMono(const std::vector<float>& mono, size_t offset, float gain, float pan) {
    // The buffer grows as needed, so callers needn't know the final length in advance.
    if (offset + mono.size() > Size()) Resize(offset + mono.size());
    float angle = static_cast<float>((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
    // The factor sqrt(2) makes the centre neutral: cos(45 degrees) * sqrt(2) = 1. Fully to one
    // side, that channel gets 1.414 and the other 0.
    float gl = gain * std::cos(angle) * 1.41421356f;
    float gr = gain * std::sin(angle) * 1.41421356f;
    for (size_t i = 0; i < mono.size(); ++i) {
        left[offset + i] += mono[i] * gl;
        right[offset + i] += mono[i] * gr;
    }
}

void StereoBuffer::AddStereo(const StereoBuffer& other, float gain) {
    if (other.Size() > Size()) Resize(other.Size());
    for (size_t i = 0; i < other.Size(); ++i) {
        left[i] += other.left[i] * gain;
        right[i] += other.right[i] * gain;
    }
}

float StereoBuffer::Peak() const {
    float peak = 0.0f;
    for (size_t i = 0; i < Size(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

void StereoBuffer::Scale(float gain) {
    for (size_t i = 0; i < Size(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

// The buffer isn't lengthened, so echoes that would fall past its end are lost; leave silence
// there if they matter. Feedback has to stay below 1 for the echoes to fade.
void ApplyDelay(StereoBuffer& buffer, float seconds, float feedback, float mix) {
    // At least one sample, since an empty line could be neither read nor wrapped. 0.25 s is 11025
    // samples.
    size_t d = static_cast<size_t>(std::max(1.0f, seconds * kSampleRate));
    std::vector<float> lineL(d, 0.0f), lineR(d, 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < buffer.Size(); ++i) {
        // Both outputs are read before either line is written, since each write needs the other
        // channel's old value.
        float outL = lineL[pos], outR = lineR[pos];
        // Ping-pong: each channel feeds the other.
        lineL[pos] = buffer.left[i] + outR * feedback;
        lineR[pos] = buffer.right[i] * 0.3f + outL * feedback;
        buffer.left[i] += outL * mix;
        buffer.right[i] += outR * mix;
        pos = (pos + 1) % d;
    }
}

namespace {
// Delay line that feeds itself through a one-pole low-pass, so repeats get duller as they fade. A
// higher damp darkens them faster. The size must be at least 1.
class Comb {
public:
    explicit Comb(size_t size) : line_(size, 0.0f) {}
    float Process(float x, float feedback, float damp) {
        float out = line_[pos_];
        store_ = out * (1.0f - damp) + store_ * damp;
        line_[pos_] = x + store_ * feedback;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float store_ = 0.0f;
};

// Smears each echo into a denser cluster while leaving the overall tone nearly unchanged.
class Allpass {
public:
    explicit Allpass(size_t size) : line_(size, 0.0f) {}
    float Process(float x) {
        float buffered = line_[pos_];
        line_[pos_] = x + buffered * 0.5f;
        pos_ = (pos_ + 1) % line_.size();
        return buffered - x;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
};
}  // namespace

void ApplyReverb(StereoBuffer& buffer, float room, float damp, float wet, float dry) {
    // Delay lengths in samples, unrelated to each other so that their echoes don't coincide. The
    // right channel's lines are 23 samples longer, which makes the two sides differ and sound
    // wide.
    static constexpr size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr size_t kAllpasses[] = {556, 441, 341, 225};
    constexpr size_t kSpread = 23;
    // Leave room for the tail.
    size_t tail = static_cast<size_t>(kSampleRate * (0.5f + 2.5f * room));
    size_t dryEnd = buffer.Size();
    buffer.Resize(dryEnd + tail);
    std::vector<Comb> combL, combR;
    std::vector<Allpass> apL, apR;
    for (size_t c : kCombs) {
        combL.emplace_back(c);
        combR.emplace_back(c + kSpread);
    }
    for (size_t a : kAllpasses) {
        apL.emplace_back(a);
        apR.emplace_back(a + kSpread);
    }
    // Ranges from 0.7 to 0.98. Clamping room keeps it below 1, without which the combs would grow
    // instead of fading.
    float feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
    for (size_t i = 0; i < buffer.Size(); ++i) {
        // The input is mixed to mono and turned well down because eight ringing combs are added
        // together.
        float in = (buffer.left[i] + buffer.right[i]) * 0.015f;
        float outL = 0.0f, outR = 0.0f;
        for (size_t c = 0; c < combL.size(); ++c) {
            outL += combL[c].Process(in, feedback, damp);
            outR += combR[c].Process(in, feedback, damp);
        }
        for (size_t a = 0; a < apL.size(); ++a) {
            outL = apL[a].Process(outL);
            outR = apR[a].Process(outR);
        }
        buffer.left[i] = buffer.left[i] * dry + outL * wet;
        buffer.right[i] = buffer.right[i] * dry + outR * wet;
    }
    // Trim silence at the end of the tail.
    size_t end = buffer.Size();
    while (end > dryEnd && std::fabs(buffer.left[end - 1]) < 1e-4f && std::fabs(buffer.right[end - 1]) < 1e-4f) --end;
    // The loop stops at dryEnd, so silence in the original part is kept and the buffer never ends
    // up shorter than it came in.
    buffer.left.resize(end);
    buffer.right.resize(end);
}

void Master(StereoBuffer& buffer, float ceiling) {
    float peak = buffer.Peak();
    // A silent buffer is left as it is, which also avoids dividing by zero.
    if (peak <= 0.0f) return;
    // Drive into a soft clipper so the loudest hits round off instead of dominating the normalise.
    float drive = 1.4f / peak;
    for (size_t i = 0; i < buffer.Size(); ++i) {
        buffer.left[i] = std::tanh(buffer.left[i] * drive);
        buffer.right[i] = std::tanh(buffer.right[i] * drive);
    }
    float after = buffer.Peak();
    if (after > 0.0f) buffer.Scale(ceiling / after);
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880. Fractions work for detuning.
double MidiToFreq(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace audiosynth
