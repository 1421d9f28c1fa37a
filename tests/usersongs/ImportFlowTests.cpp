// The road from the player's wish to play a music file of the device to that file being
// the current song: permission, search window, the host's song export, confirmation and
// the loading routine, on the real templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UserSongsWorld.h"
#include "data/DIYData.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "resources/ResPath.h"
#include "ui/UIGlobalFunc.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "screens/ScreenBinding.h"
#include "foundation/GlobalFunc.h"
#include "resources/AssetManagers.h"
#include "run/GameManager.h"
#include "screens/AdWatingWnd.h"
#include "screens/HintBoxWnd.h"
#include "ui/ScrollViewExpand.h"
#include "usersongs/DIYGlobalFunc.h"
#include "usersongs/DIYNotesWriter.h"
#include "usersongs/DIYSearchWnd.h"
#include "usersongs/DIYSongCofirmWnd.h"
#include "usersongs/SongImport.h"
#include "usersongs/WavUtility.h"

using namespace game;

namespace {

// Each test gets its own world with a scripted host, and drives the import through host messages,
// taps on the real windows, or a direct StartDIY call.
class ImportFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.uiRoot);
        // The flag is static and outlives a test. Raised means that no finished chart is waiting
        // to be taken.
        DIYNotesWriter::isWriting = true;
    }
    // Plays the host's part: the answer is either a file path or a word such as "not_mp3". The two
    // frames let the message be delivered and the window open.
    void ExportFromHost(const std::string& answer) {
        platform::HostMessages::Instance().Post({"SongImportBehaviour", "onSongExportFinish", answer});
        world.Frames(2);
    }
    usersongstest::UserSongsWorld world;
};

TEST_F(ImportFlowTest, ThePermissionAnswerDecidesWhatHappens) {
    struct Case {
        int32_t answer;
        bool searchOpens;
        int requests;
    };
    // An answer of 1 opens the search, 0 and -1 ask the host for the permission, and an unknown
    // one such as 7 does neither and is logged.
    for (const Case& c : {Case{1, true, 0}, Case{0, false, 1}, Case{-1, false, 1}, Case{7, false, 0}}) {
        world.host->SetAnswer("GetPermission", platform::HostValue(c.answer));
        world.host->SetAnswer("myRequestPersmission", platform::HostValue());
        // The host's count runs on across the cases, so each case compares the difference.
        const int before = world.host->CallCount("myRequestPersmission");
        DIYGlobalFunc::GetPerMissionScanning();
        world.Frames(2);
        EXPECT_EQ(DIYSearchWnd::Live() != nullptr, c.searchOpens) << c.answer;
        EXPECT_EQ(world.host->CallCount("myRequestPersmission") - before, c.requests) << c.answer;
        // Closed and given time to go, or the next case would find this window still live.
        if (auto diySearchWnd = DIYSearchWnd::Live()) diySearchWnd->Close();
        world.Frames(2);
    }
    EXPECT_TRUE(world.log.Contains("GetPerMissionScanning Error:   result=7"));
    // The host grants later and opens the window itself.
    platform::HostMessages::Instance().Post({"UIRoot", "OpenDIYSearchWndDirect", ""});
    world.Frames(2);
    EXPECT_TRUE(DIYSearchWnd::Live());
}

