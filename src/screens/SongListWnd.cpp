/*
 * Runs the song catalogue window, where two tabs fill one scroll list and a card's preview loops
 * its song once audio and chart are ready. Opening turns the catalogue into card rows, fills and
 * resizes the list, and then restores the scroll position that closing left in GameManager. A
 * preview goes from the callback event through two preloads to a routine that waits for both, and
 * a shared generation number lets the newest request win. The tab background runs on its own clock
 * through the note times of the chart that GameManager holds.
 */
#include "screens/SongListWnd.h"

#include <cmath>

#include "data/ChartRows.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameLog.h"
#include "foundation/TableParser.h"
#include "resources/AssetManagers.h"
#include "resources/SoundManager.h"
#include "run/GameManager.h"
#include "screens/PrepareWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

// Swaps the catalogue's raw pointers for shared rows, looked up again by id. Null entries and ids
// the catalogue cannot resolve are dropped, so the result keeps the order but may be shorter than
// the input.
CardRows RowsOf(const SongDataManager::SongList& songs) {
    const SongDataManager& catalogue = SongDataManager::Instance();
    CardRows rows;
    rows.reserve(songs.size());
    for (const SongData* song : songs)
        if (song)
            if (auto row = catalogue.GetItemShared(song->SongId)) rows.push_back(std::move(row));
    return rows;
}

void ShowResourceBar() {
    if (UIRoot* root = UIRoot::Find(); root && root->ResourceBar()) root->ResourceBar()->Show();
}

// Each preview starts a new wait; an older one that is still waiting gives up.
uint64_t& PlayGeneration() {
    // Belongs to the process and not to a window, so a preview from a newly opened window also
    // ends a wait left over from a closed one.
    static uint64_t generation = 0;
    return generation;
}

// Shared by both preload callbacks and the waiting routine, so a callback that arrives after the
// routine gave up still writes to a living object.
struct CurrentSongLoad {
    bool music = false;
    bool note = false;
    bool failed = false;
};

// Checks the load flags once per frame. The parameters are taken by value because the coroutine
// outlives the call that starts it.
engine::Routine WaitAndPlayCurrent(std::shared_ptr<CurrentSongLoad> load, uint64_t generation, int songId) {
    // Unscaled time keeps the limit in real seconds even when game time is slowed or stopped: a
    // wait begun at 100 gives up on the first check after 110.
    const float deadline = engine::Time::UnscaledTime() + SongListWnd::kLoadWaitSeconds;
    while (!(load->music && load->note)) {
        // Tested before failure and timeout, so a replaced request ends without logging a warning.
        if (generation != PlayGeneration()) co_return;
        if (load->failed || engine::Time::UnscaledTime() > deadline) {
            GameLog::Warn("SongListWnd: song " + std::to_string(songId) + " did not load for its preview; no music");
            co_return;
        }
        co_await engine::NextFrame();
    }
    // The loop also ends as soon as both flags are set, without passing its inner check, so a
    // newer preview has to be looked for once more.
    if (generation != PlayGeneration()) co_return;
    GameManager* flow = GameManager::Find();
    SongData* song = flow ? flow->GetCurrentSongData() : nullptr;
    // The current song can change without a new preview, as when the close button puts the earlier
    // song back; the loaded song must not start then.
    if (!song || song->SongId != songId) co_return;
    // A chart that cannot be read is stored as an empty string and does not stop the music;
    // ParseNotes reports that case.
    flow->SetSongNoteAsset(NoteAssetManager::Instance().Load(song->Note, song->IsDIY()).value_or(std::string()));
    // The saved pause position is used once: it goes to the player and is then cleared, so the
    // next preview does not reuse it.
    SoundManager::GetOrCreate()->PlayMusic(song->File, song->timeWhilePause, true);
    song->timeWhilePause = 0;
    // Looked up again because the routine runs on UIRoot and the window may have closed during the
    // wait.
    if (auto songList = SongListWnd::Live())
        if (ScrollViewExpand* list = songList->SongScrollView()) {
            list->SetAllCardNoPlay(*song);
            list->SetNoContentItemPlayBtn(*song);
        }
}

}  // namespace

