// The play clock as the game sees it: voices driven by the null device's frame clock.
#include "engine/audio/AudioEngine.h"

#include <random>

#include "AudioTestUtil.h"

using namespace engine;
using namespace audiotest;

namespace {

// One 1/60 s step is 800 frames at this rate, so whole numbers of steps land on whole frames and
// most times below can be compared exactly.
constexpr int kRate = 48000;

struct Rig {
    // The raw pointer is kept before ownership passes to the engine, so a test can still drive the
    // device. Members initialise in declaration order, so device must stay declared above audio,
    // which is built from it.
    Rig() : device(new NullAudioDevice(kRate, 2)), audio(std::unique_ptr<AudioDevice>(device)) {}
    NullAudioDevice* device;  // owned by audio
    AudioEngine audio;

    // Runs the game loop for `frames` frames of `dt`.
    void Run(int frames, double dt = 1.0 / 60) {
        // Time passes only through dt, with no sleeping, so ten minutes of play costs just the
        // mixing.
        for (int i = 0; i < frames; ++i) audio.Update(dt);
    }
};

// At the default rate and pitch 1 the voice advances one clip sample per device frame; another
// rate makes it resample.
AudioClipPtr Tone(double seconds, int rate = kRate, double freq = 440) {
    return AudioClip::Create("tone", Sine(freq, rate, seconds, 1, 0.5f), 1, rate);
}

}  // namespace

TEST(AudioVoice, ClockFollowsFrameClock) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(Tone(10));
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    rig.Run(120);  // 2 s at 60 fps
    // 120 steps of 800 frames are 96000. The device, voice and engine clocks must all agree on
    // that.
    EXPECT_EQ(rig.device->FramesMixed(), 2 * kRate);
    EXPECT_EQ(voice->TimeSamples(), 2 * kRate);
    EXPECT_DOUBLE_EQ(voice->Time(), 2.0);
    EXPECT_DOUBLE_EQ(rig.audio.DspTime(), 2.0);
}

TEST(AudioVoice, FractionalFramesAreCarriedNotDropped) {
    Rig rig;
    // 1/144 s is 333.33 frames: dropping fractions would lose 48 frames a second.
    rig.Run(1440, 1.0 / 144);
    // Cutting each step to 333 frames would give 479520 here instead of 480000.
    EXPECT_EQ(rig.device->FramesMixed(), 10 * kRate);

    // Irregular frame times: the clock stays within a frame of the summed time.
    NullAudioDevice device(44100, 2);
    // The fixed seed repeats the same step lengths on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> dt(0.001, 0.05);
    double total = 0;
    for (int i = 0; i < 5000; ++i) {
        const double d = dt(rng);
        total += d;
        device.Advance(d);
    }
    // Only whole frames can be mixed, so the count may differ from the exact sum by the fraction
    // still carried.
    EXPECT_NEAR(double(device.FramesMixed()), total * 44100, 1.0);
    EXPECT_EQ(device.Advance(-1.0), 0);
    EXPECT_EQ(device.Advance(std::nan("")), 0);
}

TEST(AudioVoice, PauseFreezesTimeAndUnPauseResumes) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(Tone(10));
    voice->Play();
    rig.Run(60);
    voice->Pause();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->IsPaused());
    rig.Run(90);
    // The 90 steps while paused add nothing, although the device keeps mixing.
    EXPECT_DOUBLE_EQ(voice->Time(), 1.0);
    voice->UnPause();
    EXPECT_TRUE(voice->IsPlaying());
    rig.Run(30);
    EXPECT_DOUBLE_EQ(voice->Time(), 1.5);
    // Play on a paused voice resumes too.
    voice->Pause();
    rig.Run(10);
    // Play keeps the position only because the voice is paused; on a playing voice it starts again
    // from 0.
    voice->Play();
    rig.Run(30);
    EXPECT_DOUBLE_EQ(voice->Time(), 2.0);
}

TEST(AudioVoice, SeekBackTwoSecondsWhilePlaying) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(Tone(10));
    voice->Play();
    rig.Run(300);  // 5 s
    EXPECT_DOUBLE_EQ(voice->Time(), 5.0);
    voice->SetTime(voice->Time() - 2.0);
    // The new time reads back at once, with no mix in between.
    EXPECT_DOUBLE_EQ(voice->Time(), 3.0);
    EXPECT_TRUE(voice->IsPlaying());
    rig.Run(60);
    EXPECT_DOUBLE_EQ(voice->Time(), 4.0);
    voice->SetTime(-3);  // clamps
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
    voice->SetTimeSamples(kRate / 2);
    EXPECT_DOUBLE_EQ(voice->Time(), 0.5);
}

