#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "ui/WindowTypes.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class UIItem;

// The shared items the UI root creates (resource bar, debug panels, frame-rate display)
// belong to the screens; they install their makers here at start-up. An empty maker
// leaves that slot empty.
struct CommonComponentMakers {
    using Maker = std::function<std::unique_ptr<UIItem>(engine::Transform* parent)>;
    Maker kesh;         // debug language stepper, under the Guide canvas
    Maker win;          // debug force-win panel, under the Guide canvas
    Maker resourceBar;  // under the Common canvas's "SafeArea"
    Maker fps;          // frame-rate display, under the Guide canvas

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("kesh", kesh);
        visit("win", win);
        visit("resourceBar", resourceBar);
        visit("fps", fps);
    }

    static CommonComponentMakers& Instance();
};

// The top of the user interface: the six layer canvases, the UI camera, the parents of
// windows and the items that stay on screen across windows.
class UIRoot : public engine::Component {
public:
    UIRoot();
    ~UIRoot() override;

    // The registered root, or null (never created on demand).
    static UIRoot* Find();

    engine::Ref<engine::ui::Canvas> mSubWindowCanvas, mMainCanvas, mPopupCanvas, mMsgBoxCanvas, mGuideCanvas,
        mCommonCanvas;
    engine::Ref<engine::ui::RectTransform> mMainCanvasRts;
    engine::Ref<engine::GameObject> BannerBottom;
    bool isFirstLoading = true;

    void Awake() override;
    void OnDestroy() override;

    // The camera of the scene object "UICamera"; null (with a logged error) when missing.
    engine::Camera* MainUICamera();
    engine::ui::Canvas* MainCanvas() const { return mMainCanvas.Get(); }
    engine::ui::RectTransform* MainCanvasRts() const { return mMainCanvasRts.Get(); }
    const std::map<ECanvasLayer, engine::Ref<engine::ui::Canvas>>& AllUICanvas() const { return mAllUICanvas; }
    engine::ui::Canvas* CanvasOf(ECanvasLayer layer) const;
    UIItem* ResourceBar() const { return mResourceBar.get(); }
    UIItem* MainMenu() const { return mMainMenu.get(); }
    UIItem* Fps() const { return mFps.get(); }
    UIItem* Kesh() const { return mKesh.get(); }
    UIItem* WIN() const { return mWIN.get(); }
    bool CommonComponentExists() const { return mCommonComponentExists; }

    // The layer canvas's own transform, or null (logged) for a layer without canvas.
    engine::Transform* RootLayer(ECanvasLayer layer) const;
    // Its direct child "SafeArea", or null (logged) when the canvas or the child is missing.
    engine::Transform* SafeLayer(ECanvasLayer layer) const;

    // Builds the shared items on the first call only; later calls just mark them present.
    void CreateCommonComponent();
    void DestroyCommonComponent() { mCommonComponentExists = false; }
    void PutOnCanvas(ECanvasLayer dest, engine::GameObject* target) const;
    void SetMainActivityWindow(IWindow*) {}
    void AddMessageListener() {}
    // Host message target; opens the user-song search window through the installed opener.
    void OpenDIYSearchWndDirect(const std::string& temp);
    // The screens install the opener of the user-song search window.
    static std::function<void()>& DIYSearchWndOpener();

    void MatchScreen();

private:
    static engine::Ref<UIRoot>& Registered();

    std::map<ECanvasLayer, engine::Ref<engine::ui::Canvas>> mAllUICanvas;
    engine::Ref<engine::Camera> mCamera;
    bool mCommonComponentExists = false;
    bool mCommonComponentsCreated = false;
    std::unique_ptr<UIItem> mResourceBar, mMainMenu, mFps, mKesh, mWIN;
};

}  // namespace game
