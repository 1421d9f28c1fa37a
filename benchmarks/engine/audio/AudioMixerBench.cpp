// Mixing cost: 8 playing voices for one second of 48 kHz stereo output, pulled in 512-frame
// buffers as a device callback would. "x_realtime" is seconds of audio mixed per second of
// CPU: how many times faster than real time the mix runs (on one core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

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
