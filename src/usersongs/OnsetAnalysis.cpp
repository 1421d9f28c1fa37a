#include "usersongs/OnsetAnalysis.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

namespace {

// Analysis window of aubio's detectors: about 23 ms, a power of two.
constexpr float kWindowSeconds = 0.023f;
// The fine energy envelope that measures each attack.
constexpr float kEnvelopeHopSeconds = 0.003f;
// Aubio's own gates: quieter than this is silence; two onsets at least this far apart.
constexpr float kSilenceDb = -60.f;
constexpr float kMinOnsetGapSeconds = 0.05f;
// An attack is searched this far around aubio's onset and measured over these spans.
constexpr float kSearchBefore = 0.035f, kSearchAfter = 0.02f;
constexpr float kPreFrom = 0.07f, kPreTo = 0.015f, kPostSpan = 0.04f;
// An attack this near a beat (or half-beat) sits on it.
constexpr float kGridReach = 0.045f;
// How far an attack must jump to count: on the grid, and off it (echoes fall off it).
constexpr float kMinRiseOnGridDb = 3.f;
constexpr float kMinRiseOffGridDb = 5.f;
// Attacks quieter than this below the song's loud level are background.
constexpr float kMinLevelDb = -32.f;
// A rise this big out of a level this low is a hit out of silence.
constexpr float kJumpFromSilenceDb = 20.f;
constexpr float kNearSilenceDb = -70.f;

struct OnsetDeleter {
    void operator()(aubio_onset_t* o) const { del_aubio_onset(o); }
};
struct TempoDeleter {
    void operator()(aubio_tempo_t* t) const { del_aubio_tempo(t); }
};
struct VectorDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};
using Vector = std::unique_ptr<fvec_t, VectorDeleter>;

uint_t WindowSize(int rate) {
    uint_t size = 64;
    while (size < static_cast<uint_t>(rate * kWindowSeconds)) size *= 2;
    return size;
}

std::vector<float> MonoMix(const engine::AudioClip& clip) {
    const int channels = clip.Channels();
    const auto frames = static_cast<size_t>(clip.Samples());
    std::vector<float> mono(frames);
    auto lock = clip.LockData();
    const float* data = lock.Data();
    const float scale = 1.f / static_cast<float>(channels);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c) sum += data[f * channels + c];
        mono[f] = sum * scale;
    }
    return mono;
}

float Decibels(double energy) { return 10.f * static_cast<float>(std::log10(energy + 1e-12)); }

// Distance from t to the nearest point of the beat list, or of the points half-way between.
float NearestGridDistance(const std::vector<float>& beats, float t, bool halves) {
    if (beats.empty()) return 1e9f;
    auto it = std::lower_bound(beats.begin(), beats.end(), t);
    float best = 1e9f;
    if (it != beats.end()) best = std::min(best, std::abs(*it - t));
    if (it != beats.begin()) {
        best = std::min(best, std::abs(*(it - 1) - t));
        if (halves && it != beats.end()) best = std::min(best, std::abs((*(it - 1) + *it) * 0.5f - t));
    }
    return best;
}

}  // namespace

OnsetAnalysis::OnsetAnalysis(const engine::AudioClip& clip) {
    if (clip.Frequency() <= 0 || clip.Samples() <= 0 || clip.Channels() <= 0) return;
    Analyse(MonoMix(clip), clip.Frequency());
}

