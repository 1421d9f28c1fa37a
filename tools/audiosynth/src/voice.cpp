/*
 * Synthesises a single mono note. FromParams fills a recipe from key=value settings, and
 * RenderTone runs it sample by sample through pitch modulation, oscillators, filter, drive,
 * envelope and tremolo. Randomness comes only from seeds computed from the recipe and the
 * frequency.
 */
#include "voice.hpp"

#include <cmath>

namespace audiosynth {

ToneRecipe ToneRecipe::FromParams(const Params& p) {
    ToneRecipe s;
    s.wave = ParseWave(p.Str("wave", "saw"));
    s.wave2 = ParseWave(p.Str("wave2", "sine"));
    s.mix2 = static_cast<float>(p.Num("mix2", 0));
    s.interval2 = static_cast<float>(p.Num("int2", 0));
    s.pulseWidth = static_cast<float>(p.Num("pw", 0.5));
    s.voices = static_cast<int>(p.Num("voices", 1));
    s.detune = static_cast<float>(p.Num("detune", 0));
    s.amp.attack = static_cast<float>(p.Num("a", 0.005));
    s.amp.decay = static_cast<float>(p.Num("d", 0.1));
    s.amp.sustain = static_cast<float>(p.Num("s", 0.7));
    s.amp.release = static_cast<float>(p.Num("r", 0.1));
    // Giving a cutoff alone turns on the low-pass; without "cut" or "filter" the filter mode is
    // "none".
    s.filter = StateVariableFilter::ParseMode(p.Str("filter", p.Has("cut") ? "lp" : "none"));
    s.cutoff = static_cast<float>(p.Num("cut", 20000));
    s.envAmount = static_cast<float>(p.Num("env", 0));
    s.envDecay = static_cast<float>(p.Num("envdecay", 0.2));
    s.resonance = static_cast<float>(p.Num("res", 0));
    s.keyTrack = static_cast<float>(p.Num("key", 0));
    s.vibratoDepth = static_cast<float>(p.Num("vib", 0));
    s.vibratoRate = static_cast<float>(p.Num("vibrate", 5));
    s.vibratoDelay = static_cast<float>(p.Num("vibdelay", 0.15));
    s.sweep = static_cast<float>(p.Num("sweep", 0));
    s.sweepTime = static_cast<float>(p.Num("sweeptime", 0.05));
    s.drive = static_cast<float>(p.Num("drive", 0));
    s.glide = static_cast<float>(p.Num("glide", 0));
    s.cutoffEnd = static_cast<float>(p.Num("cutend", 0));
    s.tremRate = static_cast<float>(p.Num("trem", 0));
    s.tremDepth = static_cast<float>(p.Num("tremdepth", 0.5));
    s.seed = static_cast<unsigned>(p.Num("seed", 7));
    return s;
}

std::vector<float> RenderTone(const ToneRecipe& recipe, double freq, float held, float velocity) {
    // Leaves room for the release after the held part; the extra sample keeps the result non-empty
    // when both are zero.
    size_t length = static_cast<size_t>((held + recipe.amp.release) * kSampleRate) + 1;
    std::vector<float> out(length, 0.0f);
    // Mixing in the frequency gives notes of different pitch different phases: 440 Hz adds 5720 to
    // the seed.
    Rng rng(recipe.seed + static_cast<unsigned>(freq * 13.0));
    int voices = std::max(1, recipe.voices);
    std::vector<Oscillator> oscs, oscs2;
    std::vector<double> ratios;
    for (int v = 0; v < voices; ++v) {
        oscs.emplace_back(recipe.wave, recipe.pulseWidth, static_cast<uint32_t>(rng.Uniform() * 4e9f) + 1u);
        oscs.back().SetPhase(rng.Uniform());
        oscs2.emplace_back(recipe.wave2, recipe.pulseWidth, static_cast<uint32_t>(rng.Uniform() * 4e9f) + 1u);
        // Spreads voices evenly from -detune to +detune cents: three voices with detune 10 get
        // -10, 0 and 10. One voice is handled apart because the divisor would be zero.
        double cents = voices == 1 ? 0.0 : recipe.detune * (v - (voices - 1) / 2.0) / ((voices - 1) / 2.0);
        ratios.push_back(std::pow(2.0, cents / 1200.0));
    }
    double ratio2 = std::pow(2.0, recipe.interval2 / 12.0);
    float norm = 1.0f / std::sqrt(static_cast<float>(voices));
    StateVariableFilter filter(recipe.filter);
    for (size_t i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        double semis = 0.0;
        // The offset starts at sweep semitones and dies away: 12 with a time of 0.05 s is down to
        // about 4.4 after 0.05 s. The floor on the time prevents division by zero.
        if (recipe.sweep != 0.0f) semis += recipe.sweep * std::exp(-t / std::max(1e-4f, recipe.sweepTime));
        if (recipe.vibratoDepth > 0.0f && t > recipe.vibratoDelay) {
            // Vibrato fades in over 0.2 s after its delay, which avoids a pitch jump.
            float ramp = std::min(1.0f, (t - recipe.vibratoDelay) / 0.2f);
            semis += ramp * recipe.vibratoDepth * std::sin(2.0 * kPi * recipe.vibratoRate * t);
        }
        // Reaches 1 when the note is let go and stays there, so pitch glide and cutoff movement
        // hold their end values during the release.
        float progress = held > 0.0f ? std::min(1.0f, t / held) : 1.0f;
        semis += recipe.glide * progress;
        double f = freq * std::pow(2.0, semis / 12.0);
        float x = 0.0f;
        for (int v = 0; v < voices; ++v) {
            x += oscs[v].Next(f * ratios[v]);
            if (recipe.mix2 > 0.0f) x += recipe.mix2 * oscs2[v].Next(f * ratios[v] * ratio2);
        }
        x *= norm;
        // Moves by equal ratios, not equal steps: from 8000 to 500 the halfway point is 2000.
        float baseCut = recipe.cutoffEnd > 0.0f ? recipe.cutoff * std::pow(recipe.cutoffEnd / recipe.cutoff, progress) : recipe.cutoff;
        // Key tracking uses the modulated frequency, so the cutoff also follows glide, sweep and
        // vibrato.
        float cutoff = baseCut + recipe.keyTrack * static_cast<float>(f) +
                       recipe.envAmount * std::exp(-t / std::max(1e-4f, recipe.envDecay));
        x = filter.Process(x, cutoff, recipe.resonance);
        // The divisor maps an input of 1 back to 1, so more drive changes the shape without
        // raising that ceiling.
        if (recipe.drive > 0.0f) x = std::tanh(x * (1.0f + recipe.drive)) / std::tanh(1.0f + recipe.drive);
        // Tremolo only lowers the level: a depth of 0.5 swings between 1 and 0.5.
        float trem = recipe.tremRate > 0.0f
                         ? 1.0f - recipe.tremDepth * 0.5f * (1.0f + static_cast<float>(std::sin(2.0 * kPi * recipe.tremRate * t)))
                         : 1.0f;
        // The envelope follows the drive stage, so the amount of distortion does not fall as the
        // note fades.
        out[i] = x * recipe.amp.At(t, held) * velocity * trem;
    }
    return out;
}

}  // namespace audiosynth
