#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/DataTables.h"
#include "data/LocalizationComponents.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUI.h"
#include "foundation/HostServices.h"
#include "foundation/LogCapture.h"
#include "foundation/SceneHelpers.h"
#include "platform/RecordingHostActivity.h"
#include "run/CameraManager.h"
#include "resources/ResmgrNative.h"
#include "resources/SpriteManager.h"
#include "run/GameManager.h"
#include "run/look/RunnerPoses.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"
#include "run/PlayHooks.h"
#include "run/RunInstall.h"
#include "run/RunParts.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"
#include "ui/RegisterUIFramework.h"
#include "ui/UIItem.h"
#include "ui/WindowManager.h"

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

inline std::filesystem::path TempDir(const std::string& tag) {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("flowtest-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(p);
    return p;
}

// An engine on the game's own assets with the data layer and the run installed, a fresh
// data folder and in-memory preferences.
class GameWorld {
public:
    explicit GameWorld(int memoryMegabytes = 8000) : dir_(TempDir("world")) {
        host = std::make_shared<platform::RecordingHostActivity>();
        host->SetSystemMemoryMegabytes(memoryMegabytes);
        host->SetAnswer("GetFreeDiskSpace", platform::HostValue(int64_t{4096}));
        game::HostServices::Instance().SetActivity(host);
        engine::EngineConfig config;
        config.roots.persistentData = dir_ / "data";
        config.randomSeed = 5;
        engine = std::make_unique<engine::Engine>(config);
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimationComponents();
        engine::ui::RegisterUIComponents();
        engine::RegisterCameraComponents();
        engine::RegisterAudioComponents();
        game::DataTables::UsePackagedTablesUnlessSourced();
        game::DataTables::InstallFoundationHooks();
        game::RegisterFoundationComponents();  // the boot scene keeps its UI root with DontDestory
        game::RegisterDataComponents();
        game::RegisterResourceComponents();
        game::RegisterRunnerPoses();
        game::RegisterUIFrameworkComponents();  // the boot scene's UI root
        engine::LayerMask::SetLayerName(8, "Road");
        engine::LayerMask::SetLayerName(9, "Ladder");
        engine::LayerMask::SetLayerName(10, "Player");
        game::MyDataManager::ResetRuntime();
        game::RunServices::Instance().Reset();
        game::PlayHooks::Instance().Reset();
        game::RunParts::Install();
        providers = game::RunInstall::Install();
    }
    ~GameWorld() {
        // The road, items, effects, camera rig and template cache let go of this engine when
        // it goes; the window lists are the UI layer's and are cleared here.
        game::WindowManager::Clear();
        game::UIItem::DestroyAllPrefabInstance();
        engine.reset();
        game::HostServices::Instance().SetActivity(nullptr);
        game::RunServices::Instance().Reset();
        game::PlayHooks::Instance().Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Frames of 1/60 s until `done` holds or `seconds` of game time have passed.
    template <class F>
    bool StepUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            engine->Step(1.f / 60.f);
        }
        return done();
    }
    void Steps(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) engine->Step(1.f / 60.f);
    }

    // The last engine-log lines, for failure messages.
    std::string LogTail(size_t count) const {
        auto texts = log.Texts();
        std::string out;
        for (size_t i = texts.size() > count ? texts.size() - count : 0; i < texts.size(); ++i) out += texts[i] + "\n";
        return out;
    }

    std::shared_ptr<platform::RecordingHostActivity> host;
    std::unique_ptr<engine::Engine> engine;
    game::RunReportProviders providers;
    game::LogCapture log;

private:
    std::filesystem::path dir_;
};

}  // namespace flowtest
