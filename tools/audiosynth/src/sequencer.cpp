/*
 * Plays a score into a stereo buffer. CollectNotes and CollectDrums walk the arrangement for one
 * instrument and turn its patterns into timed events, using StepTime for position and SectionLevel
 * for loudness. Render draws those events onto a bus per instrument, applies ducking and echo, and
 * adds the bus to the dry mix and to a shared reverb send, which joins the mix before mastering.
 * KickTimes and NoteStarts reuse the same collectors, so their times agree with what is rendered.
 */
#include "sequencer.hpp"

#include <algorithm>
#include <cmath>

#include "voice.hpp"

namespace audiosynth {

namespace {

struct FlatStep {
    char symbol = '.';
};

// Chord tones of one step symbol, relative to the instrument's octave.
std::vector<int> SymbolPitches(char symbol, const Chord& chord, int octave, int transpose, int fold, bool addBass) {
    // The chord root in the given octave: C at octave 4 is 12 * 5 + 0 = 60.
    int base = 12 * (octave + 1) + chord.root + transpose;
    const auto& iv = chord.intervals;
    // Chords with too few tones repeat their last one, so a power chord {0, 7} answers 7 for its
    // second tone.
    auto tone = [&](size_t index) { return index < iv.size() ? iv[index] : iv.back(); };
    switch (symbol) {
        case '1': return {base};
        case '3': return {base + tone(1)};
        case '5': return {base + (iv.size() > 2 ? iv[2] : tone(1))};
        // Without a fourth tone, the octave stands in.
        case '7': return {iv.size() > 3 ? base + iv[3] : base + 12};
        case '8': return {base + 12};
        // The second chord tone an octave up: 16 semitones above the base for a major triad.
        case '9': return {base + 12 + tone(1)};
        case 'L': return {base - 12};
        case 'x':
        case 'X': {
            // Fold every tone into one octave window: inversions fall out and chords move smoothly.
            int low = 12 * (octave + 1) + fold;
            std::vector<int> notes;
            // With octave 4 and fold 4 the window is 64..75: C major folds to 72, 64, 67 and A
            // minor to 69, 72, 64, so the two chords share 64 and 72.
            for (int i : iv) {
                int n = chord.root + i + transpose;
                while (n < low) n += 12;
                while (n >= low + 12) n -= 12;
                notes.push_back(n);
            }
            // The bass is added after folding and may lie below the window: 48 for C at octave 4.
            if (addBass) notes.push_back(base - 12);
            // std::unique drops equal neighbours, so the sort must come first. A doubled pitch can
            // arise when a low fold puts a chord tone on the bass note.
            std::sort(notes.begin(), notes.end());
            notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
            return notes;
        }
        default: return {};
    }
}

}  // namespace

double Sequencer::StepTime(int sectionStartBeat, int step) const {
    double swing = score_.master.Num("swing", 0.0);
    double t = (static_cast<double>(sectionStartBeat) * score_.stepsPerBeat + step) * score_.StepSeconds();
    // Swing delays odd steps by a fraction of a step. At tempo 120 with 4 steps a beat a step is
    // 0.125 s, so swing 0.2 moves step 1 from 0.125 to 0.15 s. Odd and even are counted from the
    // section's start.
    if (step % 2 == 1) t += swing * score_.StepSeconds();
    return t;
}

float Sequencer::SectionLevel(const Section& section, const TrackLine& track, int step) const {
    int total = section.bars * score_.meter * score_.stepsPerBeat;
    float pos = static_cast<float>(step) / static_cast<float>(total);
    float level = static_cast<float>(section.options.Num("gain", 1.0) * track.options.Num("gain", 1.0));
    // Rises from 0.4 towards 1; halfway through the section the factor is 0.7.
    if (section.options.Num("fadein", 0) > 0) level *= 0.4f + 0.6f * pos;
    // Falls from 1 towards 0.1, with 0.55 halfway. With both fades on, the factors multiply.
    if (section.options.Num("fadeout", 0) > 0) level *= 1.0f - 0.9f * pos;
    return level;
}

std::vector<Sequencer::NoteEvent> Sequencer::CollectNotes(const Instrument& inst) const {
    std::vector<NoteEvent> events;
    auto starts = score_.ArrangementStartBeats();
    int octave = static_cast<int>(inst.params.Num("oct", 4));
    int fold = static_cast<int>(inst.params.Num("fold", 4));
    bool addBass = inst.params.Num("withbass", 0) > 0;
    double gate = inst.params.Num("gate", 0.9);
    double stepSec = score_.StepSeconds();
    // The seed depends on the name's length alone, so repeated calls for one instrument start from
    // the same seed, and names of equal length share it.
    Rng rng(static_cast<uint32_t>(inst.name.size() * 977 + 5));
    for (size_t a = 0; a < score_.arrangement.size(); ++a) {
        const Section& section = score_.sections.at(score_.arrangement[a]);
        const Progression& prog = score_.progressions.at(section.progression);
        int total = section.bars * score_.meter * score_.stepsPerBeat;
        for (const auto& track : section.tracks) {
            if (track.instrument != inst.name) continue;
            int transpose = static_cast<int>(track.options.Num("transpose", 0));
            if (score_.melodies.contains(track.patterns.front())) {
                // Melody: absolute notes, the pattern list loops.
                int step = 0;
                for (size_t p = 0; step < total; p = (p + 1) % track.patterns.size()) {
                    const std::string& name = track.patterns[p];
                    if (name == "_") {
                        // A silent bar still moves time on.
                        step += score_.meter * score_.stepsPerBeat;
                        continue;
                    }
                    for (const auto& note : score_.melodies.at(name).notes) {
                        if (step >= total) break;
                        // A note that would pass the section's end is cut: 4 steps from step 14 of
                        // 16 sound for 2.
                        int len = std::min(note.steps, total - step);
                        if (note.midi >= 0) {
                            float v = note.velocity * SectionLevel(section, track, step) * (0.96f + 0.08f * rng.Uniform());
                            // Gate shortens the sound, not the spacing: 4 steps of 0.125 s at gate
                            // 0.9 are held for 0.45 s.
                            events.push_back({StepTime(starts[a], step), len * stepSec * gate, {note.midi + transpose}, v});
                        }
                        // Rests advance too, and the full length is added even for a cut note,
                        // which then ends the loop.
                        step += note.steps;
                    }
                }
                continue;
            }
            // Chord-relative steps.
            std::string flat;
            // Patterns are joined into one string first, so a '-' at the start of a pattern can
            // hold a note from the one before it.
            for (size_t p = 0; static_cast<int>(flat.size()) < total; p = (p + 1) % track.patterns.size()) {
                const std::string& name = track.patterns[p];
                flat += name == "_" ? std::string(score_.meter * score_.stepsPerBeat, '.') : score_.stepPatterns.at(name);
            }
            // The last pattern may run past the section; the surplus is cut off.
            flat.resize(total);
            // Points into `events`, whose growth could move its elements. It is cleared before the
            // next push and then set again, so it never outlives a move.
            NoteEvent* current = nullptr;
            int currentSteps = 0;
            for (int step = 0; step < total; ++step) {
                char c = flat[step];
                if (c == '-') {
                    // "x---" counts up to 4 steps, giving 4 * 0.125 * 0.9 = 0.45 s. After a '.' or
                    // at the section's start there is no note to hold, and the step stays silent.
                    if (current) current->held = ++currentSteps * stepSec * gate;
                    continue;
                }
                current = nullptr;
                if (c == '.') continue;
                double beat = static_cast<double>(step) / score_.stepsPerBeat;
                // The beat counts from the section's start, so the progression begins afresh with
                // each section. The chord is chosen when the note starts, and a held note keeps it
                // across a chord change.
                auto pitches = SymbolPitches(c, prog.At(beat), octave, transpose, fold, addBass);
                float v = (c == 'X' ? 1.0f : 0.8f) * SectionLevel(section, track, step) * (0.96f + 0.08f * rng.Uniform());
                events.push_back({StepTime(starts[a], step), stepSec * gate, pitches, v});
                current = &events.back();
                currentSteps = 1;
            }
        }
    }
    return events;
}

// Events come out by section, track, pattern and lane, not by time, so callers that need time
// order sort them.
std::vector<Sequencer::DrumEvent> Sequencer::CollectDrums(const Instrument& inst) const {
    std::vector<DrumEvent> events;
    auto starts = score_.ArrangementStartBeats();
    for (size_t a = 0; a < score_.arrangement.size(); ++a) {
        const Section& section = score_.sections.at(score_.arrangement[a]);
        int total = section.bars * score_.meter * score_.stepsPerBeat;
        for (const auto& track : section.tracks) {
            if (track.instrument != inst.name) continue;
            int step = 0;
            for (size_t p = 0; step < total; p = (p + 1) % track.patterns.size()) {
                const std::string& name = track.patterns[p];
                if (name == "_") {
                    step += score_.meter * score_.stepsPerBeat;
                    continue;
                }
                const DrumPattern& pattern = score_.drumPatterns.at(name);
                int len = static_cast<int>(pattern.Steps());
                // Lanes sound together from the same step. A lane shorter than the pattern is
                // silent for the remainder, and hits beyond the section's end are dropped.
                for (const auto& [voice, steps] : pattern.lanes)
                    for (int k = 0; k < static_cast<int>(steps.size()) && step + k < total; ++k) {
                        char c = steps[k];
                        if (c == '.') continue;
                        // Load admits just "xXo." in drum lanes, so the last case is 'o', the soft
                        // hit.
                        float v = (c == 'X' ? 1.0f : c == 'x' ? 0.78f : 0.45f) * SectionLevel(section, track, step + k);
                        events.push_back({StepTime(starts[a], step + k), voice, v});
                    }
                step += len;
            }
        }
    }
    return events;
}

std::vector<double> Sequencer::KickTimes() const {
    std::vector<double> times;
    for (const auto& [name, inst] : score_.instruments) {
        if (!inst.isKit) continue;
        for (const auto& e : CollectDrums(inst))
            if (e.voice == DrumVoice::Kick) times.push_back(e.time);
    }
    // Kicks from several kits are merged here; the ducking loop in Render needs them in ascending
    // order.
    std::sort(times.begin(), times.end());
    return times;
}

std::vector<Sequencer::NoteStart> Sequencer::NoteStarts() const {
    std::vector<NoteStart> starts;
    for (const auto& [name, inst] : score_.instruments) {
        if (inst.isKit) {
            for (const auto& e : CollectDrums(inst)) starts.push_back({e.time, name, true, 0.0});
        } else {
            const double attack = inst.params.Num("a", 0.005);
            // A chord gives one entry, however many pitches it has. The attack goes along with the
            // start time, while drums report 0.
            for (const auto& e : CollectNotes(inst)) starts.push_back({e.time, name, false, attack});
        }
    }
    // Entries with equal times may come out in any order.
    std::sort(starts.begin(), starts.end(), [](const NoteStart& a, const NoteStart& b) { return a.time < b.time; });
    return starts;
}

StereoBuffer Sequencer::Render() const {
    StereoBuffer mix, send;
    size_t songSamples = static_cast<size_t>(score_.TotalSeconds() * kSampleRate);
    mix.Resize(songSamples);
    send.Resize(songSamples);
    // Gathered before the instrument loop, since an instrument may come ahead of the kit in the
    // map and still duck under it.
    auto kicks = KickTimes();
    for (const auto& [name, inst] : score_.instruments) {
        StereoBuffer bus;
        bus.Resize(songSamples);
        float gain = static_cast<float>(inst.params.Num("gain", 0.5));
        float pan = static_cast<float>(inst.params.Num("pan", 0));
        if (inst.isKit) {
            DrumKit kit(inst.params);
            for (const auto& e : CollectDrums(inst))
                bus.AddMono(kit.Hit(e.voice, e.velocity), static_cast<size_t>(e.time * kSampleRate), gain, DrumPan(e.voice) + pan);
        } else {
            ToneRecipe recipe = ToneRecipe::FromParams(inst.params);
            float spread = static_cast<float>(inst.params.Num("spread", 0));
            for (const auto& e : CollectNotes(inst)) {
                // Scaling by one over the root of the note count keeps big chords from growing too
                // loud: four notes get 0.5 each. The max avoids dividing by zero for an event
                // without pitches.
                float chordNorm = 1.0f / std::sqrt(static_cast<float>(std::max<size_t>(1, e.midi.size())));
                for (size_t k = 0; k < e.midi.size(); ++k) {
                    // Chord notes fan out across the stereo field when spread is set.
                    float notePan = pan;
                    // The lowest index goes to -spread and the highest to +spread: three notes at
                    // spread 0.4 are shifted by -0.4, 0 and 0.4. A single note is left out, as the
                    // divisor would be zero.
                    if (e.midi.size() > 1) notePan += spread * (static_cast<float>(k) / (e.midi.size() - 1) * 2.0f - 1.0f);
                    auto tone = RenderTone(recipe, MidiToFreq(e.midi[k]), static_cast<float>(e.held), e.velocity * chordNorm);
                    bus.AddMono(tone, static_cast<size_t>(e.time * kSampleRate), gain, notePan);
                }
            }
            // Ducking under the kick gives the mix its pulse.
            float duck = static_cast<float>(inst.params.Num("duck", 0));
            if (duck > 0.0f && !kicks.empty()) {
                // Sample times and kicks both ascend, so this index only moves forward and one
                // pass over the bus is enough.
                size_t next = 0;
                // Far enough back for the decay to be practically zero, so nothing is ducked
                // before the first kick.
                double last = -10.0;
                for (size_t i = 0; i < bus.Size(); ++i) {
                    double t = static_cast<double>(i) / kSampleRate;
                    while (next < kicks.size() && kicks[next] <= t) last = kicks[next++];
                    // With duck 0.5 the gain is 0.5 at the kick and about 0.82 after 0.11 s.
                    float g = 1.0f - duck * static_cast<float>(std::exp(-(t - last) / 0.11));
                    bus.left[i] *= g;
                    bus.right[i] *= g;
                }
            }
        }
        // Given in beats, so it follows the tempo: 0.75 at tempo 120 is 0.375 s. Echo comes after
        // ducking, so the repeats are not ducked again.
        double echoBeats = inst.params.Num("echo", 0);
        if (echoBeats > 0)
            ApplyDelay(bus, static_cast<float>(echoBeats * score_.BeatSeconds()), static_cast<float>(inst.params.Num("echofb", 0.3)),
                       static_cast<float>(inst.params.Num("echomix", 0.3)));
        mix.AddStereo(bus, 1.0f);
        // Taken after the echo, so the repeats reach the reverb as well.
        send.AddStereo(bus, static_cast<float>(inst.params.Num("rev", 0.15)));
    }
    // One reverb serves all instruments; their rev values set how much of each goes in.
    ApplyReverb(send, static_cast<float>(score_.master.Num("room", 0.6)), static_cast<float>(score_.master.Num("damp", 0.4)),
                static_cast<float>(score_.master.Num("reverb", 1.0)), 0.0f);
    mix.AddStereo(send, 1.0f);
    // Must come last, because the ceiling applies to the complete mix including the reverb.
    Master(mix, static_cast<float>(score_.master.Num("ceiling", 0.9)));
    return mix;
}

}  // namespace audiosynth