TEST_F(ImportFlowTest, TheSearchWindowListsTheDevicesMusicAndFiltersByWords) {
    // Five files, four names. The list keeps the first "My Love" it meets, and "a.b.c.mp3" loses
    // its last extension alone.
    world.music = {"/m/My Love.mp3", "/m/song of the sea.ogg", "/x/My Love.wav", "/m/Rain.mp3", "/m/a.b.c.mp3"};
    ASSERT_TRUE(OpenWnd<DIYSearchWnd>());
    world.Frames(2);
    auto wnd = DIYSearchWnd::GetOrCreate();
    ASSERT_EQ(wnd->MatchList().size(), 4u);  // the second "My Love" is the same name
    EXPECT_EQ(wnd->MatchList()[0]->Name, "/m/My Love.mp3");
    // Names on the cards as the player sees them. Pooled cards that are switched off are skipped,
    // and a pool that does not exist yet counts as no cards.
    auto shownCards = [&] {
        std::vector<std::string> names;
        const auto* pool = wnd->Scroll()->Pool(SongCardKind::DIYSongCard);
        if (!pool) return names;
        for (const auto& card : pool->itemList)
            if (card->SelfObject()->ActiveSelf()) names.push_back(screens::FirstText(screens::Find(card->SelfObject(), "songName"))->GetText());
        return names;
    };
    EXPECT_EQ(shownCards(), (std::vector<std::string>{"My Love", "song of the sea", "Rain", "a.b.c"}));

    // Outer spaces and case don't matter, and one matching word is enough: "love" finds "My Love"
    // and "song" finds "song of the sea", while "Rain" and "a.b.c" drop out.
    wnd->SearchBox()->SetText("  LOVE song ");
    ASSERT_EQ(wnd->MatchList().size(), 2u);
    EXPECT_EQ(wnd->MatchList()[1]->Name, "/m/song of the sea.ogg");
    EXPECT_EQ(shownCards(), (std::vector<std::string>{"My Love", "song of the sea"}));
    // No name holds this text, so the list is empty. Read as a regular expression, the lone
    // bracket would be an error instead.
    wnd->SearchBox()->SetText("(unbalanced");
    EXPECT_EQ(wnd->MatchList().size(), 0u);
    ASSERT_TRUE(world.Tap("DIYSearchWnd/CleanTxtBtn"));
    EXPECT_EQ(wnd->SearchBox()->GetText(), "");
    EXPECT_EQ(wnd->MatchList().size(), 4u);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(10);
}

TEST_F(ImportFlowTest, ABacktrackingPatternTypedIntoTheSearchIsPlainText) {
    // As a regular expression the typed text could send a backtracking matcher through a huge
    // number of attempts on 42 equal letters. As plain text it is found in the second file alone.
    const std::string longName = "/m/" + std::string(42, 'a') + ".mp3";
    world.music = {longName, "/m/(.*)*x live.mp3"};
    ASSERT_TRUE(OpenWnd<DIYSearchWnd>());
    world.Frames(2);
    auto wnd = DIYSearchWnd::GetOrCreate();
    wnd->SearchBox()->SetText("(.*)*x");
    ASSERT_EQ(wnd->MatchList().size(), 1u);
    EXPECT_EQ(wnd->MatchList()[0]->Name, "/m/(.*)*x live.mp3");
}

