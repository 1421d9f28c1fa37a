#pragma once

#include <optional>
#include <string>

#include "WindowsTestWorld.h"
#include "engine/ui/UIProbe.h"
#include "screens/ScreenBinding.h"

namespace screenstest {

// The windows of the boot and the home screen, addressed as "<window>/<child>".
class BootWindowsWorld : public WindowsTestWorld {
public:
    using WindowsTestWorld::WindowsTestWorld;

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
    // A tap on "<window>/<child>"; false when it is not on screen or something covers it.
    bool Tap(const std::string& wndAndChild) { return TapAt(Locate(wndAndChild)); }
};

}  // namespace screenstest
