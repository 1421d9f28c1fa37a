#pragma once
// Turns a score into a stereo mix.
#include "dsp.hpp"
#include "score.hpp"

namespace audiosynth {

class Sequencer {
public:
    explicit Sequencer(const Score& score) : score_(score) {}
    StereoBuffer Render() const;

    // Every note and drum hit the mix plays, in time order: what a listener could hear start.
    struct NoteStart {
        double time = 0;          // seconds
        std::string instrument;
        bool drum = false;
        double attack = 0;        // the envelope's attack, seconds (0 for drums)
    };
    std::vector<NoteStart> NoteStarts() const;

private:
    struct NoteEvent {
        double time = 0;   // seconds
        double held = 0;   // seconds
        std::vector<int> midi;
        float velocity = 0.8f;
    };
    struct DrumEvent {
        double time = 0;
        DrumVoice voice = DrumVoice::Kick;
        float velocity = 0.8f;
    };

    std::vector<NoteEvent> CollectNotes(const Instrument& inst) const;
    std::vector<DrumEvent> CollectDrums(const Instrument& inst) const;
    std::vector<double> KickTimes() const;
    double StepTime(int sectionStartBeat, int step) const;
    float SectionLevel(const Section& section, const TrackLine& track, int step) const;

    const Score& score_;
};

}  // namespace audiosynth