// Sixty files on a 1080x2400 screen, scrolled slowly to the end: after every frame every
// row in view has its card (the short user-song cards need more than the default pool).
TEST_F(ImportFlowTest, OnATallScreenEveryUserSongInViewHasItsCardWhileScrolling) {
    world.engine->GetInput().SetScreen(1080, 2400, 160.f);
    world.Frames(1);
    for (int i = 0; i < 60; ++i) world.music.push_back("/m/Song " + std::to_string(i) + ".mp3");
    ASSERT_TRUE(OpenWnd<DIYSearchWnd>());
    world.Frames(2);
    ScrollViewExpand* list = DIYSearchWnd::GetOrCreate()->Scroll();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(DIYSearchWnd::GetOrCreate()->MatchList().size(), 60u);
    engine::ui::RectTransform* content = list->Content();
    engine::ui::RectTransform* viewport = list->m_viewport.Get();
    ASSERT_NE(viewport, nullptr);
    // Distance from the top of one row to the top of the next; it is checked to be positive
    // because the row positions and the view's capacity below rest on it.
    const float pitch = list->PrefabHeight() + list->m_spaceY;
    ASSERT_GT(pitch, 0.f);
    ASSERT_GT(viewport->GetRect().height / pitch, 9.f) << "a view taller than the default tracked cards cover";
    int framesWithGaps = 0;
    std::string firstGap;
    for (int frame = 0; frame < 400; ++frame) {
        // Set again every frame, so the list keeps moving even if the scroll view slows down by
        // itself.
        list->m_scrollView->SetVelocity({0.f, 900.f});
        world.Frames(1);
        // The content moves up as the list scrolls, so its y is the list position at the top edge
        // of the view.
        const float top = content->AnchoredPosition().y;
        const auto* pool = list->Pool(SongCardKind::DIYSongCard);
        ASSERT_NE(pool, nullptr);
        std::string gaps;
        for (int row = 0; row < 60; ++row) {
            const float y = static_cast<float>(row) * pitch;
            // A row counts as in view when any part of it is. Say the pitch is 100, the card
            // height 90, top 250 and the view 1000 high: row 2 covers 200 to 290 and counts, row 1
            // ends at 190 and does not, row 12 starts at 1200 and counts, row 13 at 1300 does not.
            if (!(y < top + viewport->GetRect().height && y + list->PrefabHeight() > top)) continue;
            // A card counts for a row when it is switched on, stands within one unit of the row's
            // place and carries that row's entry. A reused card still showing its former song
            // therefore leaves a gap. Cards further down have a more negative y, hence the sign
            // change.
            const bool shown = std::any_of(pool->itemList.begin(), pool->itemList.end(), [&](const auto& card) {
                return card->SelfObject()->ActiveSelf() && std::fabs(-card->rectTransform()->AnchoredPosition().y - y) < 1.f &&
                       card->TableItem() == DIYSearchWnd::GetOrCreate()->MatchList()[static_cast<size_t>(row)];
            });
            if (!shown) gaps += std::to_string(row) + " ";
        }
        if (!gaps.empty()) {
            ++framesWithGaps;
            // The first bad frame is kept for the failure message; later ones just add to the
            // count.
            if (firstGap.empty()) firstGap = "frame " + std::to_string(frame) + ": rows " + gaps;
        }
    }
    EXPECT_EQ(framesWithGaps, 0) << firstGap;
    // Without this the test could pass on a list that never moved.
    EXPECT_GT(content->AnchoredPosition().y, 30.f * pitch) << "the scroll went down the list";
}

TEST_F(ImportFlowTest, TappingAFileCardAsksToPlayIt) {
    world.music = {world.WriteSong("Blue Hour.wav")};
    ASSERT_TRUE(OpenWnd<DIYSearchWnd>());
    world.Frames(2);
    const auto* pool = DIYSearchWnd::GetOrCreate()->Scroll()->Pool(SongCardKind::DIYSongCard);
    ASSERT_TRUE(pool && !pool->itemList.empty());
    engine::GameObject* card = pool->itemList.front()->SelfObject();
    EXPECT_FALSE(screens::Find(card, "PlayBtn")->ActiveSelf());  // no play button inside the search
    // The tap goes to the card itself, which inside the search takes over the play button's job.
    ASSERT_TRUE(world.TapAt(engine::ui::LocateUIObject(world.PathOf(card))));
    ASSERT_TRUE(DIYSongCofirmWnd::Live());
    EXPECT_EQ(DIYSongCofirmWnd::GetOrCreate()->SongNameText()->GetText(), "Blue Hour");
    ASSERT_TRUE(world.Tap("DIYSongCofirmWnd/continueBtn"));
    // Going on closes both windows once the song has been loaded, which takes several frames.
    ASSERT_TRUE(world.FramesUntil([] { return !DIYSearchWnd::Live() && !DIYSongCofirmWnd::Live(); })) << world.LogTail(10);
    EXPECT_EQ(GameManager::GetOrCreate()->GetCurrentSongData()->SongId, GlobalFunc::GetDIYSongId("Blue Hour"));
}

