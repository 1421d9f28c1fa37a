/*
 * Runs the life of a window from template to destroyed object. Open builds the object under a
 * layer of UIRoot and registers the window with WindowManager; Show and Hide only switch that
 * object on and off; Close unregisters the window and destroys the object. Around each change of
 * order or visibility the code asks WindowManager for the active window before and after, and
 * ActiveWindowChanged then tells the loser and the winner. Derived classes take part through the
 * On... hooks, whose place in these sequences decides what they can see.
 */
#include "ui/Window.h"

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/GameLog.h"
#include "ui/UIRoot.h"

namespace game {

std::string PlainClassName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If demangling
    // fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Template arguments go first because they may contain "::" themselves. "game::Foo<game::Bar>"
    // becomes "game::Foo" and then "Foo"; in the opposite order the last "::" would be the one
    // inside the brackets, leaving "Bar>".
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void PreLoadWindowPrefab(std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& cache,
                         const std::string& prefabName) {
    engine::Log::Error(" start Create Prefab Name " + prefabName);
    if (cache.contains(prefabName)) return;
    cache[prefabName] = engine::Engine::Instance().TemplateCache().Load("UI/Window/" + prefabName);
    engine::Log::Error("Create Prefab Name " + prefabName);
}

WindowBase::~WindowBase() = default;

void WindowUpdateSystem::Update() {
    // A window may open or close others in its update: walk a copy.
    const std::vector<WindowPtr> open = WindowManager::AllWindows();
    // The copy also holds a reference to each window, so one closed by an earlier window in this
    // pass is still valid here; its object is gone by then and it is skipped.
    for (const WindowPtr& window : open)
        if (auto* base = dynamic_cast<WindowBase*>(window.get()); base && base->WndObject()) base->OnUpdate();
}

std::shared_ptr<const engine::ObjectTemplate> WindowBase::CachedPrefab(const std::string& name, bool) const {
    auto& cache = PrefabCache();
    // The test is for the key, not the value, so a template that failed to load once is not
    // requested again and later opens fail at once.
    if (!cache.contains(name)) {
        cache[name] = engine::Engine::Instance().TemplateCache().Load("UI/Window/" + name);
        GameLog::Debug("Create Prefab Name " + name);
    }
    return cache[name];
}

bool WindowBase::Visible() const {
    engine::GameObject* object = WndObject();
    return object && object->ActiveSelf();
}

engine::ui::Canvas* WindowBase::OwnCanvas() const {
    UIRoot* root = UIRoot::Find();
    return root ? root->CanvasOf(CanvasLayer()) : nullptr;
}

void WindowBase::ActiveWindowChanged(const WindowPtr& before, const WindowPtr& after) {
    if (before == after) return;
    if (before) before->Deactive();
    if (after) after->Active();
}

bool WindowBase::Open() {
    // A window that already has an object is only brought to the front: OnOpen does not run again
    // and nothing is built. SetAsLastSibling marks the order dirty, so the second ActiveWindow
    // call sorts anew and sees the new position.
    if (engine::GameObject* object = WndObject()) {
        if (!object->ActiveInHierarchy()) object->SetActive(true);
        WindowPtr before = WindowManager::ActiveWindow();
        SetAsLastSibling();
        ActiveWindowChanged(before, WindowManager::ActiveWindow());
        EventSubmit(nullptr);
        return true;
    }

    const std::string name = PrefabName();
    if (name.empty()) {
        engine::Log::Error("Window must set WindowPrefabAttribute for get prefabe name: " + WindowClassName());
        return false;
    }
    // The lock yields null for a window not owned by a shared_ptr. WindowManager stores shared
    // pointers, so such a window could not be registered.
    WindowPtr self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("Window " + name + " must be opened through its class Instance");
        return false;
    }
    // Every requirement is checked before anything is built, so a failed open leaves nothing behind.
    auto prefab = CachedPrefab(name, false);
    if (!prefab) {
        engine::Log::Error("Window template \"UI/Window/" + name + "\" is missing; " + name + " does not open");
        return false;
    }
    UIRoot* root = UIRoot::Find();
    if (!root) {
        engine::Log::Error("No UIRoot in the scene; " + name + " does not open");
        return false;
    }
    const bool inRoot = mWindowStyle.Contains(WindowStyle::InRootLayer);
    engine::Transform* parent = inRoot ? root->RootLayer(CanvasLayer()) : root->SafeLayer(CanvasLayer());
    if (!parent) {
        engine::Log::Error(std::string("No ") + (inRoot ? "layer canvas" : "\"SafeArea\"") + " for layer " +
                           std::to_string(static_cast<int>(CanvasLayer())) + "; " + name + " does not open");
        return false;
    }
    // The camera is required even for windows without the CullingMask style, because its mask is
    // saved below in either case.
    engine::Camera* camera = root->MainUICamera();
    if (!camera) {
        engine::Log::Error("No scene object \"UICamera\" with a camera; " + name + " does not open");
        return false;
    }
    engine::GameObject* object = engine::Templates::Instantiate(*prefab, parent);
    if (!object) {
        engine::Log::Error("Window template \"UI/Window/" + name + "\" could not be built; " + name + " does not open");
        return false;
    }
    object->SetName(name);
    // Set before OnOpen so that the hook can already use WndObject and Control. The window is not
    // yet in WindowManager's list at that point.
    mWndObject = object;

