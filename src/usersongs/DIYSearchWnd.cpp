/*
 * Runs the user-song search window: opening it hides the song list and common bars, and closing it
 * shows them again. Initialize starts the song scan and wires the controls, after which each text
 * change goes through Search, which filters the scanned paths and rebuilds the cards. The first,
 * unfiltered search runs a frame later from a routine on the UI root.
 */
#include "usersongs/DIYSearchWnd.h"

#include "data/SongDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "screens/ScreenBinding.h"
#include "services/AnalyticHelper.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIRoot.h"
#include "usersongs/DIYSongSearch.h"

namespace game {

namespace {

// The song list belongs to another screen family; it is reached by its template name.
void SetSongListShown(bool shown) {
    // Windows that have no object are passed over, so neither Show nor Hide reaches them.
    for (const WindowPtr& window : WindowManager::AllWindows()) {
        if (!window || window->PrefabName() != "SongListWnd" || !window->WndObject()) continue;
        if (shown) window->Show();
        else window->Hide();
    }
}

void SetCommonBarsShown(bool shown) {
    UIRoot* root = UIRoot::Find();
    if (!root) return;
    for (UIItem* bar : {root->MainMenu(), root->ResourceBar()}) {
        if (!bar) continue;
        if (shown) bar->Show();
        else bar->Hide();
    }
}

}  // namespace

bool DIYSearchWnd::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::Background + WindowStyle::HideResources);
    // Comes before DefaultSearch is started, because Search fills the scroll view that is looked
    // up here.
    Initialize();
    if (UIRoot* root = UIRoot::Find()) root->StartRoutine(DefaultSearch());
    AnalyticHelper::FireEvent("show_scanning", std::nullopt, {FireEventType::ShuShu});
    SetCommonBarsShown(false);
    SetSongListShown(false);
    return WindowBase::OnOpen();
}

bool DIYSearchWnd::OnClose() {
    // Shows the bars and the list whether or not they were visible before the window opened.
    SetCommonBarsShown(true);
    SetSongListShown(true);
    return WindowBase::OnClose();
}

void DIYSearchWnd::Initialize() {
    SongDataManager::Instance().ScanningSongs();
    engine::GameObject* wnd = WndObject();
    screens::SetClick(screens::Find(wnd, "cancelRaycaster"), [this](auto& e) { OnClickClose(e); });
    searchBox = screens::FindComponent<engine::ui::InputField>(wnd, "SearchBox");
    if (searchBox) {
        searchBox->onValueChanged.AddListener([this](const std::string& text) { Search(text); });
        searchBox->ActivateInputField();
    }
    scroll = screens::FindComponent<ScrollViewExpand>(wnd, "ScrollViewPlus");
    masker = screens::FindComponent<engine::ui::Image>(wnd, "Masker");
    cleanTxtBtn = screens::Find(wnd, "CleanTxtBtn");
    screens::SetClick(cleanTxtBtn.Get(), [this](auto&) {
        if (searchBox) searchBox->SetText("");
    });
}

// Runs on the UI root, not on this window, so it looks the window up again through Live() after
// the wait instead of using its own members.
engine::Routine DIYSearchWnd::DefaultSearch() {
    co_await engine::NextFrame();
    // The window may be gone by then; a new opening starts its own search.
    if (auto live = Live()) live->Search("");
}

void DIYSearchWnd::Search(const std::string& str) {
    // Each search starts afresh with new SongData objects; matchList and the scroll view's rows
    // share the same ones.
    matchList.clear();
    const DIYSongSearch search(str);
    CardRows rows;
    for (const std::string& path : search.Filter(SongDataManager::Instance().SongsDIY())) {
        auto row = std::make_shared<SongData>();
        // Name carries the full path here, not a title. DIYSongCard shows only its stem, so
        // "/music/Rain.mp3" reads "Rain", and passes the whole path on to the import.
        row->Name = path;
        matchList.push_back(row);
        rows.push_back(row);
    }
    // Also called when nothing matched, with an empty row list.
    if (scroll) scroll->CreateScrollItems({SongCardKind::DIYSongCard}, SongListType::AllSong, {rows});
}

void DIYSearchWnd::OnClickClose(engine::ui::PointerEventData&) { Close(); }

}  // namespace game
