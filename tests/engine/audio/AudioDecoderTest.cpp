/*
 * Runs encoded audio through LoadAudioClip, which takes a path, and DecodeAudioClip, which takes
 * bytes and a name, and checks the clip, the detected format and the error text. WAV, Ogg and Opus
 * inputs are written into a temporary directory by the tests themselves, while MP3 comes from a
 * fixture file. WAV results are compared sample by sample; lossy ones are judged by their frame
 * count and by the place and height of the spectral peak. The later tests feed cut, damaged, empty
 * and foreign input, where a failed load must carry an error text.
 */
#include "engine/audio/AudioDecoder.h"

#include <random>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSpectrum.h"

using namespace engine;
using namespace audiotest;

namespace {

const fs::path kMp3Fixture = fs::path(GAME_TEST_FIXTURES) / "audio" / "sine1000_mono44100_0.5s.mp3";

// Peak bin of the clip's first channel, from the middle of the clip (away from encoder
// start-up and tails).
int ClipPeakBin(const AudioClip& clip, int size, float* magnitude = nullptr) {
    std::vector<float> all(clip.TotalSamples());
    EXPECT_TRUE(clip.GetData(all, 0));
    std::vector<float> mono = Channel(all, clip.Channels(), 0);
    // One analysis into size bins reads 2 * size frames, and the start offset below counts on the
    // clip having at least that many.
    EXPECT_GE(mono.size(), std::size_t(2 * size));
    // Centres the analysed stretch: 22050 frames at size 1024 give (22050 - 2048) / 2 = 10001.
    const std::size_t start = (mono.size() - 2 * size) / 2;
    SpectrumAnalyzer analyzer;
    std::vector<float> spectrum(size);
    EXPECT_TRUE(analyzer.Compute(mono.data() + start, size, FFTWindow::Blackman, spectrum.data()));
    const int peak = PeakBin(spectrum);
    // The height is optional; callers that only need the bin leave the pointer null.
    if (magnitude) *magnitude = spectrum[peak];
    return peak;
}

// Bin k lies at k * rate / (2 * size) Hz; this solves for k and rounds. For 1000 Hz, 1024 bins and
// 44100 Hz it is 46.44, so bin 46.
int ExpectedBin(double freq, int size, int rate) { return int(std::lround(freq * 2 * size / rate)); }

// Checks everything a failed load has to deliver: no clip, an error text containing needle, and
// that same text in the log. The LogCapture must exist before the load runs. Only the newest log
// entry is compared, so one capture can serve several failures in a row as long as each is checked
// before the next load.
void ExpectFailure(const AudioLoadResult& r, const LogCapture& log, const std::string& needle) {
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.clip, nullptr);
    EXPECT_FALSE(r.error.empty());
    EXPECT_NE(r.error.find(needle), std::string::npos) << "error was: " << r.error;
    // Guards the back() call below. A fatal assertion in a helper returns from the helper only, so
    // the calling test carries on.
    ASSERT_FALSE(log.errors.empty()) << "the failure was not logged";
    EXPECT_EQ(log.errors.back(), r.error);
}

}  // namespace

