#pragma once
// Note and chord names: "C#4", "Eb5", "Am7", "Fmaj7", "Gsus4", "Bdim".
#include <string>
#include <vector>

namespace audiosynth {

// MIDI number of a note name with octave (C4 = 60).
int ParseNote(const std::string& name);

struct Chord {
    int root = 0;                  // pitch class 0..11
    std::vector<int> intervals;    // semitones above the root, root first
};
Chord ParseChord(const std::string& name);

}  // namespace audiosynth
