/*
 * Keeps the list of open windows in drawing order and, separately, queues of pop-up windows by
 * list type. Changes to the open list only mark the order dirty; the next query that depends on
 * order sorts it, back to front, so queries walk from the end to meet the front window first.
 * Pop-ups wait in a priority queue, from which ProcessPopWnd moves the excess to a ready list,
 * GetPopWnd opens the front one, and ReadyPopWndToNormal brings the waiting ones back. All
 * functions share the single State object.
 */
#include "ui/WindowManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

// The shared registry. popWindEvent is keyed by raw address but also holds the window's shared
// pointer, so an address cannot be reused by another window while its entry exists.
struct WindowManager::State {
    bool sortingOrderDirty = false;
    std::vector<WindowPtr> allOpenWindow;
    std::map<PopListType, std::vector<WindowPtr>> popWindows;
    std::map<PopListType, std::vector<WindowPtr>> readyPopWindows;
    std::map<const IWindow*, std::pair<WindowPtr, std::function<void()>>> popWindEvent;
    std::mutex registryLock;
};

WindowManager::State& WindowManager::Data() {
    static State state;
    return state;
}

void WindowManager::SetSortingOrderDirty() { Data().sortingOrderDirty = true; }
bool WindowManager::IsSortingOrderDirty() { return Data().sortingOrderDirty; }
const std::vector<WindowPtr>& WindowManager::AllWindows() { return Data().allOpenWindow; }

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }

struct Placement {
    bool placed = false;
    int layer = 0;
    int sortingOrder = 0;
    int sibling = 0;
};

// A window without an object or without a canvas stays unplaced, and its other fields keep their
// zeros and must not be compared.
Placement PlacementOf(const IWindow& w) {
    Placement p;
    engine::GameObject* object = w.WndObject();
    engine::ui::Canvas* canvas = object ? w.OwnCanvas() : nullptr;
    if (!object || !canvas) return p;
    p.placed = true;
    p.layer = static_cast<int>(w.CanvasLayer());
    p.sortingOrder = canvas->sortingOrder;
    p.sibling = object->GetTransform()->GetSiblingIndex();
    return p;
}
}  // namespace

// Negative means that a is drawn behind b. An unplaced window ranks behind any placed one: 0 - 1
// gives -1. Otherwise the layer decides, then the canvas sorting order, then the sibling index;
// with the first two equal, siblings 2 and 5 give Sign(-3), which is -1.
int WindowManager::Compare(const IWindow& a, const IWindow& b) {
    const Placement pa = PlacementOf(a), pb = PlacementOf(b);
    if (!pa.placed || !pb.placed) return Sign(int(pa.placed) - int(pb.placed));
    if (pa.layer != pb.layer) return Sign(pa.layer - pb.layer);
    if (pa.sortingOrder != pb.sortingOrder) return Sign(pa.sortingOrder - pb.sortingOrder);
    return Sign(pa.sibling - pb.sibling);
}

void WindowManager::Sort() {
    auto& list = Data().allOpenWindow;
    // The stable sort keeps windows that compare equal, such as two unplaced ones, in the order
    // they already had.
    std::stable_sort(list.begin(), list.end(),
                     [](const WindowPtr& a, const WindowPtr& b) { return Compare(*a, *b) < 0; });
    Data().sortingOrderDirty = false;
}

WindowPtr WindowManager::ActiveWindow() {
    // Sorting happens only when the flag is set, so code that moves a window in the hierarchy must
    // call SetSortingOrderDirty, as SetAsLastSibling does; otherwise the old order is used.
    if (Data().sortingOrderDirty) Sort();
    const auto& list = Data().allOpenWindow;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Visible() && (*it)->CanBeActiveWindow()) return *it;
    return nullptr;
}

void WindowManager::Add(const WindowPtr& w) {
    if (!w) return;
    {
        std::lock_guard lock(Data().registryLock);
        // Holds the list to one entry per window type: an earlier entry of the same type is
        // dropped, without being closed, before the new one is appended.
        std::erase_if(Data().allOpenWindow, [&](const WindowPtr& e) { return e->WindowType() == w->WindowType(); });
        Data().allOpenWindow.push_back(w);
    }
    SetSortingOrderDirty();
}

void WindowManager::Remove(const IWindow* w) {
    if (!w) return;
    {
        std::lock_guard lock(Data().registryLock);
        // Compares by identity, unlike the overload that takes a type, so another instance of the
        // same class stays registered.
        std::erase_if(Data().allOpenWindow, [&](const WindowPtr& e) { return e.get() == w; });
    }
    SetSortingOrderDirty();
}

