#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "ui/Window.h"

namespace engine::ui {
class Text;
}

namespace game {

// Asks for a rating and sends the player to the store page.
class RateUsWnd : public Window<RateUsWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"RateUsWnd"};

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
    int PopWndPriority() const override { return 3; }
    bool IsCutOff() const override { return true; }

    bool OnOpen() override;
    void InitVab();
    void CalCulateOpenTimes();
    void CloseEvent(engine::ui::PointerEventData&);
    void OnClickRateBtn(engine::ui::PointerEventData&);

    // The count after "#" of a stored "<date>#<count>"; 0 (logged) for anything else.
    static int CountOf(const std::string& stored);
};

// The version and the privacy and terms links.
class AboutUsWnd : public Window<AboutUsWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"AboutUsWnd"};

    bool OnOpen() override;
    bool OnClose() override;
    void Initialize();
    void OnClickClose(engine::ui::PointerEventData&);
    void OnClickPrivacy(engine::ui::PointerEventData&);
    void OnClickTermOfService(engine::ui::PointerEventData&);
    void OnClickVersion(engine::ui::PointerEventData&) {}

    engine::ui::Text* VersionText() const { return mVersionText.Get(); }

private:
    engine::Ref<engine::GameObject> mPrivacy, mTermOfService, mVersion;
    engine::Ref<engine::ui::Text> mVersionText;
};

}  // namespace game
