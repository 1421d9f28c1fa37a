/*
 * Checks the spectrum in two ways: by calling SpectrumAnalyzer on generated samples, and by
 * playing a looping clip on an AudioEngine over a null device and analysing what was mixed. A
 * spectrum of size bins uses 2 * size samples and is scaled so that a full-amplitude sine centred
 * on a bin reads about 1 there, whichever window is used. The tests therefore place tones at known
 * bins and check where the peak lies and how high it is.
 */
#include "engine/audio/AudioSpectrum.h"

#include "AudioTestUtil.h"
#include "engine/audio/AudioEngine.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr int kRate = 48000;
constexpr FFTWindow kWindows[] = {FFTWindow::Rectangular, FFTWindow::Triangle,
                                  FFTWindow::Hamming,     FFTWindow::Hanning,
                                  FFTWindow::Blackman,    FFTWindow::BlackmanHarris};

// The frequency at the centre of `bin` for a spectrum of `size` bins.
double BinFrequency(int bin, int size, int rate = kRate) { return double(bin) * rate / (2.0 * size); }

// The engine takes over the device through the unique_ptr, and the plain pointer beside it owns
// nothing. Members are initialised in the order of declaration, so device has to stay above audio,
// which is built from it.
struct Rig {
    Rig() : device(new NullAudioDevice(kRate, 2)), audio(std::unique_ptr<AudioDevice>(device)) {}
    NullAudioDevice* device;
    AudioEngine audio;
};

// Plays the clip on a new engine and returns the spectrum of its output. A fresh rig for each call
// keeps the sound of one analysis out of the next.
std::vector<float> PlayAndAnalyse(AudioClipPtr clip, int size, FFTWindow window, float pitch = 1.0f,
                                  int channel = 0) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(std::move(clip));
    // At pitch 2 a clip of one second is over after 0.5 s, just the length of the run below, so it
    // has to loop to be sure of filling the analysed stretch.
    voice->SetLoop(true);
    voice->SetPitch(pitch);
    voice->Play();
    // 30 updates of 1/60 s come to about 24000 frames at 48 kHz, well above the 2048 that 1024
    // bins need.
    for (int i = 0; i < 30; ++i) rig.audio.Update(1.0 / 60);
    std::vector<float> spectrum(size);
    EXPECT_TRUE(rig.audio.GetSpectrumData(spectrum.data(), size, channel, window));
    return spectrum;
}

}  // namespace

TEST(AudioSpectrum, BinCentredSinePeaksAtItsBinWithUnitMagnitude) {
    const int size = 1024;
    const int bin = 64;  // 1500 Hz at 48 kHz
    // Exactly the 2048 samples of one analysis. 1500 Hz fits 64 whole cycles into them, so even
    // the rectangular window does not smear the tone.
    const auto samples = Sine(BinFrequency(bin, size), kRate, 2.0 * size / kRate);
    SpectrumAnalyzer analyzer;
    for (FFTWindow window : kWindows) {
        std::vector<float> spectrum(size);
        ASSERT_TRUE(analyzer.Compute(samples.data(), size, window, spectrum.data()));
        EXPECT_EQ(PeakBin(spectrum), bin) << int(window);
        EXPECT_NEAR(spectrum[bin], 1.0f, 0.01f) << int(window);
        // Far from the peak there is (almost) nothing.
        EXPECT_LT(spectrum[bin + 40], 0.01f) << int(window);
        EXPECT_LT(spectrum[3], 0.01f) << int(window);
    }
}

TEST(AudioSpectrum, BinFormulaHoldsForEverySize) {
    SpectrumAnalyzer analyzer;
    // Covers the powers of two from 64 to 8192; the next ones on either side, 32 and 16384, are
    // refused in the test below.
    for (int size = 64; size <= 8192; size *= 2) {
        const double freq = 3000.0;
        // The extra 0.01 s, 480 samples, keeps rounding of the length from leaving fewer than 2 *
        // size samples.
        const auto samples = Sine(freq, kRate, 2.0 * size / kRate + 0.01, 1, 0.5f);
        std::vector<float> spectrum(size);
        ASSERT_TRUE(analyzer.Compute(samples.data(), size, FFTWindow::Hanning, spectrum.data()));
        // 3000 Hz lies exactly on a bin at each size: bin 8 at size 64 and bin 1024 at size 8192.
        EXPECT_EQ(PeakBin(spectrum), int(std::lround(freq * 2 * size / kRate))) << size;
    }
}

