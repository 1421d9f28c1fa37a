#pragma once

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "foundation/GameLog.h"
#include "ui/Window.h"

namespace game {

// The one way screens bring a window up: show it when it exists, open it otherwise, then
// run the follow-up action. The foundation's GlobalFunc cannot see windows, so the pair
// lives here.
class UIGlobalFunc {
public:
    static void PreloadWnd(const std::function<void()>& onLoad) {
        if (onLoad) onLoad();
    }

    // False when the window could not be built; `onOpen` and the closing timing lines are
    // then skipped.
    template <class T>
    static bool OpenWnd(const std::function<void()>& onOpen = {}) {
        const std::string name = PlainClassName(typeid(T).name());
        const float start = engine::Time::RealtimeSinceStartup();
        GameLog::Debug(name + "_startTime:" + std::to_string(start));
        bool opened = false;
        PreloadWnd([&] {
            if (auto open = T::Live()) {
                open->Show();
                opened = true;
            } else {
                opened = T::GetOrCreate()->Open();
            }
            if (opened && onOpen) onOpen();
        });
        if (!opened) return false;
        const float end = engine::Time::RealtimeSinceStartup();
        GameLog::Debug(name + "_endTime:" + std::to_string(end));
        GameLog::Debug(name + "_delta:" + std::to_string(end - start));
        return true;
    }
};

// The name the screens call.
template <class T>
bool OpenWnd(const std::function<void()>& onOpen = {}) {
    return UIGlobalFunc::OpenWnd<T>(onOpen);
}

}  // namespace game