TEST_F(ImportFlowTest, AnExportedFileBecomesTheCurrentUserSong) {
    const std::string path = world.WriteSong("Night Drive.wav");
    // The host's answer for a file that is no music must not bring up the confirmation.
    ExportFromHost("not_mp3");
    EXPECT_FALSE(DIYSongCofirmWnd::Live());
    ExportFromHost(path);
    ASSERT_TRUE(DIYSongCofirmWnd::Live());
    EXPECT_EQ(DIYSongCofirmWnd::GetOrCreate()->SongNameText()->GetText(), "Night Drive");

    ASSERT_TRUE(world.Tap("DIYSongCofirmWnd/continueBtn"));
    EXPECT_FALSE(DIYSongCofirmWnd::GetOrCreate()->CloseRaycast()->ActiveSelf());  // no dismissing while it loads
    // The id comes from the file name without folder and extension, so it is known before the
    // import has finished.
    const int id = GlobalFunc::GetDIYSongId("Night Drive");
    ASSERT_TRUE(world.FramesUntil([] { return !DIYSongCofirmWnd::Live(); })) << world.LogTail(20);

    const SongData* current = GameManager::GetOrCreate()->GetCurrentSongData();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->SongId, id);
    EXPECT_TRUE(current->IsDIY());
    EXPECT_FLOAT_EQ(current->BPM, 200.f);
    EXPECT_EQ(current->RunSpeed, 1000) << "10 m/s, in the table's cm/s";
    DIYData stored;
    stored.GetFromPresis("Night Drive");
    // The record holds a file URL with the path encoded, so comparing it with the raw path would
    // fail for the space in this name.
    EXPECT_EQ(stored.audioPath, "file://" + ResPath::EncodePath(path));
    EXPECT_EQ(stored.noteName, "Night Drive");
    EXPECT_TRUE(std::filesystem::exists(NoteAssetManager::Instance().DIYNotePath() / "Night Drive.txt"));
    EXPECT_TRUE(DIYNotesWriter::isWriting);  // taken: the next import waits for its own chart
    // The waiting window may be gone or just hidden; both are fine.
    EXPECT_FALSE(AdWatingWnd::Live() && AdWatingWnd::Live()->Visible());
    // The catalogue finds the stored user song again from its chart.
    world.host->SetAnswer("GetPermission1", platform::HostValue(true));
    auto songs = SongDataManager::Instance().GetDIYSongs();
    // One song exactly: the refused "not_mp3" answer left nothing behind.
    ASSERT_EQ(songs.size(), 1u);
    EXPECT_EQ(songs[0]->SongId, id);
    EXPECT_EQ(songs[0]->File, stored.audioPath);
}

TEST_F(ImportFlowTest, AFileThatCannotBeReadEndsWithAToastAndNothingStored) {
    const std::string broken = (world.Dir() / "broken.mp3").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // import opens the file.
    std::ofstream(broken) << "not audio at all";
    // Two ways to fail: a file that exists but can't be decoded, and a path with no file behind
    // it.
    for (const std::string& path : {broken, (world.Dir() / "missing.mp3").string()}) {
        ExportFromHost(path);
        ASSERT_TRUE(world.Tap("DIYSongCofirmWnd/continueBtn"));
        world.FramesUntilImported();
        // A further second gives anything late, such as a record stored after the failure, the
        // chance to show up in the checks below.
        world.Steps(1.f);
        EXPECT_TRUE(HintBoxWnd::Live()) << path;
        EXPECT_FALSE(AdWatingWnd::Live() && AdWatingWnd::Live()->Visible()) << path;
        const std::string stem = std::filesystem::path(path).stem().string();
        // The key is the field name followed by the song id. An empty answer means that no record
        // was stored for this name.
        EXPECT_EQ(Prefs::GetString("DIYaudioPath" + std::to_string(GlobalFunc::GetDIYSongId(stem))), "") << path;
        EXPECT_FALSE(std::filesystem::exists(NoteAssetManager::Instance().DIYNotePath() / (stem + ".txt")));
        if (auto diySongCofirmWnd = DIYSongCofirmWnd::Live()) diySongCofirmWnd->Close();
        world.Frames(2);
    }
}

