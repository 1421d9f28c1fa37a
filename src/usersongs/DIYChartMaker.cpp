#include "usersongs/DIYChartMaker.h"

#include "data/ChartRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "run/ItemType.h"
#include "usersongs/DIYNotesWriter.h"

namespace game {

namespace {

constexpr float kHopSeconds = 0.02f;
constexpr int kThresholdHalfWindow = 25;  // +-0.5 s of hops

// Mean square of each 20 ms hop of the clip, channels mixed.
std::vector<float> HopEnergy(const engine::AudioClip& clip, int hop) {
    const int channels = clip.Channels();
    const int64_t frames = clip.Samples();
    std::vector<float> energy;
    energy.reserve(static_cast<size_t>(frames / hop + 1));
    auto lock = clip.LockData();
    const float* data = lock.Data();
    for (int64_t start = 0; start + hop <= frames; start += hop) {
        double sum = 0;
        for (int64_t f = start; f < start + hop; ++f) {
            float mixed = 0;
            for (int c = 0; c < channels; ++c) mixed += data[f * channels + c];
            mixed /= static_cast<float>(channels);
            sum += static_cast<double>(mixed) * mixed;
        }
        energy.push_back(static_cast<float>(sum / hop));
    }
    return energy;
}

// A mixing step of two numbers into a well-spread 32-bit value (the lane walk's dice).
uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void SetLane(RingData& row, int lane, int kind) {
    if (lane == 1) row.Line1 = kind;
    else if (lane == 2) row.Line2 = kind;
    else row.Line3 = kind;
}

}  // namespace

std::vector<float> DIYChartMaker::Onsets(const engine::AudioClip& clip) {
    const float length = static_cast<float>(clip.Length());
    const float first = std::min(kLeadInSeconds, length * 0.1f);
    const float last = length - std::min(kTailSeconds, length * 0.1f);
    std::vector<float> onsets;
    if (clip.Frequency() <= 0 || last <= first) return onsets;
    const int hop = std::max(1, static_cast<int>(clip.Frequency() * kHopSeconds));

    // Rises of the log energy: the attacks of notes and drums.
    std::vector<float> energy = HopEnergy(clip, hop);
    std::vector<float> flux(energy.size(), 0.f);
    for (size_t k = 1; k < energy.size(); ++k) {
        float rise = std::log(energy[k] + 1e-7f) - std::log(energy[k - 1] + 1e-7f);
        // Quiet hops rise steeply from near nothing; weigh a rise by how loud it lands.
        flux[k] = std::max(0.f, rise) * std::min(1.f, std::sqrt(energy[k]) * 20.f);
    }
    float lastOnset = -1e9f;
    for (size_t k = 1; k + 1 < flux.size(); ++k) {
        const float time = static_cast<float>(k) * hop / clip.Frequency();
        if (time < first || time > last) continue;
        size_t lo = k > kThresholdHalfWindow ? k - kThresholdHalfWindow : 0;
        size_t hi = std::min(flux.size(), k + kThresholdHalfWindow + 1);
        double mean = 0;
        for (size_t j = lo; j < hi; ++j) mean += flux[j];
        mean /= static_cast<double>(hi - lo);
        const float threshold = static_cast<float>(mean) * 1.5f + 0.05f;
        const bool peak = flux[k] > threshold && flux[k] >= flux[k - 1] && flux[k] > flux[k + 1];
        if (peak && time - lastOnset >= kMinGapSeconds) {
            onsets.push_back(time);
            lastOnset = time;
        }
    }

    // Quiet stretches (and silent files) get a steady beat, so the road never runs empty.
    std::vector<float> filled;
    float previous = first - kFillStepSeconds;
    auto fillTo = [&](float until) {
        for (float t = previous + kFillStepSeconds; t < until - kFillStepSeconds * 0.5f; t += kFillStepSeconds)
            filled.push_back(t);
    };
    for (float onset : onsets) {
        if (onset - previous > kMaxGapSeconds) fillTo(onset);
        filled.push_back(onset);
        previous = onset;
    }
    if (last - previous > kMaxGapSeconds) fillTo(last + kFillStepSeconds * 0.5f);
    return filled;
}

std::vector<RingData> DIYChartMaker::MakeRows(const engine::AudioClip& clip) {
    const std::vector<float> onsets = Onsets(clip);
    std::vector<RingData> rows;
    rows.reserve(onsets.size());
    int lane = 2;
    for (size_t i = 0; i < onsets.size(); ++i) {
        RingData row;
        row.StartTime = static_cast<int>(std::lround(onsets[i] * 1000.f));
        row.EndTime = row.StartTime;
        const uint32_t dice = Mix(static_cast<uint32_t>(row.StartTime), static_cast<uint32_t>(i));
        // One lane at most per note, so the runner can always follow the money.
        if (i > 0 && dice % 3 != 0) lane = std::clamp(lane + ((dice >> 4) % 2 == 0 ? -1 : 1), 1, 3);
        SetLane(row, lane, static_cast<int>(i % 8 == 7 ? ItemType::Item_Money2 : ItemType::Item_Money1));
        if (i % kBarrierEvery == kBarrierEvery - 1) {
            int barrierLane = lane == 1 ? 2 + static_cast<int>((dice >> 8) % 2) : lane == 3 ? 1 + static_cast<int>((dice >> 8) % 2) : ((dice >> 8) % 2 == 0 ? 1 : 3);
            SetLane(row, barrierLane, static_cast<int>(ItemType::Item_Raillng1));
        }
        rows.push_back(row);
    }
    return rows;
}

bool DIYChartMaker::MakeChart(const engine::AudioClip& clip, const std::string& noteName,
                              const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return DIYNotesWriter::write(noteName + ".txt", MakeRows(clip), folder);
}

}  // namespace game