void WindowManager::Remove(std::type_index windowType) {
    std::erase_if(Data().allOpenWindow, [&](const WindowPtr& e) { return e->WindowType() == windowType; });
    SetSortingOrderDirty();
}

WindowPtr WindowManager::FirstOfType(std::type_index type) {
    for (const auto& w : Data().allOpenWindow)
        if (w->WindowType() == type) return w;
    return nullptr;
}

void WindowManager::Close(std::type_index windowType) {
    if (WindowPtr w = FirstOfType(windowType)) w->Close();
}

void WindowManager::CloseAll() {
    // Each Close removes its window from the open list, which would invalidate a loop over the
    // list itself. The copy also keeps the windows alive until the loop ends.
    const std::vector<WindowPtr> copy = Data().allOpenWindow;
    for (const auto& w : copy) w->Close();
    Data().allOpenWindow.clear();
}

void WindowManager::CloseAllExcept(std::type_index type, bool activateKept) {
    const std::vector<WindowPtr> copy = Data().allOpenWindow;
    // Stays null when no open window has the given type; the list then ends up empty.
    WindowPtr kept;
    for (const auto& w : copy) {
        if (w->WindowType() == type) kept = w;
        else w->Close();
    }
    Data().allOpenWindow.clear();
    if (kept) {
        if (activateKept) kept->Active();
        Data().allOpenWindow.push_back(kept);
    }
}

void WindowManager::CloseAll(std::type_index exceptType) { CloseAllExcept(exceptType, false); }

void WindowManager::CloseAll(const std::vector<WindowPtr>& noCloseWnds) {
    const std::vector<WindowPtr> copy = Data().allOpenWindow;
    std::vector<WindowPtr> keep;
    for (const auto& w : copy) {
        // Windows are spared by type, not by pointer, so any instance of a class protects the open
        // window of that class. Null entries are ignored.
        bool spared = std::any_of(noCloseWnds.begin(), noCloseWnds.end(),
                                  [&](const WindowPtr& n) { return n && n->WindowType() == w->WindowType(); });
        if (spared) keep.push_back(w);
        else w->Close();
    }
    Data().allOpenWindow = std::move(keep);
}

bool WindowManager::PopWindosContains(const IWindow& window, PopListType popListType) {
    auto it = Data().popWindows.find(popListType);
    if (it == Data().popWindows.end()) return false;
    // Windows count as the same when they share a template name, so a second instance of a queued
    // class is treated as already present.
    const std::string name = window.PrefabName();
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const WindowPtr& w) { return w->PrefabName() == name; });
}

// Lower values come first: a window with priority 50 is opened before one with the default 100.
int WindowManager::SortPriority(const IWindow& w1, const IWindow& w2) { return w1.PopWndPriority() - w2.PopWndPriority(); }

void WindowManager::AddPopWnd(const WindowPtr& window, PopListType popListType, std::function<void()> openEvent) {
    if (!window) return;
    // For a template already in the queue, both the window and its openEvent are dropped and only
    // the trimming below runs.
    if (!PopWindosContains(*window, popListType)) {
        auto& queue = Data().popWindows[popListType];
        queue.push_back(window);
        Data().popWindEvent[window.get()] = {window, std::move(openEvent)};
        // Equal priorities keep their order of arrival. Adding 100, 50 and 100 in turn gives 50,
        // the first 100, the second 100.
        std::stable_sort(queue.begin(), queue.end(),
                         [](const WindowPtr& a, const WindowPtr& b) { return SortPriority(*a, *b) < 0; });
    }
    ProcessPopWnd(popListType);
}

// Trims the queue in two steps: first everything behind the first cut-off window moves to the
// ready list, then everything beyond MaxPopWndCount. With A, B, C, D queued and B a cut-off,
// cutOff is 1, C and D become ready, and the queue shrinks to A and B.
void WindowManager::ProcessPopWnd(PopListType popListType) {
    auto& ready = Data().readyPopWindows[popListType];
    auto found = Data().popWindows.find(popListType);
    if (found == Data().popWindows.end()) return;
    auto& queue = found->second;
    int cutOff = -1;
    for (int i = 0; i < static_cast<int>(queue.size()); ++i) {
        if (cutOff < 0) {
            if (queue[i]->IsCutOff()) cutOff = i;
        } else {
            ready.push_back(queue[i]);
        }
    }
    if (cutOff >= 0 && cutOff + 1 < static_cast<int>(queue.size())) queue.resize(cutOff + 1);
    // Runs on the already shortened queue, so a window moved by the cut-off step is not added to
    // the ready list a second time.
    for (size_t i = UIConst::MaxPopWndCount; i < queue.size(); ++i) ready.push_back(queue[i]);
    if (queue.size() > static_cast<size_t>(UIConst::MaxPopWndCount)) queue.resize(UIConst::MaxPopWndCount);
}

