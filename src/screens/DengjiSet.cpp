#include "screens/DengjiSet.h"

#include "engine/ui/Image.h"

namespace game {

void DengjiSet::SetColor() {
    auto* image = imagePlus.Get();
    if (!image) return;
    // Corners run bottom-left, top-left, top-right, bottom-right.
    image->EditStyle().cornerColors = std::array<engine::Color, 4>{lefColor, lefColor, rightColor, rightColor};
}

}  // namespace game
