#pragma once

#include "engine/ui/EventData.h"
#include "ui/Window.h"

namespace game {

// The pause window; its start button resumes the run from where it stopped.
class PauseWnd : public Window<PauseWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"PauseWnd"};

    bool OnOpen() override;
    bool OnClose() override;
    void ContinueGame(engine::ui::PointerEventData&);
};

}  // namespace game
