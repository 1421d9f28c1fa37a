#include "screens/NamedWindows.h"

#include <memory>

#include "run/RunScreens.h"

namespace game {

void AddNamedWindows(std::map<std::string, NamedWindowOps> windows) {
    auto table = std::make_shared<const std::map<std::string, NamedWindowOps>>(std::move(windows));
    auto find = [table](const std::string& name) -> const NamedWindowOps* {
        auto it = table->find(name);
        return it == table->end() ? nullptr : &it->second;
    };
    RunScreens& s = RunScreens::Instance();
    s.openWnd = [find, prev = s.openWnd](const std::string& name, std::function<void()> action) {
        if (const NamedWindowOps* ops = find(name)) ops->open(std::move(action));
        else if (prev) prev(name, std::move(action));
    };
    s.wndExists = [find, prev = s.wndExists](const std::string& name) {
        if (const NamedWindowOps* ops = find(name)) return ops->exists();
        return prev ? prev(name) : false;
    };
    s.closeWnd = [find, prev = s.closeWnd](const std::string& name) {
        if (const NamedWindowOps* ops = find(name)) ops->close();
        else if (prev) prev(name);
    };
    s.preloadWnd = [find, prev = s.preloadWnd](const std::string& name) {
        if (const NamedWindowOps* ops = find(name)) ops->preload(name);
        else if (prev) prev(name);
    };
}

}  // namespace game
