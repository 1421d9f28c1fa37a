#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

namespace engine {
class Texture;
}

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
    // Decodes an image file (PNG, JPEG) into a texture named `name`; null when it cannot.
    // The image codec lives in the platform backend, which this layer must not link.
    std::function<std::shared_ptr<engine::Texture>(const std::vector<uint8_t>& bytes, const std::string& name)>
        decodeImage;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("showHint", showHint);
        visit("localize", localize);
        visit("setSongListRedPoint", setSongListRedPoint);
        visit("decodeImage", decodeImage);
    }

    void ShowLocalizedHint(const std::string& key) const {
        if (showHint) showHint(localize ? localize(key) : key);
    }

    // Back to no hooks (tests).
    void Reset() { *this = ResourceHooks(); }
};

}  // namespace game
