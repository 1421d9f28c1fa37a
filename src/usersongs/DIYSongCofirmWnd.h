#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

// Asks the player to go on with the music file they chose; go-on starts the import, which
// closes this window when the song is in.
class DIYSongCofirmWnd : public Window<DIYSongCofirmWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"DIYSongCofirmWnd"};

    int PopWndPriority() const override { return 2; }
    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::MessageBox; }
    bool OnOpen() override;

    void InitVab();
    // Shows the file name of path without folder and extension.
    void SetChestData(const std::string& path);
    void CloseEvent(engine::ui::PointerEventData&);
    void PlaySong(engine::ui::PointerEventData&);

    // What go-on starts; set by the opener, cleared once it ran or the window was dismissed.
    std::function<void()> continueEvent;

    engine::GameObject* CloseRaycast() const { return closeRaycast.Get(); }
    engine::ui::Text* SongNameText() const { return songNameTxt.Get(); }

private:
    engine::Ref<engine::GameObject> closeRaycast;
    engine::Ref<engine::GameObject> continueBtn;
    engine::Ref<engine::ui::Text> songNameTxt;
};

}  // namespace game
