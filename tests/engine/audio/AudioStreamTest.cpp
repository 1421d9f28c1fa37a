// Streamed clips: decoded from their file as a voice plays them, the same sound as the
// decoded clip, and silence (not a crash) when the file goes away under them.
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioMixer.h"

#include "AudioTestUtil.h"

using namespace engine;
using namespace audiotest;

namespace {

const fs::path kMp3Fixture = fs::path(GAME_TEST_FIXTURES) / "audio" / "sine1000_mono44100_0.5s.mp3";
constexpr int kRate = 44100;

// Ten seconds of a stereo sweep, so every window of the stream differs.
std::vector<float> Sweep(double seconds) {
    const auto frames = std::size_t(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        out[2 * i] = 0.5f * float(std::sin(2 * std::numbers::pi * (200 + 300 * t) * t));
        out[2 * i + 1] = 0.4f * float(std::sin(2 * std::numbers::pi * (900 - 100 * t) * t));
    }
    return out;
}

struct Fixture {
    std::string label;
    fs::path file;
};

// Each format once: WAV through libsndfile, Ogg Vorbis through libvorbisfile, MP3 through mpg123.
std::vector<Fixture> Fixtures(const TempDir& dir) {
    const auto sweep = Sweep(10.0);
    EXPECT_TRUE(WriteSound(dir / "sweep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, sweep, 2, kRate));
    EXPECT_TRUE(WriteSound(dir / "sweep.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, sweep, 2, kRate));
    // A long MP3 where this libsndfile can write one (it needs LAME), else the short fixture.
    fs::path mp3 = kMp3Fixture;
    SF_INFO probe{};
    probe.samplerate = kRate;
    probe.channels = 2;
    probe.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    if (sf_format_check(&probe) && WriteSound(dir / "sweep.mp3", probe.format, sweep, 2, kRate)) mp3 = dir / "sweep.mp3";
    return {{"wav", dir / "sweep.wav"}, {"ogg", dir / "sweep.ogg"}, {"mp3", mp3}};
}

// Mixes `frames` frames through a fresh mixer at `mixRate`, in device-sized blocks.
std::vector<float> MixAll(AudioMixer& mixer, std::int64_t frames, int block = 441) {
    std::vector<float> out(std::size_t(frames) * 2);
    for (std::int64_t at = 0; at < frames; at += block) {
        const int n = int(std::min<std::int64_t>(block, frames - at));
        mixer.Mix(out.data() + at * 2, n);
    }
    return out;
}

void ExpectSame(const std::vector<float>& a, const std::vector<float>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-6f && differ++ == 0)
            ADD_FAILURE() << what << ": first difference at sample " << i << ": " << a[i] << " vs " << b[i];
}

}  // namespace

TEST(AudioStream, StreamedClipHasTheDecodedLengthAndSamples) {
    TempDir dir;
    for (const Fixture& f : Fixtures(dir)) {
        SCOPED_TRACE(f.label);
        AudioLoadResult decoded = LoadAudioClip(f.file);
        AudioLoadResult streamed = OpenStreamedClip(f.file);
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        ASSERT_TRUE(streamed.Ok()) << streamed.error;
        EXPECT_TRUE(streamed.clip->IsStreamed());
        EXPECT_FALSE(decoded.clip->IsStreamed());
        EXPECT_EQ(streamed.format, decoded.format);
        EXPECT_EQ(streamed.clip->Name(), decoded.clip->Name());
        EXPECT_EQ(streamed.clip->Channels(), decoded.clip->Channels());
        EXPECT_EQ(streamed.clip->Frequency(), decoded.clip->Frequency());
        ASSERT_EQ(streamed.clip->Samples(), decoded.clip->Samples());
        EXPECT_EQ(streamed.clip->LockData().Data(), nullptr);

        // GetData decodes from the file, wrapping past the end like a decoded clip.
        const std::int64_t from = streamed.clip->Samples() / 3;
        std::vector<float> a(decoded.clip->TotalSamples() + 100), b(a.size());
        ASSERT_TRUE(decoded.clip->GetData(a, from));
        ASSERT_TRUE(streamed.clip->GetData(b, from));
        ExpectSame(a, b, "GetData");
        EXPECT_FALSE(streamed.clip->SetData(a, 0));  // a streamed clip is read-only
    }
}

TEST(AudioStream, VoicePlaysTheSameAsTheDecodedClip) {
    TempDir dir;
    // At the clip's rate the mixer copies runs; at 48 kHz it interpolates frame by frame.
    for (const int mixRate : {kRate, 48000}) {
        for (const Fixture& f : Fixtures(dir)) {
            SCOPED_TRACE(f.label + " at " + std::to_string(mixRate) + " Hz");
            AudioClipPtr decoded = LoadAudioClip(f.file).clip;
            AudioClipPtr streamed = OpenStreamedClip(f.file).clip;
            ASSERT_TRUE(decoded && streamed);
            const std::int64_t length = decoded->Samples();
            const double seconds = decoded->Length();
            AudioMixer mixA(mixRate), mixB(mixRate);
            auto a = mixA.CreateVoice();
            auto b = mixB.CreateVoice();
            a->SetClip(decoded);
            b->SetClip(streamed);

            // Start in the middle, then seek back, then forward, then loop over the end.
            const auto mixed = [&](std::int64_t frames) {
                ExpectSame(MixAll(mixA, frames), MixAll(mixB, frames), "mix");
                EXPECT_NEAR(a->Time(), b->Time(), 1e-9);
            };
            for (auto* v : {a.get(), b.get()}) {
                v->SetTime(seconds / 2);
                v->Play();
            }
            mixed(length / 5);
            for (auto* v : {a.get(), b.get()}) v->SetTime(seconds / 10);
            mixed(length / 5);
            for (auto* v : {a.get(), b.get()}) v->SetTime(seconds * 0.8);
            mixed(length / 10);
            for (auto* v : {a.get(), b.get()}) {
                v->SetLoop(true);
                v->SetPitch(1.25f);
            }
            mixed(length / 2);  // wraps to the start
            EXPECT_TRUE(b->IsPlaying());
            EXPECT_LT(b->Time(), seconds * 0.8);

            // Without the loop it runs to its end and stops.
            for (auto* v : {a.get(), b.get()}) v->SetLoop(false);
            mixed(2 * length);
            EXPECT_FALSE(b->IsPlaying());
            EXPECT_EQ(b->Time(), 0.0);

            // A one-shot of a streamed clip plays it once over the voice.
            for (auto* v : {a.get(), b.get()}) v->PlayOneShot(v == a.get() ? decoded : streamed, 0.5f);
            mixed(length + 1000);
        }
    }
}

TEST(AudioStream, FileCutShortOrGoneWhilePlayingGivesSilenceAndAnError) {
    TempDir dir;
    for (const Fixture& f : Fixtures(dir)) {
        for (const bool removed : {false, true}) {
            SCOPED_TRACE(f.label + (removed ? " removed before play" : " cut short mid-play"));
            const fs::path copy = dir / ("copy_" + f.file.filename().string());
            fs::copy_file(f.file, copy, fs::copy_options::overwrite_existing);
            AudioClipPtr clip = OpenStreamedClip(copy).clip;
            ASSERT_TRUE(clip);
            const std::int64_t length = clip->Samples();
            if (length < 4 * AudioStreamReader::kWindowFrames) GTEST_SKIP() << "no long " << f.label << " to cut";
            LogCapture log;
            AudioMixer mixer(kRate);
            auto voice = mixer.CreateVoice();
            if (removed) fs::remove(copy);
            voice->SetClip(clip);
            voice->Play();
            const std::int64_t before = removed ? 0 : length / 10;
            MixAll(mixer, before);
            if (!removed) fs::resize_file(copy, fs::file_size(copy) / 10);

            // Past what was read (the window and the one after it): from there on nothing but silence, and the clock runs.
            const std::int64_t readAhead = 2 * AudioStreamReader::kWindowFrames + length / 10;
            MixAll(mixer, readAhead);
            const std::vector<float> after = MixAll(mixer, length / 4);
            EXPECT_EQ(Rms(after.data(), after.size()), 0.0f);
            EXPECT_TRUE(voice->IsPlaying());
            EXPECT_EQ(voice->TimeSamples(), before + readAhead + length / 4);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(copy.string()), std::string::npos) << log.errors[0];
            EXPECT_NE(log.errors[0].find("silence"), std::string::npos) << log.errors[0];

            // It still ends on time, and a seek back stays silent without more errors.
            voice->SetTime(0.0);
            const std::vector<float> again = MixAll(mixer, 1000);
            EXPECT_EQ(Rms(again.data(), again.size()), 0.0f);
            MixAll(mixer, length);
            EXPECT_FALSE(voice->IsPlaying());
            EXPECT_EQ(log.errors.size(), 1u);
        }
    }
}

TEST(AudioStream, BadFilesFailToOpenWithAClearError) {
    TempDir dir;
    const auto whole = ReadBytes(Fixtures(dir)[1].file);
    WriteBytes(dir / "cut.ogg", Prefix(whole, whole.size() / 2));
    WriteBytes(dir / "text.ogg", {'h', 'e', 'l', 'l', 'o'});
    LogCapture log;
    for (const fs::path& bad : {dir / "cut.ogg", dir / "text.ogg", dir / "missing.ogg", dir.Path()}) {
        AudioLoadResult r = OpenStreamedClip(bad);
        EXPECT_FALSE(r.Ok()) << bad;
        EXPECT_NE(r.error.find(bad.string()), std::string::npos) << r.error;
    }
    EXPECT_EQ(log.errors.size(), 4u);
}
