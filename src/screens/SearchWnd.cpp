/*
 * Filters the song catalogue by the typed text and shows the hits, followed by suggestions, as
 * song cards. Text flows from the search box into Search, which normalises it to words joined by
 * '|', matches them against names and authors, appends the popular list and rebuilds the scroll
 * view. Opening the window hides the resource bar and main menu, and closing it shows them again.
 * The first search and the close run a frame later as routines on the UI root, which look the
 * window up through Live instead of holding a pointer to it.
 */
#include "screens/SearchWnd.h"

#include <algorithm>
#include <cctype>

#include "data/SongDataManager.h"
#include "engine/core/GameObject.h"
#include "foundation/GameLog.h"
#include "foundation/SearchWords.h"
#include "run/GameManager.h"
#include "screens/ScreenBinding.h"
#include "screens/SongListWnd.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

// Splits at '|' and skips empty pieces: "a||b" gives "a" and "b", and an empty query gives no
// words.
std::vector<std::string> Words(const std::string& query) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= query.size()) {
        const size_t bar = query.find('|', start);
        const size_t end = bar == std::string::npos ? query.size() : bar;
        if (end > start) words.push_back(query.substr(start, end - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return words;
}

void SetCommonItems(bool shown) {
    UIRoot* root = UIRoot::Find();
    if (!root) return;
    for (UIItem* item : {root->ResourceBar(), root->MainMenu()}) {
        if (!item) continue;
        if (shown) item->Show();
        else item->Hide();
    }
}

}  // namespace

// "  Foo  Bar " is trimmed to "Foo  Bar", lowered, turned into "foo||bar" and collapsed to
// "foo|bar". Text made only of spaces gives an empty query.
std::string SearchWnd::NormaliseQuery(const std::string& typed) {
    const std::string text = SearchWords::Clip(typed);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    std::string query = SearchWords::Lower(text.substr(first, last - first + 1));
    std::replace_if(query.begin(), query.end(), [](char c) { return c == ' ' || c == '\t'; }, '|');
    // Runs of blanks make one separator: an empty alternative would match every song.
    query.erase(std::unique(query.begin(), query.end(), [](char a, char b) { return a == '|' && b == '|'; }), query.end());
    // The trim above takes off spaces only, so a tab or a typed '|' at either end can still leave
    // a separator here. One check per end is enough because runs are already collapsed.
    if (!query.empty() && query.front() == '|') query.erase(query.begin());
    if (!query.empty() && query.back() == '|') query.pop_back();
    return query;
}

std::vector<SongData*> SearchWnd::MatchSongs(const std::string& query) {
    std::vector<SongData*> matches;
    if (query.empty()) return matches;
    // The words match as plain text, so no typed text can make the search slow.
    const std::vector<std::string> words = Words(query);
    // One matching word is enough: "foo|bar" finds songs with either word.
    auto matchesText = [&words](const std::string& text) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return SearchWords::Contains(text, w); });
    };
    for (const auto& row : SongDataManager::Instance().GetAllItem()) {
        if (!row || row->UnlockType == 99) continue;
        // The pointers are borrowed from the catalogue's rows, so the result must not outlive
        // them.
        if (matchesText(row->Name) || matchesText(row->Author)) matches.push_back(row.get());
    }
    return matches;
}

// Fills the list in three passes, each stopping at kMostPopularCount. With 2 locked and 5 unlocked
// hot songs and 3 other locked ones, the passes add 2, 3 and 1.
std::vector<SongData*> SearchWnd::GetMostPopularList() {
    std::vector<SongData*> list;
    const SongDataManager& catalogue = SongDataManager::Instance();
    const SongDataManager::SongList hot = catalogue.GetTabSongs(SONGTYPE::HOT, nullptr);
    auto has = [&list](const SongData* song) { return std::find(list.begin(), list.end(), song) != list.end(); };
    for (SongData* song : hot) {
        if (list.size() >= kMostPopularCount) return list;
        if (song && !song->IsUnLock()) list.push_back(song);
    }
    for (const auto& row : catalogue.GetAllItem()) {
        if (list.size() >= kMostPopularCount) return list;
        // Locked hot songs turn up again in the full table, so without the `has` check they would
        // be listed twice.
        if (row && !row->IsUnLock() && row->UnlockType != 99 && !has(row.get())) list.push_back(row.get());
    }
    for (SongData* song : hot) {
        if (list.size() >= kMostPopularCount) return list;
        if (song && !has(song)) list.push_back(song);
    }
    return list;
}

bool SearchWnd::OnOpen() {
    SetWinStyle(WinStyle() + (WindowStyle::Background | WindowStyle::HideResources));
    SetCommonItems(false);
    Initialize();
    if (UIRoot* root = UIRoot::Find()) {
        // The lambda must capture nothing: captures of a coroutine lambda live in the closure
        // object, which is gone at the end of this statement, before the routine resumes.
        root->StartRoutine([]() -> engine::Routine {
            co_await engine::NextFrame();
            if (auto searchWnd = SearchWnd::Live()) searchWnd->Search("");
        }());
    }
    return WindowBase::OnOpen();
}

void SearchWnd::Initialize() {
    engine::GameObject* wnd = WndObject();
    screens::SetClick(screens::Find(wnd, "cancelRaycaster"), [this](auto&) { OnClickClose(); });
    m_searchBox = screens::FindComponent<engine::ui::InputField>(wnd, "SearchBox");
    m_scroll = screens::FindComponent<ScrollViewExpand>(wnd, "ScrollViewPlus");
    m_cleanTxtBtn = screens::Find(wnd, "CleanTxtBtn");
    if (m_searchBox) {
        m_searchBox->onValueChanged.AddListener([this](const std::string& text) { Search(text); });
        m_searchBox->ActivateInputField();
    }
    screens::SetClick(m_cleanTxtBtn.Get(), [this](auto&) {
        if (m_searchBox) m_searchBox->SetText("");
    });
}

void SearchWnd::Search(const std::string& text) {
    // An empty query matches nothing, so a newly opened window or an emptied box lists the
    // suggestions alone.
    m_matchList = MatchSongs(NormaliseQuery(text));
    for (SongData* song : GetMostPopularList()) m_matchList.push_back(song);
    if (!m_scroll) return;
    const SongDataManager& catalogue = SongDataManager::Instance();
    // The cards get shared rows instead of raw pointers. A song whose id the catalogue does not
    // find gets no card, though it stays in m_matchList.
    CardRows rows;
    for (const SongData* song : m_matchList)
        if (auto row = catalogue.GetItemShared(song->SongId)) rows.push_back(std::move(row));
    m_scroll->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {rows});
}

void SearchWnd::OnClickClose() {
    if (UIRoot* root = UIRoot::Find()) {
        root->StartRoutine([]() -> engine::Routine {
            co_await engine::NextFrame();
            if (auto searchWnd = SearchWnd::Live()) searchWnd->Close();
        }());
    }
    // The song list is requested at once, while this window closes a frame later.
    OpenWnd<SongListWnd>();
}

bool SearchWnd::OnClose() {
    if (m_scroll) m_scroll->ClearAllItems();
    SetCommonItems(true);
    return WindowBase::OnClose();
}

void SearchWnd::SetScrollView() {
    GameManager* flow = GameManager::Find();
    const SongData* current = flow ? flow->GetCurrentSongData() : nullptr;
    if (!current || !m_scroll) return;
    m_scroll->SetAllCardNoPlay(*current);
    m_scroll->SetNoContentItemPlayBtn(*current);
}

}  // namespace game