    OnOpen();
    SavedCullingMask() = static_cast<int>(camera->CullingMask());
    // The style is read after OnOpen, so the hook can still add CullingMask. InRootLayer has been
    // used by then to choose the parent, and setting it in the hook has no effect on this open.
    if (mWindowStyle.Contains(WindowStyle::CullingMask)) {
        const int gui = engine::LayerMask::NameToLayer("GUI");
        engine::Log::Info("LayerMask GUI : = " + std::to_string(gui));
        if (engine::Camera* live = root->MainUICamera()) live->SetCullingMask(engine::LayerMask::Bit(gui));
    }
    // Has to be read before Add, since afterwards the list already contains this window and the
    // one losing its active state could no longer be told apart.
    WindowPtr before = WindowManager::ActiveWindow();
    WindowManager::Add(self);
    ActiveWindowChanged(before, WindowManager::ActiveWindow());
    EventSubmit(nullptr);
    return true;
}

void WindowBase::Show() {
    OnShow();
    WindowPtr before = WindowManager::ActiveWindow();
    // OnShow and EventSubmit run on every call; only the switch to active and the change of active
    // window depend on the object having been hidden.
    if (engine::GameObject* object = WndObject(); object && !object->ActiveSelf()) {
        object->SetActive(true);
        ActiveWindowChanged(before, WindowManager::ActiveWindow());
    }
    EventSubmit(nullptr);
}

void WindowBase::Hide() {
    if (engine::GameObject* object = WndObject(); object && object->ActiveSelf()) {
        WindowPtr before = WindowManager::ActiveWindow();
        // Runs while the object is still active. Once it is switched off, Visible is false and
        // ActiveWindow passes over this window to the next candidate.
        BeforeDeactive();
        object->SetActive(false);
        ActiveWindowChanged(before, WindowManager::ActiveWindow());
    }
    OnHide();
}

void WindowBase::Close() {
    // Reset on each attempt so that an earlier CancelClose does not carry over. If OnClose
    // cancels, the return leaves the window registered with its object intact.
    CanBeClosed = true;
    OnClose();
    if (!CanBeClosed) return;
    WindowPtr keepAlive = weak_from_this().lock();  // the manager may hold the last reference
    if (mWindowStyle.Contains(WindowStyle::CullingMask)) {
        UIRoot* root = UIRoot::Find();
        if (engine::Camera* camera = root ? root->MainUICamera() : nullptr)
            camera->SetCullingMask(static_cast<uint32_t>(SavedCullingMask()));
    }
    WindowPtr before = WindowManager::ActiveWindow();
    // The window leaves the list before the next active one is chosen, so it cannot be picked
    // again. Its object reference is cleared before ActiveWindowChanged, so OnDeactive sees a null
    // WndObject during a close; anything that needs the object belongs in OnClose.
    WindowManager::Remove(this);
    WindowPtr after = WindowManager::ActiveWindow();
    if (engine::GameObject* object = WndObject()) engine::GameObject::Destroy(object);
    mWndObject.Reset();
    ActiveWindowChanged(before, after);
    ClearItemList();
}

void WindowBase::Active() { OnActive(); }
void WindowBase::Deactive() { OnDeactive(); }

void WindowBase::OnActive() {
    UIRoot* root = UIRoot::Find();
    if (root && root->CommonComponentExists() && mWindowStyle.Contains(WindowStyle::ShowResources)) {
        engine::ui::Canvas* common = root->CanvasOf(ECanvasLayer::Common);
        engine::ui::Canvas* own = OwnCanvas();
        // Lifts the Common canvas, which holds the resource bar, just above this window's canvas:
        // with the window's canvas at 20, Common gets 21.
        if (common && own) common->sortingOrder = own->sortingOrder + 1;
    }
    // The first activation uses up the flag, so a derived OnActive has to ask IsFirstShow before
    // calling this one. For HomeWnd the stored key is "show_HomeWnd_first", and a missing key
    // counts as 1.
    if (IsFirstShow() == 1) SetIsFirstShow(0);
}

