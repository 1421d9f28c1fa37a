// Mixing cost: 8 playing voices for one second of 48 kHz stereo output, pulled in 512-frame
// buffers as a device callback would. "x_realtime" is seconds of audio mixed per second of
// CPU: how many times faster than real time the mix runs (on one core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

constexpr int kOutRate = 48000;
constexpr int kBuffer = 512;

AudioClipPtr Tone(int rate, int channels, double freq, double seconds = 4.0) {
    const auto frames = std::size_t(rate * seconds);
    std::vector<float> s(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = 0.1f * float(std::sin(2 * std::numbers::pi * freq * (c + 1) * i / rate));
    return AudioClip::Create("tone", std::move(s), channels, rate);
}

enum Variant { kSameRate, kResampled, kMixedPitched };

void MixEightVoicesOneSecond(benchmark::State& state) {
    const auto variant = Variant(state.range(0));
    AudioMixer mixer(kOutRate, 2);
    std::vector<AudioVoicePtr> voices;
    for (int i = 0; i < 8; ++i) {
        AudioClipPtr clip;
        switch (variant) {
            case kSameRate: clip = Tone(48000, 2, 220.0 * (i + 1)); break;
            case kResampled: clip = Tone(44100, 2, 220.0 * (i + 1)); break;
            case kMixedPitched: clip = Tone(i % 2 ? 22050 : 44100, 1 + i % 2, 220.0 * (i + 1)); break;
        }
        auto v = mixer.CreateVoice();
        v->SetClip(clip);
        v->SetLoop(true);
        v->SetVolume(0.8f);
        if (variant == kMixedPitched) v->SetPitch(0.75f + 0.1f * i);
        v->Play();
        voices.push_back(std::move(v));
    }
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < kOutRate; done += kBuffer) {
            mixer.Mix(out.data(), std::min(kBuffer, kOutRate - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kOutRate);
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MixEightVoicesOneSecond)
    ->Arg(kSameRate)->Arg(kResampled)->Arg(kMixedPitched)
    ->ArgName("variant_0same_1resampled_2mixedpitch")
    ->Unit(benchmark::kMicrosecond);

void SpectrumOfTheMix(benchmark::State& state) {
    const int size = int(state.range(0));
    AudioMixer mixer(kOutRate, 2);
    auto v = mixer.CreateVoice();
    v->SetClip(Tone(48000, 2, 1000));
    v->Play();
    std::vector<float> out(2 * 16384);
    mixer.Mix(out.data(), 16384);
    std::vector<float> spectrum(size);
    for (auto _ : state) {
        mixer.GetSpectrumData(spectrum.data(), size, 0, FFTWindow::BlackmanHarris);
        benchmark::DoNotOptimize(spectrum.data());
    }
}
BENCHMARK(SpectrumOfTheMix)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

}  // namespace

// A game song from its file: open it and mix its first second, as starting a song costs.
// Arg 0 decodes the whole file first (LoadAudioClip), arg 1 streams it (OpenStreamedClip).
void StartASong(benchmark::State& state) {
    const bool streamed = state.range(0) == 1;
    const std::filesystem::path song = std::filesystem::path(GAME_ASSETS_DIR) / "Sounds/Songs/bgm_sunny_start.ogg";
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        AudioMixer mixer(kOutRate, 2);
        AudioClipPtr clip = streamed ? OpenStreamedClip(song).clip : LoadAudioClip(song).clip;
        if (!clip) {
            state.SkipWithError("the song cannot be opened");
            return;
        }
        auto v = mixer.CreateVoice();
        v->SetClip(clip);
        v->Play();
        for (int done = 0; done < kOutRate; done += kBuffer) mixer.Mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(StartASong)->Arg(0)->Arg(1)->ArgName("streamed")->Unit(benchmark::kMillisecond);

// Steady playing of a streamed song: seconds of song mixed per second of CPU, decoding included.
void MixAStreamedSong(benchmark::State& state) {
    const std::filesystem::path song = std::filesystem::path(GAME_ASSETS_DIR) / "Sounds/Songs/bgm_sunny_start.ogg";
    AudioMixer mixer(kOutRate, 2);
    AudioClipPtr clip = OpenStreamedClip(song).clip;
    if (!clip) {
        state.SkipWithError("the song cannot be opened");
        return;
    }
    auto v = mixer.CreateVoice();
    v->SetClip(clip);
    v->SetLoop(true);
    v->Play();
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < kOutRate; done += kBuffer) mixer.Mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MixAStreamedSong)->Unit(benchmark::kMicrosecond);
