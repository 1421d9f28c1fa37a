#pragma once

#include <functional>
#include <memory>

#include "data/ActorTables.h"
#include "engine/core/Object.h"
#include "ui/ScrollViewAutoCentered.h"
#include "ui/UIItem.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

// A character card of the carousel: the character's icon, its diamond bonus and a check
// mark while it is the selected one.
class ActorItemCard : public UIScrollViewItem, public CarouselCard {
public:
    std::string PrefabName() const override { return "UI/Item/ActorItemCard"; }
    bool Initialize() override;
    void OnSetTableItem() override;

    void Selected() override;
    void UnSelected() override;
    void SetClickCallback(std::function<void(UIScrollViewItem& card)> callback) override {
        ClickCallback = std::move(callback);
    }
    void OnClickSelf();

    const ActorData* Actor() const { return m_actorData.get(); }
    bool CheckMarkShown() const;

    std::function<void(UIScrollViewItem& card)> ClickCallback;

private:
    std::shared_ptr<const ActorData> m_actorData;
    engine::Ref<engine::ui::Image> m_IconImg, m_checkMark;
    engine::Ref<engine::GameObject> m_diamondTxt, m_diamondImgGo;
    engine::ui::UIEventSubscription m_clickSubscription;
};

}  // namespace game