WindowPtr WindowManager::GetPopWnd(PopListType popListType) {
    auto found = Data().popWindows.find(popListType);
    if (found == Data().popWindows.end() || found->second.empty()) return nullptr;
    WindowPtr window = found->second.front();
    // Taken off the queue before Open, so code run by the opening window no longer finds it
    // waiting. The local pointer keeps it alive after the erase.
    found->second.erase(found->second.begin());
    window->Open();
    auto event = Data().popWindEvent.find(window.get());
    if (event != Data().popWindEvent.end()) {
        // The action is moved out and its entry erased before the call, so an action that queues
        // the same window again registers a new event that is not erased afterwards.
        std::function<void()> action = std::move(event->second.second);
        Data().popWindEvent.erase(event);
        if (action) action();
    }
    return window;
}

void WindowManager::ReadyPopWndToNormal(PopListType popListType) {
    auto queue = Data().popWindows.find(popListType);
    auto ready = Data().readyPopWindows.find(popListType);
    if (queue == Data().popWindows.end() || ready == Data().readyPopWindows.end()) return;
    // The waiting windows go back in priority order, each template once: appended as they
    // stand, a window that waited behind a cut-off could come back ahead of it.
    auto& list = queue->second;
    for (const WindowPtr& w : ready->second) {
        const std::string name = w->PrefabName();
        if (std::none_of(list.begin(), list.end(), [&](const WindowPtr& q) { return q->PrefabName() == name; }))
            list.push_back(w);
    }
    std::stable_sort(list.begin(), list.end(), [](const WindowPtr& a, const WindowPtr& b) { return SortPriority(*a, *b) < 0; });
    Data().readyPopWindows.clear();
    // The merged queue is split again, so a window behind a cut-off that is still queued goes back
    // to waiting; it stays in the queue only once that cut-off has been taken out and the limit
    // leaves room.
    ProcessPopWnd(popListType);
}

std::vector<WindowPtr> WindowManager::PopQueue(PopListType popListType) {
    auto it = Data().popWindows.find(popListType);
    // Uses find rather than operator[], so asking about an unused list type creates no entry. The
    // result is a copy, which callers can change without touching the queue.
    return it == Data().popWindows.end() ? std::vector<WindowPtr>{} : it->second;
}

std::vector<WindowPtr> WindowManager::ReadyList(PopListType popListType) {
    auto it = Data().readyPopWindows.find(popListType);
    return it == Data().readyPopWindows.end() ? std::vector<WindowPtr>{} : it->second;
}

std::vector<std::string> WindowManager::OpenWindowNames(bool visibleOnly) {
    if (Data().sortingOrderDirty) Sort();
    std::vector<std::string> names;
    const auto& list = Data().allOpenWindow;
    // Walks from the end so that the front window's name comes first. Entries whose object is gone
    // are left out even when hidden windows are wanted.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!(*it)->WndObject()) continue;
        if (visibleOnly && !(*it)->Visible()) continue;
        names.push_back((*it)->WindowClassName());
    }
    return names;
}

engine::GameObject* WindowManager::OpenWindowObject(std::string_view className) {
    if (Data().sortingOrderDirty) Sort();
    const auto& list = Data().allOpenWindow;
    // Returns the front match, and hidden windows count as well, since only a living object is
    // required.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (engine::GameObject* object = (*it)->WndObject(); object && (*it)->WindowClassName() == className)
            return object;
    return nullptr;
}

// Only lets go of the references and resets the flag: Close is not called, so no closing hook runs
// and no window object is destroyed by this function itself.
void WindowManager::Clear() {
    State& s = Data();
    s.allOpenWindow.clear();
    s.popWindows.clear();
    s.readyPopWindows.clear();
    s.popWindEvent.clear();
    s.sortingOrderDirty = false;
}

std::vector<std::string> OpenWindowNames() { return WindowManager::OpenWindowNames(); }

}  // namespace game