TEST(AudioDecoder, WavPcm16StereoFromFile) {
    TempDir dir;
    const int rate = 44100;
    auto left = Sine(440, rate, 0.25, 1, 0.5f);
    auto right = Sine(880, rate, 0.25, 1, 0.25f);
    std::vector<float> stereo;
    // Interleaves as left, right, left, right. The two sides differ in pitch and level, so swapped
    // or merged channels would fail the sample comparison.
    for (std::size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    ASSERT_TRUE(WriteSound(dir / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, stereo, 2, rate));

    LogCapture log;
    AudioLoadResult r = LoadAudioClip(dir / "tone.wav");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.format, AudioFormat::Wav);
    // The clip is named after the file, without directory or extension.
    EXPECT_EQ(r.clip->Name(), "tone");
    EXPECT_EQ(r.clip->Channels(), 2);
    EXPECT_EQ(r.clip->Frequency(), rate);
    // 0.25 s at 44100 Hz is 11025 frames, which makes 22050 floats in stereo.
    EXPECT_EQ(r.clip->Samples(), 11025);
    EXPECT_EQ(r.clip->TotalSamples(), 22050u);
    EXPECT_DOUBLE_EQ(r.clip->Length(), 0.25);
    std::vector<float> data(r.clip->TotalSamples());
    ASSERT_TRUE(r.clip->GetData(data, 0));
    // Storing 16-bit integers rounds the samples, so one step of 1/32768 plus a little float error
    // is allowed.
    for (std::size_t i = 0; i < data.size(); ++i) ASSERT_NEAR(data[i], stereo[i], 1.0 / 32768 + 1e-6) << i;
    EXPECT_TRUE(log.errors.empty());
}

