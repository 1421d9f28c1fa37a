#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;
class Material;
class Renderer;
namespace ui {
class RectTransform;
class Graphic;
class CanvasGroup;
}  // namespace ui

enum class RotateMode {
    Fast,       // the shortest way to the target rotation
    Beyond360,  // the Euler angles themselves, so 0 -> 720 spins twice
};

// Creating tweens. Each one starts at once (values are read when its delay has passed)
// and dies with its target. A null target gives an inactive handle and a logged error.
class Tweens {
public:
    // Transforms
    static Tween Move(Transform* target, const Vec3& to, float duration);
    static Tween LocalMove(Transform* target, const Vec3& to, float duration);
    // One axis of the local position (0 x, 1 y, 2 z); the other axes stay free for others.
    static Tween LocalMoveAxis(Transform* target, int axis, float to, float duration);
    static Tween Scale(Transform* target, const Vec3& to, float duration);
    static Tween Scale(Transform* target, float to, float duration) { return Scale(target, Vec3(to), duration); }
    // Euler degrees.
    static Tween Rotate(Transform* target, const Vec3& to, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* target, const Vec3& to, float duration, RotateMode mode = RotateMode::Fast);

    // UI: the anchored position of a rect, the colour or alpha of an image or text, the
    // alpha of a canvas group.
    static Tween AnchoredMove(ui::RectTransform* target, const Vec2& to, float duration);
    static Tween ColorTo(ui::Graphic* target, const Color& to, float duration);
    static Tween Fade(ui::Graphic* target, float alpha, float duration);
    static Tween Fade(ui::CanvasGroup* target, float alpha, float duration);

    // A colour property of a material ("_Color" by default). The tween keeps the material
    // alive; give an owner (its renderer) to have the tween die with it.
    static Tween MaterialColor(std::shared_ptr<Material> material, const Color& to, float duration,
                               const Object* owner = nullptr, const std::string& property = "_Color");
    static Tween MaterialFade(std::shared_ptr<Material> material, float alpha, float duration,
                              const Object* owner = nullptr, const std::string& property = "_Color");
    // The renderer's own material instance (made on first use), tied to the renderer.
    static Tween MaterialColor(Renderer* renderer, const Color& to, float duration);

    // Values through a getter and a setter; tie them to an object with SetTarget.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& to, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& to, float duration);
    static Tween To(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& to, float duration);
    static Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                         float duration);

    // Calls back after `seconds` (a tween with nothing to move).
    static Tween DelayedCall(float seconds, Tween::Callback callback);
    // An empty sequence; add its steps in the same frame.
    static Sequence CreateSequence();

    // Every tween tied to target, or to a component of target. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);

    // Starts a tween made of a custom state (used by the UI and material tweens).
    static Tween Start(std::shared_ptr<TweenState> state, float duration, const Object* target);
};

}  // namespace engine
