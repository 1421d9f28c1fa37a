#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "ui/Window.h"

namespace game {

// A tutorial picture whose start button begins the run from the home window. The channel
// "124_xinwanfa" shows the new picture, every other channel the old one.
class TutorialWnd : public Window<TutorialWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"TutorialWnd"};
    static constexpr const char* kNewPictureChannel = "124_xinwanfa";

    bool OnOpen() override;
    void OnStart(engine::ui::PointerEventData&);

private:
    engine::Ref<engine::GameObject> m_imgNormal_old_GO, m_imgNormal_new_GO;
};

// The wooden variant of the tutorial.
class TutorialWoodWnd : public Window<TutorialWoodWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"TutorialWoodWnd"};

    bool OnOpen() override;
    void OnStart(engine::ui::PointerEventData&);
};

// A ready screen that starts the run itself, as soon as the finger touches its button.
class ReadyWnd : public Window<ReadyWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"ReadyWnd"};

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::SubWindow; }
    bool OnOpen() override;
    bool OnClose() override { return WindowBase::OnClose(); }
    void OnClickStartBtn(engine::ui::PointerEventData&) { StartGame(); }
    void StartGame();
};

}  // namespace game
