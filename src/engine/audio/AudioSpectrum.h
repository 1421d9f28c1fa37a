#pragma once

#include <vector>

struct kiss_fftr_state;

namespace engine {

// Window applied to the samples before the FFT. Rectangular leaks the most between bins;
// Blackman and BlackmanHarris leak the least but widen the peak.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

// Magnitude spectrum of a block of mono samples, with kissfft (real FFT).
//
// For an output of `size` bins (a power of two, 64..8192) the FFT runs over 2*size samples,
// so the bins cover 0..Nyquist:
//     bin k is centred on  k * sampleRate / (2 * size) Hz,
//     a tone of f Hz peaks at bin  round(f * 2 * size / sampleRate).
// (At 48 kHz and size 1024 a bin is 23.4 Hz wide.) The Nyquist bin itself is dropped.
//
// Magnitudes are amplitudes: |X[k]| * 2 / sum(window) (bin 0: |X[0]| / sum(window)), so a sine
// of amplitude A centred on a bin reads A in that bin with any window (a full-scale sine reads
// 1.0); between bins the peak reads a little less and spreads to its neighbours.
//
// One analyzer keeps its FFT plan and window for the last size used; it is not thread-safe
// (use one per thread, or guard it).
class SpectrumAnalyzer {
public:
    static constexpr int kMinSize = 64;
    static constexpr int kMaxSize = 8192;
    static bool IsValidSize(int size);

    SpectrumAnalyzer() = default;
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    // samples: 2*size values, oldest first. out: size values. False for an invalid size.
    bool Compute(const float* samples, int size, FFTWindow window, float* out);

private:
    void Prepare(int size, FFTWindow window);

    int size_ = 0;
    FFTWindow window_ = FFTWindow::Rectangular;
    kiss_fftr_state* plan_ = nullptr;
    std::vector<float> windowValues_;
    float windowSum_ = 1.0f;
    std::vector<float> input_;
    std::vector<float> bins_;  // interleaved re, im (kiss_fft_cpx layout)
};

}  // namespace engine
