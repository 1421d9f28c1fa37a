/*
 * Reads a text score into maps of named parts and answers timing questions about it. Load goes
 * through the lines once, collecting instruments, progressions, patterns and sections, and checks
 * the names they use against each other at the end. Progressions wrap around by beat, and the
 * arrangement places sections one after another in whole beats. The small parsers throw plain
 * exceptions, which Load passes to the reader's Fail.
 */
#include "score.hpp"

#include <algorithm>
#include <cmath>

namespace audiosynth {

double Progression::TotalBeats() const {
    double total = 0;
    for (const auto& c : chords) total += c.beats;
    return total;
}

const Chord& Progression::At(double beat) const {
    double total = TotalBeats();
    // Wraps the beat into one round: with a total of 16 beats, beat 18 becomes 2. The list must
    // not be empty; Load asks for at least one chord on a prog line.
    double pos = std::fmod(beat, total);
    for (const auto& c : chords) {
        // The small tolerance makes a position a hair before a chord's end count as the next
        // chord, so rounding can't hold a chord one step too long.
        if (pos < c.beats - 1e-9) return c.chord;
        pos -= c.beats;
    }
    // Reached when the position lies within the tolerance of the round's end.
    return chords.back().chord;
}

size_t DrumPattern::Steps() const {
    size_t steps = 0;
    // Lanes may differ in length; the longest one sets how far the pattern moves the song on.
    for (const auto& lane : lanes) steps = std::max(steps, lane.second.size());
    return steps;
}

int Melody::Steps() const {
    int steps = 0;
    for (const auto& n : notes) steps += n.steps;
    return steps;
}

// Takes the words from `first` on, so callers can skip the key. A count of zero or less yields no
// copies, and a count that isn't a number throws.
std::vector<std::string> ExpandRepeats(const std::vector<std::string>& words, size_t first) {
    std::vector<std::string> out;
    for (size_t i = first; i < words.size(); ++i) {
        if (words[i].find('=') != std::string::npos) continue;  // options are not patterns
        size_t star = words[i].find('*');
        if (star == std::string::npos) {
            out.push_back(words[i]);
            continue;
        }
        int count = std::stoi(words[i].substr(star + 1));
        for (int k = 0; k < count; ++k) out.push_back(words[i].substr(0, star));
    }
    return out;
}

namespace {

// Pattern text without bar separators and spaces.
std::string CleanSteps(const std::vector<std::string>& words, size_t first) {
    std::string steps;
    for (size_t i = first; i < words.size(); ++i)
        for (char c : words[i])
            if (c != '|') steps += c;
    return steps;
}

// Picks out what ExpandRepeats skips, so one track line can mix patterns and options in any order.
// The split is at the first '=', which leaves later ones in the value.
Params OptionsOf(const std::vector<std::string>& words, size_t first) {
    Params params;
    for (size_t i = first; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        if (eq != std::string::npos) params.Set(words[i].substr(0, eq), words[i].substr(eq + 1));
    }
    return params;
}

// With a meter of 4, "Am" lasts 4 beats, "Am*2" 8 beats (bars) and "Am:2" 2 beats. The meter is
// the one known when the line is read, so a meter line has to come before the progressions it
// should affect.
TimedChord ParseTimedChord(const std::string& token, int meter) {
    TimedChord tc;
    std::string name = token;
    tc.beats = meter;
    if (size_t star = name.find('*'); star != std::string::npos) {
        tc.beats = meter * ParseNumber(name.substr(star + 1));
        name = name.substr(0, star);
    } else if (size_t colon = name.find(':'); colon != std::string::npos) {
        tc.beats = ParseNumber(name.substr(colon + 1));
        name = name.substr(0, colon);
    }
    tc.chord = ParseChord(name);
    return tc;
}

// "C5:2!" becomes midi 72, 2 steps, velocity 1. The accent mark is taken off first, so it must be
// the last character, after the length.
MelodyNote ParseMelodyNote(const std::string& token) {
    MelodyNote note;
    std::string body = token;
    if (!body.empty() && body.back() == '!') {
        note.velocity = 1.0f;
        body.pop_back();
    } else if (!body.empty() && body.back() == '~') {
        note.velocity = 0.55f;
        body.pop_back();
    }
    size_t colon = body.find(':');
    std::string pitch = colon == std::string::npos ? body : body.substr(0, colon);
    note.steps = colon == std::string::npos ? 1 : std::stoi(body.substr(colon + 1));
    // Here "-" is a rest, while in step patterns it holds the previous note.
    note.midi = (pitch == "r" || pitch == "-") ? -1 : ParseNote(pitch);
    return note;
}

void CheckSteps(LineReader& reader, const std::string& steps, const std::string& allowed) {
    for (char c : steps)
        if (allowed.find(c) == std::string::npos) reader.Fail(std::string("unexpected step character '") + c + "'");
}

}  // namespace

Score Score::Load(const std::string& path) {
    Score score;
    LineReader reader(path);
    // Points at the section being filled. Elements of a std::map stay where they are, so the
    // pointer remains valid while track lines are added.
    Section* open = nullptr;
    try {
        while (reader.Next()) {
            const auto& w = reader.Words();
            const std::string& key = w[0];
            // Inside a section, a line that isn't "end" is taken as a track whose first word is
            // the instrument name, even if it looks like a global setting.
            if (open) {
                if (key == "end") {
                    open = nullptr;
                    continue;
                }
                TrackLine track{key, ExpandRepeats(w, 1), OptionsOf(w, 1)};
                // The sequencer takes the first pattern and loops by the list's size, so an empty
                // list can't be allowed. "A*0" fails here too.
                if (track.patterns.empty()) reader.Fail("track line without patterns");
                open->tracks.push_back(std::move(track));
                continue;
            }
            // The word counts are part of the conditions, so a known key with too few words falls
            // through to the unknown line error.
            if (key == "title") {
                score.title = reader.Text().substr(5);
                score.title = Trim(score.title);
            } else if (key == "tempo" && w.size() == 2) {
                score.tempo = ParseNumber(w[1]);
            } else if (key == "meter" && w.size() == 2) {
                score.meter = std::stoi(w[1]);
            } else if (key == "steps" && w.size() == 2) {
                score.stepsPerBeat = std::stoi(w[1]);
            } else if (key == "master") {
                score.master.Merge(Params(w, 1));
            } else if ((key == "inst" || key == "kit") && w.size() >= 2) {
                // A repeated name replaces the earlier instrument, whereas repeated prog, pat,
                // drum and mel lines extend what is there.
                score.instruments[w[1]] = Instrument{w[1], key == "kit", Params(w, 2)};
            } else if (key == "prog" && w.size() >= 3) {
                auto& prog = score.progressions[w[1]];
                for (size_t i = 2; i < w.size(); ++i) prog.chords.push_back(ParseTimedChord(w[i], score.meter));
            } else if (key == "pat" && w.size() >= 3) {
                std::string steps = CleanSteps(w, 2);
                CheckSteps(reader, steps, "13579L8xX-.");
                // Repeated lines join end to end, so a long pattern can be split over several
                // lines.
                score.stepPatterns[w[1]] += steps;
            } else if (key == "drum" && w.size() >= 3) {
                auto& pattern = score.drumPatterns[w[1]];
                for (size_t i = 2; i < w.size(); ++i) {
                    size_t eq = w[i].find('=');
                    if (eq == std::string::npos) reader.Fail("drum lanes are voice=steps");
                    DrumVoice voice = ParseDrumVoice(w[i].substr(0, eq));
                    std::string steps;
                    for (char c : w[i].substr(eq + 1))
                        if (c != '|') steps += c;
                    CheckSteps(reader, steps, "xXo.");
                    auto it = std::find_if(pattern.lanes.begin(), pattern.lanes.end(),
                                           [voice](const auto& lane) { return lane.first == voice; });
                    // A voice seen before gets its steps appended; a new voice starts its lane at
                    // step 0, even when the other lanes are already longer.
                    if (it == pattern.lanes.end()) pattern.lanes.emplace_back(voice, steps);
                    else it->second += steps;
                }
            } else if (key == "mel" && w.size() >= 3) {
                auto& melody = score.melodies[w[1]];
                for (size_t i = 2; i < w.size(); ++i)
                    if (w[i] != "|") melody.notes.push_back(ParseMelodyNote(w[i]));
            } else if (key == "section" && w.size() >= 4) {
                // The words are name, bars, progression and then options. A section defined again
                // starts over with no tracks.
                Section section{w[1], std::stoi(w[2]), w[3], OptionsOf(w, 4), {}};
                score.sections[w[1]] = std::move(section);
                open = &score.sections[w[1]];
            } else if (key == "song") {
                auto names = ExpandRepeats(w, 1);
                score.arrangement.insert(score.arrangement.end(), names.begin(), names.end());
            } else {
                reader.Fail("unknown line '" + reader.Text() + "'");
            }
        }
    } catch (const FormatError&) {
        // Passed on unchanged; without this clause the next one could report it a second time.
        throw;
    } catch (const std::exception& e) {
        // Number and note parsers know nothing of files, so their messages go through the reader.
        reader.Fail(e.what());
    }
    if (open) reader.Fail("section '" + open->name + "' has no end");
    // Cross references are checked once everything is read.
    for (const auto& [name, section] : score.sections) {
        // Waiting until now lets a section name things defined further down. Playback looks
        // progressions up with at() and relies on this check.
        if (!score.progressions.contains(section.progression))
            throw std::runtime_error(path + ": section " + name + " uses unknown progression " + section.progression);
        for (const auto& track : section.tracks) {
            auto inst = score.instruments.find(track.instrument);
            if (inst == score.instruments.end())
                throw std::runtime_error(path + ": section " + name + " uses unknown instrument " + track.instrument);
            for (const auto& p : track.patterns) {
                // "_" stands for a bar of silence and needs no definition.
                if (p == "_") continue;
                // A kit can play drum patterns alone; other instruments take step patterns or
                // melodies.
                bool known = inst->second.isKit ? score.drumPatterns.contains(p)
                                                : (score.stepPatterns.contains(p) || score.melodies.contains(p));
                if (!known) throw std::runtime_error(path + ": section " + name + " uses unknown pattern " + p);
            }
        }
    }
    if (score.arrangement.empty()) throw std::runtime_error(path + ": no song line");
    // SectionBeats uses at(), so each arranged name must exist before any timing is asked for.
    for (const auto& s : score.arrangement)
        if (!score.sections.contains(s)) throw std::runtime_error(path + ": song uses unknown section " + s);
    return score;
}

int Score::SectionBeats(const std::string& name) const { return sections.at(name).bars * meter; }

// Sections of 8 and 16 beats give {0, 8, 24}. The closing total is there even for an empty
// arrangement, which lets TotalBeats take back().
std::vector<int> Score::ArrangementStartBeats() const {
    std::vector<int> starts;
    int beat = 0;
    for (const auto& name : arrangement) {
        starts.push_back(beat);
        beat += SectionBeats(name);
    }
    starts.push_back(beat);
    return starts;
}

}  // namespace audiosynth
