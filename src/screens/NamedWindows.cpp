/*
 * Keeps a map from window name to a set of callbacks, so that a window can be opened, closed,
 * queried or preloaded by its name. Fill builds the map, and the other calls go through Find.
 */
#include "screens/NamedWindows.h"

#include "foundation/GameLog.h"

namespace game {

void WindowsByName::Fill(const std::vector<NamedWindowTable>& families) {
    windows_.clear();
    for (const NamedWindowTable& family : families)
        for (const auto& [name, ops] : family)
            if (!windows_.emplace(name, ops).second) GameLog::Error("the window name " + name + " is registered twice");
}

const NamedWindowOps* WindowsByName::Find(const std::string& name) const {
    auto it = windows_.find(name);
    // The pointer leads into the map itself, so it must not be kept across a later Fill or Clear.
    return it == windows_.end() ? nullptr : &it->second;
}

void WindowsByName::Open(const std::string& name, std::function<void()> action) const {
    if (const NamedWindowOps* ops = Find(name)) ops->open(std::move(action));
    else GameLog::Warn("no window is named " + name);
}

bool WindowsByName::Exists(const std::string& name) const {
    const NamedWindowOps* ops = Find(name);
    return ops && ops->exists();
}

void WindowsByName::Close(const std::string& name) const {
    // Unlike Open and Preload, an unknown name is passed over here without a log line.
    if (const NamedWindowOps* ops = Find(name)) ops->close();
}

void WindowsByName::Preload(const std::string& name) const {
    if (const NamedWindowOps* ops = Find(name)) ops->preload(name);
    else GameLog::Warn("no window is named " + name);
}

}  // namespace game
