/*
 * Blends two camera poses part by part for a brain's transitions.
 */
#include "engine/camera/CameraPose.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose out;
    out.position = a.position + (b.position - a.position) * t;
    // Normalizing removes rounding drift from the rotation's length.
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

}  // namespace engine
