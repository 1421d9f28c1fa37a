#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "ui/WindowTypes.h"

namespace game {

template <class T>
class Window;

// The registry of open windows in drawing order, the active-window query and the pop-up
// queues. Entries are shared handles, so a window whose object died by other means (a
// scene change) stays registered and safe to ask until something removes it.
class WindowManager {
public:
    static void SetSortingOrderDirty();
    static bool IsSortingOrderDirty();
    static const std::vector<WindowPtr>& AllWindows();
    // The top visible window that may be active, or null.
    static WindowPtr ActiveWindow();
    static void Sort();

    static void Add(const WindowPtr& w);
    static void Remove(const IWindow* w);
    static void Remove(std::type_index windowType);

    static void Close(std::type_index windowType);
    static void CloseAll();
    static void CloseAll(std::type_index exceptType);
    static void CloseAll(const std::vector<WindowPtr>& noCloseWnds);
    template <class T>
    static void CloseAll() {
        CloseAllExcept(typeid(T), true);
    }
    template <class M>
    static std::shared_ptr<Window<M>> GetWindow() {
        WindowPtr w = FirstOfType(typeid(M));
        return std::dynamic_pointer_cast<Window<M>>(w);
    }

    static bool PopWindosContains(const IWindow& window, PopListType popListType);
    static void AddPopWnd(const WindowPtr& window, PopListType popListType, std::function<void()> openEvent);
    static void ProcessPopWnd(PopListType popListType);
    static int SortPriority(const IWindow& w1, const IWindow& w2);
    static WindowPtr GetPopWnd(PopListType popListType);
    static void ReadyPopWndToNormal(PopListType popListType);

    // For tests and reports.
    static std::vector<WindowPtr> PopQueue(PopListType popListType);
    static std::vector<WindowPtr> ReadyList(PopListType popListType);
    // The names of the open windows (registered, object alive), top first.
    static std::vector<std::string> OpenWindowNames(bool visibleOnly = false);
    // The object of the topmost open window of that class, or null.
    static engine::GameObject* OpenWindowObject(std::string_view className);
    // Empties the registry and the queues (tests, tear-down).
    static void Clear();

    // The drawing order: strict and weak. Windows without object or canvas rank lowest
    // and equal; then layer, layer canvas sorting order, sibling index.
    static int Compare(const IWindow& a, const IWindow& b);

private:
    struct State;
    static State& Data();
    static WindowPtr FirstOfType(std::type_index type);
    static void CloseAllExcept(std::type_index type, bool activateKept);
};

// The names of the open windows, top first, for the headless driver's report.
std::vector<std::string> OpenWindowNames();

}  // namespace game
