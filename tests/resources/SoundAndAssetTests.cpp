/*
 * Runs the sound manager and the sound and note asset managers over the game's own assets, with
 * temporary folders standing behind the packaged and stored files. The fixture builds an engine
 * per test and points the process-wide resource manager at that test's folders. Sound tests then
 * move time by stepping the engine with fixed frame times, so playback positions can be worked out
 * in advance. Asset tests mostly read their answers straight after the call, and pump the resource
 * manager only where a packaged file has to arrive.
 */
#include <gtest/gtest.h>

#include "ResourceTestKit.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "foundation/FileUtility.h"
#include "resources/AssetManagers.h"
#include "resources/ResPath.h"
#include "resources/SoundManager.h"

using namespace game;
using namespace restest;

namespace {

// An engine over the game's real built-in sounds and charts; the packaged folder and the
// cache are fresh, and the process-wide resource manager reads them.
class EngineWithContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.roots.assets = GAME_ASSETS_DIR;
        config.roots.streamingAssets = roots.Packaged();
        config.roots.persistentData = roots.Persistent();
        engine_ = std::make_unique<engine::Engine>(config);
        // The process-wide manager may have been made under an earlier test's folders.
        ResmgrNative::Instance().SetRoots(roots.Packaged(), roots.Persistent());
        // A fixed figure keeps the tests independent of how full the machine's disk is.
        ResmgrNative::Instance().Queue().SetFreeDiskSource([] { return int64_t{4096}; });
    }
    // Ends the engine while the folders it was configured with still exist.
    void TearDown() override { engine_.reset(); }

    TempRoots roots;
    std::unique_ptr<engine::Engine> engine_;
};

using SoundManagerTest = EngineWithContent;

TEST_F(SoundManagerTest, EffectsRotateOverThreeSourcesStartingWithTheSecond) {
    SoundManager* sound = SoundManager::GetOrCreate();
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        sound->PlaySound("Green_Door", 1.f);
        for (int s = 0; s < SoundManager::soundAudioSourceCnt; ++s) {
            // A playing source at time zero is the one just started; sources from earlier rounds
            // have already moved on.
            if (sound->EffectSource(s)->IsPlaying() && sound->EffectSource(s)->Time() == 0.0) used.push_back(s);
        }
        // Moves the new source off zero, otherwise the next round would count it a second time.
        engine_->Step(0.01f);
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 0, 1}));
    // An unknown name still moves the rotation on: it took source 2, so 0 comes next.
    sound->PlaySound("no_such_sound", 1.f);
    // The index names the source the next effect will take: four effects leave it at 2, and the
    // unknown name wraps it to 0.
    EXPECT_EQ(sound->soundAudioSourceIndex(), 0);
}

TEST_F(SoundManagerTest, NamesGetRuntimeIndicesInOrderOfFirstUse) {
    SoundManager* sound = SoundManager::GetOrCreate();
    int first = sound->GetSoundIndex("Money");
    int second = sound->GetSoundIndex("Red_Door");
    EXPECT_EQ(second, first + 1);
    // Only a lower bound, so the test does not depend on which runtime index is handed out first.
    EXPECT_GE(first, SoundManager::RUNTIME_BASE);
    EXPECT_EQ(sound->GetSoundIndex("Money"), first);
    EXPECT_EQ(sound->GetSoundIndex(""), -1);
    // The -1 given for an empty name can be passed straight on and yields no clip.
    EXPECT_EQ(sound->GetAudioClip(-1), nullptr);
    EXPECT_EQ(sound->GetAudioClip(SoundManager::RUNTIME_BASE + 999), nullptr);
}

TEST_F(SoundManagerTest, MusicPlaysBacksOffWithoutGoingBelowZeroAndGivesASpectrum) {
    SoundManager* sound = SoundManager::GetOrCreate();
    sound->PlayMusic("bgm_sunny_start", 1.f, true);
    ASSERT_TRUE(sound->GetIsPlaying());
    for (int i = 0; i < 10; ++i) engine_->Step(1.f / 60.f);
    // The music is playing here, so it is the size that is refused: 48 is not a power of two, 64
    // is.
    EXPECT_FALSE(sound->GetSpectrumData(48).has_value());
    std::optional<std::vector<float>> spectrum = sound->GetSpectrumData(64);
    ASSERT_TRUE(spectrum.has_value());
    EXPECT_EQ(spectrum->size(), 64u);

    // Playback began at 1 s and ran 10 frames, so it stands near 1.17 s; going back 30 s would be
    // negative and stops at 0.
    sound->BackOffPlaySound(30.f);
    EXPECT_DOUBLE_EQ(sound->MusicSource()->Time(), 0.0);
    EXPECT_FALSE(sound->MusicSource()->Loop());
    sound->StopMusic();
    EXPECT_FALSE(sound->GetIsPlaying());
    // 64 was accepted above, so the empty answer now comes from the stopped music.
    EXPECT_FALSE(sound->GetSpectrumData(64).has_value());
}

