#pragma once

#include <functional>
#include <map>
#include <string>

#include "ui/UIGlobalFunc.h"

namespace game {

// What the run can do with a window it knows only by name.
struct NamedWindowOps {
    std::function<void(std::function<void()>)> open;
    std::function<bool()> exists;
    std::function<void()> close;
    std::function<void(const std::string&)> preload;
};

// The operations of window class T. Preloading uses the name asked for unless the
// class's template has another name.
template <class T>
NamedWindowOps NamedWindow(std::string templateName = {}) {
    return {[](std::function<void()> action) { OpenWnd<T>(std::move(action)); }, [] { return T::Exist(); },
            [] {
                if (T::Exist()) T::Instance()->Close();
            },
            [templateName](const std::string& name) { T::PreLoad(templateName.empty() ? name : templateName); }};
}

// Puts these windows in front of the run's open, exists, close and preload calls; any other
// name goes on to whatever was installed before. Each screen family adds its own.
void AddNamedWindows(std::map<std::string, NamedWindowOps> windows);

}  // namespace game
