/*
 * Turns a camera's settings and transform into matrices, and converts points between world,
 * viewport and screen space. Enabling registers the camera with the RenderWorld, whose list is
 * what the static lookups search. Projection goes through the view and projection matrices, while
 * the way back builds a ray from their inverse and walks along it to the wanted depth. Pixel sizes
 * come from the target image or the screen, scaled by the viewport rectangle. Setters that refuse
 * a value log it and keep the old one.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::Main() {
    RenderWorld* world = RenderWorld::Find();
    if (!world) return nullptr;
    for (Camera* c : world->Cameras())
        if (c->GetGameObject() && c->GetGameObject()->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    RenderWorld* world = RenderWorld::Find();
    if (!world) return {};
    std::vector<Camera*> cameras = world->Cameras();
    // Sorts a copy, so the world's own list keeps its order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

void Camera::OnEnable() { RenderWorld::Instance().Add(*this); }

void Camera::OnDisable() {
    // Uses Find where OnEnable uses Instance: with no world there is nothing to leave.
    if (RenderWorld* world = RenderWorld::Find()) world->Remove(*this);
}

void Camera::SendPostRender() {
    GameObject* object = GetGameObject();
    if (!object) return;
    // Handles: a post-render step may add or destroy components.
    std::vector<Ref<Component>> components;
    for (const auto& c : object->Components()) components.emplace_back(c.get());
    // Checked just before each call, so a component that an earlier one disabled is skipped.
    // Components added during the loop are not in the list and wait for the next time.
    for (const Ref<Component>& c : components)
        if (c && c->IsActiveAndEnabled()) c->OnPostRender();
}

void Camera::SetFieldOfView(float degrees) {
    // The negated range test also refuses NaN.
    if (!(degrees > 0.f && degrees < 180.f)) {
        Log::Error("Camera: field of view " + std::to_string(degrees) + " outside (0, 180); kept " +
                   std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float d) {
    if (!(d > 0.f)) {
        Log::Error("Camera: near clip plane must be positive");
        return;
    }
    near_ = d;
}

void Camera::SetFarClipPlane(float d) {
    if (!(d > 0.f)) {
        Log::Error("Camera: far clip plane must be positive");
        return;
    }
    far_ = d;
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0.f)) {
        Log::Error("Camera: orthographic size must be positive");
        return;
    }
    orthographicSize_ = size;
}

void Camera::SetViewportRect(const Rect& r) {
    // Clipped to the target, like a viewport can only cover what exists.
    float x0 = std::clamp(r.x, 0.f, 1.f), y0 = std::clamp(r.y, 0.f, 1.f);
    // The edges are clamped, not the width: x -0.25 with width 0.5 spans -0.25 to 0.25 and becomes
    // x 0 with width 0.25. A rectangle wholly outside ends up with no area.
    float x1 = std::clamp(r.XMax(), 0.f, 1.f), y1 = std::clamp(r.YMax(), 0.f, 1.f);
    rect_ = {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

Vec2 Camera::TargetSize() const {
    // An image without a usable size falls back to the screen's size.
    if (targetTexture_ && targetTexture_->width > 0 && targetTexture_->height > 0)
        return {static_cast<float>(targetTexture_->width), static_cast<float>(targetTexture_->height)};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect Camera::PixelRect() const {
    Vec2 size = TargetSize();
    return {rect_.x * size.x, rect_.y * size.y, rect_.width * size.x, rect_.height * size.y};
}

int Camera::PixelWidth() const { return static_cast<int>(PixelRect().width); }
int Camera::PixelHeight() const { return static_cast<int>(PixelRect().height); }

float Camera::Aspect() const {
    if (aspectOverride_ > 0.f) return aspectOverride_;
    Rect r = PixelRect();
    // An empty viewport gives 1 instead of dividing by zero.
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    Transform* t = GetTransform();
    // Built from position and rotation only, so the object's scale cannot stretch the view.
    Mat4 cameraToWorld = t ? glm::translate(Mat4(1.f), t->Position()) * glm::mat4_cast(t->Rotation()) : Mat4(1.f);
    // Our forward is +Z; OpenGL's camera looks down -Z.
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    // The setters check each plane on its own, so far may lie at or before near. It is then pushed
    // just past it: near 0.3 with far 0.1 uses 0.3003, which keeps the projection's depth range
    // from collapsing.
    float far = std::max(far_, near_ * 1.001f);
    if (orthographic_) {
        float h = orthographicSize_, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, near_, far);
    }
    return glm::perspective(fieldOfView_ * math::kDeg2Rad, Aspect(), near_, far);
}

Mat4 Camera::InverseViewProjection() const {
    // In double: a far plane hundreds of metres away loses too much in float.
    glm::dmat4 vp = glm::dmat4(ProjectionMatrix()) * glm::dmat4(ViewMatrix());
    return Mat4(glm::inverse(vp));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.f);
    Vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is zero for points level with the camera, so a tiny value stands in to
    // avoid dividing by zero. The returned z is the distance in front, negated because view space
    // looks down -Z; it is negative behind the camera.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -view.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    Rect r = PixelRect();
    return {r.width > 0.f ? (s.x - r.x) / r.width : 0.f, r.height > 0.f ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    glm::dmat4 inv = glm::dmat4(InverseViewProjection());
    // Undoes the projection for one depth in clip space, -1 being the near plane and 1 the far
    // one. Dividing by w is needed because the inverse of a perspective matrix leaves w different
    // from 1.
    auto unproject = [&](double ndcZ) {
        glm::dvec4 p = inv * glm::dvec4(viewport.x * 2.0 - 1.0, viewport.y * 2.0 - 1.0, ndcZ, 1.0);
        return glm::dvec3(p) / p.w;
    };
    glm::dvec3 nearPoint = unproject(-1.0), farPoint = unproject(1.0);
    return {Vec3(nearPoint), Vec3(glm::normalize(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 v = ScreenToViewportPoint(Vec3(screen, 0.f));
    return ViewportPointToRay({v.x, v.y});
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // Along the ray, depth grows linearly from near at its origin; z is that depth.
    Ray ray = ViewportPointToRay({viewport.x, viewport.y});
    Transform* t = GetTransform();
    Vec3 forward = t ? t->Forward() : Vec3(0, 0, 1);
    // The share of each unit along the ray that goes straight ahead. With near 0.3, depth 10 and a
    // share of 0.5, the point lies (10 - 0.3) / 0.5 = 19.4 units along the ray.
    float along = glm::dot(ray.direction, forward);
    // A ray that hardly advances in depth would need a huge or backward step, so its start is
    // returned.
    if (along < 1e-6f) return ray.origin;
    return ray.GetPoint((viewport.z - near_) / along);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

int Camera::AddImageEffect(ImageEffect effect) {
    if (!effect) {
        Log::Error("Camera: empty image effect ignored");
        return 0;
    }
    // Ids count up from 1, so the 0 returned for an empty effect matches no stored one, and
    // removing an effect does not free its id for reuse.
    effects_.push_back({nextEffectId_, std::move(effect)});
    return nextEffectId_++;
}

bool Camera::RemoveImageEffect(int id) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [id](const Effect& e) { return e.id == id; });
    if (it == effects_.end()) return false;
    effects_.erase(it);
    return true;
}

std::vector<ImageEffect> Camera::ImageEffects() const {
    std::vector<ImageEffect> out;
    if (!supportsImageEffects_) return out;
    for (const Effect& e : effects_) out.push_back(e.run);
    return out;
}

}  // namespace engine
