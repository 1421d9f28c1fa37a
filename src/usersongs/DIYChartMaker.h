#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class RingData;  // data/ChartRows.h

// The chart producer of user songs: finds the onsets of a decoded song and lays money on
// them along a lane path over the ground lanes 1 to 3, with a barrier beside the path now
// and then. The same audio always gives the same chart.
class DIYChartMaker {
public:
    static constexpr float kLeadInSeconds = 2.f;     // the road starts empty
    static constexpr float kTailSeconds = 1.f;       // and ends before the song does
    static constexpr float kMinGapSeconds = 0.3f;    // at most 200 notes a minute
    static constexpr float kMaxGapSeconds = 1.5f;    // longer quiet stretches get a steady beat
    static constexpr float kFillStepSeconds = 0.6f;
    static constexpr int kBarrierEvery = 6;

    // Chart rows for the clip, in time order; empty only for a clip too short for one note.
    static std::vector<RingData> MakeRows(const engine::AudioClip& clip);
    // Writes the chart "<noteName>.txt" into folder through the chart writer.
    static bool MakeChart(const engine::AudioClip& clip, const std::string& noteName, const std::filesystem::path& folder);

    // Onset times in seconds (exposed for tests).
    static std::vector<float> Onsets(const engine::AudioClip& clip);
};

}  // namespace game