bool SongListWnd::OnOpen() {
    // Keeps the TabMainFunc call below silent; that call clears the flag, so later taps on the tab
    // are heard.
    m_FirstOpen = true;
    engine::GameObject* wnd = WndObject();
    screens::SetClick(screens::Find(wnd, "CloseButton"), [this](auto&) { OnClickClose(); });
    m_playCurrentMusicCallback.AddListener([this] { PlayCurrentMusicCallback(); });

    const SongDataManager& catalogue = SongDataManager::Instance();
    // Both row sets are built once per opening, and switching tabs reuses them.
    m_songDatas = RowsOf(catalogue.GetSongsBySortId());
    m_hotSongDatas = RowsOf(catalogue.GetTabSongs(SONGTYPE::HOT, nullptr));

    m_songScrollView = screens::FindComponent<ScrollViewExpand>(wnd, "SongScrollView");
    if (engine::GameObject* tabs = screens::Find(wnd, "TabContent")) {
        _allSongList = screens::Find(tabs, "Main");
        _hotSongList = screens::Find(tabs, "Hot");
    }
    _allSongListImg = screens::Find(wnd, "MainSelect");
    _hotSongListImg = screens::Find(wnd, "HotSelect");
    screens::SetClick(_allSongList.Get(), [this](auto&) { TabMainFunc(); });
    screens::SetClick(_hotSongList.Get(), [this](auto&) { TabHotFunc(); });

    GameManager* flow = GameManager::GetOrCreate();
    // Read before the flag is cleared: the first opening has no stored position to go back to.
    const bool restore = flow && !flow->IsFirstOpenSongListWnd;
    if (flow) flow->IsFirstOpenSongListWnd = false;

    TabMainFunc();
    MyDataManager::SetSongListRedPoint(false);
    // Remembers the song by id for OnClickClose, since previews replace the current song in the
    // meantime.
    if (flow)
        if (const SongData* current = flow->GetCurrentSongData()) flow->CurrentSceneSongId = current->SongId;
    SetScrollViewSize();
    // After the fill and the resize: the fill puts the content back at the top and the
    // resize resets the list's height, so an earlier restore would be undone at once.
    if (restore) InitByScrollViewData();
    return WindowBase::OnOpen();
}

bool SongListWnd::OnClose() {
    ShowResourceBar();
    if (m_songScrollView) m_songScrollView->ClearAllItems();
    SetScrollViewData();
    if (AdsManager* ads = AdsManager::Find()) ads->ShowBanner();
    return WindowBase::OnClose();
}

void SongListWnd::OnActive() {
    WindowBase::OnActive();
    AnalyticHelper::SetPageShow("songs", std::nullopt, 0, "");
}

// Previews may have changed the current song, so the prepare window's song name is refreshed
// before the fade. If that window is not live it is opened first, and the name is set from the
// open callback.
void SongListWnd::FadeClose(bool needClose, std::function<void()> fadeOverFunc) {
    if (auto prepareWnd = PrepareWnd::Live()) prepareWnd->UpdateSongNameText();
    else OpenWnd<PrepareWnd>([] { PrepareWnd::GetOrCreate()->UpdateSongNameText(); });
    ShowResourceBar();
    WindowBase::FadeClose(needClose, std::move(fadeOverFunc));
}

