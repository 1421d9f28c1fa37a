#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run/GameController.h"
#include "run/GameScene.h"
#include "run/RunScreens.h"
#include "support/GameTestWorld.h"

namespace flowtest {

// The screens as a recorder: which windows were opened and closed, the slider values, the
// hints shown. A window counts as existing from its opening to its closing.
class ScreensRecorder {
public:
    ScreensRecorder() {
        game::RunScreens& s = game::RunScreens::Instance();
        s.Reset();
        s.openWnd = [this](const std::string& w, std::function<void()> action) {
            opened.push_back(w);
            open[w] = true;
            if (action) action();
        };
        s.wndExists = [this](const std::string& w) { return open.count(w) && open[w]; };
        s.closeWnd = [this](const std::string& w) {
            closed.push_back(w);
            open[w] = false;
        };
        s.updateSlider = [this](float v) { slider.push_back(v); };
        s.closeSliderUI = [this] {
            ++sliderClosings;
            open["DownloadWnd"] = false;
            open["StartUpWnd"] = false;
        };
        s.setBackBtnActive = [this](bool on) { backButton = on; };
        s.showHint = [this](const std::string& text) { hints.push_back(text); };
    }
    ~ScreensRecorder() { game::RunScreens::Instance().Reset(); }

    int Count(const std::string& w) const {
        int n = 0;
        for (const auto& o : opened) n += o == w;
        return n;
    }

    std::vector<std::string> opened;
    std::vector<std::string> closed;
    std::map<std::string, bool> open;
    std::vector<float> slider;
    std::vector<std::string> hints;
    bool backButton = false;
    int sliderClosings = 0;
};

// The booted game has loaded its scene and placed a live runner on the first song's road.
inline bool RunIsReady() {
    game::GameScene* loader = game::GameScene::Find();
    game::GameController* controller = game::GameController::Find();
    return loader && controller && loader->isHaveScene && !loader->IsLoading() && controller->HasLiveRunner();
}

// The run's flow tests use the shared game world.
using GameWorld = testsupport::GameTestWorld;
using testsupport::TempDir;

}  // namespace flowtest
