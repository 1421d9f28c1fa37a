#include "ui/PagedScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "foundation/ObjectPool.h"

namespace game {

// ---- ScrollRectBase ----

std::function<void()>& ScrollRectBase::PageDotsRefresher() {
    static std::function<void()> refresher;
    return refresher;
}

void ScrollRectBase::SetUseDrag(bool value) {
    _usegrag = value;
    if (!value) _dragging = false;
}

void ScrollRectBase::SetDragging(bool value) {
    _dragging = value;
    if (value) _sendfinish = false;
}

float ScrollRectBase::PagePosition(int page) const {
    if (Page_Count <= 1) return 0.f;
    return static_cast<float>(page) / static_cast<float>(Page_Count - 1);
}

void ScrollRectBase::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (_usegrag) OnBeginDragInternal(data);
}
void ScrollRectBase::OnDrag(engine::ui::PointerEventData& data) {
    if (_usegrag) OnDragInternal(data);
}
void ScrollRectBase::OnEndDrag(engine::ui::PointerEventData& data) {
    if (_usegrag) OnEndDragInternal(data);
}

void ScrollRectBase::OnBeginDragInternal(engine::ui::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    if (UsePage) OnBeginDragPage(data);
}

void ScrollRectBase::OnBeginDragPage(engine::ui::PointerEventData& data) {
    SetDragging(true);
    BeginDragPos = data.position.x;
}

void ScrollRectBase::OnDragInternal(engine::ui::PointerEventData& data) {
    ScrollRect::OnDrag(data);
    if (UsePage) {
        engine::Log::Info("ScrollRectBase drag (" + std::to_string(data.delta.x) + ", " + std::to_string(data.delta.y) + ")");
        speed = data.delta.x;
    }
    if (Drag) Drag(data);
}

void ScrollRectBase::OnEndDragInternal(engine::ui::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    if (UsePage) OnEndDragPage(data);
}

void ScrollRectBase::OnEndDragPage(engine::ui::PointerEventData& data) {
    EndDragPos = data.position.x;
    const float moved = BeginDragPos - EndDragPos;
    if (std::fabs(speed) > SpeedCritical || std::fabs(moved) > kFlipDistance) {
        currentPage += moved >= 0.f ? 1 : -1;
        currentPage = std::clamp(currentPage, 0, std::max(Page_Count - 1, 0));
    }
    bUpdateEnd = false;
    _dragging = false;
    speed = 0.f;
    BeginDragPos = EndDragPos = 0.f;
    // The snap below moves the content; the toolkit's inertia would fight it.
    StopMovement();
    scrollendpos = PagePosition(currentPage);
    ReportPage();
}

void ScrollRectBase::ReportPage() {
    if (EndDragItem) EndDragItem(currentPage);
    if (Page_Count > 1)
        if (const auto& refresh = PageDotsRefresher()) refresh();
}

void ScrollRectBase::SetPage(int page, bool animate, std::function<void()> onFinish) {
    if (page == currentPage) return;
    mPageAniFinish = std::move(onFinish);
    currentPage = page;
    if (DragPage) DragPage(page);
    if (animate) {
        _sendfinish = false;
        bUpdateEnd = false;
    } else if (horizontal) {
        SetHorizontalNormalizedPosition(PagePosition(page));
    }
    scrollendpos = PagePosition(currentPage);
    ReportPage();
}

void ScrollRectBase::SetPageGrid(engine::GameObject* grid, int count) {
    UsePage = true;
    if (horizontal)
        if (auto* own = engine::ui::RectOf(GetGameObject())) Page_PerOne = own->GetRect().width;
    Page_Count = count;
    AllWidth = static_cast<float>(count) * 1000.f + 100.f;
    if (engine::ui::RectTransform* c = content.Get()) c->SetSizeDelta({AllWidth, 700.f});
    if (!grid) return;
    engine::Transform* tr = grid->GetTransform();
    for (size_t i = 0; i < tr->ChildCount(); ++i) {
        auto* child = engine::ui::RectOf(tr->GetChild(i)->GetGameObject());
        if (!child) continue;
        child->SetAnchoredPosition({Page_PerOne * static_cast<float>(i) - AllWidth * 0.5f, 0.f});
        child->SetSizeDelta({-AllWidth, 0.f});
    }
}