int WindowBase::IsFirstShow() const {
    return engine::Engine::Instance().Preferences().GetInt("show_" + WindowClassName() + "_first", 1);
}

void WindowBase::SetIsFirstShow(int value) {
    engine::Engine::Instance().Preferences().SetInt("show_" + WindowClassName() + "_first", value);
}

void WindowBase::GotoPrevWindow() {
    GameLog::Debug("PrevWindow count: " + std::to_string(mPrevWindow.size()));
    // The earlier windows are shown before this one closes, so Close already finds them among the
    // candidates for the active window.
    for (const auto& prev : mPrevWindow) {
        if (!prev) continue;
        GameLog::Debug(prev->PrefabName());
        prev->Show();
    }
    mPrevWindow.clear();
    Close();
}

engine::ui::CanvasGroup* WindowBase::CanvasGroup() {
    if (!mCavnasGroup) {
        engine::GameObject* object = WndObject();
        if (!object) return nullptr;
        auto* group = object->GetComponent<engine::ui::CanvasGroup>();
        mCavnasGroup = group ? group : object->AddComponent<engine::ui::CanvasGroup>();
    }
    return mCavnasGroup.Get();
}

void WindowBase::FadeShow() {
    engine::ui::CanvasGroup* group = CanvasGroup();
    if (!group) return;
    // Only a fully opaque window restarts from 0. One caught halfway through a fade, say at 0.4,
    // continues from there to 1 without a jump.
    if (group->alpha >= 1.f) group->alpha = 0.f;
    engine::Tweens::Fade(group, 1.f, UIConst::UI_Fade_Time);
}

void WindowBase::FadeClose(bool needClose, std::function<void()> fadeOverFunc) {
    // A weak pointer keeps the pending fade from prolonging the window's life. If the window is
    // gone when the fade ends, Close is skipped but fadeOverFunc still runs.
    std::weak_ptr<IWindow> weak = weak_from_this();
    auto finish = [weak, needClose, fadeOverFunc = std::move(fadeOverFunc)] {
        if (auto w = weak.lock(); w && needClose) w->Close();
        if (fadeOverFunc) fadeOverFunc();
    };
    engine::ui::CanvasGroup* group = CanvasGroup();
    if (!group) {
        finish();  // nothing to fade
        return;
    }
    engine::Tweens::Fade(group, 0.f, UIConst::UI_Fade_Time).OnComplete(finish);
}

void WindowBase::ClearItemList() {
    while (!itemList.empty()) {
        // Each item is taken out of the list before its Close runs, so that call never finds
        // itself in the list. Items close from last to first, and any added meanwhile are closed
        // too because the loop tests the list afresh.
        std::unique_ptr<UIItem> last = std::move(itemList.back());
        itemList.pop_back();
        if (last) last->Close();
    }
}

void WindowBase::SetAsLastSibling() {
    if (engine::GameObject* object = WndObject()) object->GetTransform()->SetAsLastSibling();
    WindowManager::SetSortingOrderDirty();
}

int WindowBase::CompareTo(const IWindow* other) const {
    if (!other) return 1;
    return WindowManager::Compare(*this, *other);
}

engine::GameObject* WindowBase::Control(const std::string& name) const { return Control(name, WndObject(), true); }

engine::GameObject* WindowBase::Control(const std::string& name, bool includeInactive) const {
    if (!WndObject()) {
        engine::Log::Error("mWndObject==null");
        return nullptr;
    }
    return Control(name, WndObject(), includeInactive);
}

engine::GameObject* WindowBase::Control(const std::string& name, engine::GameObject* parent) const {
    return Control(name, parent, true);
}

engine::GameObject* WindowBase::Control(const std::string& name, engine::GameObject* parent, bool includeInactive) const {
    // A living window object is required even when the search starts under another parent.
    if (!WndObject() || !parent) return nullptr;
    return FindChildByName(parent, name, includeInactive);
}

void WindowBase::OnClickedTimeOutQuit(engine::GameObject*) { engine::Engine::Instance().Quit(); }

void WindowBase::PlayCustomAnim(const std::string& animName) {
    engine::GameObject* object = WndObject();
    auto* animation = object ? object->GetComponent<engine::Animation>() : nullptr;
    if (!animation) return;
    if (animName.empty()) animation->Play();
    else animation->Play(animName);
}

}  // namespace game