TEST(AudioVoice, SeekIsHeardFromTheNewPosition) {
    Rig rig;
    // A ramp: sample i holds i / n, so what is heard tells where the voice reads.
    const int n = kRate;
    std::vector<float> ramp(n);
    for (int i = 0; i < n; ++i) ramp[i] = float(i) / n;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(AudioClip::Create("ramp", ramp, 1, kRate));
    voice->Play();
    // Moves the voice well away from the target first: a seek that came late would be heard as
    // ramp[1000], not ramp[100].
    rig.device->MixFrames(1000);
    voice->SetTimeSamples(100);
    // Capture starts only now, so the buffer holds just the ten frames after the seek.
    rig.device->SetCapture(true);
    rig.device->MixFrames(10);
    const auto heard = rig.device->TakeCaptured();
    // Captured audio is interleaved stereo, so 2 * i is the left sample of frame i. The mono clip
    // must arrive there at full level.
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(heard[2 * i], ramp[100 + i]);
}

TEST(AudioVoice, LoopWrapsAndNonLoopStopsAtEnd) {
    Rig rig;
    auto looped = rig.audio.CreateVoice();
    auto once = rig.audio.CreateVoice();
    looped->SetClip(Tone(1));
    once->SetClip(Tone(1));
    looped->SetLoop(true);
    looped->Play();
    once->Play();
    rig.Run(150);  // 2.5 s
    EXPECT_TRUE(looped->IsPlaying());
    // 2.5 s over a 1 s clip is two whole passes plus 0.5 s, while the voice without a loop has
    // stopped and gone back to 0.
    EXPECT_NEAR(looped->Time(), 0.5, 1e-9);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_DOUBLE_EQ(once->Time(), 0.0);
    EXPECT_EQ(once->TimeSamples(), 0);

    // Exactly at the end is the end, too.
    once->Play();
    // Exactly the clip's 48000 frames: the mix that uses the last sample must also stop the voice,
    // without needing another one.
    rig.device->MixFrames(kRate);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->TimeSamples(), 0);

    // Seeking past the end of a looping clip wraps.
    looped->SetTime(3.25);
    EXPECT_NEAR(looped->Time(), 0.25, 1e-9);
}

TEST(AudioVoice, PlayRestartsAndStartsFromPresetTime) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(Tone(10));
    voice->SetTime(4.0);  // set while stopped: Play starts there
    voice->Play();
    rig.Run(60);
    EXPECT_DOUBLE_EQ(voice->Time(), 5.0);
    voice->Play();  // playing: restarts from 0
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
    rig.Run(30);
    EXPECT_DOUBLE_EQ(voice->Time(), 0.5);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
    rig.Run(30);
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
}

TEST(AudioVoice, PlayDelayedWaitsThenStarts) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    // The constant is never zero, so each zero in the captured sound must come from the delay.
    voice->SetClip(AudioClip::Create("dc", Constant(0.5f, kRate * 2), 1, kRate));
    voice->PlayDelayed(0.5);
    // A voice still waiting out its delay already counts as playing, though its time stays at 0.
    EXPECT_TRUE(voice->IsPlaying());
    rig.device->SetCapture(true);
    rig.Run(15);  // 0.25 s
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
    rig.Run(45);  // 1 s in all
    EXPECT_DOUBLE_EQ(voice->Time(), 0.5);
    const auto heard = Channel(rig.device->TakeCaptured(), 2, 0);
    ASSERT_EQ(heard.size(), std::size_t(kRate));
    // The delay is 24000 frames, so frame 23999 is the last silent one and frame 24000 sounds at
    // full level, with no fade-in.
    EXPECT_FLOAT_EQ(heard[kRate / 2 - 1], 0.0f);
    EXPECT_FLOAT_EQ(heard[kRate / 2], 0.5f);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 0.0f), kRate / 2);
}

TEST(AudioVoice, ResampledClipKeepsRealTime) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(Tone(5, 22050));
    voice->Play();
    rig.Run(60);
    EXPECT_DOUBLE_EQ(voice->Time(), 1.0);
    // Each device frame moves the voice 22050 / 48000 = 0.459375 samples, which comes to exactly
    // 22050 after 48000 frames.
    EXPECT_EQ(voice->TimeSamples(), 22050);

    // A 44.1 kHz song on a 48 kHz device for ten minutes: not one sample of drift.
    auto song = rig.audio.CreateVoice();
    // Created from a length instead of sample data. At 700 s it outlasts the 600 s played, so the
    // end is never reached.
    song->SetClip(AudioClip::Create("song", std::int64_t{44100} * 700, 1, 44100));
    song->Play();
    rig.Run(60 * 60 * 10);
    // The step of 44100 / 48000 = 0.91875 has no exact binary form, so rounding errors could build
    // up over 28.8 million frames; the check allows none.
    EXPECT_EQ(song->TimeSamples(), std::int64_t{44100} * 600);
    EXPECT_DOUBLE_EQ(song->Time(), 600.0);
}

