#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/SongData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class InputField;
}

namespace game {

class ScrollViewExpand;

// The user-song search window: lists the device's music files as cards, filtered by the
// words typed into its search box; a card opens the confirmation window.
class DIYSearchWnd : public Window<DIYSearchWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"DIYSearchWnd"};

    bool OnOpen() override;
    bool OnClose() override;

    void Initialize();
    engine::Routine DefaultSearch();
    void Search(const std::string& str);
    void OnClickClose(engine::ui::PointerEventData&);

    engine::ui::InputField* SearchBox() const { return searchBox.Get(); }
    ScrollViewExpand* Scroll() const { return scroll.Get(); }
    const std::vector<std::shared_ptr<SongData>>& MatchList() const { return matchList; }

private:
    engine::Ref<engine::ui::InputField> searchBox;
    engine::Ref<ScrollViewExpand> scroll;
    engine::Ref<engine::GameObject> cleanTxtBtn;
    engine::Ref<engine::ui::Image> masker;
    std::vector<std::shared_ptr<SongData>> matchList;
};

}  // namespace game
