#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/Window.h"

namespace engine {
class Material;
}

namespace game {

class ControlHelper;

// The waiting overlay shown while a rewarded advertisement or a user song loads. Opened and
// closed only through its static calls; never the active window.
class AdWatingWnd : public Window<AdWatingWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"AdWatingWnd"};

    using WindowBase::Show;
    static void Show(float time);
    static void ShowThenAutoClose(float time);
    static void SetClose();
    static bool NeedClose();

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::MessageBox; }
    bool CanBeActiveWindow() const override { return false; }
    bool OnOpen() override;

private:
    engine::Routine AutoClose(float time, bool closeDirectly);

    bool needClose = false;
    engine::Ref<ControlHelper> controlHelper;
    engine::RoutineHandle m_LoadingCor;
    static inline std::shared_ptr<engine::Material> m_LoadingTextureMat;
};

}  // namespace game