TEST(AudioVoice, PitchScalesPlaybackRate) {
    Rig rig;
    auto voice = rig.audio.CreateVoice();
    voice->SetClip(Tone(10));
    voice->SetPitch(2.0f);
    voice->Play();
    rig.Run(60);
    EXPECT_NEAR(voice->Time(), 2.0, 1e-9);
    voice->SetPitch(0.5f);
    rig.Run(60);
    // The new pitch applies from the current position: 2.0 s plus one second at half speed.
    EXPECT_NEAR(voice->Time(), 2.5, 1e-9);
    voice->SetPitch(100.0f);
    // Pitch is limited to 3 at the top, and the getter returns the limited value.
    EXPECT_FLOAT_EQ(voice->Pitch(), 3.0f);
}

TEST(AudioVoice, ListenerPauseFreezesAllButThoseThatIgnoreIt) {
    Rig rig;
    auto music = rig.audio.CreateVoice();
    auto menuClick = rig.audio.CreateVoice();
    music->SetClip(Tone(10));
    menuClick->SetClip(Tone(10));
    menuClick->SetIgnoreListenerPause(true);
    music->Play();
    menuClick->Play();
    rig.Run(60);
    rig.audio.Listener().SetPaused(true);
    rig.Run(60);
    EXPECT_DOUBLE_EQ(music->Time(), 1.0);
    EXPECT_TRUE(music->IsPlaying());  // paused by the listener, not by itself
    EXPECT_DOUBLE_EQ(menuClick->Time(), 2.0);
    rig.audio.Listener().SetPaused(false);
    rig.Run(60);
    // Music goes on from 1.0 s, so the second spent under the listener's pause is not made up.
    EXPECT_DOUBLE_EQ(music->Time(), 2.0);
}

TEST(AudioVoice, SetClipStopsAndPlayWithoutClipWarns) {
    Rig rig;
    LogCapture log;
    auto voice = rig.audio.CreateVoice();
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    // Playing without a clip is refused with a single warning, which the capture keeps off stderr.
    EXPECT_EQ(log.warnings.size(), 1u);
    voice->SetClip(Tone(10));
    voice->Play();
    rig.Run(60);
    // Changing the clip a second into playback both stops the voice and rewinds it.
    voice->SetClip(Tone(3));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
    voice->SetClip(nullptr);
    EXPECT_EQ(voice->Clip(), nullptr);
    EXPECT_DOUBLE_EQ(voice->Time(), 0.0);
}

TEST(AudioVoice, OneShotsOverlapAndStopCutsThem) {
    Rig rig;
    auto sfx = rig.audio.CreateVoice();
    auto coin = AudioClip::Create("coin", Constant(0.25f, kRate / 10), 1, kRate);  // 0.1 s
    sfx->PlayOneShot(coin);
    sfx->PlayOneShot(coin, 0.5f);
    EXPECT_FALSE(sfx->IsPlaying());  // about the voice's own clip
    rig.device->SetCapture(true);
    rig.device->MixFrames(100);
    auto heard = rig.device->TakeCaptured();
    // Overlapping one-shots add up, each scaled by its own volume: 0.25 + 0.25 * 0.5 = 0.375.
    EXPECT_FLOAT_EQ(heard[0], 0.25f + 0.125f);
    // Only 100 of the coin's 4800 frames have played, so both one-shots would still be heard if
    // Stop ended just the voice's own clip.
    sfx->Stop();
    rig.device->MixFrames(100);
    heard = rig.device->TakeCaptured();
    EXPECT_FLOAT_EQ(heard[0], 0.0f);

    // Engine-level one-shots end by themselves.
    rig.audio.PlayOneShot(coin, 1.0f);
    rig.device->MixFrames(kRate / 10 + 10);
    heard = rig.device->TakeCaptured();
    EXPECT_FLOAT_EQ(heard[0], 0.25f);
    // The mix runs ten frames past the coin's end; size - 2 is the left sample of the last frame.
    EXPECT_FLOAT_EQ(heard[heard.size() - 2], 0.0f);
}

TEST(AudioVoice, VoicesUnregisterAndMayOutliveTheEngine) {
    AudioVoicePtr survivor;
    {
        Rig rig;
        // Read instead of assumed, so the checks below count only the voices this test adds.
        const int base = rig.audio.Mixer().VoiceCount();  // the engine's own one-shot voice
        {
            auto temp = rig.audio.CreateVoice();
            // A voice is registered from creation, before it has a clip, and leaves the mixer when
            // its last owner lets go.
            EXPECT_EQ(rig.audio.Mixer().VoiceCount(), base + 1);
        }
        EXPECT_EQ(rig.audio.Mixer().VoiceCount(), base);
        survivor = rig.audio.CreateVoice();
        survivor->SetClip(Tone(1));
        survivor->Play();
        // Six steps are 0.1 s of a 1 s clip, so the voice is still playing when the engine is
        // destroyed.
        rig.Run(6);
    }
    // Silent and harmless after the engine is gone.
    survivor->SetTime(0.5);
    survivor->Stop();
    EXPECT_FALSE(survivor->IsPlaying());
}
