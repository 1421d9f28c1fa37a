#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/DesktopMediationSdk.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The desktop advertisement stand-in's full-screen panel on the UI root's top layer: the
// seconds left and a close button that ends the advertisement early.
class AdPanelView : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Item/AdPanel";

    // A panel already open is replaced; without a UI root nothing opens.
    static void Open(const platform::AdPanel& panel);
    static void Close();
    // The open panel, or null.
    static AdPanelView* Find() { return Live().Get(); }

    void Start() override;
    void Update() override;
    float SecondsLeft() const { return secondsLeft_; }

    engine::Ref<engine::ui::Text> countdown;
    engine::Ref<engine::ui::Button> closeButton;

private:
    static engine::Ref<AdPanelView>& Live();
    void ShowSeconds();

    float secondsLeft_ = 0.f;
};

}  // namespace game