TEST(AudioDecoder, WavFloatMonoFromMemory) {
    TempDir dir;
    const auto samples = Sine(1000, 22050, 0.1, 1, 0.75f);
    ASSERT_TRUE(WriteSound(dir / "f.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, samples, 1, 22050));
    const auto bytes = ReadBytes(dir / "f.wav");
    EXPECT_EQ(DetectAudioFormat(bytes), AudioFormat::Wav);

    // Bytes have no file name to derive a name from, so the caller's text becomes the clip name.
    AudioLoadResult r = DecodeAudioClip(bytes, "blip");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.clip->Name(), "blip");
    EXPECT_EQ(r.clip->Channels(), 1);
    EXPECT_EQ(r.clip->Frequency(), 22050);
    ASSERT_EQ(r.clip->Samples(), std::int64_t(samples.size()));
    std::vector<float> data(samples.size());
    ASSERT_TRUE(r.clip->GetData(data, 0));
    EXPECT_EQ(data, samples);  // float WAV is bit exact
}

TEST(AudioDecoder, OggVorbisFromFileAndMemory) {
    TempDir dir;
    const int rate = 44100;
    const auto samples = Sine(1000, rate, 0.5, 2, 0.5f);
    ASSERT_TRUE(WriteSound(dir / "song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, samples, 2, rate));

    AudioLoadResult fromFile = LoadAudioClip(dir / "song.ogg");
    ASSERT_TRUE(fromFile.Ok()) << fromFile.error;
    EXPECT_EQ(fromFile.format, AudioFormat::Ogg);
    EXPECT_EQ(fromFile.clip->Name(), "song");
    EXPECT_EQ(fromFile.clip->Channels(), 2);
    EXPECT_EQ(fromFile.clip->Frequency(), rate);
    EXPECT_EQ(fromFile.clip->Samples(), 22050);  // Vorbis keeps the exact length
    float magnitude = 0;
    // Vorbis is lossy, so the tone is checked instead of the samples. 1000 Hz falls between bins
    // 46 and 47, and one bin of error is accepted.
    EXPECT_NEAR(ClipPeakBin(*fromFile.clip, 1024, &magnitude), ExpectedBin(1000, 1024, rate), 1);
    // The tolerance covers coding loss as well as the drop in height of a tone that lies between
    // two bins.
    EXPECT_NEAR(magnitude, 0.5f, 0.1f);

    const auto bytes = ReadBytes(dir / "song.ogg");
    EXPECT_EQ(DetectAudioFormat(bytes), AudioFormat::Ogg);
    AudioLoadResult fromMemory = DecodeAudioClip(bytes, "song-mem");
    ASSERT_TRUE(fromMemory.Ok()) << fromMemory.error;
    EXPECT_EQ(fromMemory.clip->Samples(), fromFile.clip->Samples());
    std::vector<float> a(fromFile.clip->TotalSamples()), b(fromMemory.clip->TotalSamples());
    fromFile.clip->GetData(a, 0);
    fromMemory.clip->GetData(b, 0);
    // Both routes must give identical samples, not merely similar ones.
    EXPECT_EQ(a, b);
}

TEST(AudioDecoder, Mp3FixtureFromFileAndMemory) {
    // Fatal, so that a missing fixture is reported as such and not as a decoding error.
    ASSERT_TRUE(fs::exists(kMp3Fixture)) << kMp3Fixture;
    AudioLoadResult r = LoadAudioClip(kMp3Fixture);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.format, AudioFormat::Mp3);
    // Only the last extension is removed; the dot inside 0.5s stays.
    EXPECT_EQ(r.clip->Name(), "sine1000_mono44100_0.5s");
    EXPECT_EQ(r.clip->Channels(), 1);
    EXPECT_EQ(r.clip->Frequency(), 44100);
    // The LAME header gives encoder delay and padding, so gapless decoding is exact.
    EXPECT_EQ(r.clip->Samples(), 22050);
    float magnitude = 0;
    EXPECT_NEAR(ClipPeakBin(*r.clip, 1024, &magnitude), ExpectedBin(1000, 1024, 44100), 1);
    EXPECT_NEAR(magnitude, 0.5f, 0.1f);  // written at amplitude 0.5

    const auto bytes = ReadBytes(kMp3Fixture);
    EXPECT_EQ(DetectAudioFormat(bytes), AudioFormat::Mp3);
    AudioLoadResult m = DecodeAudioClip(bytes, "mp3");
    ASSERT_TRUE(m.Ok()) << m.error;
    EXPECT_EQ(m.clip->Samples(), r.clip->Samples());
}

TEST(AudioDecoder, OggOpusFallsBackToLibsndfile) {
    TempDir dir;
    const auto samples = Sine(1000, 48000, 0.5, 1, 0.5f);
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
    // Whether libsndfile can write Opus depends on how it was built, so the test is skipped where
    // it can't.
    if (!sf_format_check(&info)) GTEST_SKIP() << "this libsndfile cannot write Opus";
    ASSERT_TRUE(WriteSound(dir / "voice.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, samples, 1, 48000));
    AudioLoadResult r = LoadAudioClip(dir / "voice.opus");
    ASSERT_TRUE(r.Ok()) << r.error;
    // The format names the container: Opus in Ogg gives the same value as Vorbis in Ogg.
    EXPECT_EQ(r.format, AudioFormat::Ogg);
    EXPECT_EQ(r.clip->Frequency(), 48000);
    // Half a second at 48000 Hz is 24000 frames. Unlike the Vorbis test, this one allows the
    // length to be off by up to 1000 frames.
    EXPECT_NEAR(double(r.clip->Samples()), 24000.0, 1000.0);
    EXPECT_NEAR(ClipPeakBin(*r.clip, 1024), ExpectedBin(1000, 1024, 48000), 1);
}

TEST(AudioDecoder, Mp3WithId3TagAndTrailingId3v1) {
    auto bytes = ReadBytes(kMp3Fixture);
    // ID3v2.3 tag, 20 bytes of (zero) frames, before the audio; ID3v1 after.
    std::vector<std::uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    // The 10 header bytes plus the 20 announced by the last size byte make 30.
    tagged.resize(30, 0);
    tagged.insert(tagged.end(), bytes.begin(), bytes.end());
    // An ID3v1 tag is a block of 128 bytes at the very end of the file, starting with TAG.
    std::vector<std::uint8_t> v1(128, ' ');
    v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
    tagged.insert(tagged.end(), v1.begin(), v1.end());
    AudioLoadResult r = DecodeAudioClip(tagged, "tagged");
    ASSERT_TRUE(r.Ok()) << r.error;
    // The same length as the bare fixture, so neither tag is counted as audio nor makes the file
    // look cut short.
    EXPECT_EQ(r.clip->Samples(), 22050);
}

TEST(AudioDecoder, DetectsFormatFromContentNotExtension) {
    TempDir dir;
    fs::copy_file(kMp3Fixture, dir / "actually_mp3.wav");
    AudioLoadResult r = LoadAudioClip(dir / "actually_mp3.wav");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.format, AudioFormat::Mp3);
}

// ------------------------------------------------------------------- bad input

TEST(AudioDecoder, TruncatedWavFails) {
    TempDir dir;
    ASSERT_TRUE(WriteSound(dir / "full.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                           Sine(440, 44100, 0.2), 1, 44100));
    const auto bytes = ReadBytes(dir / "full.wav");
    // Half of the file still holds the whole header, so the format is recognised and the loss
    // shows up only in the sample data.
    WriteBytes(dir / "cut.wav", Prefix(bytes, bytes.size() / 2));
    LogCapture log;
    AudioLoadResult r = LoadAudioClip(dir / "cut.wav");
    ExpectFailure(r, log, "truncated");
    EXPECT_NE(r.error.find("cut.wav"), std::string::npos) << r.error;
    // The detected format is reported even though the load failed.
    EXPECT_EQ(r.format, AudioFormat::Wav);
}

TEST(AudioDecoder, TruncatedOggFails) {
    TempDir dir;
    ASSERT_TRUE(WriteSound(dir / "full.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                           Sine(440, 44100, 1.0), 1, 44100));
    const auto bytes = ReadBytes(dir / "full.ogg");
    // Multiplying first keeps the 60 percent in integer arithmetic; 6 / 10 on its own would be 0.
    WriteBytes(dir / "cut.ogg", Prefix(bytes, bytes.size() * 6 / 10));
    LogCapture log;
    ExpectFailure(LoadAudioClip(dir / "cut.ogg"), log, "truncated");
}

TEST(AudioDecoder, TruncatedMp3Fails) {
    const auto bytes = ReadBytes(kMp3Fixture);
    LogCapture log;
    ExpectFailure(DecodeAudioClip(Prefix(bytes, bytes.size() / 2), "half.mp3"), log, "truncated");
}

// Every proper prefix of a whole file is a truncated file: none may crash or give a clip.
TEST(AudioDecoder, EveryPrefixOfEachFormatFailsCleanly) {
    TempDir dir;
    ASSERT_TRUE(WriteSound(dir / "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                           Sine(440, 8000, 0.05), 1, 8000));
    ASSERT_TRUE(WriteSound(dir / "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                           Sine(440, 8000, 0.2), 1, 8000));
    for (const fs::path& path : {dir / "a.wav", dir / "a.ogg", kMp3Fixture}) {
        const auto bytes = ReadBytes(path);
        LogCapture log;
        // The whole file has to decode first, or the failures of its prefixes would prove nothing.
        ASSERT_TRUE(DecodeAudioClip(bytes, "whole").Ok()) << path;
        // Spreads about 400 cuts over the file. The lower limit of 1 matters for files under 400
        // bytes, where a step of 0 would never end the loop.
        const std::size_t step = std::max<std::size_t>(1, bytes.size() / 400);
        // Lengths 0 to 63 are tried one by one, as the signature and first header fields lie
        // there. After that a 40000-byte file would go on in steps of 100.
        for (std::size_t n = 0; n < bytes.size(); n += (n < 64 ? 1 : step)) {
            AudioLoadResult r = DecodeAudioClip(Prefix(bytes, n), "prefix");
            EXPECT_FALSE(r.Ok()) << path << " cut to " << n << " of " << bytes.size() << " bytes";
            EXPECT_FALSE(r.error.empty());
        }
        // Every cut in the last 512 bytes, so cuts at page and frame boundaries are included.
        for (std::size_t n = bytes.size() > 512 ? bytes.size() - 512 : 0; n < bytes.size(); ++n)
            EXPECT_FALSE(DecodeAudioClip(Prefix(bytes, n), "tail").Ok())
                << path << " cut to " << n << " of " << bytes.size() << " bytes";
    }
}

TEST(AudioDecoder, NonAudioFileFails) {
    TempDir dir;
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the file is loaded.
        std::ofstream(dir / "notes.txt") << "This is a text file, not a song.\n";
    }
    LogCapture log;
    AudioLoadResult r = LoadAudioClip(dir / "notes.txt");
    ExpectFailure(r, log, "not an audio file");
    EXPECT_EQ(r.format, AudioFormat::Unknown);

    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    // The signature of another known file type is refused in the same way as plain text.
    ExpectFailure(DecodeAudioClip(png, "image"), log, "not an audio file");
}

TEST(AudioDecoder, EmptyInputFails) {
    TempDir dir;
    WriteBytes(dir / "empty.ogg", {});
    LogCapture log;
    ExpectFailure(LoadAudioClip(dir / "empty.ogg"), log, "empty");
    // A default span has a null data pointer, so the size has to be checked before a byte is read.
    ExpectFailure(DecodeAudioClip(std::span<const std::uint8_t>{}, "nothing"), log, "empty");
}

TEST(AudioDecoder, MissingFileAndDirectoryFail) {
    TempDir dir;
    LogCapture log;
    ExpectFailure(LoadAudioClip(dir / "no_such_song.ogg"), log, "cannot open");
    // A directory does exist, so it gets its own message instead of the one for a missing file.
    ExpectFailure(LoadAudioClip(dir.Path()), log, "directory");
}

TEST(AudioDecoder, HeaderOnlyAndEmptyDataChunks) {
    TempDir dir;
    ASSERT_TRUE(WriteSound(dir / "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Sine(440, 8000, 0.1), 1, 8000));
    auto bytes = ReadBytes(dir / "a.wav");
    LogCapture log;
    // A plain PCM WAV header takes 44 bytes, so the data chunk is announced but none of its
    // samples follow.
    ExpectFailure(DecodeAudioClip(Prefix(bytes, 44), "header-only"), log, "truncated");

    // A well-formed WAV with no frames is no use as a clip.
    ASSERT_TRUE(WriteSound(dir / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {}, 1, 8000));
    // Nothing was promised and nothing is absent, so the message differs from the one for
    // truncation.
    ExpectFailure(LoadAudioClip(dir / "empty.wav"), log, "no audio");
}

TEST(AudioDecoder, CorruptBodiesNeverCrash) {
    TempDir dir;
    ASSERT_TRUE(WriteSound(dir / "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, Sine(440, 8000, 0.3), 1, 8000));
    std::vector<std::vector<std::uint8_t>> inputs = {ReadBytes(dir / "a.ogg"), ReadBytes(kMp3Fixture)};
    // The fixed seed damages the same bytes in each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    LogCapture log;
    for (const auto& original : inputs) {
        for (int round = 0; round < 50; ++round) {
            auto bytes = original;
            // Scribble over a few bytes past the headers.
            for (int k = 0; k < 8; ++k) {
                // Gives an offset from 200 to the last byte. The inputs must be longer than 200
                // bytes, or the modulus would be zero or wrap around.
                std::size_t at = 200 + rng() % (bytes.size() - 200);
                bytes[at] = std::uint8_t(rng());
            }
            AudioLoadResult r = DecodeAudioClip(bytes, "scribbled");
            // Either a clip (decoders conceal damaged packets) or a clean error.
            EXPECT_NE(r.Ok(), !r.error.empty());
        }
    }
    std::vector<std::uint8_t> noise(4096);
    for (auto& b : noise) b = std::uint8_t(rng());
    // With X in front the noise can't begin with RIFF, OggS, ID3 or the 0xFF byte of an MPEG frame
    // by chance.
    noise[0] = 'X';
    EXPECT_FALSE(DecodeAudioClip(noise, "noise").Ok());
}
