/*
 * Drives the mixer by hand: a test creates voices, gives them clips, starts them and pulls blocks
 * of interleaved frames, so playback moves on only by the frames asked for. Clips of constant
 * value let a single output sample show the gain in effect. The tests follow the signal through
 * voice volume, summing, clamping and listener volume, and also cover channel mapping, resampling
 * and the record of recent output.
 */
#include "engine/audio/AudioMixer.h"

#include "AudioTestUtil.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr int kRate = 48000;

// A constant clip sounds the same at any position, so tests need not track where a voice stands.
// By default it is one second of mono at the mixer's own rate, which needs no resampling.
AudioClipPtr Dc(float value, int frames = kRate, int channels = 1, int rate = kRate) {
    return AudioClip::Create("dc", Constant(value, frames, channels), channels, rate);
}

// Returns frames * channels floats: 64 frames in stereo give 128, with left at even and right at
// odd indices.
std::vector<float> MixOut(AudioMixer& mixer, int frames) {
    std::vector<float> out(std::size_t(frames) * mixer.Channels());
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, SilentWithNothingPlaying) {
    AudioMixer mixer(kRate, 2);
    auto out = MixOut(mixer, 256);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 512);
    EXPECT_EQ(mixer.FramesMixed(), 256);
}

TEST(AudioMixer, VoiceVolumeAndListenerVolume) {
    AudioMixer mixer(kRate, 2);
    auto voice = mixer.CreateVoice();
    voice->SetClip(Dc(0.8f));
    voice->Play();
    auto out = MixOut(mixer, 64);
    // A mono clip reaches both outputs at full level instead of being split between them.
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    EXPECT_FLOAT_EQ(out[1], 0.8f);

    voice->SetVolume(0.5f);
    out = MixOut(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    // Index 127 is the last float of the block. It equals the first, so a new volume holds for the
    // whole block with no ramp.
    EXPECT_FLOAT_EQ(out[127], 0.4f);

    mixer.Listener().SetVolume(0.5f);
    out = MixOut(mixer, 64);
    // The gains multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);

    voice->SetIgnoreListenerVolume(true);
    out = MixOut(mixer, 64);
    // Only the listener's factor is skipped; the voice's own volume still gives 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    voice->SetIgnoreListenerVolume(false);

    mixer.Listener().SetVolume(0.0f);
    out = MixOut(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.Listener().SetVolume(7.0f);  // clamps to 1
    EXPECT_FLOAT_EQ(mixer.Listener().Volume(), 1.0f);

    voice->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(voice->Volume(), 0.0f);
    // Voice and listener are both at 1 again, so the silence below can only come from mute.
    voice->SetVolume(1.0f);
    voice->SetMute(true);
    out = MixOut(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(AudioMixer, ListenerPauseSilencesOutput) {
    AudioMixer mixer(kRate, 2);
    auto voice = mixer.CreateVoice();
    voice->SetClip(Dc(0.5f));
    voice->Play();
    mixer.Listener().SetPaused(true);
    auto out = MixOut(mixer, 64);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 128);
    // A paused listener also holds the voice's position, so nothing of the clip is lost during the
    // pause.
    EXPECT_EQ(voice->TimeSamples(), 0);
    mixer.Listener().SetPaused(false);
    out = MixOut(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
}

TEST(AudioMixer, VoicesSumAndTheOutputIsClamped) {
    AudioMixer mixer(kRate, 2);
    auto a = mixer.CreateVoice();
    auto b = mixer.CreateVoice();
    a->SetClip(Dc(0.3f));
    b->SetClip(Dc(0.2f));
    a->Play();
    b->Play();
    auto out = MixOut(mixer, 32);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    b->SetClip(Dc(0.9f));
    b->Play();
    out = MixOut(mixer, 32);
    // 0.3 + 0.9 = 1.2 is cut to 1, and the sum of -1.8 further down is cut to -1.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    a->SetClip(Dc(-0.9f));
    b->SetClip(Dc(-0.9f));
    a->Play();
    b->Play();
    out = MixOut(mixer, 32);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
}

TEST(AudioMixer, StereoStaysStereoAndMonoOutputAverages) {
    auto clip = AudioClip::Create("lr", std::vector<float>{0.6f, -0.2f, 0.6f, -0.2f}, 2, kRate);
    AudioMixer stereo(kRate, 2);
    auto v = stereo.CreateVoice();
    v->SetClip(clip);
    v->Play();
    auto out = MixOut(stereo, 2);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);

    AudioMixer mono(kRate, 1);
    auto m = mono.CreateVoice();
    m->SetClip(clip);
    m->Play();
    out = MixOut(mono, 2);
    ASSERT_EQ(out.size(), 2u);
    // (0.6 - 0.2) / 2 = 0.2.
    EXPECT_FLOAT_EQ(out[0], 0.2f);

    AudioMixer surround(kRate, 6);
    auto s = surround.CreateVoice();
    s->SetClip(clip);
    s->Play();
    out = MixOut(surround, 1);
    // Stereo fills the first two of the six outputs and the others stay silent; it is not spread
    // over them.
    EXPECT_EQ(out, (std::vector<float>{0.6f, -0.2f, 0, 0, 0, 0}));
}

TEST(AudioMixer, LinearResamplingInterpolates) {
    // A 24 kHz ramp played at 48 kHz: every other output sample falls halfway between two
    // clip samples.
    AudioMixer mixer(kRate, 2);
    auto voice = mixer.CreateVoice();
    voice->SetClip(AudioClip::Create("ramp", std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f}, 1, 24000));
    voice->Play();
    // Six output frames read the clip at positions 0, 0.5 and so on up to 2.5, which stays short
    // of the last sample at 3.
    auto out = MixOut(mixer, 6);
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6) << i;
}

TEST(AudioMixer, SetDataOnAPlayingClipIsHeard) {
    AudioMixer mixer(kRate, 2);
    auto clip = Dc(0.1f, 1000);
    auto voice = mixer.CreateVoice();
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->Play();
    MixOut(mixer, 10);
    const std::vector<float> loud(1000, 0.7f);
    // Written through the test's own pointer with no new SetClip or Play, so the voice must read
    // the clip's current samples and not a copy taken earlier.
    ASSERT_TRUE(clip->SetData(loud, 0));
    auto out = MixOut(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.7f);
}

TEST(AudioMixer, OutputDataIsTheLastMixedSamplesBeforeListenerVolume) {
    AudioMixer mixer(kRate, 2);
    std::vector<float> ramp(kRate);
    // The ramp repeats after 1000 frames, so the 100 frames compared below all differ and an error
    // of one frame would show.
    for (int i = 0; i < kRate; ++i) ramp[i] = float(i % 1000) / 1000;
    auto voice = mixer.CreateVoice();
    voice->SetClip(AudioClip::Create("ramp", ramp, 1, kRate));
    voice->Play();
    mixer.Listener().SetVolume(0.25f);
    MixOut(mixer, 3000);
    std::vector<float> last(100);
    ASSERT_TRUE(mixer.GetOutputData(last.data(), 100, 0));
    // Of 3000 mixed frames the last 100 are 2900 to 2999, oldest first, and the listener's 0.25
    // does not scale them.
    for (int i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(last[i], ramp[2900 + i]);
    // Channel -1 averages the channels. Both carry the same mono ramp here, so the value is
    // unchanged.
    ASSERT_TRUE(mixer.GetOutputData(last.data(), 100, -1));
    EXPECT_FLOAT_EQ(last[99], ramp[2999]);

    LogCapture log;
    EXPECT_FALSE(mixer.GetOutputData(last.data(), 0, 0));
    // Channel 2 is one past the last channel of a stereo mixer.
    EXPECT_FALSE(mixer.GetOutputData(last.data(), 100, 2));
    EXPECT_EQ(log.errors.size(), 2u);
}
