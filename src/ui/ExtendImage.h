#pragma once

#include <array>

#include "engine/ui/Image.h"

namespace game {

// An image that shows a 9-sliced sprite as a partly filled bar: in Filled mode with a
// horizontal or vertical fill it keeps the borders at their sliced size and cuts the bar
// band by band, instead of squeezing the whole sprite. Otherwise a plain image.
class ExtendImage : public engine::ui::Image {
public:
    bool m_SlicedClipMode = false;

    // Borders (left, bottom, right, top) scaled to fit the adjusted rectangle.
    engine::Vec4 GetAdjustedBorders(engine::Vec4 border, const engine::ui::Rect& adjustedRect) const;
    static void AddQuad(engine::ui::UIMesh& mesh, engine::Vec2 posMin, engine::Vec2 posMax, engine::Color color,
                        engine::Vec2 uvMin, engine::Vec2 uvMax);
    // Whether the clipped sliced mesh is built for the current settings.
    bool UsesSlicedClip() const;

protected:
    void OnPopulateMesh(engine::ui::UIMesh& mesh) override;
    void GenerateSlicedSprite(engine::ui::UIMesh& mesh);

private:
    std::array<engine::Vec2, 4> s_VertScratch{};
    std::array<engine::Vec2, 4> s_UVScratch{};
};

}  // namespace game
