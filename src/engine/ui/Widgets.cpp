/*
 * Implements the toggle and its group, the slider, the scrollbar and the text box on top of
 * Selectable. Changes from code and from the pointer or keyboard meet in one setter per widget,
 * Set or Apply, which adjusts the value, returns early if nothing changed, updates the visuals and
 * raises the event last, so listeners see the finished state. The group switches its toggles off
 * by a separate route, SwitchOffByGroup. Slider and scrollbar show their value by moving the
 * anchors of child rects within the parent.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
// The result indexes a Vec2: 0 is x, 1 is y.
int AxisOf(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
// Fractions grow from the left and from the bottom, since y points up; the other two directions
// are mirrored.
bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// Anchors a child to cover [from, to] of its parent along an axis.
void PlaceAlong(RectTransform* rect, int axis, float from, float to) {
    if (!rect) return;
    // The anchors of the other axis are read back and kept.
    Vec2 min = rect->AnchorMin(), max = rect->AnchorMax();
    min[axis] = from;
    max[axis] = to;
    rect->SetAnchors(min, max);
}

// Where a pointer falls along a rect's axis, 0..1 (unclamped).
bool PointerFraction(const RectTransform& area, const PointerEventData& data, int axis, float& out) {
    Vec2 local;
    if (!ScreenPointToLocalPoint(area, data.position, local)) return false;
    const Rect& r = area.GetRect();
    float size = r.Size()[axis];
    // A rect without length has no fraction to give; `out` is then left as it was.
    if (size <= 0) return false;
    // Measured from the rect's minimum, not its pivot: in a rect starting at -100 with size 200,
    // local 50 gives 150 / 200 = 0.75.
    out = (local[axis] - r.Min()[axis]) / size;
    return true;
}

size_t Utf8Length(const std::string& s) {
    // UTF-8 continuation bytes have the top bits 10; counting the others counts code points, so a
    // two-byte letter counts once.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
std::string Utf8Truncate(const std::string& s, size_t chars) {
    size_t count = 0;
    // Cuts in front of the first byte of the character past the limit, never inside one: "abc"
    // with 2 stops at index 2 and gives "ab".
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == chars) return s.substr(0, i);
    return s;
}
// Strips the continuation bytes and then the lead byte, so one whole character goes; an empty
// string stays empty.
void Utf8PopBack(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

// ---- toggle ----

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The last toggle that is on in a group cannot be switched off unless allowSwitchOff is set.
    // ActiveToggles counts this toggle too, hence the comparison with 1.
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() <= 1 && isOn_) return;
    isOn_ = on;
    // The others go off before this toggle raises its own event, and each raises onValueChanged
    // whatever `notify` says here.
    if (on && group_) group_->NotifyToggleOn(this);
    if (graphic) graphic->GetGameObject()->SetActive(isOn_);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so the toggle is never listed in two. Joining while on switches
    // the new group's other toggles off.
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Register ignores a toggle it already holds, so enabling repeatedly adds no duplicates.
    if (group_) group_->Register(this);
    if (graphic) graphic->GetGameObject()->SetActive(isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
}

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}
void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}
void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (auto& t : toggles_)
        if (t && t.Get() != toggle) t->SwitchOffByGroup();
}
bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }
// Active here means switched on; whether the toggle's object is active is not looked at.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

// ---- slider ----

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    // Also holds for a range given backwards: from 10 down to 0, value 4 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounded before the comparison, so a drag from 3.2 to 3.4 stays at 3 and raises no event.
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Set skips the visuals when the value is unchanged, so the starting value is placed here.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float t = NormalizedValue();
    if (Reversed(direction)) {
        // At 0.3 the fill covers 0.7 to 1 and both handle anchors sit at 0.7.
        PlaceAlong(fillRect.Get(), axis, 1.f - t, 1.f);
        PlaceAlong(handleRect.Get(), axis, 1.f - t, 1.f - t);
    } else {
        PlaceAlong(fillRect.Get(), axis, 0.f, t);
        PlaceAlong(handleRect.Get(), axis, t, t);
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // The anchors are fractions of the parent, so the pointer is measured in the parent of the
    // fill, or else of the handle; with neither set, the slider's own rect serves.
    RectTransform* area = fillRect ? fillRect->ParentRect() : handleRect ? handleRect->ParentRect() : RectOf(GetGameObject());
    float t = 0;
    if (!area || !PointerFraction(*area, data, AxisOf(direction), t)) return;
    t = std::clamp(t, 0.f, 1.f);
    // Undoes the mirroring of UpdateVisuals, so the handle lands under the pointer.
    SetNormalizedValue(Reversed(direction) ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The press itself sets the value, so a tap works without any drag.
    if (IsInteractable() && data.button == InputButton::Left) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable() && data.button == InputButton::Left) SetFromPointer(data);
}

// ---- scrollbar ----

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.f, 1.f);
    // Snaps to evenly spaced stops that include both ends: with 5 steps, 0.6 becomes round(2.4) /
    // 4 = 0.5. Zero or one step leaves the value continuous.
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.f, 1.f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    // The handle takes up size_ of the track, so the value spreads over the remainder: value 0.5
    // with size 0.2 covers 0.4 to 0.6.
    float start = value_ * (1.f - size_);
    // Mirrors the handle's start: value 0.25 with size 0.2 starts at 0.2, reversed at 0.6.
    if (Reversed(direction)) start = 1.f - size_ - start;
    PlaceAlong(handleRect.Get(), AxisOf(direction), start, start + size_);
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    grabOffset_ = Vec2(0.f);
    if (!handleRect) return;
    Vec2 local;
    // Remembers where in the handle the press landed, so the handle does not jump to centre itself
    // on the pointer. The press position is used because the pointer may have moved since.
    if (ScreenPointToLocalPoint(*handleRect, data.pressPosition, local)) grabOffset_ = local - handleRect->GetRect().Center();
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsInteractable() || !handleRect || data.button != InputButton::Left) return;
    RectTransform* track = handleRect->ParentRect();
    if (!track) return;
    int axis = AxisOf(direction);
    Vec2 local;
    if (!ScreenPointToLocalPoint(*track, data.position, local)) return;
    const Rect& r = track->GetRect();
    float travel = r.Size()[axis] * (1.f - size_);
    // A handle as long as its track has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0) return;
    float handleCentre = local[axis] - grabOffset_[axis];
    // The handle's centre starts half a handle into the track: on a track from 0 to 200 with size
    // 0.2, travel is 160 and centre 100 gives (100 - 20) / 160 = 0.5. Set clamps what falls
    // outside 0..1.
    float t = (handleCentre - r.Min()[axis] - r.Size()[axis] * size_ * 0.5f) / travel;
    SetValue(Reversed(direction) ? 1.f - t : t);
}

// ---- input field ----

void InputField::Apply(std::string text, bool notify) {
    // The limit applies to text set from code as well as to typing.
    if (characterLimit > 0 && Utf8Length(text) > static_cast<size_t>(characterLimit))
        text = Utf8Truncate(text, static_cast<size_t>(characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->SetEnabled(text_.empty());
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Text set while the components were unassigned is shown from here on.
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    // Update compares the selection with this object, so selecting it is what keeps the focus past
    // the next frame.
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    EventSystem* events = EventSystem::Current();
    // Something else was selected: editing ends, and this frame's typed characters are not taken.
    if (events && events->SelectedGameObject() != GetGameObject()) {
        DeactivateInputField();
        return;
    }
    // Edits a copy and applies it once, so a frame's typing raises at most one onValueChanged.
    std::string next = text_;
    for (char c : Input::InputString()) {
        if (c == '\b') Utf8PopBack(next);
        else if (c == '\n' || c == '\r') continue;
        else next.push_back(c);
    }
    // Covers a backspace that arrives as a key but not as a character; the search keeps one press
    // from deleting twice.
    if (Input::GetKeyDown(KeyCode::Backspace) && Input::InputString().find('\b') == std::string::npos) Utf8PopBack(next);
    SetText(std::move(next));
    if (Input::GetKeyDown(KeyCode::Return)) {
        // The typed text is applied by now, so onSubmit gets the final value; onEndEdit follows
        // it.
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

}  // namespace engine::ui
