#pragma once

// Template names of the image settings, shared by every image type's registration.

#include "engine/ui/EnumNames.h"
#include "engine/ui/Image.h"

ENGINE_UI_ENUM_CODEC(engine::ui::ImageType, "Simple", "Sliced", "Tiled", "Filled")
ENGINE_UI_ENUM_CODEC(engine::ui::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
