#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "ui/UIGlobalFunc.h"

namespace game {

// What the run can do with a window it knows only by name.
struct NamedWindowOps {
    std::function<void(std::function<void()>)> open;
    std::function<bool()> exists;
    std::function<void()> close;
    std::function<void(const std::string&)> preload;
};

using NamedWindowTable = std::map<std::string, NamedWindowOps>;

// The operations of window class T. Preloading uses the name asked for unless the
// class's template has another name.
template <class T>
NamedWindowOps NamedWindow(std::string templateName = {}) {
    return {[](std::function<void()> action) { OpenWnd<T>(std::move(action)); }, [] { return T::Live() != nullptr; },
            [] {
                if (auto t = T::Live()) t->Close();
            },
            [templateName](const std::string& name) { T::PreLoad(templateName.empty() ? name : templateName); }};
}

// The one registry of the windows the lower layers open, close and ask about by name. The
// screens fill it once at start-up from each screen family's table; an unknown name is
// logged and does nothing (the window is absent).
class WindowsByName : public Singleton<WindowsByName> {
public:
    // Puts the families' windows in place of any earlier fill; a name two families claim
    // is logged and the first family keeps it.
    void Fill(const std::vector<NamedWindowTable>& families);
    const NamedWindowOps* Find(const std::string& name) const;
    const NamedWindowTable& All() const { return windows_; }

    void Open(const std::string& name, std::function<void()> action) const;
    bool Exists(const std::string& name) const;
    void Close(const std::string& name) const;
    void Preload(const std::string& name) const;

    void Clear() { windows_.clear(); }

private:
    NamedWindowTable windows_;
};

}  // namespace game