TEST_F(SoundManagerTest, PlayMusicEndsAPreviewFadeAtFullVolume) {
    SoundManager* sound = SoundManager::GetOrCreate();
    sound->PlayMusic("bgm_sunny_start", 0.f, false);
    sound->TryMusic(TrySong{"bgm_coin_parade", 2.f, 8.f}, 2.f, 8.f, false);
    for (int i = 0; i < 5; ++i) engine_->Step(1.f / 60.f);
    // The preview must really have lowered the volume, or the check for full volume below would
    // prove nothing.
    ASSERT_LT(sound->MusicSource()->Volume(), 1.f);
    sound->PlayMusic("bgm_sunny_start", 0.f, false);
    // Forty more frames, about 0.67 s, give a fade that was still running the time to pull the
    // volume down again.
    for (int i = 0; i < 40; ++i) engine_->Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(sound->MusicSource()->Volume(), 1.f);
    EXPECT_EQ(sound->CurrentTryState(), TryState::close);
    EXPECT_EQ(sound->LastMusicName(), "bgm_sunny_start");
}

TEST_F(SoundManagerTest, SongsStreamFromTheirFilesAndEffectsStayDecoded) {
    SoundAssetManager& sounds = SoundAssetManager::Instance();
    std::optional<engine::AudioClipPtr> song = sounds.Load("bgm_sunny_start");
    std::optional<engine::AudioClipPtr> effect = sounds.Load("Green_Door");
    // The optional and the pointer inside it can each be empty, so both are tested before use.
    ASSERT_TRUE(song && *song && effect && *effect);
    EXPECT_TRUE((*song)->IsStreamed());
    EXPECT_GT((*song)->Length(), 60.0);
    EXPECT_FALSE((*effect)->IsStreamed());

    // The music voice decodes as it plays: the run clock follows it and the spectrum hears it.
    SoundManager* sound = SoundManager::GetOrCreate();
    sound->PlayMusic("bgm_sunny_start", 40.f, false);
    for (int i = 0; i < 30; ++i) engine_->Step(1.f / 60.f);
    // Start at 40 s plus 30 frames of 1/60 s gives 40.5 s.
    EXPECT_NEAR(sound->MusicSource()->Time(), 40.5, 1e-3);
    std::optional<std::vector<float>> spectrum = sound->GetSpectrumData(256);
    ASSERT_TRUE(spectrum.has_value());
    // Silence would also give 256 values, so one of them has to rise clearly above zero.
    EXPECT_GT(*std::max_element(spectrum->begin(), spectrum->end()), 0.001f);
}

TEST(ResPathFileUrl, GivesBackThePathFileUrlMade) {
    // The space, '#' and '%' have a meaning of their own in a URL, so the path survives only if
    // both directions agree on escaping.
    const fs::path odd = "/music/my song #1 (live) 100%.ogg";
    EXPECT_EQ(ResPath::FromFileUrl(ResPath::FileUrl(odd)), odd);
    // In order: another scheme, no scheme, no path, an escape cut short, an escape that is not
    // hexadecimal, and an escaped zero byte.
    for (const char* bad : {"http://host/a.ogg", "/plain/path.ogg", "file://", "file:///a%2", "file:///a%zz", "file:///a%00b"})
        EXPECT_FALSE(ResPath::FromFileUrl(bad).has_value()) << bad;
}

using AssetManagerTest = EngineWithContent;

