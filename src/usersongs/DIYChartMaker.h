#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class RingData;  // data/ChartRows.h

// The chart producer of user songs: lays money on the song's musical attacks (found by
// OnsetAnalysis) along a lane path over the ground lanes 1 to 3, with a barrier beside the
// path now and then. Attacks on the beat win over others where the road has room for one
// only. The same audio always gives the same chart.
class DIYChartMaker {
public:
    static constexpr float kLeadInSeconds = 2.f;   // the road starts empty
    static constexpr float kTailSeconds = 1.f;     // and ends before the song does
    static constexpr float kMinGapSeconds = 0.3f;  // 3 m apart at 10 m/s: at most 200 items a minute
    static constexpr int kBarrierEvery = 6;

    // Item times in seconds, in time order; empty for a song without a musical attack
    // (silence, a clip too short for a road).
    static std::vector<float> Onsets(const engine::AudioClip& clip);
    // Chart rows for the clip, in time order; empty when Onsets is.
    static std::vector<RingData> MakeRows(const engine::AudioClip& clip);
    static std::vector<RingData> RowsAt(const std::vector<float>& times);
    // Writes the rows as the chart "<noteName>.txt" into folder through the chart writer;
    // refuses (false, nothing written) an empty chart, which the run could not play.
    static bool WriteChart(const std::vector<RingData>& rows, const std::string& noteName, const std::filesystem::path& folder);
    static bool MakeChart(const engine::AudioClip& clip, const std::string& noteName, const std::filesystem::path& folder);
};

}  // namespace game
