#pragma once

#include "engine/ui/EventData.h"
#include "ui/Window.h"

namespace game {

// The first-start guide over the home window; a touch on its button or mask starts the run.
class GuideWnd : public Window<GuideWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"GuideWnd"};

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::MessageBox; }
    bool OnOpen() override;
    void OnClickStartBtn(engine::ui::PointerEventData&) { StartGame(); }
    void StartGame();
};

}  // namespace game
