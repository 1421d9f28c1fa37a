#pragma once
// The text score: tempo, instruments, chord progressions, patterns, melodies, sections and
// the song order. See README.md for the format.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drums.hpp"
#include "music_theory.hpp"
#include "text_util.hpp"

namespace audiosynth {

struct Instrument {
    std::string name;
    bool isKit = false;
    Params params;
};

struct TimedChord {
    Chord chord;
    double beats = 4;
};

struct Progression {
    std::vector<TimedChord> chords;
    double TotalBeats() const;
    const Chord& At(double beat) const;  // wraps around
};

struct DrumPattern {
    std::vector<std::pair<DrumVoice, std::string>> lanes;
    size_t Steps() const;
};

struct MelodyNote {
    int midi = -1;  // -1 rest
    int steps = 1;
    float velocity = 0.8f;
};

struct Melody {
    std::vector<MelodyNote> notes;
    int Steps() const;
};

struct TrackLine {
    std::string instrument;
    std::vector<std::string> patterns;  // played one after another, looping
    Params options;                     // transpose=, gain=
};

struct Section {
    std::string name;
    int bars = 4;
    std::string progression;
    Params options;  // fadein=1, fadeout=1, gain=
    std::vector<TrackLine> tracks;
};

class Score {
public:
    static Score Load(const std::string& path);

    std::string title;
    double tempo = 120;
    int meter = 4;         // beats per bar
    int stepsPerBeat = 4;  // pattern resolution
    Params master;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Progression> progressions;
    std::map<std::string, std::string> stepPatterns;
    std::map<std::string, DrumPattern> drumPatterns;
    std::map<std::string, Melody> melodies;
    std::map<std::string, Section> sections;
    std::vector<std::string> arrangement;

    double BeatSeconds() const { return 60.0 / tempo; }
    double StepSeconds() const { return BeatSeconds() / stepsPerBeat; }
    int SectionBeats(const std::string& name) const;
    // Beat at which each arrangement entry starts, plus the total at the end.
    std::vector<int> ArrangementStartBeats() const;
    int TotalBeats() const { return ArrangementStartBeats().back(); }
    double TotalSeconds() const { return TotalBeats() * BeatSeconds(); }
};

// "name*3" -> three names.
std::vector<std::string> ExpandRepeats(const std::vector<std::string>& words, size_t first);

}  // namespace audiosynth
