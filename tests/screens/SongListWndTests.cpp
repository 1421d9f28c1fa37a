/*
 * Runs the song list window through opening, tab changes, scrolling, previews and closing. Open()
 * shows the window and runs a frame, and ShownSongs() reads the song ids back from the cards on
 * screen for comparison with the lists of SongDataManager. The current song and the scroll
 * position outlive the window in GameManager, so tests set them before opening and read them after
 * closing. Sounds are checked through the log. The last test runs the tab pulse alone, with a
 * chart of its own and no window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RunWindowsWorld.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIProbe.h"
#include "resources/SoundManager.h"
#include "run/GameManager.h"
#include "run/RunScreens.h"
#include "screens/ScreenBinding.h"
#include "screens/SongCards.h"
#include "screens/SongListWnd.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

// List() and Shown() work on the window's single instance, so a test calls Open() first.
struct SongListWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world;

    SongListWnd* Open() {
        if (!OpenWnd<SongListWnd>()) return nullptr;
        // The frame gives the list time to lay out its cards before a test reads them. The
        // returned pointer does not own the window and must not be used after Close().
        world.Frames(1);
        return SongListWnd::GetOrCreate().get();
    }
    ScrollViewExpand* List() { return SongListWnd::GetOrCreate()->SongScrollView(); }
    // The songs of the shown cards, top to bottom.
    std::vector<int> ShownSongs() {
        // Cards lower in the list have a smaller y, so the sign is turned before sorting: cards at
        // -100 and -300 sort as 100 and 300. The order in the pool says nothing about the order on
        // screen.
        std::vector<std::pair<float, int>> shown;
        const UIItemData* pool = List()->Pool(SongCardKind::NormalSongCard);
        if (!pool) return {};
        for (const auto& card : pool->itemList) {
            auto* song = dynamic_cast<NormalSongCard*>(card.get());
            // The pool can also hold inactive cards and cards without a song, and neither counts
            // as shown.
            if (song && card->SelfObject()->ActiveSelf() && song->GetSongData())
                shown.emplace_back(-card->rectTransform()->AnchoredPosition().y, song->GetSongData()->SongId);
        }
        std::sort(shown.begin(), shown.end());
        std::vector<int> ids;
        for (auto& [y, id] : shown) ids.push_back(id);
        return ids;
    }
    static std::vector<int> Ids(const SongDataManager::SongList& songs) {
        std::vector<int> ids;
        for (const SongData* song : songs) ids.push_back(song->SongId);
        return ids;
    }
    // Counts whole log lines since the world was made, so the numbers grow through a test: one tab
    // change gives 1, the next gives 2.
    size_t Sounds(const std::string& name) {
        const auto texts = world.log.Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), "sound :" + name));
    }
    bool Shown(const char* name) {
        auto* go = screens::FindOptional(SongListWnd::GetOrCreate()->WndObject(), name);
        return go && go->ActiveSelf();
    }
    GameManager& Flow() { return *GameManager::GetOrCreate(); }
};

TEST_F(SongListWndTest, OpensOnAllSongsInSortOrderSilentlyAndTheTabsSwitchLists) {
    // The red dot is switched on first so that the opening has something to clear, and again later
    // to test the Hot tab by itself.
    Prefs::SetFlag("SongListRedPoint", true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
    // Only active cards are read, so equal lists mean that every song has its card at the same
    // time, in the right order.
    EXPECT_EQ(ShownSongs(), Ids(SongDataManager::Instance().GetSongsBySortId()));
    EXPECT_EQ(Sounds("button_2"), 0u) << "the first tab selection is silent";
    EXPECT_FALSE(MyDataManager::SongListRedPoint());
    EXPECT_TRUE(Shown("MainSelect"));
    EXPECT_FALSE(Shown("HotSelect"));

    Prefs::SetFlag("SongListRedPoint", true);
    ASSERT_TRUE(world.Tap("Hot"));
    EXPECT_EQ(ShownSongs(), Ids(SongDataManager::Instance().GetTabSongs(SONGTYPE::HOT, nullptr)));
    // The comparison above shows that the window follows the data. These fixed ids also catch a
    // change in the data, which would alter both sides of it together.
    EXPECT_EQ(ShownSongs(), (std::vector<int>{104, 101, 106, 103})) << "the region's hot list, in list order";
    EXPECT_FALSE(MyDataManager::SongListRedPoint());
    EXPECT_TRUE(Shown("HotSelect"));
    EXPECT_FALSE(Shown("MainSelect"));
    EXPECT_EQ(Sounds("button_2"), 1u);

    ASSERT_TRUE(world.Tap("Main"));
    EXPECT_EQ(Sounds("button_2"), 2u);
    EXPECT_EQ(ShownSongs().size(), SongDataManager::Instance().GetSongsBySortId().size());
}

TEST_F(SongListWndTest, CloseButtonPutsBackTheSongCurrentAtOpeningAndStopsTheMusic) {
    SongData* opening = SongDataManager::Instance().GetItem(101);
    ASSERT_NE(opening, nullptr);
    // This must come before the opening, since the window notes the current song as it opens and
    // returns to it on closing.
    Flow().SetCurrentSongData(*opening);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Flow().CurrentSceneSongId, 101);

    // Previews made other songs current meanwhile.
    Flow().SetCurrentSongData(*SongDataManager::Instance().GetItem(104));
    // Gives the close button some music to stop.
    SoundManager::GetOrCreate()->PlayMusic("bgm_neon_boulevard", 0.f, true);
    ASSERT_TRUE(world.Tap("CloseButton"));
    EXPECT_FALSE(SongListWnd::Live());
    EXPECT_EQ(Flow().GetCurrentSongData()->SongId, 101);
    // Going back to song 101 must also clear the play mark of the song that it replaces.
    EXPECT_FALSE(SongDataManager::Instance().GetItem(104)->IsPlay);
    EXPECT_FALSE(SoundManager::GetOrCreate()->GetIsPlaying());
    EXPECT_EQ(Sounds("button_3"), 1u);
}

TEST_F(SongListWndTest, ScrollPositionIsKeptBetweenOpeningsButNotOnTheFirst) {
    Flow().songListWnd_contentAnchorPos = 150.f;  // stale values of no earlier opening
    ASSERT_NE(Open(), nullptr);
    EXPECT_FLOAT_EQ(List()->Content()->AnchoredPosition().y, 0.f) << "the first opening shows the top";
    // Close() has to save this offset, and the next opening has to restore it.
    List()->Content()->SetAnchoredPosition({0, 120.f});
    SongListWnd::GetOrCreate()->Close();
    world.Frames(1);
    EXPECT_FLOAT_EQ(Flow().songListWnd_contentAnchorPos, 120.f);

    ASSERT_NE(Open(), nullptr);
    EXPECT_NEAR(List()->Content()->AnchoredPosition().y, 120.f, 0.01f);
    // After the restored offset the list must still have active cards, not just a moved, empty
    // content.
    EXPECT_FALSE(ShownSongs().empty());
}

TEST_F(SongListWndTest, AnEmptyHotListGivesAnEmptyList) {
    ASSERT_NE(Open(), nullptr);
    SongListWnd& wnd = *SongListWnd::GetOrCreate();
    // Empties the window's own rows through its read-only accessor. The tab function is then
    // called directly, and it has to cope with no rows: no active card and a content of height 0.
    const_cast<CardRows&>(wnd.HotSongs()).clear();
    wnd.TabHotFunc();
    EXPECT_TRUE(ShownSongs().empty());
    EXPECT_FLOAT_EQ(List()->Content()->SizeDelta().y, 0.f);
}

// A preview of another song: it becomes current, its audio and chart load, the song loops
// from its paused time and only its card shows the pause mark.
TEST_F(SongListWndTest, PreviewMakesTheSongCurrentAndLoopsIt) {
    Flow().SetCurrentSongData(*SongDataManager::Instance().GetItem(101));
    ASSERT_NE(Open(), nullptr);
    SongData* song = SongDataManager::Instance().GetItem(102);
    // Starting from 0 means that the paused time checked at the end can only come from this
    // preview.
    song->timeWhilePause = 0.f;
    const UIItemData* pool = List()->Pool(SongCardKind::NormalSongCard);
    NormalSongCard* card = nullptr;
    // Cards are found by their song id, because the pool gives no promise about which card shows
    // which song.
    for (const auto& c : pool->itemList)
        if (auto* n = dynamic_cast<NormalSongCard*>(c.get()); n && n->GetSongData() && n->GetSongData()->SongId == 102) card = n;
    ASSERT_NE(card, nullptr);
    card->GetSongCardPlayBtn()->OnClickStart();
    // Loading takes several frames, so the test steps until music plays, for at most 5 seconds.
    ASSERT_TRUE(world.StepUntil([] { return SoundManager::GetOrCreate()->GetIsPlaying(); }, 5.f)) << world.LogTail(20);
    EXPECT_EQ(Flow().GetCurrentSongData()->SongId, 102);
    EXPECT_EQ(SoundManager::GetOrCreate()->LastMusicName(), "bgm_coin_parade");
    EXPECT_FALSE(Flow().SongNoteAsset().empty()) << "the chart of the preview song is loaded";
    EXPECT_TRUE(card->GetSongCardPlayBtn()->IsPlaying());
    for (const auto& c : pool->itemList) {
        auto* n = dynamic_cast<NormalSongCard*>(c.get());
        if (n && n != card && c->SelfObject()->ActiveSelf()) {
            EXPECT_FALSE(n->GetSongCardPlayBtn()->IsPlaying()) << n->CardSongId();
        }
    }

    // Tapping the playing song pauses it where it is; the next tap resumes from there.
    world.Steps(0.5f);
    card->GetSongCardPlayBtn()->OnClickStart();
    EXPECT_FALSE(SoundManager::GetOrCreate()->GetIsPlaying());
    EXPECT_FALSE(card->GetSongCardPlayBtn()->IsPlaying());
    EXPECT_GT(song->timeWhilePause, 0.f);
}

TEST_F(SongListWndTest, TwoQuickPreviewsLeaveOnlyTheSecondCurrent) {
    ASSERT_NE(Open(), nullptr);
    auto first = SongDataManager::Instance().GetItemShared(102);
    auto second = SongDataManager::Instance().GetItemShared(105);
    // These two cards are made outside the list's pool, so the test closes them itself at the end.
    auto a = UIItem::Create<NormalSongCard>(List()->Content()->GetTransform());
    auto b = UIItem::Create<NormalSongCard>(List()->Content()->GetTransform());
    a->SetSongData(first);
    b->SetSongData(second);
    // No frame runs between the two starts, so the second preview begins before the first has had
    // a frame to finish.
    a->GetSongCardPlayBtn()->OnClickStart();
    b->GetSongCardPlayBtn()->OnClickStart();
    // Two seconds leave time for a late result of the first preview, which must not replace song
    // 105 or its music.
    world.Steps(2.f);
    EXPECT_EQ(Flow().GetCurrentSongData()->SongId, 105);
    EXPECT_EQ(SoundManager::GetOrCreate()->LastMusicName(), "bgm_rush_hour");
    a->Close();
    b->Close();
}

// Drags that start on a card's buttons scroll the list; lifting the finger is no tap.
TEST_F(SongListWndTest, DragFromACardButtonScrollsTheListWithoutPlaying) {
    ASSERT_NE(Open(), nullptr);
    const int current = Flow().GetCurrentSongData()->SongId;
    auto where = engine::ui::LocateUIObject("playBtn");
    // The button must be on screen and open to touches, or the drag would not begin on a button at
    // all.
    ASSERT_TRUE(where && where->hittable);
    auto& input = world.engine->GetInput();
    const float y0 = List()->Content()->AnchoredPosition().y;
    input.PointerDown(0, where->screenPosition);
    world.Frames(1);
    // Ten moves of 20 with a frame after each make a gradual drag of 200, and the finger is lifted
    // where the last move ended.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove(0, where->screenPosition + engine::Vec2(0, 20.f * i));
        world.Frames(1);
    }
    input.PointerUp(0, where->screenPosition + engine::Vec2(0, 200.f));
    world.Frames(1);
    // Asking for 50 out of 200 leaves room for the distance a drag may need before it starts to
    // scroll.
    EXPECT_GT(List()->Content()->AnchoredPosition().y, y0 + 50.f) << "the list moved with the finger";
    EXPECT_EQ(Flow().GetCurrentSongData()->SongId, current);
    EXPECT_TRUE(SongListWnd::Live()) << "no song was started";
}

TEST_F(SongListWndTest, LoaderHooksFadeTheListOutAndBringItBack) {
    ASSERT_NE(Open(), nullptr);
    RunScreens& screens = RunScreens::Instance();
    ASSERT_TRUE(screens.WndExists("SongListWnd"));
    screens.fadeCloseSongList();
    // Checked before any step runs: touches must be blocked from the start of the fade, or a tap
    // could still reach a card on its way out.
    EXPECT_FALSE(SongListWnd::GetOrCreate()->CanvasGroup()->blocksRaycasts);
    // The window may close only when its fade is over, and 1.2 seconds cover it.
    world.Steps(1.2f);
    EXPECT_FALSE(SongListWnd::Live());
    EXPECT_TRUE(screens.WndExists("PrepareWnd")) << "the fade brings the home window up";
}

}  // namespace

namespace {

// The tab pulse reads the chart's start times (Path when StartTime is 0) and changes colour
// on each, never to the excluded colour, starting over at the end.
TEST(SongListTabImageBgTest, PulsesOnTheChartsNotesWithAColourOtherThanTheExcluded) {
    runwindows::RunWindowsWorld world;
    auto* go = engine::GameObject::Create("TabBg");
    go->AddComponent<engine::ui::RectTransform>();
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* pulse = go->AddComponent<SongListTabImageBg>();
    pulse->m_image = image;
    pulse->m_changeColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
    // Index 0 is the excluded colour, red, so only green and blue may be drawn.
    pulse->m_lastColorIndex = 0;

    GameManager::GetOrCreate()->SetSongNoteAsset("");
    pulse->ParseNotes();
    EXPECT_FALSE(pulse->StartTimes()) << "no chart: the pulse stays idle";

    // Two lines come before the notes, and the times are in milliseconds. The first note has
    // StartTime 100 and gives 0.1 seconds. The second has StartTime 0, so its Path of 250 gives
    // 0.25.
    GameManager::GetOrCreate()->SetSongNoteAsset("names\nStartTime\tPath\tType\n100\t0\t1\n0\t250\t1\n");
    pulse->ParseNotes();
    ASSERT_TRUE(pulse->StartTimes());
    EXPECT_EQ(*pulse->StartTimes(), (std::vector<float>{0.1f, 0.25f}));

    pulse->SetCanUpdate(true);
    int changes = 0;
    engine::Color last = image->GetColor();
    for (int i = 0; i < 60; ++i) {
        world.Frames(1);
        engine::Color now = image->GetColor();
        // Compares red, green and blue only, so a change of transparency alone is not counted as a
        // pulse.
        if (now.r != last.r || now.g != last.g || now.b != last.b) {
            ++changes;
            EXPECT_FALSE(now.r == 1 && now.g == 0 && now.b == 0) << "the excluded colour is never drawn";
        }
        last = now;
    }
    EXPECT_GE(changes, 2) << "one change per note, and again after starting over";
}

}  // namespace
