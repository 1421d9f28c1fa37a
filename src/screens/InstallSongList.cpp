/*
 * Connects the song list, the search window and the song preview to the run and the data layer.
 * Window hooks act on whichever window is live and otherwise do nothing. The preview hooks share
 * one stored song: setPreviewSong writes it, previewSong reads it, and preloadSongAudio loads a
 * file without touching it.
 */
#include "screens/InstallSongList.h"

#include <functional>
#include <optional>
#include <string>

#include "data/DataHooks.h"
#include "engine/ui/Canvas.h"
#include "resources/AssetManagers.h"
#include "run/RunScreens.h"
#include "screens/NamedWindows.h"
#include "screens/SearchWnd.h"
#include "screens/SongCards.h"
#include "screens/SongListWnd.h"
#include "ui/UIGlobalFunc.h"

namespace game {

namespace {

void InstallWindows() {
    RunScreens& s = RunScreens::Instance();
    s.fadeCloseSongList = [] {
        auto wnd = SongListWnd::Live();
        if (!wnd) return;
        // Taps are let through before the fade starts, so the fading list cannot take another
        // choice.
        if (engine::ui::CanvasGroup* group = wnd->CanvasGroup()) group->blocksRaycasts = false;
        wnd->FadeClose(true, {});
    };
    s.fadeInSongList = [] {
        if (auto songListWnd = SongListWnd::Live()) songListWnd->FadeShow();
    };
    s.fadeCloseSearch = [] {
        if (auto searchWnd = SearchWnd::Live()) searchWnd->FadeClose(true, {});
    };
    DataHooks::Instance().songListSetScrollViewSize = [] {
        if (auto songListWnd = SongListWnd::Live()) songListWnd->SetScrollViewSize();
    };
}

// Card previews load the song's audio through the sound layer; the last song asked for is
// the preview song, and an older load that answers late is dropped by the catalogue.
void InstallPreviewHooks() {
    // Static because the hooks outlive this function. It holds a copy, so the caller's song may go
    // away, but the pointer from previewSong refers to this copy and must not be kept across the
    // next setPreviewSong.
    static std::optional<SongData> previewSong;
    DataHooks& hooks = DataHooks::Instance();
    hooks.setPreviewSong = [](const SongData* song) {
        if (song) previewSong = *song;
        else previewSong.reset();
    };
    hooks.previewSong = []() -> const SongData* { return previewSong ? &*previewSong : nullptr; };
    hooks.preloadSongAudio = [](const std::string& file, std::function<void(float)> onProgress,
                                std::function<void(int)> onDone) {
        SoundAssetManager::Instance().Preload(
            {file}, [onDone = std::move(onDone)](int index) {
                // Reduces the loader's index to a status: -1 stays -1 for failure, and any other
                // index, say 3, becomes 0.
                if (onDone) onDone(index == -1 ? -1 : 0);
            },
            std::move(onProgress));
    };
}

}  // namespace

NamedWindowTable SongListWindowsByName() {
    // Two names lead to one class, and both entries pass the same window name, so they mean the
    // same window.
    return {
        {"SongListWnd", NamedWindow<SongListWnd>()},
        {"SearchWnd", NamedWindow<SearchWnd>("SearchWnd")},
        {"SongSearchWnd", NamedWindow<SearchWnd>("SearchWnd")},
    };
}

void InstallSongListScreens() {
    RegisterSongCardComponents();
    RegisterSongListComponents();
    InstallSongCards();
    InstallWindows();
    InstallPreviewHooks();
}

}  // namespace game
