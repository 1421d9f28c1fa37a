#pragma once

#include <array>
#include <optional>

#include "engine/ui/Sprite.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Origins per fill method, as integers in ImageMeshInput::fillOrigin.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// Everything an image mesh depends on; the mesh is a pure function of it.
struct ImageMeshInput {
    Rect rect;
    Vec2 pivot{0.5f};
    const Sprite* sprite = nullptr;  // null draws a plain quad with 0..1 UVs
    ImageType type = ImageType::Simple;
    Color color;
    // bottom-left, top-left, top-right, bottom-right; multiplied with `color`
    std::optional<std::array<Color, 4>> cornerColors;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.f;
    float referencePixelsPerUnit = 100.f;
};

void BuildImageMesh(const ImageMeshInput& input, UIMesh& mesh);

// Rect units per sprite pixel for the input (borders and tiles scale by it).
float UnitsPerSpritePixel(const ImageMeshInput& input);

}  // namespace engine::ui
