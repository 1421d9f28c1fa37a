#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"

namespace game {

// What this layer needs from the layers above it; each is installed at start-up by the
// layer that owns it and may stay empty (tests, tools).
class ResourceHooks : public Singleton<ResourceHooks> {
public:
    // HintBoxWnd.Show: a toast line.
    std::function<void(const std::string&)> showHint;
    // UILocalization.Name: the text of a localisation key.
    std::function<std::string(const std::string&)> localize;
    // MyDataManager.SongListRedPoint = true, when the hot-song table comes from the server.
    std::function<void()> setSongListRedPoint;

    void ShowLocalizedHint(const std::string& key) const {
        if (showHint) showHint(localize ? localize(key) : key);
    }
};

}  // namespace game
