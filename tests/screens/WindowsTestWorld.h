#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UIProbe.h"
#include "run/CameraManager.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"
#include "run/RunScreens.h"
#include "screens/NamedWindows.h"
#include "support/GameTestWorld.h"
#include "ui/UIRoot.h"

namespace screenstest {

// The shared game world on a 1080x1920 screen with simple text layout, set up by the game
// up to the screens (or `top`), with the advertisement and analytics services when asked,
// and the UI root made from its template. Windows the screens do not know by name are recorded.
class WindowsTestWorld : public testsupport::GameTestWorld {
public:
    explicit WindowsTestWorld(app::TopLayer top = app::TopLayer::Screens, bool services = false)
        : GameTestWorld(8000, top, services) {
        engine::ui::TextServices::Install(std::make_unique<engine::ui::SimpleTextService>());
        engine->GetInput().SetScreen(1080, 1920, 160.f);
        game::RunScreens& screens = game::RunScreens::Instance();
        screens.openWnd = [this, byName = screens.openWnd](const std::string& name, std::function<void()> action) {
            if (game::WindowsByName::Instance().Find(name)) return byName(name, std::move(action));
            others.push_back(name);
            if (action) action();
        };
        uiRoot = engine::Templates::Instantiate("UI/UIRoot");
        if (uiRoot) engine::GameObject::DontDestroyOnLoad(uiRoot);
    }
    ~WindowsTestWorld() override {
        game::CommonComponentMakers::Instance() = {};
        game::RoadManager::Instance().ResourceLoad();
        game::ItemManager::Instance().ResourceLoad();
        game::CameraManager::Instance() = game::CameraManager();
        ReleaseEngine();
        engine::ui::TextServices::Install(nullptr);
    }

    // A finger down at `where` (and up again after a frame), as a player taps. False when
    // the object is not on screen or something covers it.
    bool TapAt(const std::optional<engine::ui::UIObjectLocation>& where) {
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

    engine::GameObject* uiRoot = nullptr;
    // Windows outside the screens layer that were asked for, in order.
    std::vector<std::string> others;
};

}  // namespace screenstest
