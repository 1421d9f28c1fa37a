#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"

namespace game {

// The windows the run's flow, the song loader and the start-up open, close and ask about.
// The screens layer installs the entries at start-up; an empty entry means the window is
// absent (so "exists" answers false and open/close do nothing), which is how the run plays
// headless before the screens are built.
class RunScreens : public Singleton<RunScreens> {
public:
    // ---- generic ----
    // GlobalFunc.OpenWnd of a window by class name ("PrepareWnd", "PauseWnd" ...), then the action.
    std::function<void(const std::string& window, std::function<void()> action)> openWnd;
    std::function<bool(const std::string& window)> wndExists;
    std::function<void(const std::string& window)> closeWnd;
    // Preloads a window template ("SettlementWnd", "IngameWnd").
    std::function<void(const std::string& templateName)> preloadWnd;

    // ---- loading and start-up bars ----
    // GlobalFunc.UpdateSlider: the loading window's and the start-up bar's sliders.
    std::function<void(float value)> updateSlider;
    // GlobalFunc.CloseSliderUI: closes the loading window and the start-up bar.
    std::function<void()> closeSliderUI;
    // DownloadWnd.SetBackBtnActive.
    std::function<void(bool active)> setBackBtnActive;

    // ---- song list, settlement, search ----
    // The song list stops taking pointer events and fades out and closes.
    std::function<void()> fadeCloseSongList;
    // The search window fades out and closes.
    std::function<void()> fadeCloseSearch;
    // Fades the song list in.
    std::function<void()> fadeInSongList;

    // ---- toasts, text, pop-up queue ----
    std::function<void(const std::string& text)> showHint;
    std::function<std::string(const std::string& key)> localize;
    // Queues the diamonds offer with its retry action and shows the queue's next window.
    std::function<void(std::function<void()> retry)> queueDiamondOffer;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("openWnd", openWnd);
        visit("wndExists", wndExists);
        visit("closeWnd", closeWnd);
        visit("preloadWnd", preloadWnd);
        visit("updateSlider", updateSlider);
        visit("closeSliderUI", closeSliderUI);
        visit("setBackBtnActive", setBackBtnActive);
        visit("fadeCloseSongList", fadeCloseSongList);
        visit("fadeCloseSearch", fadeCloseSearch);
        visit("fadeInSongList", fadeInSongList);
        visit("showHint", showHint);
        visit("localize", localize);
        visit("queueDiamondOffer", queueDiamondOffer);
    }

    // ---- helpers the run calls ----
    void OpenWnd(const std::string& window, std::function<void()> action = nullptr) const {
        if (openWnd) openWnd(window, std::move(action));
    }
    bool WndExists(const std::string& window) const { return wndExists && wndExists(window); }
    void CloseWnd(const std::string& window) const {
        if (closeWnd) closeWnd(window);
    }
    void PreloadWnd(const std::string& templateName) const {
        if (preloadWnd) preloadWnd(templateName);
    }
    void UpdateSlider(float value) const {
        if (updateSlider) updateSlider(value);
    }
    void CloseSliderUI() const {
        if (closeSliderUI) closeSliderUI();
    }
    std::string Localize(const std::string& key) const { return localize ? localize(key) : key; }
    void ShowLocalizedHint(const std::string& key) const {
        if (showHint) showHint(Localize(key));
    }

    // Back to nothing installed (tests).
    void Reset() { *this = RunScreens(); }
};

}  // namespace game