void ScrollRectBase::Update() {
    if (!UsePage || _dragging || _sendfinish) return;
    if (horizontal) {
        float position = HorizontalNormalizedPosition();
        position += (scrollendpos - position) * std::clamp(engine::Time::DeltaTime() * kSnapRate, 0.f, 1.f);
        const engine::ui::RectTransform* c = content.Get();
        const float width = c ? c->GetRect().width : 0.f;
        if (std::fabs(position - scrollendpos) * width < kSnapDone) {
            position = scrollendpos;
            bUpdateEnd = true;
        }
        SetHorizontalNormalizedPosition(position);
    }
    if (bUpdateEnd) {
        if (mPageAniFinish) mPageAniFinish();
        _sendfinish = true;
    }
}

// ---- MainUIScrollRectInsideCtrl ----

void MainUIScrollRectInsideCtrl::Awake() { thisScrollRect = GetGameObject()->GetComponent<ScrollRectBase>(); }

float MainUIScrollRectInsideCtrl::AngleFromUp(engine::Vec2 delta) {
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (length <= 0.f) return 0.f;
    const float cosine = std::clamp(delta.y / length, -1.f, 1.f);
    return std::acos(cosine) * 180.f / 3.14159265358979f;
}

bool MainUIScrollRectInsideCtrl::IsHorizontalGesture(engine::Vec2 delta) {
    const float angle = AngleFromUp(delta);
    return angle > 45.f && angle < 135.f;
}

void MainUIScrollRectInsideCtrl::OnBeginDrag(engine::ui::PointerEventData&) {
    if (Routed()) anotherScrollRect->SetEnabled(false);
}

void MainUIScrollRectInsideCtrl::OnDrag(engine::ui::PointerEventData& data) {
    if (!Routed()) return;
    ScrollRectBase* own = thisScrollRect.Get();
    ScrollRectBase* outer = anotherScrollRect.Get();
    if (bFirstDrag) {
        const bool sideways = IsHorizontalGesture(data.delta);
        const bool ownTakesIt = sideways != thisIsUpAndDown;
        if (own) own->SetEnabled(ownTakesIt);
        outer->SetEnabled(!ownTakesIt);
    }
    ScrollRectBase* target = own && own->Enabled() ? own : outer;
    if (bFirstDrag) {
        target->OnBeginDragInternal(data);
        bFirstDrag = false;
    }
    target->OnDragInternal(data);
}

void MainUIScrollRectInsideCtrl::OnEndDrag(engine::ui::PointerEventData& data) {
    if (!Routed()) return;
    ScrollRectBase* own = thisScrollRect.Get();
    ScrollRectBase* outer = anotherScrollRect.Get();
    (own && own->Enabled() ? own : outer)->OnEndDragInternal(data);
    if (own) own->SetEnabled(true);
    outer->SetEnabled(true);
    bFirstDrag = true;
}

void MainUIScrollRectInsideCtrl::OnPointerClick(engine::ui::PointerEventData&) {
    if (Event_OnClick) Event_OnClick();
}

// ---- Navigation ----

void Navigation::InitPoint(int pageCount) {
    if (pageCount < 2 || GetTransform()->ChildCount() > 0) return;
    for (int i = 0; i < pageCount; ++i) {
        engine::GameObject* dot = ObjectPool::Spawn(PointBase.Get(), GetTransform());
        if (!dot) return;
        if (i == 0) continue;
        if (auto* image = dot->GetComponent<engine::ui::Image>()) image->SetColor({1.f, 1.f, 1.f, 0.5f});
    }
}

void Navigation::SetPointAlpha() {
    engine::Transform* tr = GetTransform();
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        if (auto* image = tr->GetChild(i)->GetGameObject()->GetComponent<engine::ui::Image>())
            image->SetColor({1.f, 1.f, 1.f, 0.5f});
}

void Navigation::RefreshPoint(int currentPage) {
    SetPointAlpha();
    engine::Transform* tr = GetTransform();
    if (currentPage < 0 || static_cast<size_t>(currentPage) >= tr->ChildCount()) return;
    if (auto* image = tr->GetChild(static_cast<size_t>(currentPage))->GetGameObject()->GetComponent<engine::ui::Image>())
        image->SetColor({1.f, 1.f, 1.f, 1.f});
}

