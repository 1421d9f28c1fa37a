#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class Navigation;
class ScrollRectBase;

// One item of the store's pages.
class StoreItem : public engine::Component {
public:
    int Id = 0;
    engine::Ref<engine::ui::Image> Outline;
    engine::Ref<engine::ui::Image> QuestionMark;
    engine::Ref<engine::ui::Button> SelectBtn;

    void Start() override;
    // Neither does anything in this game: the store sells nothing yet.
    void SwitchOutline(int id) { (void)id; }
    void SelectFunc() {}

private:
    engine::ui::UIEventSubscription m_selectSubscription;
};

// The earlier store screen: a paged list of items with page dots, three action buttons and
// a close button. The shop the player uses is ShopWnd.
class StoreWnd : public Window<StoreWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"StoreWnd"};
    static constexpr int kRewardDiamonds = 1000;

    bool OnOpen() override;
    bool OnClose() override;

    void CloseBtn() { Close(); }
    void GetDiamondReward();
    void SwitchActiveBtn(engine::GameObject* button);
    ScrollRectBase* GetScrollRectBase() const { return scrollRectBase.Get(); }
    int GetSkinPageCount() const { return 0; }
    // Lights the dot of the paged view's current page.
    void RefreshPageDots();

    engine::Ref<ScrollRectBase> scrollRectBase;
    engine::Ref<Navigation> NavigationCs;
    // Every item's outline switch, called with the id of the item to outline.
    std::vector<std::function<void(int)>> SwitchOutline;

private:
    engine::Ref<engine::Transform> content, _content;
    engine::Ref<StoreItem> _baseItem;
    engine::Ref<engine::GameObject> _closeBtn, _diamondBtn, _adsBtn, _useBtn, _useText, _usedBtn, _getDiamondBtn;
    std::vector<engine::Ref<StoreItem>> _storeItemList;
    int _skinMaxPage = 0;
};

}  // namespace game
