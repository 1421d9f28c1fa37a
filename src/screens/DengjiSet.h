#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace game {

// A left-to-right two-colour gradient on an image's corners (the level badge).
class DengjiSet : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imagePlus;
    engine::Color lefColor{1.f, 1.f, 1.f, 1.f};
    engine::Color rightColor{1.f, 1.f, 1.f, 1.f};

    void SetColor();
};

}  // namespace game