TEST_F(ImportFlowTest, ASongWithoutAMusicalAttackIsRefusedWithTheToastAndNothingStored) {
    struct Case {
        const char* file;
        float seconds;
        bool silent;
    };
    // Both files are valid audio. The first is too short to chart and the second has no sound in
    // it.
    for (const Case& c : {Case{"clip.wav", 0.5f, false}, Case{"quiet.wav", 8.f, true}}) {
        std::string path = world.WriteSong(c.file, c.seconds);
        if (c.silent) {
            // Replaces the generated song at the same path with 64000 zero samples, 8 seconds at
            // 8000 Hz.
            auto silence = engine::AudioClip::Create("quiet", std::vector<float>(8000 * 8, 0.f), 1, 8000);
            ASSERT_TRUE(WavUtility::WriteAudioClipToFile(*silence, path));
        }
        // Kept to show that a refused import leaves the player's current song alone.
        const int currentBefore = GameManager::GetOrCreate()->GetCurrentSongData()->SongId;
        ExportFromHost(path);
        ASSERT_TRUE(world.Tap("DIYSongCofirmWnd/continueBtn"));
        ASSERT_TRUE(world.FramesUntil([] { return HintBoxWnd::Live() != nullptr; })) << c.file << world.LogTail(10);
        world.Steps(0.5f);
        const std::string stem = std::filesystem::path(path).stem().string();
        EXPECT_EQ(Prefs::GetString("DIYaudioPath" + std::to_string(GlobalFunc::GetDIYSongId(stem))), "") << c.file;
        EXPECT_FALSE(std::filesystem::exists(NoteAssetManager::Instance().DIYNotePath() / (stem + ".txt"))) << c.file;
        EXPECT_EQ(GameManager::GetOrCreate()->GetCurrentSongData()->SongId, currentBefore) << c.file;
        EXPECT_FALSE(AdWatingWnd::Live() && AdWatingWnd::Live()->Visible()) << c.file;
        if (auto diySongCofirmWnd = DIYSongCofirmWnd::Live()) diySongCofirmWnd->Close();
        // The wait above ends as soon as a toast is live, so one left open would end the next
        // case's wait before its import had run.
        if (auto hintBoxWnd = HintBoxWnd::Live()) hintBoxWnd->Close();
        world.Frames(2);
    }
}

TEST_F(ImportFlowTest, TitlesWithColonsAndFullStopsAreFileNamesButPathsAreNot) {
    // Separators, an embedded zero, the two folder names "." and "..", and the empty name are
    // refused. Dots and colons elsewhere belong to ordinary titles. The zero case needs its
    // explicit length of 3, or it would be just "a".
    const std::pair<std::string, bool> names[] = {
        {"Wait... What", true}, {"Live: Take 1", true}, {"C:", true},     {"..hidden", true},
        {"a/b", false},         {"a\\b", false},        {".", false},      {"..", false},
        {std::string("a\0b", 3), false}, {"", false},
    };
    for (const auto& [name, usable] : names) EXPECT_EQ(DIYGlobalFunc::IsUsableSongName(name), usable) << name;

    for (const std::string name : {"Wait... What", "Live: Take 1"}) {
        // StartDIY skips the confirmation and loads at once. The added ".wav" is the one extension
        // to be cut, so "Wait... What" must keep its own dots.
        DIYGlobalFunc::StartDIY(world.WriteSong(name + ".wav"));
        const int id = GlobalFunc::GetDIYSongId(name);
        ASSERT_TRUE(world.FramesUntil([id] { return GameManager::GetOrCreate()->GetCurrentSongData()->SongId == id; }))
            << name << world.LogTail(10);
        EXPECT_TRUE(std::filesystem::exists(NoteAssetManager::Instance().DIYNotePath() / (name + ".txt"))) << name;
        DIYData stored;
        stored.GetFromPresis(name);
        EXPECT_EQ(stored.noteName, name);
        EXPECT_FALSE(HintBoxWnd::Live()) << name;
    }
}

