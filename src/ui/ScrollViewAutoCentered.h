#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIItem.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace game {

// What the carousel needs of its cards beyond a list card: the selection mark and a tap.
class CarouselCard {
public:
    virtual ~CarouselCard() = default;
    virtual void Selected() = 0;
    virtual void UnSelected() = 0;
    virtual void SetClickCallback(std::function<void(UIScrollViewItem& card)> callback) = 0;
};

// Turns a horizontal scroll view into an endless carousel: a fixed pool of cards is laid
// in a row and rebound as the content moves, wrapping around the rows; after a drag the
// card nearest the middle snaps there and is selected (drawn 1.15 times larger).
class ScrollViewAutoCentered : public engine::Component,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
public:
    using Rows = std::vector<std::shared_ptr<ITableItem>>;
    using CardMaker = std::function<std::unique_ptr<UIScrollViewItem>(engine::Transform* parent)>;
    static constexpr float kSelectedScale = 1.15f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kSettledSpeed = 100.f;

    // Makes the carousel's cards (the screens install the character card).
    static CardMaker& CardFactory();

    engine::Ref<engine::ui::RectTransform> m_content;
    engine::Ref<engine::ui::ScrollRect> m_scrollView;
    engine::Ref<engine::ui::RectTransform> m_viewport;
    float m_spaceX = 10.f;
    float m_itemWidth = 220.f;
    float m_itemHeight = 220.f;
    float m_spaceBottom = 10.f;
    int m_poolCount = 13;
    int m_usedIndexInPoolMax = 8;
    float m_waitSeconds = 0.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override { OnChangeContentX(); }
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    void CreateScrollItems(const Rows& tableItems, std::type_index type);
    void CreateScrollItems(const Rows& tableItems, std::type_index type, std::function<void(const ITableItem&)> callback);
    void ClearItems();
    void SelectItem(int itemId);
    void ItemClickCallback(UIScrollViewItem& card);
    void OnSelected(UIScrollViewItem& middleItem);
    void OnChangeContentX();

    // For tests: the cards in use, left to right, and the selected one.
    std::vector<UIScrollViewItem*> UsedCards() const;
    UIScrollViewItem* SelectedCard() const { return m_lastSelectCard; }
    bool CanDrag() const { return m_canDrag; }

private:
    void LoadAndCreateUIItem(std::type_index type);
    void CreateItems();
    void SetPrefanWidth(engine::ui::RectTransform* rect);
    engine::Routine _DelaySelectCenterItem();
    UIItemData* Pool();
    UIScrollViewItem* Card(int poolIndex);
    int Wrap(int row) const;
    void Bind(UIScrollViewItem& card, int row);
    void Place(UIScrollViewItem& card, float x);
    float CardX(int poolIndex);
    float CardWidth(UIScrollViewItem& card);
    void StopSnap();
    void ShiftUsedCards(int cards);

    bool m_canDrag = true;
    float m_prefabWidth = 0.f;
    engine::Ref<engine::ui::RectTransform> m_rts;
    int m_dataCount = 0;
    int m_lastOffsetTimes = 0;
    std::optional<std::type_index> m_prefabType;
    std::map<std::type_index, UIItemData> m_uiItemPool;
    Rows m_currentItems;
    std::list<int> m_usedIndexInPool;
    std::function<void(const ITableItem&)> m_autoCenteredCallback;
    engine::RoutineHandle m_dragCor;
    UIScrollViewItem* m_lastSelectCard = nullptr;
    engine::ui::UIEventSubscription m_valueChangedSubscription;
};

}  // namespace game
