/*
 * Shows one advertisement panel at a time: Open removes the previous one, instantiates the
 * template under the Guide layer and records it in the reference behind Live. Each frame the
 * countdown drops towards 0 and is redrawn. Reaching 0 does not remove the panel here; that takes
 * a call to Close, and the close button just asks the advertisement SDK to end early.
 */
#include "screens/AdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameLog.h"
#include "services/ServicesStartup.h"
#include "ui/UIRoot.h"

namespace game {

engine::Ref<AdPanelView>& AdPanelView::Live() {
    static engine::Ref<AdPanelView> live;
    return live;
}

void AdPanelView::Open(const platform::AdPanel& panel) {
    Close();
    UIRoot* root = UIRoot::Find();
    engine::Transform* top = root ? root->RootLayer(ECanvasLayer::Guide) : nullptr;
    if (!top) return GameLog::Error("AdPanelView: no UI root to show the advertisement on");
    engine::GameObject* object = engine::Templates::Instantiate(kTemplatePath, top);
    AdPanelView* view = object ? object->GetComponent<AdPanelView>() : nullptr;
    if (!view) return GameLog::Error(std::string("AdPanelView: the template ") + kTemplatePath + " has no AdPanelView");
    view->secondsLeft_ = panel.seconds;
    // Drawn at once, so the template's own text is not left standing until the first Update.
    view->ShowSeconds();
    Live() = view;
}

void AdPanelView::Close() {
    if (AdPanelView* view = Live().Get()) engine::GameObject::Destroy(view->GetGameObject());
    Live().Reset();
}

void AdPanelView::Start() {
    if (engine::ui::Button* button = closeButton.Get())
        button->onClick.AddListener([] {
            if (platform::DesktopMediationSdk* ads = ServicesStartup::Instance().DesktopAds()) ads->CloseEarly();
        });
}

void AdPanelView::Update() {
    secondsLeft_ = std::max(0.f, secondsLeft_ - engine::Time::UnscaledDeltaTime());
    ShowSeconds();
}

void AdPanelView::ShowSeconds() {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is used up.
    if (engine::ui::Text* text = countdown.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
}

}  // namespace game
