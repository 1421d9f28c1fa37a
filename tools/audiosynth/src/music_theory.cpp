/*
 * Turns note and chord names into semitone numbers. ReadPitchClass handles the letter and
 * accidentals for both parsers and moves a shared position forward, so ParseNote finds the octave
 * and ParseChord the quality right after it. Names that can't be read end in an exception.
 */
#include "music_theory.hpp"

#include <stdexcept>

namespace audiosynth {

namespace {
// Reads a pitch class at `pos` (letter plus optional # or b) and advances pos.
int ReadPitchClass(const std::string& name, size_t& pos) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (pos >= name.size() || name[pos] < 'A' || name[pos] > 'G') throw std::runtime_error("bad note name '" + name + "'");
    int pc = kLetters[name[pos] - 'A'];
    ++pos;
    // Accidentals add up, so "F##" gives 5 + 2 = 7, the same as G.
    while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
        pc += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Wraps into 0..11: Cb is 0 - 1 = -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}
}  // namespace

int ParseNote(const std::string& name) {
    size_t pos = 0;
    int pc = ReadPitchClass(name, pos);
    // Cb and B# keep their written octave's neighbour.
    int adjust = 0;
    if (name[0] == 'C' && pc == 11) adjust = -12;
    if (name[0] == 'B' && pc == 0) adjust = 12;
    if (pos >= name.size()) throw std::runtime_error("note without octave '" + name + "'");
    int octave = std::stoi(name.substr(pos));
    // "Cb4" gives 12 * 5 + 11 - 12 = 59, one below C4; "B#3" gives 12 * 4 + 0 + 12 = 60.
    return 12 * (octave + 1) + pc + adjust;
}

Chord ParseChord(const std::string& name) {
    Chord chord;
    size_t pos = 0;
    chord.root = ReadPitchClass(name, pos);
    std::string quality = name.substr(pos);
    // The rest of the name must match exactly. "Am7" has root 9 and quality "m7".
    if (quality.empty()) chord.intervals = {0, 4, 7};
    else if (quality == "m") chord.intervals = {0, 3, 7};
    else if (quality == "7") chord.intervals = {0, 4, 7, 10};
    else if (quality == "m7") chord.intervals = {0, 3, 7, 10};
    else if (quality == "maj7") chord.intervals = {0, 4, 7, 11};
    else if (quality == "sus2") chord.intervals = {0, 2, 7};
    else if (quality == "sus4") chord.intervals = {0, 5, 7};
    else if (quality == "dim") chord.intervals = {0, 3, 6};
    else if (quality == "aug") chord.intervals = {0, 4, 8};
    else if (quality == "add9") chord.intervals = {0, 4, 7, 14};
    else if (quality == "madd9") chord.intervals = {0, 3, 7, 14};
    else if (quality == "6") chord.intervals = {0, 4, 7, 9};
    else if (quality == "m6") chord.intervals = {0, 3, 7, 9};
    else if (quality == "5") chord.intervals = {0, 7};
    else throw std::runtime_error("unknown chord quality in '" + name + "'");
    return chord;
}

}  // namespace audiosynth