void Navigation::Drag(engine::ui::PointerEventData& data) {
    moverdelta = (moverdelta + data.delta.x) / 6.f;
    engine::Transform* bar = dragBar.Get();
    if (!bar) return;
    engine::Vec3 pos = bar->LocalPosition();
    bar->SetLocalPosition({pos.x - moverdelta, pos.y, 0.f});
}

void Navigation::EndDragItem(int page) {
    engine::Transform* bar = dragBar.Get();
    if (!bar) return;
    const float x = step * static_cast<float>(page) + step * 0.5f - kBarCentre;
    engine::Tweens::LocalMoveAxis(bar, 0, x, kBarSlide);
}

// ---- SliderControl ----

float SliderControl::NearestQuarter(float value) {
    if (value <= 0.125f) return 0.f;
    if (value <= 0.375f) return 0.25f;
    if (value <= 0.625f) return 0.5f;
    if (value <= 0.875f) return 0.75f;
    return 1.f;
}

void SliderControl::OnPointerDown(engine::ui::PointerEventData&) { OnPointerDown(); }
void SliderControl::OnPointerUp(engine::ui::PointerEventData&) { OnPointerUp(); }
void SliderControl::OnPointerDown() { mNeedMove = false; }

void SliderControl::OnPointerUp() {
    if (engine::ui::Scrollbar* bar = m_Scrollbar.Get()) mTargetValue = NearestQuarter(bar->Value());
    mNeedMove = true;
    mMoveSpeed = 0.f;
}

void SliderControl::OnButtonClick(int value) {
    if (value >= 0 && value <= 4) mTargetValue = static_cast<float>(value) * 0.25f;
    else engine::Log::Error("!!!!!");
    mNeedMove = true;
}

float SliderControl::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float next = target + (change + temp) * e;
    // Passing the target stops on it.
    if ((target - current > 0.f) == (next > target)) {
        next = target;
        velocity = 0.f;
    }
    return next;
}

void SliderControl::Update() {
    if (!mNeedMove) return;
    engine::ui::Scrollbar* bar = m_Scrollbar.Get();
    if (!bar) return;
    const float value = bar->Value();
    if (std::fabs(value - mTargetValue) < 0.01f) {
        bar->SetValue(mTargetValue);
        mNeedMove = false;
        return;
    }
    bar->SetValue(SmoothDamp(value, mTargetValue, mMoveSpeed, SMOOTH_TIME, engine::Time::DeltaTime()));
}

void RegisterPagedScrollComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    auto paged = r.Register<ScrollRectBase>("ScrollRectBase");
    // The toolkit's own fields, reached through the derived type.
#define BASE_FIELD(NAME, TYPE) paged.Field<TYPE>(#NAME, static_cast<TYPE ScrollRectBase::*>(&engine::ui::ScrollRect::NAME))
    BASE_FIELD(content, engine::Ref<engine::ui::RectTransform>);
    BASE_FIELD(viewport, engine::Ref<engine::ui::RectTransform>);
    BASE_FIELD(horizontal, bool);
    BASE_FIELD(vertical, bool);
    BASE_FIELD(inertia, bool);
    BASE_FIELD(elasticity, float);
#undef BASE_FIELD
    paged.Field("UsePage", &ScrollRectBase::UsePage)
        .Field("SpeedCritical", &ScrollRectBase::SpeedCritical)
        .Field("Page_PerOne", &ScrollRectBase::Page_PerOne)
        .Field("Page_Count", &ScrollRectBase::Page_Count)
        .Field("AllWidth", &ScrollRectBase::AllWidth);
    r.Register<MainUIScrollRectInsideCtrl>("MainUIScrollRectInsideCtrl")
        .Field("anotherScrollRect", &MainUIScrollRectInsideCtrl::anotherScrollRect)
        .Field("thisIsUpAndDown", &MainUIScrollRectInsideCtrl::thisIsUpAndDown);
    r.Register<Navigation>("Navigation")
        .Field("dragBar", &Navigation::dragBar)
        .Field("PointBase", &Navigation::PointBase)
        .Field("step", &Navigation::step);
    r.Register<SliderControl>("SliderControl")
        .Field("m_Scrollbar", &SliderControl::m_Scrollbar)
        .Field("m_ScrollRect", &SliderControl::m_ScrollRect);
}

}  // namespace game