TEST(AudioSpectrum, RejectsBadSizes) {
    SpectrumAnalyzer analyzer;
    // Large enough for the biggest size tried, so a size accepted by mistake would still stay
    // inside the buffers.
    std::vector<float> in(2 * 16384), out(16384);
    for (int size : {0, 32, 63, 100, 1000, 16384})
        EXPECT_FALSE(analyzer.Compute(in.data(), size, FFTWindow::Rectangular, out.data())) << size;
    Rig rig;
    LogCapture log;
    EXPECT_FALSE(rig.audio.GetSpectrumData(out.data(), 100, 0, FFTWindow::Hamming));
    // The device has two channels, so channel 5 is refused although the size is valid.
    EXPECT_FALSE(rig.audio.GetSpectrumData(out.data(), 256, 5, FFTWindow::Hamming));
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(AudioSpectrum, OfWhatIsPlaying) {
    const int size = 1024;
    // 1000 Hz is between bins (42.67): the peak is the nearest bin.
    auto clip = AudioClip::Create("sine", Sine(1000, kRate, 1.0), 1, kRate);
    for (FFTWindow window : {FFTWindow::Rectangular, FFTWindow::Hamming, FFTWindow::Blackman}) {
        auto spectrum = PlayAndAnalyse(clip, size, window);
        EXPECT_EQ(PeakBin(spectrum), 43) << int(window);
        // The tone is a third of a bin off centre, so it reads below 1 by an amount that depends
        // on the window; only a lower bound is checked.
        EXPECT_GT(spectrum[43], 0.6f) << int(window);
    }
    // Bin-centred and half amplitude: reads 0.5.
    auto half = AudioClip::Create("half", Sine(BinFrequency(100, size), kRate, 1.0, 1, 0.5f), 1, kRate);
    auto spectrum = PlayAndAnalyse(half, size, FFTWindow::Blackman);
    EXPECT_EQ(PeakBin(spectrum), 100);
    EXPECT_NEAR(spectrum[100], 0.5f, 0.01f);
}

TEST(AudioSpectrum, PerChannel) {
    const int size = 512;
    // Left 1500 Hz, right 6000 Hz.
    const auto l = Sine(BinFrequency(32, size), kRate, 1.0);
    const auto r = Sine(BinFrequency(128, size), kRate, 1.0);
    std::vector<float> lr;
    for (std::size_t i = 0; i < l.size(); ++i) lr.insert(lr.end(), {l[i], r[i]});
    auto clip = AudioClip::Create("lr", lr, 2, kRate);
    EXPECT_EQ(PeakBin(PlayAndAnalyse(clip, size, FFTWindow::Hanning, 1.0f, 0)), 32);
    EXPECT_EQ(PeakBin(PlayAndAnalyse(clip, size, FFTWindow::Hanning, 1.0f, 1)), 128);
    // Channel -1 averages the channels. Each tone is in one of the two, so its height halves to
    // 0.5.
    auto both = PlayAndAnalyse(clip, size, FFTWindow::Hanning, 1.0f, -1);
    EXPECT_NEAR(both[32], 0.5f, 0.01f);
    EXPECT_NEAR(both[128], 0.5f, 0.01f);
}

TEST(AudioSpectrum, SilenceBeforeAnythingPlays) {
    Rig rig;
    // Prefilled with 1 so that the zeros must have been written by the call.
    std::vector<float> spectrum(256, 1.0f);
    ASSERT_TRUE(rig.audio.GetSpectrumData(spectrum.data(), 256, 0, FFTWindow::Rectangular));
    EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
}

// Resampling must keep pitch: a tone recorded at any rate peaks at the same frequency bin
// when played on a 48 kHz mixer.
TEST(AudioSpectrum, ResamplingKeepsPitch) {
    const int size = 1024;
    const int bin = 64;
    const double freq = BinFrequency(bin, size);  // 1500 Hz
    // The rates run from a sixth to twice the mixer's. The expected bin stays 64 because bins are
    // measured at the mixer's rate, not the clip's.
    for (int rate : {8000, 22050, 44100, 48000, 96000}) {
        auto clip = AudioClip::Create("tone", Sine(freq, rate, 1.0), 1, rate);
        auto spectrum = PlayAndAnalyse(clip, size, FFTWindow::Blackman);
        EXPECT_EQ(PeakBin(spectrum), bin) << rate << " Hz clip";
        // Interpolating between samples weakens the tone somewhat, so a height of 0.8 is enough.
        EXPECT_GT(spectrum[bin], 0.8f) << rate << " Hz clip";
    }
}

TEST(AudioSpectrum, PitchShiftsThePeak) {
    const int size = 1024;
    auto clip = AudioClip::Create("tone", Sine(BinFrequency(32, size), kRate, 1.0), 1, kRate);
    // Pitch scales the playback speed and with it the frequency: bin 32 moves to 32 * 2 = 64 and,
    // in the next check, to 32 * 0.5 = 16.
    EXPECT_EQ(PeakBin(PlayAndAnalyse(clip, size, FFTWindow::Blackman, 2.0f)), 64);
    EXPECT_EQ(PeakBin(PlayAndAnalyse(clip, size, FFTWindow::Blackman, 0.5f)), 16);
}
