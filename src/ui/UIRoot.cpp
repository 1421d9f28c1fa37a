/*
 * Keeps one registered root object and hands out the layer canvases on which windows and shared
 * items are placed. Awake registers the component and fills the layer table that CanvasOf reads;
 * RootLayer turns an entry into a transform, and SafeLayer goes one step further down to the
 * "SafeArea" child. Before Awake has run the table is empty, so these lookups return null. The
 * shared items are built through the makers table, which therefore has to be filled before the
 * first CreateCommonComponent call.
 */
#include "ui/UIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "foundation/GameLog.h"
#include "foundation/GoldFingerManager.h"
#include "foundation/Utils.h"
#include "ui/UIItem.h"

namespace game {

CommonComponentMakers& CommonComponentMakers::Instance() {
    static CommonComponentMakers makers;
    return makers;
}

UIRoot::UIRoot() = default;
UIRoot::~UIRoot() = default;

engine::Ref<UIRoot>& UIRoot::Registered() {
    static engine::Ref<UIRoot> root;
    return root;
}

UIRoot* UIRoot::Find() { return Registered().Get(); }

std::function<void()>& UIRoot::DIYSearchWndOpener() {
    static std::function<void()> opener;
    return opener;
}

void UIRoot::Awake() {
    // A second root asks for its own destruction and returns before touching the registration, so
    // the first root stays the one Find returns. The duplicate's layer table stays empty.
    if (UIRoot* existing = Registered().Get(); existing && existing != this) {
        engine::GameObject::Destroy(GetGameObject());
        GameLog::Warn("WindowsRoot has exist! Destorying self");
        return;
    }
    Registered() = this;
    mAllUICanvas.clear();
    mAllUICanvas[ECanvasLayer::SubWindow] = mSubWindowCanvas;
    mAllUICanvas[ECanvasLayer::Main] = mMainCanvas;
    mAllUICanvas[ECanvasLayer::Common] = mCommonCanvas;
    mAllUICanvas[ECanvasLayer::Popup] = mPopupCanvas;
    mAllUICanvas[ECanvasLayer::MessageBox] = mMsgBoxCanvas;
    mAllUICanvas[ECanvasLayer::Guide] = mGuideCanvas;
    GameLog::Info("WindowsRoot Awake");
    MatchScreen();
}

void UIRoot::OnDestroy() {
    // Only the registered root clears the entry; when a rejected duplicate is destroyed, the real
    // root must stay findable.
    if (Registered().Get() == this) Registered().Reset();
}

void UIRoot::MatchScreen() {
    if (!Utils::IsPad(engine::Screen::Width(), engine::Screen::Height())) return;
    for (auto* canvas : {mSubWindowCanvas.Get(), mMainCanvas.Get(), mPopupCanvas.Get(), mMsgBoxCanvas.Get(),
                         mGuideCanvas.Get(), mCommonCanvas.Get()}) {
        if (!canvas) continue;
        if (auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>()) scaler->matchWidthOrHeight = 1.f;
    }
}

engine::Camera* UIRoot::MainUICamera() {
    // The camera is looked up again as long as the reference reads null, so a failed lookup is
    // retried, and logged, on each call.
    if (!mCamera) {
        if (engine::GameObject* object = engine::GameObject::Find("UICamera")) mCamera = object->GetComponent<engine::Camera>();
        if (!mCamera) engine::Log::Error("UIRoot.MainUICamera is null.");
    }
    return mCamera.Get();
}

engine::ui::Canvas* UIRoot::CanvasOf(ECanvasLayer layer) const {
    auto it = mAllUICanvas.find(layer);
    return it == mAllUICanvas.end() ? nullptr : it->second.Get();
}

engine::Transform* UIRoot::RootLayer(ECanvasLayer layer) const {
    engine::ui::Canvas* canvas = CanvasOf(layer);
    if (!canvas) {
        engine::Log::Error("UIRoot has no canvas for layer " + std::to_string(static_cast<int>(layer)));
        return nullptr;
    }
    return canvas->GetTransform();
}

engine::Transform* UIRoot::SafeLayer(ECanvasLayer layer) const {
    engine::Transform* root = RootLayer(layer);
    if (!root) return nullptr;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->GetGameObject()->Name() == "SafeArea") return child;
    }
    engine::Log::Error("UIRoot canvas \"" + root->GetGameObject()->Name() + "\" has no child \"SafeArea\"");
    return nullptr;
}

void UIRoot::CreateCommonComponent() {
    // DestroyCommonComponent clears only this flag and keeps the items, so the flag has to be
    // raised before the early return; otherwise a later call would leave the kept items marked as
    // absent.
    mCommonComponentExists = true;
    // Each play-scene load starts a run controller that calls this again; building the
    // items again would leave a second resource bar and debug panels on screen.
    if (mCommonComponentsCreated) return;
    mCommonComponentsCreated = true;
    auto& makers = CommonComponentMakers::Instance();
    engine::Transform* guide = RootLayer(ECanvasLayer::Guide);
    if (makers.kesh) mKesh = makers.kesh(guide);
    if (makers.win) mWIN = makers.win(guide);
    if (makers.resourceBar) {
        mResourceBar = makers.resourceBar(SafeLayer(ECanvasLayer::Common));
        if (mResourceBar) mResourceBar->Show();
    }
    if (makers.fps) mFps = makers.fps(guide);
    GoldFingerManager::GetOrCreate()->setShowFps(false);
    if (mFps) mFps->SetActive(GoldFingerManager::GetOrCreate()->showFps());
}

void UIRoot::PutOnCanvas(ECanvasLayer dest, engine::GameObject* target) const {
    if (!target || !target->IsAlive()) return;
    // When the layer or its "SafeArea" is missing, the target keeps its present parent.
    if (engine::Transform* parent = SafeLayer(dest)) target->GetTransform()->SetParent(parent, true);
}

void UIRoot::OpenDIYSearchWndDirect(const std::string&) {
    if (auto& opener = DIYSearchWndOpener()) opener();
}

}  // namespace game
