#pragma once

#include "engine/core/Math.h"

namespace engine::ui {
class Graphic;
}

namespace game {

// Colour shortcuts for UI graphics.
class GraphicExtensions {
public:
    // Keeps red, green and blue.
    static void SetAlpha(engine::ui::Graphic& graphic, float alpha);
    static void SetColor(engine::ui::Graphic& graphic, const engine::Color& color);
};

}  // namespace game
