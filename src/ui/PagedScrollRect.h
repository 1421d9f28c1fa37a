#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Scrollbar;
}  // namespace engine::ui

namespace game {

// A horizontal scroll rect that snaps to whole pages after a drag and reports its pages.
class ScrollRectBase : public engine::ui::ScrollRect {
public:
    static constexpr float kFlipDistance = 400.f;
    static constexpr float kSnapRate = 15.f;
    static constexpr float kSnapDone = 2.f;

    std::function<void(int)> DragPage;
    std::function<void(engine::ui::PointerEventData&)> Drag;
    std::function<void(int)> EndDragItem;
    bool UsePage = false;
    float SpeedCritical = 20.f;
    float Page_PerOne = 0.f;
    int Page_Count = 0;
    float AllWidth = 0.f;
    bool bUpdateEnd = false;
    float speed = 0.f;
    int currentPage = 0;
    float scrollendpos = 0.f;
    std::function<void()> mPageAniFinish;
    float BeginDragPos = 0.f;
    float EndDragPos = 0.f;

    // Told when a page change should light the page dots (the store window installs it).
    static std::function<void()>& PageDotsRefresher();

    bool UseDrag() const { return _usegrag; }
    void SetUseDrag(bool value);
    bool bDragging() const { return _dragging; }
    void SetDragging(bool value);
    bool bSendFinish() const { return _sendfinish; }
    void SetSendFinish(bool value) { _sendfinish = value; }

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnBeginDragInternal(engine::ui::PointerEventData& data);
    void OnDragInternal(engine::ui::PointerEventData& data);
    void OnEndDragInternal(engine::ui::PointerEventData& data);
    void OnBeginDragPage(engine::ui::PointerEventData& data);
    void OnEndDragPage(engine::ui::PointerEventData& data);
    void Update() override;

    void SetPageGrid(engine::GameObject* grid, int count);
    void SetPage(int page, bool animate, std::function<void()> onFinish);
    void UpdateScrollEndPos() { scrollendpos = PagePosition(currentPage); }
    static int GetNextPage(int currentindex, bool left) { return left ? currentindex - 1 : currentindex + 1; }
    int GetPageCurrentIndex() const { return currentPage; }
    void SetDragPageEvent(std::function<void(int)> e) { DragPage = std::move(e); }
    void SetDragEvent(std::function<void(engine::ui::PointerEventData&)> e) { Drag = std::move(e); }
    void SetEndDragItem(std::function<void(int)> e) { EndDragItem = std::move(e); }

    // The horizontal normalised position of a page (0 with a single page).
    float PagePosition(int page) const;

private:
    void ReportPage();

    bool _usegrag = true;
    bool _dragging = false;
    bool _sendfinish = false;
};

// Sits on a vertical list inside a paged view and gives each gesture to one of them by
// its first direction: up and down scroll the list, sideways turns the page.
class MainUIScrollRectInsideCtrl : public engine::Component,
                                   public engine::ui::IBeginDragHandler,
                                   public engine::ui::IDragHandler,
                                   public engine::ui::IEndDragHandler,
                                   public engine::ui::IPointerClickHandler {
public:
    engine::Ref<ScrollRectBase> anotherScrollRect;
    bool thisIsUpAndDown = true;
    std::function<void()> Event_OnClick;

    void Awake() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    // Degrees between a drag step and straight up (0 for no movement).
    static float AngleFromUp(engine::Vec2 delta);
    static bool IsHorizontalGesture(engine::Vec2 delta);
    ScrollRectBase* ThisScrollRect() const { return thisScrollRect.Get(); }

private:
    bool Routed() const { return anotherScrollRect && anotherScrollRect->UseDrag(); }

    engine::Ref<ScrollRectBase> thisScrollRect;
    bool bFirstDrag = true;
};

// The page dots and the drag bar of a paged view.
class Navigation : public engine::Component {
public:
    static constexpr float kBarSlide = 0.3f;
    static constexpr float kBarCentre = 540.f;

    engine::Ref<engine::Transform> dragBar;
    engine::Ref<engine::GameObject> PointBase;
    float step = 216.f;
    float moverdelta = 0.f;
    engine::Ref<ScrollRectBase> scrollRectBase;
    std::vector<engine::Ref<engine::ui::Button>> btnIconList;
    int num = 0;

    void InitPoint(int pageCount);
    void SetPointAlpha();
    // Lights the dot of the current page.
    void RefreshPoint(int currentPage);
    void Drag(engine::ui::PointerEventData& data);
    void EndDragItem(int page);
};

// A scrollbar that settles on the nearest quarter when let go.
class SliderControl : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    static constexpr float SMOOTH_TIME = 0.2f;
    static constexpr float MOVE_SPEED = 1.f;

    engine::Ref<engine::ui::Scrollbar> m_Scrollbar;
    engine::Ref<engine::ui::ScrollRect> m_ScrollRect;
    float mTargetValue = 0.f;
    bool mNeedMove = false;
    float mMoveSpeed = 0.f;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerDown();
    void OnPointerUp();
    void OnButtonClick(int value);
    void Update() override;

    static float NearestQuarter(float value);
    // One step of critically damped smoothing towards `target` (no speed limit).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
};

void RegisterPagedScrollComponents();

}  // namespace game