void OnsetAnalysis::Analyse(const std::vector<float>& mono, int rate) {
    const uint_t window = WindowSize(rate);
    const uint_t hop = window / 2;
    const auto sampleRate = static_cast<uint_t>(rate);
    std::unique_ptr<aubio_onset_t, OnsetDeleter> onset(new_aubio_onset("default", window, hop, sampleRate));
    std::unique_ptr<aubio_tempo_t, TempoDeleter> tempo(new_aubio_tempo("default", window, hop, sampleRate));
    Vector input(new_fvec(hop)), onsetOut(new_fvec(1)), tempoOut(new_fvec(2));
    if (!onset || !tempo || !input || !onsetOut || !tempoOut) return;
    aubio_onset_set_silence(onset.get(), kSilenceDb);
    aubio_onset_set_minioi_s(onset.get(), kMinOnsetGapSeconds);
    aubio_tempo_set_silence(tempo.get(), kSilenceDb);

    // Both detectors read the song hop by hop; the last partial hop is padded with silence.
    std::vector<float> candidates;
    for (size_t start = 0; start < mono.size(); start += hop) {
        const size_t count = std::min<size_t>(hop, mono.size() - start);
        for (uint_t i = 0; i < hop; ++i) input->data[i] = i < count ? mono[start + i] : 0.f;
        aubio_onset_do(onset.get(), input.get(), onsetOut.get());
        const float onsetTime = aubio_onset_get_last_s(onset.get());
        if (onsetOut->data[0] > 0.f && std::isfinite(onsetTime)) candidates.push_back(onsetTime);
        aubio_tempo_do(tempo.get(), input.get(), tempoOut.get());
        const float beatTime = aubio_tempo_get_last_s(tempo.get());
        if (tempoOut->data[0] > 0.f && std::isfinite(beatTime)) beats_.push_back(beatTime);
    }
    if (beats_.size() >= 2) {
        std::vector<float> periods;
        for (size_t i = 1; i < beats_.size(); ++i) periods.push_back(beats_[i] - beats_[i - 1]);
        std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
        beatPeriod_ = periods[periods.size() / 2];
    }

    // The fine energy envelope, and the song's loud level (a high percentile, not the peak).
    const size_t envHop = std::max<size_t>(8, static_cast<size_t>(rate * kEnvelopeHopSeconds));
    std::vector<double> energy(mono.size() / envHop + 1, 0.0);
    for (size_t k = 0; k < energy.size(); ++k) {
        double sum = 0.0;
        const size_t end = std::min(mono.size(), (k + 1) * envHop);
        for (size_t i = k * envHop; i < end; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        energy[k] = sum / static_cast<double>(envHop);
    }
    std::vector<double> sorted = energy;
    const size_t loudIndex = sorted.size() * 99 / 100;
    std::nth_element(sorted.begin(), sorted.begin() + loudIndex, sorted.end());
    const double loud = sorted[loudIndex];
    if (loud <= 0.0) return;

    const float envSeconds = static_cast<float>(envHop) / static_cast<float>(rate);
    auto index = [&](float seconds) {
        return static_cast<long>(std::clamp(seconds / envSeconds, 0.f, static_cast<float>(energy.size() - 1)));
    };
    std::vector<float> level(energy.size());
    for (size_t k = 0; k < energy.size(); ++k) level[k] = Decibels(energy[k]);

    // Aubio's spectral detector misses hits that come out of digital silence (its descriptor
    // breaks down on all-zero frames); a big jump of the energy out of near-silence is one.
    for (long k = 1; k + 2 < static_cast<long>(level.size()); ++k) {
        const float climb = level[k + 2] - level[k - 1];
        if (climb >= kJumpFromSilenceDb && level[k - 1] <= kNearSilenceDb && climb > level[k + 1] - level[k - 2])
            candidates.push_back(static_cast<float>(k) * envSeconds);
    }
    std::sort(candidates.begin(), candidates.end());

    for (float candidate : candidates) {
        // The attack starts where the energy climbs fastest near aubio's onset.
        long best = index(candidate);
        float steepest = -1e9f;
        for (long k = index(candidate - kSearchBefore); k <= index(candidate + kSearchAfter); ++k) {
            if (k < 1 || k + 2 >= static_cast<long>(level.size())) continue;
            const float climb = level[k + 2] - level[k - 1];
            if (climb > steepest) steepest = climb, best = k;
        }
        const float time = static_cast<float>(best) * envSeconds;
        double before = 0.0;
        long beforeCount = 0;
        for (long k = index(time - kPreFrom); k <= index(time - kPreTo); ++k) before += energy[k], ++beforeCount;
        before /= static_cast<double>(std::max(1L, beforeCount));
        double after = 0.0;
        for (long k = best; k <= index(time + kPostSpan); ++k) after = std::max(after, energy[k]);

        Attack attack;
        attack.time = time;
        attack.riseDb = Decibels(after) - Decibels(before);
        attack.levelDb = Decibels(after) - Decibels(loud);
        attack.onBeat = NearestGridDistance(beats_, time, false) <= kGridReach;
        attack.onGrid = NearestGridDistance(beats_, time, true) <= kGridReach;
        const float needed = attack.onGrid ? kMinRiseOnGridDb : kMinRiseOffGridDb;
        // Written so that a value that is not a number never passes.
        if (!(attack.riseDb >= needed && attack.levelDb >= kMinLevelDb && Decibels(after) >= kSilenceDb)) continue;
        if (!attacks_.empty() && time - attacks_.back().time < kMinOnsetGapSeconds) {
            if (attack.riseDb > attacks_.back().riseDb) attacks_.back() = attack;
            continue;
        }
        attacks_.push_back(attack);
    }
}

}  // namespace game
