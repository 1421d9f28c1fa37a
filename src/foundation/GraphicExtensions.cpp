/*
 * Changes the colour of a UI graphic; for alpha alone it reads the colour, replaces that channel
 * and writes the whole back.
 */
#include "foundation/GraphicExtensions.h"

#include "engine/ui/Graphic.h"

namespace game {

void GraphicExtensions::SetAlpha(engine::ui::Graphic& graphic, float alpha) {
    engine::Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

void GraphicExtensions::SetColor(engine::ui::Graphic& graphic, const engine::Color& color) { graphic.SetColor(color); }

}  // namespace game