TEST_F(ImportFlowTest, TwoImportsStartedInOneFrameEachTakeTheirOwnChart) {
    // Both files are written first, so that no frame passes between the two starts below and the
    // imports really overlap.
    const std::string first = world.WriteSong("First.wav"), second = world.WriteSong("Second.wav");
    DIYGlobalFunc::StartDIY(first);
    DIYGlobalFunc::StartDIY(second);
    // A song counts as stored once its record has an audio path.
    auto stored = [](const char* name) {
        return !Prefs::GetString("DIYaudioPath" + std::to_string(GlobalFunc::GetDIYSongId(name))).empty();
    };
    ASSERT_TRUE(world.FramesUntil([&] { return stored("First") && stored("Second"); })) << world.LogTail(10);
    world.Steps(0.5f);
    // A toast here would mean that one import was refused, for instance because the other had
    // taken its chart.
    EXPECT_FALSE(HintBoxWnd::Live()) << world.LogTail(10);
    const int current = GameManager::GetOrCreate()->GetCurrentSongData()->SongId;
    // Which of the two finishes last is left open, so either may be current.
    EXPECT_TRUE(current == GlobalFunc::GetDIYSongId("First") || current == GlobalFunc::GetDIYSongId("Second"));
    EXPECT_TRUE(DIYNotesWriter::isWriting) << "both charts taken";
}

TEST_F(ImportFlowTest, AConfirmationClosedWhileTheSongIsChartedIsLeftAloneAndTheSongStillComes) {
    // The longer song gives the charting more audio to work through, so that the window can be
    // closed before the result arrives.
    ExportFromHost(world.WriteSong("Late Night.wav", 30.f));
    ASSERT_TRUE(world.Tap("DIYSongCofirmWnd/continueBtn"));
    DIYSongCofirmWnd::GetOrCreate()->Close();
    world.Frames(2);
    ASSERT_FALSE(DIYSongCofirmWnd::Live());
    const int id = GlobalFunc::GetDIYSongId("Late Night");
    // The import does not depend on the window: the song becomes current although its confirmation
    // is gone.
    ASSERT_TRUE(world.FramesUntil([id] { return GameManager::GetOrCreate()->GetCurrentSongData()->SongId == id; })) << world.LogTail(10);
    // Lets the routine run to its end first, so the checks below also cover its last steps, where
    // it might touch the closed window or raise a toast.
    EXPECT_TRUE(world.FramesUntilImported());
    EXPECT_FALSE(DIYSongCofirmWnd::Live());
    EXPECT_FALSE(HintBoxWnd::Live());
}

TEST_F(ImportFlowTest, TheBackgroundDismissesTheConfirmationBeforeGoOn) {
    ExportFromHost(world.WriteSong("tune.wav"));
    // A tap beside the panel, on the background.
    world.engine->GetInput().PointerDown(0, {100.f, 100.f});
    // A frame between press and release lets the input handle them as two separate events.
    world.Frames(1);
    world.engine->GetInput().PointerUp(0, {100.f, 100.f});
    world.Frames(2);
    EXPECT_FALSE(DIYSongCofirmWnd::Live());
    world.Steps(0.5f);
    // Dismissing before the continue button is tapped starts no import, so half a second later
    // there is still no record.
    EXPECT_EQ(Prefs::GetString("DIYaudioPath" + std::to_string(GlobalFunc::GetDIYSongId("tune"))), "");
}

}  // namespace
