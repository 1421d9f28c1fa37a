/*
 * Renders a line-based recipe into one stereo buffer: the first word of a line picks a layer or a
 * whole-file setting, and the key=value words after it configure that line. The layer helpers
 * render mono sound and mix it into the shared buffer at a start time, level and pan, so layers
 * may overlap freely. Gain, length, echo and reverb are only remembered during reading and applied
 * after the last line, always as echo, reverb, trim, then peak scaling. Their position in the
 * recipe therefore has no effect, and a repeated setting replaces the earlier one.
 */
#include "sfx.hpp"

#include <cmath>

#include "drums.hpp"
#include "music_theory.hpp"
#include "text_util.hpp"
#include "voice.hpp"

namespace audiosynth {

namespace {

// Rounds down to a whole sample. Negative times become 0 first, because converting a negative
// double to size_t is undefined.
size_t ToSamples(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate); }

// A note given as a name ("C5") or a frequency in Hz ("440").
double NoteFreq(const std::string& text) {
    // Only an uppercase A to G selects the note path. Other text, "c5" or an empty string
    // included, goes to ParseNumber, which throws unless all of it is a number.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'G') return MidiToFreq(ParseNote(text));
    return ParseNumber(text);
}

// Repeats a layer `repeat` times every `every` seconds, each copy `step` semitones higher
// and `decay` times as loud as the one before.
template <typename RenderOne>
void Repeated(StereoBuffer& out, const Params& p, RenderOne render) {
    int repeat = static_cast<int>(p.Num("repeat", 1));
    double every = p.Num("every", 0.1);
    double step = p.Num("step", 0);
    double decay = p.Num("decay", 1.0);
    double at = p.Num("at", 0);
    float gain = static_cast<float>(p.Num("gain", 0.5));
    float pan = static_cast<float>(p.Num("pan", 0));
    double level = 1.0;
    for (int k = 0; k < repeat; ++k) {
        // The callback gets the copy index and its pitch ratio: with step=12 the ratios run 1, 2,
        // 4. With at=0.5 and every=0.1 the third copy starts at 0.7 s. A repeat of zero or less
        // adds nothing.
        auto mono = render(k, std::pow(2.0, step * k / 12.0));
        out.AddMono(mono, ToSamples(at + every * k), gain * static_cast<float>(level), pan);
        level *= decay;
    }
}

// The noise flag only changes the default wave, so an explicit wave= on the line still wins.
// Timing, gain and pan are left to Repeated, which reads them from the same parameters.
void AddTone(StereoBuffer& out, const Params& p, bool noise) {
    Params params = p;
    if (noise && !p.Has("wave")) params.Set("wave", "noise");
    ToneRecipe recipe = ToneRecipe::FromParams(params);
    double freq = p.Has("note") ? NoteFreq(p.Str("note", "A4")) : p.Num("freq", 440);
    float held = static_cast<float>(p.Num("dur", 0.1));
    float vel = static_cast<float>(p.Num("vel", 1.0));
    Repeated(out, p, [&](int k, double ratio) {
        ToneRecipe s = recipe;
        // Copies at the same pitch would otherwise get the same random stream in RenderTone and
        // sound identical.
        s.seed += static_cast<unsigned>(k * 31);
        return RenderTone(s, freq * ratio, held, vel);
    });
}

// A run does not go through Repeated: "every" is the gap between notes here, and "repeat" is not
// read. Split keeps empty pieces, so a doubled comma in "notes" makes NoteFreq throw.
void AddNotes(StereoBuffer& out, const Params& p) {
    ToneRecipe recipe = ToneRecipe::FromParams(p);
    auto names = Split(p.Str("notes", "C5"), ',');
    double step = p.Num("every", 0.08);
    float held = static_cast<float>(p.Num("dur", 0.1));
    float vel = static_cast<float>(p.Num("vel", 1.0));
    double at = p.Num("at", 0);
    float gain = static_cast<float>(p.Num("gain", 0.5));
    float pan = static_cast<float>(p.Num("pan", 0));
    double grow = p.Num("grow", 1.0);  // level change from note to note
    float spread = static_cast<float>(p.Num("spread", 0));
    double level = 1.0;
    for (size_t i = 0; i < names.size(); ++i) {
        float notePan = pan;
        // Fans the run across the stereo field around pan: three notes with pan 0 and spread 0.5
        // land at -0.5, 0 and 0.5. A single note is skipped because the divisor would be zero.
        if (names.size() > 1) notePan += spread * (static_cast<float>(i) / (names.size() - 1) * 2.0f - 1.0f);
        // The last note of a run may ring longer.
        float h = (i + 1 == names.size()) ? static_cast<float>(p.Num("last", held)) : held;
        out.AddMono(RenderTone(recipe, NoteFreq(names[i]), h, vel), ToSamples(at + step * i), gain * static_cast<float>(level), notePan);
        level *= grow;
    }
}

void AddDrum(StereoBuffer& out, const Params& p) {
    DrumKit kit(p);
    DrumVoice voice = ParseDrumVoice(p.Str("voice", "kick"));
    float vel = static_cast<float>(p.Num("vel", 1.0));
    // The pitch ratio is ignored, so Repeated's step leaves the hits unchanged in pitch; one kit
    // serves all the copies.
    Repeated(out, p, [&](int, double) { return kit.Hit(voice, vel); });
}

// Many voices of breathy, vowel-like noise with wandering formants: a cheering (or sighing) crowd.
void AddCrowd(StereoBuffer& out, const Params& p) {
    // Voices and whistles draw their settings from this one generator in turn, so adding or moving
    // a draw changes what comes after it.
    Rng rng(static_cast<uint32_t>(p.Num("seed", 99)));
    int voices = static_cast<int>(p.Num("voices", 20));
    double at = p.Num("at", 0);
    double dur = p.Num("dur", 1.5);
    float bright = static_cast<float>(p.Num("bright", 1.0));
    float glide = static_cast<float>(p.Num("glide", 2.0));  // semitones over the voice
    float voiced = static_cast<float>(p.Num("voiced", 0.5));
    float gain = static_cast<float>(p.Num("gain", 0.5));
    float attack = static_cast<float>(p.Num("a", 0.15));
    float release = static_cast<float>(p.Num("r", 0.6));
    float lowPitch = static_cast<float>(p.Num("low", 180));
    float highPitch = static_cast<float>(p.Num("high", 420));
    for (int v = 0; v < voices; ++v) {
        // For draws from 0 to 1, entries are staggered over the first quarter of dur and each
        // voice lasts 60 to 100 percent of it. With dur=1.5 that means a start up to 0.375 s late
        // and a length of 0.9 to 1.5 s, plus the release.
        double start = at + rng.Uniform() * dur * 0.25;
        double length = dur * (0.6 + 0.4 * rng.Uniform());
        size_t n = ToSamples(length + release);
        std::vector<float> mono(n, 0.0f);
        float pitch = lowPitch + (highPitch - lowPitch) * rng.Uniform();
        float formant = (500.0f + 1800.0f * rng.Uniform()) * bright;
        float wobbleRate = 1.5f + 4.0f * rng.Uniform();
        float wobblePhase = rng.Uniform() * 6.28f;
        Oscillator saw(Wave::Saw);
        saw.SetPhase(rng.Uniform());
        StateVariableFilter band1(StateVariableFilter::Mode::Band), band2(StateVariableFilter::Mode::Band);
        // Breath noise has its own generator per voice, so the number of samples rendered does not
        // shift the shared sequence of settings.
        Rng noise(static_cast<uint32_t>(v * 7919 + 17));
        for (size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            float pos = std::min(1.0f, t / static_cast<float>(length));
            // pos stops at 1, so the glide ends with the voice and the pitch centre holds through
            // the release. Adding v to the sine's phase keeps the voices from wavering in step.
            float f = pitch * std::pow(2.0f, glide * pos / 12.0f) * (1.0f + 0.01f * std::sin(30.0f * t + v));
            float src = voiced * saw.Next(f) + (1.0f - voiced) * noise.Bipolar();
            float wobble = 1.0f + 0.35f * std::sin(wobbleRate * 6.2832f * t + wobblePhase);
            // Both bands use the same wobble, so the two formants keep their 2.3 ratio while they
            // wander.
            float x = band1.Process(src, formant * wobble, 0.55f) + 0.6f * band2.Process(src, formant * 2.3f * wobble, 0.5f);
            float env = std::min(1.0f, t / attack);
            if (t > length) env *= std::max(0.0f, 1.0f - (t - static_cast<float>(length)) / release);
            mono[i] = x * env;
        }
        // Dividing by the square root of the voice count keeps the loudness of unrelated voices
        // roughly level as more are added: 16 voices play at a quarter of the gain each.
        out.AddMono(mono, ToSamples(start), gain / std::sqrt(static_cast<float>(voices)), rng.Bipolar() * 0.8f);
    }
    // Whistles above the crowd.
    int whistles = static_cast<int>(p.Num("whistles", 0));
    for (int w = 0; w < whistles; ++w) {
        ToneRecipe recipe;
        recipe.wave = Wave::Sine;
        recipe.amp = Adsr{0.03f, 0.1f, 0.8f, 0.08f};
        recipe.glide = 3.0f + 4.0f * rng.Uniform();
        recipe.vibratoDepth = 0.3f;
        recipe.vibratoRate = 7.0f;
        recipe.vibratoDelay = 0.05f;
        double freq = 1800.0 + 900.0 * rng.Uniform();
        double start = at + dur * 0.6 * rng.Uniform();
        out.AddMono(RenderTone(recipe, freq, 0.25f + 0.3f * rng.Uniform(), 1.0f), ToSamples(start), gain * 0.12f, rng.Bipolar() * 0.6f);
    }
}

}  // namespace

