#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// What the UI needs from a camera for screen-space-camera and world-space canvases. The
// render module's camera component implements it (or an adapter does); canvases hold the
// camera as a component reference and use this view of it.
class IUICamera {
public:
    virtual ~IUICamera() = default;
    // Screen pixels, origin bottom-left.
    virtual Vec2 WorldToScreenPoint(const Vec3& world) const = 0;
    // A ray through a screen point, in world space.
    virtual void ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const = 0;
};

// The engine camera component seen through IUICamera.
class RenderCameraAdapter final : public IUICamera {
public:
    explicit RenderCameraAdapter(const engine::Camera* camera) : camera_(camera) {}
    Vec2 WorldToScreenPoint(const Vec3& world) const override;
    void ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const override;

private:
    const engine::Camera* camera_;
};

}  // namespace engine::ui
