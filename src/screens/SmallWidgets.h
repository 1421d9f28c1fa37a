#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class CameraShake;

// A membership button that members never see: it hides itself while "IsVIP" is on, also
// when membership arrives later ("VIPRefresh").
class VipBtn : public engine::Component {
public:
    engine::Ref<CameraShake> m_cameraShake;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckIsVip();
    void OnClick();
    // Shakes the button every 3 s, for ever.
    engine::Routine Shake();

private:
    void StopListening();
    engine::Ref<engine::ui::Button> m_btn;
    engine::MessageSubscription m_vipSubscription;
};

// Two objects shown and hidden together.
class NextBtn : public engine::Component {
public:
    engine::Ref<engine::GameObject> Circle, Touch;
    void Awake() override { SetActive(true); }
    void SetActive(bool active);
};

// A 3-D text mesh showing a key's text in the language in use when it starts.
class LocalizationDynamic : public engine::Component {
public:
    std::string key;
    void Start() override;
};

// A tab's two labels: the plain one while off, the selected one while on.
class TabItem : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Text> TabNameTxt, SelectTabNameTxt;
    void Start() override;
    void OnToggle(bool isOn);

private:
    engine::ui::UIEventSubscription m_toggleSubscription;
};

// A placeholder with a pair of buttons and a text; no behaviour of its own.
class TempButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> jian, jia;
    engine::Ref<engine::ui::Text> ShowRate;
    void Start() override { StartRoutine(WaitAFrame()); }
    void RefreshText() {}

private:
    engine::Routine WaitAFrame();
};

// A button that opens its address in the system browser.
class URLButton : public engine::Component {
public:
    std::string url;
    void Start() override;
    void Click();
};

// Clicking the object shows and hides other objects of its template (how a template lets
// the player reach a panel that code leaves closed).
class ShowOnClick : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> show, hide;
    void Start() override;
};

}  // namespace game
