#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/DataHooks.h"
#include "data/DataTables.h"
#include "data/LocalizationComponents.h"
#include "data/MyDataManager.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UIProbe.h"
#include "foundation/HostServices.h"
#include "foundation/LogCapture.h"
#include "foundation/MainScript.h"
#include "platform/RecordingHostActivity.h"
#include "resources/SpriteManager.h"
#include "run/CameraManager.h"
#include "run/ItemManager.h"
#include "run/PlayHooks.h"
#include "run/RoadManager.h"
#include "run/RunInstall.h"
#include "run/RunParts.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"
#include "run/look/RunnerPoses.h"
#include "screens/InstallScreens.h"
#include "screens/ScreenBinding.h"
#include "foundation/SceneHelpers.h"
#include "ui/RegisterUIFramework.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

namespace screenstest {

// An engine on the game's own assets on a 1080x1920 screen: the data layer, the run, the UI
// root from its template and the real screens installed, a fresh data folder. Windows the
// screens do not own (song list, shop, console ...) are recorded by name.
class BootWindowsWorld {
public:
    BootWindowsWorld() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("bootwindows-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        host = std::make_shared<platform::RecordingHostActivity>();
        host->SetSystemMemoryMegabytes(8000);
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
        game::RegisterUIFrameworkComponents();
        engine::LayerMask::SetLayerName(8, "Road");
        engine::LayerMask::SetLayerName(9, "Ladder");
        engine::LayerMask::SetLayerName(10, "Player");
        engine::ui::TextServices::Install(std::make_unique<engine::ui::SimpleTextService>());
        engine->GetInput().SetScreen(1080, 1920, 160.f);
        game::MyDataManager::ResetRuntime();
        game::RunServices::Instance().Reset();
        game::RunScreens::Instance().Reset();
        game::PlayHooks::Instance().Reset();
        game::DataHooks::Instance().updateDiamond = nullptr;
        game::RunParts::Install();
        providers = game::RunInstall::Install();
        game::RunScreens::Instance().openWnd = [this](const std::string& name, std::function<void()> action) {
            others.push_back(name);
            if (action) action();
        };
        game::InstallScreens();
        uiRoot = engine::Templates::Instantiate("UI/UIRoot");
        if (uiRoot) engine::GameObject::DontDestroyOnLoad(uiRoot);
    }
    ~BootWindowsWorld() {
        game::WindowManager::Clear();
        game::UIItem::DestroyAllPrefabInstance();
        game::CommonComponentMakers::Instance() = {};
        game::RoadManager::Instance().ResourceLoad();
        game::ItemManager::Instance().ResourceLoad();
        game::CameraManager::Instance() = game::CameraManager();
        engine.reset();
        engine::ui::TextServices::Install(nullptr);
        game::HostServices::Instance().SetActivity(nullptr);
        game::RunServices::Instance().Reset();
        game::RunScreens::Instance().Reset();
        game::PlayHooks::Instance().Reset();
        game::DataHooks::Instance().updateDiamond = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BootWindowsWorld(const BootWindowsWorld&) = delete;
    BootWindowsWorld& operator=(const BootWindowsWorld&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    void Steps(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    template <class F>
    bool StepUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            engine->Step(1.f / 60.f);
        }
        return done();
    }

    // The absolute path of a live object, as the UI probe takes it ("/UIRoot/.../StartBtn").
    static std::string PathOf(engine::GameObject* go) {
        std::string path;
        for (engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
            path = "/" + t->GetGameObject()->Name() + path;
        return path;
    }
    // Where "<window>/<child>" is on screen ("PrepareWnd/StartBtn"): the window is a scene
    // object of that name, the child is looked up under it.
    std::optional<engine::ui::UIObjectLocation> Locate(const std::string& wndAndChild) const {
        const size_t slash = wndAndChild.find('/');
        engine::GameObject* go = engine::GameObject::Find(wndAndChild.substr(0, slash));
        if (go && slash != std::string::npos) go = game::screens::FindOptional(go, wndAndChild.substr(slash + 1));
        if (!go) return std::nullopt;
        return engine::ui::LocateUIObject(PathOf(go));
    }
    // A finger down on the object (and up again after a frame), as a player taps it. False
    // when the object is not on screen or something covers it.
    bool Tap(const std::string& wndAndChild) {
        auto where = Locate(wndAndChild);
        if (!where || !where->hittable) return false;
        engine->GetInput().PointerDown(0, where->screenPosition);
        Frames(1);
        engine->GetInput().PointerUp(0, where->screenPosition);
        Frames(1);
        return true;
    }

    // Lines the screens logged about children their templates lack.
    std::vector<std::string> MissingChildren() const {
        std::vector<std::string> out;
        for (const auto& text : log.Texts())
            if (text.find("has no child") != std::string::npos || text.find("has no button") != std::string::npos ||
                text.find("Can not load prefab") != std::string::npos)
                out.push_back(text);
        return out;
    }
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
    engine::GameObject* uiRoot = nullptr;
    // Windows outside the screens layer that were asked for, in order.
    std::vector<std::string> others;

private:
    std::filesystem::path dir_;
};

}  // namespace screenstest
