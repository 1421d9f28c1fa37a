#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Layers.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// An off-screen image: a camera target or a post-processing buffer. The backend creates
// and fills the GPU side through `gpu`.
struct RenderImage {
    std::string name;
    int width = 0;
    int height = 0;
    bool hasDepth = true;
    std::shared_ptr<void> gpu;
};

// A post-processing step: read `source`, write `destination`. The renderer runs a
// camera's effects in order after drawing it, ping-ponging between images.
using ImageEffect = std::function<void(const RenderImage& source, RenderImage& destination)>;

// A view into the world. Placement comes from the transform; like the object model it
// looks along local +Z with +Y up. Matrices follow OpenGL: the view matrix mirrors z
// (camera forward becomes -Z), the projection maps to clip space with NDC z in [-1, 1].
// Screen points are pixels with the origin bottom-left (as Input reports them) and z the
// distance in world units in front of the camera; viewport points are 0..1 of the
// camera's rect.
//   {"type": "Camera", "fieldOfView": 60, "farClipPlane": 300, "clearFlags": "SolidColor",
//    "backgroundColor": "#87CEEB", "cullingMask": ["Default", "Water"], "depth": 0}
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras by ascending depth (draw order; ties keep enable order).
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d);
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d);
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float OrthographicSize() const { return orthographicSize_; }  // half height, world units
    void SetOrthographicSize(float size);

    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }

    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return LayerMask::Contains(cullingMask_, layer); }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // Normalised viewport rectangle on the target (0,0,1,1 = all of it).
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& r);
    // The viewport in target pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Width / height of the pixel rect, unless overridden.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.f; }

    int TargetDisplay() const { return targetDisplay_; }
    void SetTargetDisplay(int display) { targetDisplay_ = display; }
    // Null draws to the screen; otherwise into the image (its size is the target size).
    std::shared_ptr<RenderImage> TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderImage> image) { targetTexture_ = std::move(image); }

    Mat4 ViewMatrix() const;        // world to camera (OpenGL view space)
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    // Post-processing: effects run in the order added, only while the flag is set.
    bool SupportsImageEffects() const { return supportsImageEffects_; }
    void SetSupportsImageEffects(bool on) { supportsImageEffects_ = on; }
    // Returns an id for RemoveImageEffect.
    int AddImageEffect(ImageEffect effect);
    bool RemoveImageEffect(int id);
    std::vector<ImageEffect> ImageEffects() const;
    bool HasImageEffects() const { return supportsImageEffects_ && !effects_.empty(); }

    // The renderer calls this after drawing the camera, before its image effects: every
    // enabled component on the camera's object gets OnPostRender.
    void SendPostRender();

private:
    Vec2 TargetSize() const;
    Mat4 InverseViewProjection() const;

    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.f};
    uint32_t cullingMask_ = LayerMask::kEverything;
    float depth_ = 0.f;
    Rect rect_{0.f, 0.f, 1.f, 1.f};
    float aspectOverride_ = 0.f;
    int targetDisplay_ = 0;
    std::shared_ptr<RenderImage> targetTexture_;
    bool supportsImageEffects_ = true;
    struct Effect {
        int id;
        ImageEffect run;
    };
    std::vector<Effect> effects_;
    int nextEffectId_ = 1;
};

}  // namespace engine
