#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "ui/UIItem.h"
#include "ui/WindowManager.h"
#include "ui/WindowTypes.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// What a window class declares to name its template under "UI/Window/":
//   class HomeWnd : public Window<HomeWnd> {
//   public:
//       static constexpr WindowPrefabAttribute Prefab{"HomeWnd"};
//   };
struct WindowPrefabAttribute {
    std::string_view prefabName;
    constexpr std::string_view PrefabeName() const { return prefabName; }
};

template <class T>
concept HasWindowPrefab = requires {
    { T::Prefab.PrefabeName() } -> std::convertible_to<std::string_view>;
};

// The behaviour shared by every window class; Window<T> adds the per-class state.
class WindowBase : public IWindow {
public:
    using EventData = std::map<std::string, engine::Json>;

    ~WindowBase() override;

    // IWindow
    engine::GameObject* WndObject() const override { return mWndObject.Get(); }
    bool Visible() const override;
    bool CanBeActiveWindow() const override { return true; }
    bool CloseByClickBackground() const override { return false; }
    WindowStyle WinStyle() const override { return mWindowStyle; }
    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::SubWindow; }
    engine::ui::Canvas* OwnCanvas() const override;
    int PopWndPriority() const override { return 100; }
    bool IsCutOff() const override { return false; }
    bool Open() override;
    void Close() override;
    void Show() override;
    void Hide() override;
    void Active() override;
    void Deactive() override;

    void SetWinStyle(WindowStyle style) { mWindowStyle = style; }
    std::vector<WindowPtr>& PrevWindow() { return mPrevWindow; }
    engine::ui::CanvasGroup* CanvasGroup();

    virtual bool LoadFromResources() const { return true; }
    virtual bool CheckGuide() const { return false; }
    virtual int IsFirstShow() const;
    virtual void SetIsFirstShow(int value);
    virtual bool OnOpen() { return true; }
    virtual bool OnClose() { return true; }
    virtual bool OnShow() { return true; }
    virtual bool OnHide() { return true; }
    // Once a frame while the window is open (see WindowUpdateSystem).
    virtual void OnUpdate() {}
    virtual void OnActive();
    virtual void OnDeactive() {}
    virtual void GotoPrevWindow();
    virtual void FadeClose(bool needClose, std::function<void()> fadeOverFunc);
    virtual bool BeforeDeactive() { return true; }
    virtual void EventSubmit(const EventData* data) { (void)data; }

    void FadeShow();
    // Inside OnClose: keeps the window open.
    void CancelClose() { CanBeClosed = false; }
    void ClearItemList();
    void SetAsLastSibling();
    // Drawing order against another window (see WindowManager::Compare).
    int CompareTo(const IWindow* other) const;

    engine::GameObject* Control(const std::string& name) const;
    engine::GameObject* Control(const std::string& name, bool includeInactive) const;
    engine::GameObject* Control(const std::string& name, engine::GameObject* parent) const;
    engine::GameObject* Control(const std::string& name, engine::GameObject* parent, bool includeInactive) const;

    void OnClickedTimeOutQuit(engine::GameObject* go);
    void PlayCustomAnim(const std::string& animName);

    bool CanBeClosed = true;
    std::vector<std::unique_ptr<UIItem>> itemList;

    // Runs the old window's Deactive, then the new one's Active, when they differ.
    static void ActiveWindowChanged(const WindowPtr& before, const WindowPtr& after);

protected:
    // Per-class state kept by Window<T>.
    virtual std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& PrefabCache() const = 0;
    virtual int& SavedCullingMask() const = 0;

    // Loads "UI/Window/<name>" into the class's cache once (a missing one is cached as null).
    std::shared_ptr<const engine::ObjectTemplate> CachedPrefab(const std::string& name, bool logAsEngineError) const;

    WindowStyle mWindowStyle{0};
    std::vector<WindowPtr> mPrevWindow;
    engine::Ref<engine::GameObject> mWndObject;
    engine::Ref<engine::ui::CanvasGroup> mCavnasGroup;
};

// Gives every open window (registered, object alive) its OnUpdate once a frame, after the
// components' Update. The game adds it at start-up.
class WindowUpdateSystem final : public engine::EngineSystem {
public:
    void Update() override;
};

// The plain class name of a type, without namespace or template arguments.
std::string PlainClassName(const char* mangled);

// The generic window: one live instance per window class T, alive as long as its object.
template <class T>
class Window : public WindowBase {
public:
    // The open window: the instance whose object is alive, or null. No side effect.
    static std::shared_ptr<T> Live() {
        return msInstance && msInstance->WndObject() ? msInstance : nullptr;
    }
    // The live instance; a fresh T whenever the current one has no living object (what
    // opening needs).
    static std::shared_ptr<T> GetOrCreate() {
        if (msInstance && !msInstance->WndObject()) msInstance.reset();
        if (!msInstance) {
            std::lock_guard lock(syncRoot);
            if (!msInstance) msInstance = std::make_shared<T>();
        }
        return msInstance;
    }
    static const std::vector<WindowPtr>& AllWindows() { return WindowManager::AllWindows(); }
    static void PreLoad(const std::string& prefabName);

    std::string PrefabName() const override {
        if constexpr (HasWindowPrefab<T>) return std::string(T::Prefab.PrefabeName());
        else return {};
    }
    std::type_index WindowType() const override { return typeid(T); }
    std::string WindowClassName() const override { return PlainClassName(typeid(T).name()); }

protected:
    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& PrefabCache() const override {
        return msWinPrefabs;
    }
    int& SavedCullingMask() const override { return mCullingMask; }

private:
    static inline std::shared_ptr<T> msInstance;
    static inline std::mutex syncRoot;
    static inline int mCullingMask = 0;
    static inline std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> msWinPrefabs;
};

// Template cache filling shared by PreLoad of every class.
void PreLoadWindowPrefab(std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>>& cache,
                         const std::string& prefabName);

template <class T>
void Window<T>::PreLoad(const std::string& prefabName) {
    PreLoadWindowPrefab(msWinPrefabs, prefabName);
}

}  // namespace game
