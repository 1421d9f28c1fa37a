#include "screens/InstallSongList.h"

#include <functional>
#include <string>

#include "data/DataHooks.h"
#include "engine/ui/Canvas.h"
#include "run/RunScreens.h"
#include "screens/SearchWnd.h"
#include "screens/SongCards.h"
#include "screens/SongListWnd.h"
#include "ui/UIGlobalFunc.h"

namespace game {

namespace {

bool IsSongList(const std::string& name) { return name == "SongListWnd"; }
// The song loader asks for the search window by an older name too.
bool IsSearch(const std::string& name) { return name == "SearchWnd" || name == "SongSearchWnd"; }

void InstallWindows() {
    RunScreens& s = RunScreens::Instance();
    auto prevOpen = s.openWnd;
    auto prevExists = s.wndExists;
    auto prevClose = s.closeWnd;
    auto prevPreload = s.preloadWnd;
    s.openWnd = [prevOpen](const std::string& name, std::function<void()> action) {
        if (IsSongList(name)) OpenWnd<SongListWnd>(action);
        else if (IsSearch(name)) OpenWnd<SearchWnd>(action);
        else if (prevOpen) prevOpen(name, std::move(action));
    };
    s.wndExists = [prevExists](const std::string& name) {
        if (IsSongList(name)) return SongListWnd::Exist();
        if (IsSearch(name)) return SearchWnd::Exist();
        return prevExists ? prevExists(name) : false;
    };
    s.closeWnd = [prevClose](const std::string& name) {
        if (IsSongList(name)) {
            if (SongListWnd::Exist()) SongListWnd::Instance()->Close();
        } else if (IsSearch(name)) {
            if (SearchWnd::Exist()) SearchWnd::Instance()->Close();
        } else if (prevClose) {
            prevClose(name);
        }
    };
    s.preloadWnd = [prevPreload](const std::string& name) {
        if (IsSongList(name)) SongListWnd::PreLoad(name);
        else if (IsSearch(name)) SearchWnd::PreLoad("SearchWnd");
        else if (prevPreload) prevPreload(name);
    };
    s.fadeCloseSongList = [] {
        if (!SongListWnd::Exist()) return;
        auto wnd = SongListWnd::Instance();
        if (engine::ui::CanvasGroup* group = wnd->CanvasGroup()) group->blocksRaycasts = false;
        wnd->FadeClose(true, {});
    };
    s.fadeInSongList = [] {
        if (SongListWnd::Exist()) SongListWnd::Instance()->FadeShow();
    };
    s.fadeCloseSearch = [] {
        if (SearchWnd::Exist()) SearchWnd::Instance()->FadeClose(true, {});
    };
    DataHooks::Instance().songListSetScrollViewSize = [] {
        if (SongListWnd::Exist()) SongListWnd::Instance()->SetScrollViewSize();
    };
}

}  // namespace

void InstallSongListScreens() {
    RegisterSongCardComponents();
    RegisterSongListComponents();
    InstallSongCards();
    InstallWindows();
}

}  // namespace game
