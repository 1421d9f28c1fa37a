#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Tells its owner when a graphic must rebuild its mesh (new text, new size ...). Polled
// in the owner's LateUpdate, before the UI system rebuilds meshes; the poll rebuilds the
// mesh itself so each change is reported once.
class GeometryChangeWatch {
public:
    // With `skipCurrent` a change already pending now is not reported.
    void Watch(engine::ui::Graphic* target, std::function<void()> callback, bool skipCurrent);
    void Unwatch();
    void Poll();
    bool Watching() const { return static_cast<bool>(target_) && static_cast<bool>(callback_); }

private:
    engine::Ref<engine::ui::Graphic> target_;
    std::function<void()> callback_;
};

// An underline as wide as its text (at most the text's box).
class LineGetSize : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::RectTransform> LinePoint;

    void Awake() override;
    void LateUpdate() override { watch_.Poll(); }
    void OnDestroy() override { watch_.Unwatch(); }
    void AutoPointPosition();
    engine::Vec2 GetSize();

private:
    GeometryChangeWatch watch_;
};

// Keeps its rect the size of a graphic plus margins.
class UGUISizeAutoChange : public engine::Component {
public:
    engine::Ref<engine::ui::Graphic> target;
    float top = 0, bottom = 0, left = 0, right = 0;

    void Start() override;
    void LateUpdate() override { watch_.Poll(); }

private:
    GeometryChangeWatch watch_;
};

// Slides a too-wide text back and forth inside its box.
class ComMarquee : public engine::Component {
public:
    engine::Ref<engine::ui::Graphic> graphic;
    float padding = 0;
    float speed = 1;  // units per frame
    bool needMove = false;
    float maxDelta = 0;
    engine::Vec2 dir{-1, 0};

    void Start() override;
    void Update() override;
    void LateUpdate() override { watch_.Poll(); }
    engine::Routine DelayToJudge();
    void JudgeNeedMove();

private:
    GeometryChangeWatch watch_;
};

// A text that never breaks at spaces.
class TextPower : public engine::Component {
public:
    static constexpr const char* no_breaking_space = "\xC2\xA0";
    engine::Ref<engine::ui::Text> text;

    void Awake() override;
    void LateUpdate() override { watch_.Poll(); }
    void OnTextChange();

private:
    GeometryChangeWatch watch_;
};

// A constant spinner.
class RotateUI : public engine::Component {
public:
    float m_speed = 10;  // degrees per second
    engine::Ref<engine::ui::RectTransform> m_rts;
    void Awake() override;
    void Update() override;
};

// Shows one of two objects.
class ComToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> activeObj, disableObj;
    bool isAtive = false;
    bool IsAtive() const { return isAtive; }
    void SetIsAtive(bool value);
};

class Switcher : public engine::Component {
public:
    engine::Ref<engine::GameObject> turnOn, turnOff;
    bool _IsOn = true;
    void Start() override { SetState(); }
    void SetState();
    bool IsOn() const { return _IsOn; }
    void SetIsOn(bool value) {
        _IsOn = value;
        SetState();
    }
};

// Reveals its target `delay` seconds of game time after it starts.
class DelayEnableAnim : public engine::Component {
public:
    float delay = 0;
    engine::Ref<engine::GameObject> target;
    void Awake() override;
    void Start() override;
    void FinishAction();

private:
    engine::Routine Reveal();
};

}  // namespace game
