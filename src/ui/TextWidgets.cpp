/*
 * Runs small interface behaviours, some reacting to a graphic's change, others turning, toggling
 * or revealing objects. The reacting ones hand a callback to a GeometryChangeWatch while starting
 * up, and their LateUpdate polls it: a dirty mesh runs the callback, then is rebuilt.
 */
#include "ui/TextWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void GeometryChangeWatch::Watch(engine::ui::Graphic* target, std::function<void()> callback, bool skipCurrent) {
    target_ = target;
    callback_ = std::move(callback);
    if (skipCurrent && target) target->Mesh();
}

void GeometryChangeWatch::Unwatch() {
    target_.Reset();
    callback_ = nullptr;
}

// The callback runs before the rebuild, so what it changes on the same graphic, as TextPower's
// SetText does, is covered by this rebuild and not reported at the next poll. The target is
// fetched again afterwards because the callback may have destroyed it.
void GeometryChangeWatch::Poll() {
    engine::ui::Graphic* target = target_.Get();
    if (!target || !callback_ || !target->MeshDirty()) return;
    callback_();
    if (engine::ui::Graphic* still = target_.Get()) still->Mesh();
}

void LineGetSize::Awake() {
    text = GetComponent<engine::ui::Text>();
    if (text && LinePoint) {
        watch_.Watch(text.Get(), [this] { AutoPointPosition(); }, false);
        AutoPointPosition();
    }
}

engine::Vec2 LineGetSize::GetSize() {
    text = GetComponent<engine::ui::Text>();
    if (!text) return {0, 0};
    const float pw = text->PreferredWidth(), ph = text->PreferredHeight();
    const float ownHeight = engine::ui::RectOf(GetGameObject())->SizeDelta().y;
    return ph > ownHeight ? engine::Vec2(pw, ownHeight) : engine::Vec2(pw, ph);
}

// A text preferring 340 units in a 300 wide box gets a 300 line; one preferring 120 gets 120.
void LineGetSize::AutoPointPosition() {
    if (!LinePoint || !text) return;
    const float boxWidth = engine::ui::RectOf(text->GetGameObject())->SizeDelta().x;
    const float w = std::min(GetSize().x, boxWidth);
    LinePoint->SetSizeDelta({w, LinePoint->SizeDelta().y});
}

void UGUISizeAutoChange::Start() {
    if (!target) return;
    // Skipping the pending change keeps the rect's present size until the graphic next changes. A
    // 100 by 40 graphic with side margins of 8 and 4 above and below then gives 116 by 48.
    watch_.Watch(
        target.Get(),
        [this] {
            if (!target) return;
            const engine::ui::Rect& r = target->GetRect()->GetRect();
            engine::ui::RectOf(GetGameObject())->SetSizeDelta({r.width + left + right, r.height + bottom + top});
        },
        true);
}

void ComMarquee::Start() {
    dir = {-1, 0};
    StartRoutine(DelayToJudge());
}

engine::Routine ComMarquee::DelayToJudge() {
    co_await engine::NextFrame();
    if (graphic) watch_.Watch(graphic.Get(), [this] { JudgeNeedMove(); }, false);
    JudgeNeedMove();
}

void ComMarquee::JudgeNeedMove() {
    if (!graphic) return;
    const float ownW = engine::ui::RectOf(GetGameObject())->GetRect().width;
    const float gW = graphic->GetRect()->GetRect().width;
    needMove = gW >= ownW;
    maxDelta = gW - ownW;
}

void ComMarquee::Update() {
    if (!needMove || !graphic) return;
    engine::ui::RectTransform* rect = graphic->GetRect();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + dir * speed);
    const float x = rect->AnchoredPosition().x, p = rect->Pivot().x;
    // The pivot splits the travel between both sides. With maxDelta 100, padding 10 and pivot 0.5
    // the turns come at 60 and -60; with pivot 0, at 10 and -110.
    if (x >= padding + maxDelta * p) dir = {-1, 0};
    else if (x <= -(padding + maxDelta * (1 - p))) dir = {1, 0};
}

void TextPower::Awake() {
    text = GetComponent<engine::ui::Text>();
    if (text) watch_.Watch(text.Get(), [this] { OnTextChange(); }, false);
}

void TextPower::OnTextChange() {
    if (!text) return;
    std::string value = text->GetText();
    if (value.find(' ') == std::string::npos) return;
    std::string replaced;
    replaced.reserve(value.size() + 8);
    // Going byte by byte works in UTF-8, where a space byte never occurs inside a longer
    // character.
    for (char c : value) {
        if (c == ' ') replaced += no_breaking_space;
        else replaced += c;
    }
    text->SetText(std::move(replaced));
}

void RotateUI::Awake() { m_rts = engine::ui::RectOf(GetGameObject()); }

void RotateUI::Update() {
    if (m_rts) m_rts->Rotate({0, 0, m_speed * engine::Time::DeltaTime()});
}

void ComToggle::SetIsAtive(bool value) {
    isAtive = value;
    if (activeObj) activeObj->SetActive(value);
    if (disableObj) disableObj->SetActive(!value);
}

void Switcher::SetState() {
    if (turnOn) turnOn->SetActive(_IsOn);
    if (turnOff) turnOff->SetActive(!_IsOn);
}

void DelayEnableAnim::Awake() {
    // Hidden here so the target is already off when Start begins the wait.
    if (target) target->SetActive(false);
}

void DelayEnableAnim::Start() { StartRoutine(Reveal()); }

engine::Routine DelayEnableAnim::Reveal() {
    co_await engine::Seconds(delay);
    FinishAction();
}

void DelayEnableAnim::FinishAction() {
    if (target) target->SetActive(true);
}

}  // namespace game
