// The AudioSource component and AudioSystem over engine/core.
#include "engine/audio/AudioSource.h"

#include "AudioTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
using namespace audiotest;

namespace {

// An engine over temporary asset and data folders. Members are destroyed in reverse order, so the
// engine goes before the folders it was given. Each test creates the rig first, because
// GameObject::Create and AudioSystem::Get are static calls that are not handed an engine.
struct EngineRig {
    TempDir assets;
    TempDir data;
    std::unique_ptr<Engine> engine;
    EngineRig() {
        EngineConfig config;
        config.roots.assets = assets.Path();
        config.roots.streamingAssets = assets.Path() / "streaming";
        config.roots.persistentData = data.Path();
        config.randomSeed = 1;
        engine = std::make_unique<Engine>(config);
    }
};

AudioClipPtr Tone(double seconds) {
    return AudioClip::Create("tone", Sine(440, 48000, seconds, 1, 0.5f), 1, 48000);
}

}  // namespace

TEST(AudioSource, PlaysOnTheFrameClock) {
    EngineRig rig;
    GameObject* go = GameObject::Create("music");
    auto* source = go->AddComponent<AudioSource>();
    // Ten seconds outlast the 1.5 seconds of frames run below, so the source can't reach the end
    // of its clip.
    source->SetClip(Tone(10));
    EXPECT_FALSE(source->IsPlaying());  // enabled before it had a clip
    source->Play();
    // 60 frames of 1/60 s must move both the source and the DSP clock on by one second.
    rig.engine->RunFrames(60, 1.0f / 60);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.0, 1e-4);  // frame times are floats
    EXPECT_NEAR(AudioSystem::Get().Audio().DspTime(), 1.0, 1e-4);
    // Goes back from 1.0 to 0.5; the 30 frames that follow return it to 1.0, which shows that a
    // seek does not stop playback.
    source->SetTime(source->Time() - 0.5);
    rig.engine->RunFrames(30, 1.0f / 60);
    EXPECT_NEAR(source->Time(), 1.0, 1e-4);
}

TEST(AudioSource, PlayOnAwakeDisableAndDestroy) {
    EngineRig rig;
    auto clip = Tone(10);
    GameObject* go = GameObject::Create("sfx");
    // Deactivated first so that the component is not enabled before it has its clip. In the test
    // above it is enabled on being added, too early to start playing.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    // Taken after AddComponent, so this source's voice is already counted; hence the minus one at
    // the end.
    const int voicesBefore = AudioSystem::Get().Audio().Mixer().VoiceCount();
    go->SetActive(true);  // enabled with a clip and playOnAwake: plays
    EXPECT_TRUE(source->IsPlaying());
    rig.engine->RunFrames(6, 1.0f / 60);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    GameObject::Destroy(go);
    // Runs a frame after the destroy request before the voices are counted.
    rig.engine->RunFrames(1, 1.0f / 60);
    EXPECT_EQ(AudioSystem::Get().Audio().Mixer().VoiceCount(), voicesBefore - 1);
}

TEST(AudioSource, TemplateFieldsLoadTheClipFromAssets) {
    EngineRig rig;
    fs::create_directories(rig.assets / "sfx");
    ASSERT_TRUE(WriteSound(rig.assets / "sfx" / "coin.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                           Sine(880, 44100, 0.2), 1, 44100));
    // Comes before the lookup and before AddComponent, both of which go by the type's name.
    RegisterAudioComponents();
    const ComponentType* type = ComponentRegistry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);

    GameObject* go = GameObject::Create("coin");
    // The cast is valid because the name passed in is that of AudioSource itself.
    auto* source = static_cast<AudioSource*>(go->AddComponent("AudioSource"));
    ASSERT_NE(source, nullptr);
    FieldReadContext ctx("test", "coin");
    // The clip is given relative to the assets folder and without extension, although the file on
    // disk is coin.wav.
    Json entry = {{"type", "AudioSource"}, {"clip", "sfx/coin"}, {"loop", true},
                  {"volume", 0.25}, {"playOnAwake", false}};
    ComponentRegistry::Instance().ReadFields(*type, *source, entry, ctx);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Frequency(), 44100);
    EXPECT_EQ(source->ClipPath(), "sfx/coin");
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_FALSE(source->PlayOnAwake());
    // Loaded once, then cached.
    EXPECT_EQ(AudioSystem::Get().LoadClip("sfx/coin"), source->Clip());

    Json written = ComponentRegistry::Instance().WriteFields(*type, *source, FieldWriteContext{});
    // The clip is written as the path it was read from, still without extension, so the output can
    // serve as input again.
    EXPECT_EQ(written["clip"], "sfx/coin");
    EXPECT_EQ(written["loop"], true);

    LogCapture log;
    EXPECT_EQ(AudioSystem::Get().LoadClip("sfx/missing"), nullptr);
    // A missing clip gives null and a single error.
    EXPECT_EQ(log.errors.size(), 1u);
}