StereoBuffer SfxRecipe::RenderFile(const std::string& path) {
    LineReader reader(path);
    StereoBuffer out;
    float gain = 1.0f;
    double length = 0.0;
    Params reverb, echo;
    bool hasReverb = false, hasEcho = false;
    try {
        while (reader.Next()) {
            // Next skips lines that are blank once comments are gone, so there is always a first
            // word.
            const auto& w = reader.Words();
            const std::string& kind = w[0];
            if (kind == "gain" && w.size() == 2) gain = static_cast<float>(ParseNumber(w[1]));
            else if (kind == "length" && w.size() == 2) length = ParseNumber(w[1]);
            else if (kind == "reverb") {
                reverb = Params(w, 1);
                hasReverb = true;
            } else if (kind == "echo") {
                echo = Params(w, 1);
                hasEcho = true;
            } else if (kind == "tone") AddTone(out, Params(w, 1), false);
            else if (kind == "noise") AddTone(out, Params(w, 1), true);
            else if (kind == "notes") AddNotes(out, Params(w, 1));
            else if (kind == "drum") AddDrum(out, Params(w, 1));
            else if (kind == "crowd") AddCrowd(out, Params(w, 1));
            else reader.Fail("unknown recipe line '" + reader.Text() + "'");
        }
    } catch (const FormatError&) {
        // A FormatError already carries path and line. It must be caught before its base class
        // below, or Fail would add them a second time.
        throw;
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    // Reached, for example, when the recipe holds only settings. It is tested before the effects
    // and before length could pad an empty buffer with silence.
    if (out.Size() == 0) throw std::runtime_error(path + ": recipe makes no sound");
    if (hasEcho)
        ApplyDelay(out, static_cast<float>(echo.Num("time", 0.12)), static_cast<float>(echo.Num("fb", 0.3)),
                   static_cast<float>(echo.Num("mix", 0.25)));
    if (hasReverb)
        ApplyReverb(out, static_cast<float>(reverb.Num("room", 0.4)), static_cast<float>(reverb.Num("damp", 0.5)),
                    static_cast<float>(reverb.Num("wet", 0.25)));
    // Comes after the effects so that their tails are cut too; a sound shorter than length is
    // padded with silence.
    if (length > 0.0) {
        size_t n = ToSamples(length);
        out.left.resize(n, 0.0f);
        out.right.resize(n, 0.0f);
        // Short fade so a trimmed tail does not click.
        size_t fade = std::min<size_t>(n, ToSamples(0.01));
        // Walks backwards from the end: a four-sample fade scales the last sample by 0 and the
        // ones before it by 0.25, 0.5 and 0.75.
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            out.left[n - 1 - i] *= g;
            out.right[n - 1 - i] *= g;
        }
    }
    // Measured after the trim, so only what is kept counts. Layer gains thus set the balance
    // between layers, while the file's gain sets the final peak: gain 1 with a peak of 0.5 scales
    // by 1.9 to reach 0.95. A silent buffer is left alone to avoid dividing by zero.
    float peak = out.Peak();
    if (peak > 0.0f) out.Scale(gain * 0.95f / peak);
    return out;
}

}  // namespace audiosynth
