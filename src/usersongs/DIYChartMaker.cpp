/*
 * Turns the attacks found in a clip into chart rows and hands them to DIYNotesWriter. Onsets picks
 * item times by weight under a minimum gap, RowsAt walks a lane path over those times, and
 * WriteChart stores the rows. Nothing is kept between calls, so rows can be computed in one place
 * and written in another, as loadSong does.
 */
#include "usersongs/DIYChartMaker.h"

#include "data/ChartRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/EngineLog.h"
#include "run/ItemType.h"
#include "usersongs/DIYNotesWriter.h"
#include "usersongs/OnsetAnalysis.h"

namespace game {

namespace {

// Where two attacks are closer than the road allows, the one a player hears most wins:
// a beat over an off-beat, a big jump over a small one.
float Weight(const OnsetAnalysis::Attack& attack) {
    // The beat bonus can outvote a louder jump: at equal level, a 10 dB rise on the beat scores 16
    // and beats a 15 dB rise off the grid.
    return attack.riseDb + (attack.onBeat ? 6.f : attack.onGrid ? 3.f : 0.f) + 0.1f * attack.levelDb;
}

// A mixing step of two numbers into a well-spread 32-bit value (the lane walk's dice).
uint32_t Mix(uint32_t a, uint32_t b) {
    // Unsigned arithmetic wraps on overflow, so equal inputs give equal dice on every run.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Any lane other than 1 or 2 lands in Line3, so callers must keep the lane within 1 to 3.
void SetLane(RingData& row, int lane, int kind) {
    if (lane == 1) row.Line1 = kind;
    else if (lane == 2) row.Line2 = kind;
    else row.Line3 = kind;
}

}  // namespace

std::vector<float> DIYChartMaker::Onsets(const engine::AudioClip& clip) {
    const float length = static_cast<float>(clip.Length());
    const float first = kLeadInSeconds;
    const float last = length - kTailSeconds;
    // With a 2 s lead-in and a 1 s tail, a clip of 3 s or less has no room for items.
    if (last <= first) return {};

    const OnsetAnalysis analysis(clip);
    std::vector<const OnsetAnalysis::Attack*> byWeight;
    for (const auto& attack : analysis.Attacks())
        if (attack.time >= first && attack.time <= last) byWeight.push_back(&attack);
    // Stable, so attacks of equal weight keep their order and the choice between them is
    // repeatable.
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [](const auto* a, const auto* b) { return Weight(*a) > Weight(*b); });
    std::vector<float> times;
    for (const auto* attack : byWeight) {
        // times stays sorted, so checking the two neighbours is enough. Only accepted times block
        // others: with 5.0 taken first, 5.2 is dropped, yet 5.4 still fits because it is 0.4 s
        // from 5.0.
        auto at = std::lower_bound(times.begin(), times.end(), attack->time);
        const bool roomAfter = at == times.end() || *at - attack->time >= kMinGapSeconds;
        const bool roomBefore = at == times.begin() || attack->time - *(at - 1) >= kMinGapSeconds;
        if (roomAfter && roomBefore) times.insert(at, attack->time);
    }
    return times;
}

std::vector<RingData> DIYChartMaker::MakeRows(const engine::AudioClip& clip) { return RowsAt(Onsets(clip)); }

std::vector<RingData> DIYChartMaker::RowsAt(const std::vector<float>& times) {
    std::vector<RingData> rows;
    rows.reserve(times.size());
    int lane = 2;
    for (size_t i = 0; i < times.size(); ++i) {
        RingData row;
        row.StartTime = static_cast<int>(std::lround(times[i] * 1000.f));
        row.EndTime = row.StartTime;
        const uint32_t dice = Mix(static_cast<uint32_t>(row.StartTime), static_cast<uint32_t>(i));
        // One lane at most per item, so the runner can always follow the money.
        if (i > 0 && dice % 3 != 0) lane = std::clamp(lane + ((dice >> 4) % 2 == 0 ? -1 : 1), 1, 3);
        SetLane(row, lane, static_cast<int>(i % 8 == 7 ? ItemType::Item_Money2 : ItemType::Item_Money1));
        // With kBarrierEvery at 6, rows 5, 11 and 17 get a barrier. Its lane always differs from
        // the money's, since SetLane would otherwise overwrite the item just placed.
        if (i % kBarrierEvery == kBarrierEvery - 1) {
            int barrierLane = lane == 1 ? 2 + static_cast<int>((dice >> 8) % 2) : lane == 3 ? 1 + static_cast<int>((dice >> 8) % 2) : ((dice >> 8) % 2 == 0 ? 1 : 3);
            SetLane(row, barrierLane, static_cast<int>(ItemType::Item_Raillng1));
        }
        rows.push_back(row);
    }
    return rows;
}

bool DIYChartMaker::WriteChart(const std::vector<RingData>& rows, const std::string& noteName,
                               const std::filesystem::path& folder) {
    if (rows.empty()) {
        EngineLog::Error("DIYChartMaker: \"" + noteName.substr(0, 200) + "\" has no musical attack to chart");
        return false;
    }
    std::error_code error;
    // The error is not examined here: without the folder, the writer cannot open its output and
    // returns false.
    std::filesystem::create_directories(folder, error);
    return DIYNotesWriter::write(noteName + ".txt", rows, folder);
}

bool DIYChartMaker::MakeChart(const engine::AudioClip& clip, const std::string& noteName,
                              const std::filesystem::path& folder) {
    return WriteChart(MakeRows(clip), noteName, folder);
}

}  // namespace game