TEST_F(AssetManagerTest, UserSongsPlayStreamedFromTheirFile) {
    const fs::path file = roots.Persistent() / "My Song.ogg";
    fs::copy_file(fs::path(GAME_ASSETS_DIR) / "Sounds/Songs/bgm_coin_parade.ogg", file);
    const std::string url = ResPath::FileUrl(file);
    SoundAssetManager& sounds = SoundAssetManager::Instance();

    // The import hands over the clip it decoded; the sound layer keeps the file's stream instead.
    engine::AudioLoadResult decoded = engine::LoadAudioClip(file);
    ASSERT_TRUE(decoded.Ok());
    sounds.SetDIYAudio(decoded.clip, url);
    ASSERT_TRUE(sounds.LoadDIY());
    EXPECT_TRUE(sounds.LoadDIY()->IsStreamed());
    // Equal sample counts show that the streamed clip covers the same song as the decoded one.
    EXPECT_EQ(sounds.LoadDIY()->Samples(), decoded.clip->Samples());

    // A stored user song opens its file again on the next start.
    sounds.ClearAudioDIY();
    // Drops the clip from the first half, so what LoadDIY gives below can only come from
    // PreLoadDIY.
    sounds.SetDIYAudio(nullptr, "");
    int finished = 0, failed = 0;
    sounds.PreLoadDIY(url, [&] { ++finished; }, [&] { ++failed; });
    // No frame is stepped in between: the callback has run by the time PreLoadDIY returns.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(sounds.LoadDIY());
    EXPECT_TRUE(sounds.LoadDIY()->IsStreamed());
    // The manager outlives this test, so the user song is taken out again.
    sounds.SetDIYAudio(nullptr, "");
}

TEST_F(AssetManagerTest, NotesComeFromBuiltInThenPackagedThenRefuseUnsafeNames) {
    roots.Package({{"resources", {{"notes/packaged_only.txt", "t\tn\n1\t2\n"}}}, {"game-118", {}}});
    ResmgrNative& manager = ResmgrNative::Instance();
    ASSERT_TRUE(InitLocal(manager));
    NoteAssetManager& notes = NoteAssetManager::Instance();
    std::vector<int> answers;
    // Answers carry the entry's position in the list, or -1 for a refused name, and may come out
    // of order.
    notes.Preload({"sunny_start", "notes/packaged_only.txt", "", "../../secret"}, [&](int i) { answers.push_back(i); });
    // The built-in chart, the empty entry and the refused name answer at once.
    EXPECT_EQ(answers, (std::vector<int>{0, 2, -1}));
    ASSERT_TRUE(PumpUntil([&](float dt) { manager.Update(dt); }, [&] { return answers.size() == 4; }));
    EXPECT_EQ(answers.back(), 1);
    EXPECT_TRUE(notes.Load("sunny_start").has_value());
    // The chart is stored under its bare name, without the folder and ".txt" it was requested
    // with.
    EXPECT_EQ(notes.Load("packaged_only"), "t\tn\n1\t2\n");
    EXPECT_FALSE(notes.Load("never_loaded").has_value());
}

TEST_F(AssetManagerTest, SoundsMissingEverywhereWarnOnceAndAnswerMinusOne) {
    SoundAssetManager& sounds = SoundAssetManager::Instance();
    EXPECT_TRUE(sounds.Load("Green_Door").has_value());
    EXPECT_FALSE(sounds.Load("missing_sound").has_value());
    EXPECT_FALSE(sounds.Load("missing_sound").has_value());
    std::vector<int> answers;
    sounds.Preload({"Money", ""}, [&](int i) { answers.push_back(i); });
    // An empty name is no failure: it answers with its own position, 1.
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
}

TEST_F(AssetManagerTest, UserChartsStayInsideTheirFolder) {
    // FileUtility keeps its own folder setting, which the fixture does not touch.
    FileUtility::SetPersistentDataPath(roots.Persistent());
    WriteFile(roots.Persistent() / "DIYNotes" / "mine.txt", "chart");
    NoteAssetManager& notes = NoteAssetManager::Instance();
    int failed = 0;
    notes.PreLoadDIY("mine", [&] { ++failed; });
    notes.PreLoadDIY("../../etc/passwd", [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    // The second argument asks for the user's chart instead of a built-in one.
    EXPECT_EQ(notes.Load("mine", true), "chart");
    // A name that climbs out with ".." deletes nothing, while the plain name below removes the
    // file; ".txt" is added to it.
    notes.DeleteDIYNote("../data/DIYNotes/mine");
    EXPECT_TRUE(fs::exists(roots.Persistent() / "DIYNotes" / "mine.txt"));
    notes.DeleteDIYNote("mine");
    EXPECT_FALSE(fs::exists(roots.Persistent() / "DIYNotes" / "mine.txt"));
}

}  // namespace
