#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

// Clips its children to the shape of the graphic on the same object, through the stencil
// buffer. Hit tests clip to its rect.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

// Clips its children to its rect (less padding: left, bottom, right, top) without a
// stencil; graphics wholly outside are culled.
class RectMask2D : public Component {
public:
    Vec4 padding{0.f};
};

}  // namespace engine::ui
