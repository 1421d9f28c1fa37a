/*
 * Turns a progress value into a bar width, a figure position and a percentage text, and writes
 * them to the UI. Apply takes its numbers from For, which touches no UI object.
 */
#include "screens/LoadingBar.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

LoadingBarGeometry LoadingBarGeometry::For(float value) {
    LoadingBarGeometry g;
    // A value of 0.25 gives figureX -200, a fill of 202.5 and the text "25%".
    g.figureX = value * kTrack - kTrack / 2.f;
    g.fillWidth = value * kFillWidth;
    char buffer[32];
    // "F0": rounded half away from zero, as the percentage has always read.
    std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(std::round(value * 100.f)));
    g.percent = buffer;
    return g;
}

void LoadingBarGeometry::Apply(float value, engine::ui::RectTransform* fill, engine::Transform* figure,
                               engine::ui::Text* text) {
    const LoadingBarGeometry g = For(value);
    if (figure) {
        engine::Vec3 p = figure->LocalPosition();
        p.x = g.figureX;
        figure->SetLocalPosition(p);
    }
    // Only the width follows the value; the height is read back and kept.
    if (fill) fill->SetSizeDelta({g.fillWidth, fill->SizeDelta().y});
    if (text) text->SetText(g.percent);
}

}  // namespace game
