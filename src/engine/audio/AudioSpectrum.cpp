/*
 * Turns a block of 2*size samples into size amplitudes. Compute multiplies the samples by a window
 * table, runs a real FFT over the result and scales each bin's magnitude by the window's sum. It
 * calls Prepare before touching the buffers, and Prepare rebuilds the plan, buffers and table only
 * when the size or window differs from the last call.
 */
#include "engine/audio/AudioSpectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Periodic windows over n points (the usual choice for spectral analysis).
float WindowValue(FFTWindow window, int i, int n) {
    const double x = 2.0 * std::numbers::pi * i / n;
    switch (window) {
        case FFTWindow::Rectangular:
            return 1.0f;
        case FFTWindow::Triangle:
            return float(1.0 - std::abs((i - n / 2.0) / (n / 2.0)));
        case FFTWindow::Hamming:
            return float(0.54 - 0.46 * std::cos(x));
        case FFTWindow::Hanning:
            return float(0.5 - 0.5 * std::cos(x));
        case FFTWindow::Blackman:
            return float(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
        case FFTWindow::BlackmanHarris:
            return float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                         0.01168 * std::cos(3 * x));
    }
    return 1.0f;
}

}  // namespace

bool SpectrumAnalyzer::IsValidSize(int size) {
    // A power of two has one bit set, so size & (size - 1) leaves nothing: 1024 & 1023 is 0, while
    // 1000 & 999 is 992.
    return size >= kMinSize && size <= kMaxSize && (size & (size - 1)) == 0;
}

SpectrumAnalyzer::~SpectrumAnalyzer() {
    if (plan_) kiss_fftr_free(plan_);
}

void SpectrumAnalyzer::Prepare(int size, FFTWindow window) {
    const int n = 2 * size;
    if (size != size_) {
        if (plan_) kiss_fftr_free(plan_);
        plan_ = kiss_fftr_alloc(n, 0, nullptr, nullptr);
        input_.assign(n, 0.0f);
        // A real FFT over n points gives n / 2 + 1 = size + 1 complex bins, two floats each, so
        // the buffer needs room for the Nyquist bin too.
        bins_.assign(2 * (size + 1), 0.0f);
        windowValues_.clear();
    }
    if (size != size_ || window != window_ || windowValues_.empty()) {
        windowValues_.resize(n);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            windowValues_[i] = WindowValue(window, i, n);
            sum += windowValues_[i];
        }
        windowSum_ = float(sum);
    }
    // Stored only now because both tests above compare against the previous size.
    size_ = size;
    window_ = window;
}

bool SpectrumAnalyzer::Compute(const float* samples, int size, FFTWindow window, float* out) {
    if (!IsValidSize(size) || !samples || !out) return false;
    Prepare(size, window);
    if (!plan_) return false;
    const int n = 2 * size;
    for (int i = 0; i < n; ++i) input_[i] = samples[i] * windowValues_[i];
    static_assert(sizeof(kiss_fft_cpx) == 2 * sizeof(float));
    auto* bins = reinterpret_cast<kiss_fft_cpx*>(bins_.data());
    kiss_fftr(plan_, input_.data(), bins);
    const float scale = 2.0f / windowSum_;
    for (int k = 0; k < size; ++k) out[k] = std::hypot(bins[k].r, bins[k].i) * scale;
    out[0] *= 0.5f;  // DC has no mirrored negative-frequency half
    return true;
}

}  // namespace engine