// Leaves the bottom 2% of the parent free: with a parent 1000 units high, the list starts at 20.
// Zero offsets put the edges exactly on the anchors, and the upper anchor stays as the template
// set it.
void SongListWnd::SetScrollViewSize() {
    ScrollViewExpand* list = m_songScrollView.Get();
    engine::ui::RectTransform* rect = list ? engine::ui::RectOf(list->GetGameObject()) : nullptr;
    if (!rect) return;
    rect->SetAnchorMin({0, 0.02f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void SongListWnd::TabMainFunc() {
    if (!m_FirstOpen) screens::PlaySound("button_2");
    m_FirstOpen = false;
    screens::SetActive(_allSongListImg.Get(), true);
    screens::SetActive(_hotSongListImg.Get(), false);
    if (m_songScrollView)
        m_songScrollView->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {m_songDatas});
}

void SongListWnd::TabHotFunc() {
    screens::PlaySound("button_2");
    MyDataManager::SetSongListRedPoint(false);
    screens::SetActive(_allSongListImg.Get(), false);
    screens::SetActive(_hotSongListImg.Get(), true);
    if (m_songScrollView)
        m_songScrollView->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::Hot, {m_hotSongDatas});
}

// Clears the playing mark before setting it. If the previewed song is also the one from opening,
// its mark goes false and then true, so it ends up set; in the reverse order it would be lost.
void SongListWnd::OnClickClose() {
    screens::PlaySound("button_3");
    GameManager* flow = GameManager::GetOrCreate();
    if (flow) {
        if (SongData* current = flow->GetCurrentSongData()) current->IsPlay = false;
        if (SongData* opened = SongDataManager::Instance().GetItem(flow->CurrentSceneSongId)) {
            flow->SetCurrentSongData(*opened);
            opened->IsPlay = true;
        } else {
            GameLog::Warn("SongListWnd: no catalogue song " + std::to_string(flow->CurrentSceneSongId) +
                          " to put back; the current song stays");
        }
    }
    Close();
    if (SoundManager* sound = SoundManager::Find()) sound->StopMusic();
}

// Expects the card to have made its song current already; without a current song or a UIRoot
// nothing is loaded.
void SongListWnd::PlayCurrentMusicCallback() {
    GameManager* flow = GameManager::Find();
    const SongData* song = flow ? flow->GetCurrentSongData() : nullptr;
    UIRoot* root = UIRoot::Find();
    if (!song || !root) return;
    auto load = std::make_shared<CurrentSongLoad>();
    // Raising the number retires earlier waits: if two quick previews get 4 and 5, the routine
    // holding 4 sees 5 on its next check and stops.
    const uint64_t generation = ++PlayGeneration();
    // Only -1 counts as failure, and it ends the wait at once instead of at the deadline.
    SoundAssetManager::Instance().Preload({song->File}, [load](int result) {
        if (result != -1) load->music = true;
        else load->failed = true;
    });
    // The result is ignored on purpose of the flag: it means the chart request has finished, not
    // that it succeeded.
    NoteAssetManager::Instance().Preload({song->Note}, [load](int) { load->note = true; });
    root->StartRoutine(WaitAndPlayCurrent(load, generation, song->SongId));
}

// Stores the position in GameManager because the window's own fields do not carry it to the next
// opening. Without a list the earlier values stay.
void SongListWnd::SetScrollViewData() {
    GameManager* flow = GameManager::GetOrCreate();
    ScrollViewExpand* list = m_songScrollView.Get();
    if (!flow || !list) return;
    if (engine::ui::RectTransform* rect = engine::ui::RectOf(list->GetGameObject()))
        flow->songListWnd_scrollViewSizeHeight = rect->SizeDelta().y;
    if (list->Content()) flow->songListWnd_contentAnchorPos = list->Content()->AnchoredPosition().y;
}

void SongListWnd::InitByScrollViewData() {
    UIRoot* root = UIRoot::Find();
    GameManager* flow = GameManager::Find();
    if (!root || !flow || !m_songScrollView) return;
    engine::Ref<ScrollViewExpand> list = m_songScrollView;
    const float height = flow->songListWnd_scrollViewSizeHeight;
    const float contentY = flow->songListWnd_contentAnchorPos;
    // The values come in as parameters and not as captures: the lambda object is gone after this
    // statement, while the coroutine keeps its own copies of parameters.
    root->StartRoutine([](engine::Ref<ScrollViewExpand> list, float height, float contentY) -> engine::Routine {
        list->DragContent(height);
        if (engine::ui::RectTransform* content = list->Content()) {
            // Adds the stored offset in fifty equal parts within one frame: from 0 with a stored
            // 500, each step adds 10 and the content ends near 500, with x held at 0.
            for (int i = 0; i < 50; ++i) content->SetAnchoredPosition({0, content->AnchoredPosition().y + contentY / 50});
            list->RecycleToContent();
        }
        co_await engine::NextFrame();
    }(list, height, contentY));
}

// ---------------------------------------------------------------- tab components

void ISongListTab::Awake() {
    // A template without a toggle or a "Text" child leaves that reference empty, and SetAlpha then
    // does nothing.
    m_toggle = GetGameObject()->GetComponent<engine::ui::Toggle>();
    if (engine::GameObject* label = FindChildByName(GetGameObject(), "Text", true))
        m_text = label->GetComponent<engine::ui::Text>();
}

void ISongListTab::SetAlpha(float alpha) {
    if (!m_text) return;
    engine::Color color = m_text->GetColor();
    color.a = alpha;
    m_text->SetColor(color);
}

void SongListTabImageBg::Awake() {
    m_canUpdate = false;
    m_rts = engine::ui::RectOf(GetGameObject());
}

// Turns the chart's start times from milliseconds into seconds, so 1500 becomes 1.5, and restarts
// the clock. An empty chart keeps the previous list, while one that fails to parse replaces it
// with an empty list.
void SongListTabImageBg::ParseNotes() {
    GameManager* flow = GameManager::Find();
    if (!flow || flow->SongNoteAsset().empty()) {
        const SongData* song = flow ? flow->GetCurrentSongData() : nullptr;
        GameLog::Error("GameManager.Instance.SongNoteAsset == null, NoteName:" + (song ? song->Note : std::string()));
        return;
    }
    std::vector<float> times;
    if (auto rows = TableParser::ParseValue<RingData>(flow->SongNoteAsset()))
        for (const auto& row : *rows)
            if (row) times.push_back(static_cast<float>(RingDataManager::GetStartTime(*row)) * 0.001f);
    m_startTimeList = std::move(times);
    m_index = 0;
    m_timing = 0;
}

// Handles at most one note per step, so three notes at the same time take three steps. Entries are
// taken in list order, which suits ascending times.
void SongListTabImageBg::FixedUpdate() {
    if (!m_canUpdate || !m_startTimeList) return;
    m_timing += engine::Time::DeltaTime();
    if (m_index < m_startTimeList->size() && m_timing >= (*m_startTimeList)[m_index]) {
        ChangeColor();
        ++m_index;
    }
    // Starts over right after the last note, not at the end of the music. It also covers an empty
    // list, where 0 >= 0 just resets the clock each step.
    if (m_index >= m_startTimeList->size()) {
        m_index = 0;
        m_timing = 0;
    }
}

// Draws from a list of allowed indexes, so the excluded colour needs no second draw. With three
// colours and index 0 excluded, the list is {1, 2}. If nothing is left, the image keeps its
// colour.
void SongListTabImageBg::ChangeColor() {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < m_changeColors.size(); ++i)
        if (static_cast<int>(i) != m_lastColorIndex) candidates.push_back(i);
    if (candidates.empty() || !m_image) return;
    const int pick = engine::Engine::Instance().GetRandom().Range(0, static_cast<int>(candidates.size()));
    engine::Color color = m_changeColors[candidates[static_cast<size_t>(pick)]];
    // Starts the new colour invisible so that the fade below brings it in over 0.3 seconds.
    color.a = 0;
    m_image->SetColor(color);
    engine::Tweens::Fade(m_image.Get(), 1.f, 0.3f);
}

void SongListTabImageBg::SetImageEnable(bool enable) {
    if (m_image) m_image->SetEnabled(enable);
}

// Ties component names to their types. Only the background exposes fields here; the tabs find
// their toggle and label themselves in Awake.
void RegisterSongListComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<ISongListTab>("ISongListTab");
    r.Register<SongListMainTab>("SongListMainTab");
    r.Register<SongListHotTab>("SongListHotTab");
    r.Register<SongListMySongsTab>("SongListMySongsTab");
    r.Register<SongListMainPanel>("SongListMainPanel");
    r.Register<SongListTabImageBg>("SongListTabImageBg")
        .Field("m_changeColors", &SongListTabImageBg::m_changeColors)
        .Field("m_image", &SongListTabImageBg::m_image)
        .Field("m_lastColorIndex", &SongListTabImageBg::m_lastColorIndex);
}

}  // namespace game
