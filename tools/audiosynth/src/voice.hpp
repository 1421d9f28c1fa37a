#pragma once
// One synthesized tone: unison oscillators through a filter and an amplitude envelope.
#include <vector>

#include "dsp.hpp"
#include "text_util.hpp"

namespace audiosynth {

struct ToneRecipe {
    Wave wave = Wave::Saw;
    Wave wave2 = Wave::Sine;
    float mix2 = 0.0f;        // level of the second oscillator
    float interval2 = 0.0f;   // its pitch offset in semitones
    float pulseWidth = 0.5f;
    int voices = 1;
    float detune = 0.0f;      // cents between unison voices
    Adsr amp;
    StateVariableFilter::Mode filter = StateVariableFilter::Mode::None;
    float cutoff = 20000.0f;
    float envAmount = 0.0f;   // Hz added at the start, decaying
    float envDecay = 0.2f;
    float resonance = 0.0f;
    float keyTrack = 0.0f;    // cutoff follows pitch: cutoff += keyTrack * freq
    float vibratoDepth = 0.0f;  // semitones
    float vibratoRate = 5.0f;
    float vibratoDelay = 0.15f;
    float sweep = 0.0f;       // start this many semitones off pitch...
    float sweepTime = 0.05f;  // ...and glide to it in this time
    float drive = 0.0f;       // tanh saturation amount
    float glide = 0.0f;       // semitones reached at the end of the held part
    float cutoffEnd = 0.0f;   // when set, the cutoff moves exponentially to it over the held part
    float tremRate = 0.0f;    // amplitude modulation
    float tremDepth = 0.0f;
    unsigned seed = 7;

    // Reads wave=, wave2=, mix2=, int2=, pw=, voices=, detune=, a= d= s= r=, filter=, cut=,
    // env=, envdecay=, res=, key=, vib=, vibrate=, vibdelay=, sweep=, sweeptime=, drive=,
    // glide=, cutend=, trem=, tremdepth=.
    static ToneRecipe FromParams(const Params& p);
};

// Renders `held` seconds plus the release tail.
std::vector<float> RenderTone(const ToneRecipe& recipe, double freq, float held, float velocity);

}  // namespace audiosynth
