/*
 * Builds tween states for transforms, plain values, delays and sequences, and registers them with
 * the tween system. The transform and value factories check their arguments, wrap the property in
 * a getter and a setter, and end in Start, which sets the duration and target and returns a weak
 * handle. Nothing is read at creation: the getter first runs in Begin, once the delay has passed.
 * A rejected request logs an error and returns an empty handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// A rotation: shortest path between quaternions, or along the Euler angles when asked
// to spin (and always when relative, so +360 is a full turn rather than none).
class RotationTweenState final : public TweenState {
public:
    RotationTweenState(std::function<Quat()> getter, std::function<void(const Quat&)> setter, Vec3 to, RotateMode mode)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to), mode_(mode) {}

protected:
    // Prepares both ways of turning, and byEuler_ picks the one Apply uses. In a relative turn
    // with a start of 90 degrees and to_ of 360, endEuler_ is 450, so the change is a full turn.
    // As quaternions, both ends would be the same rotation.
    void Begin() override {
        startRotation_ = getter_();
        endRotation_ = math::FromEuler(to_);
        byEuler_ = relative || mode_ == RotateMode::Beyond360;
        startEuler_ = math::ToEuler(startRotation_);
        endEuler_ = relative ? startEuler_ + to_ : to_;
    }
    void Apply(int loop, float t) override {
        float eased = Evaluate(ease, t);
        if (byEuler_) {
            Vec3 change = endEuler_ - startEuler_;
            Vec3 base = startEuler_;
            // Each loop starts one whole change further on: with a change of 90 degrees, loop 2
            // starts 180 past the start.
            if (loopType == LoopType::Incremental) base += change * static_cast<float>(loop);
            setter_(math::FromEuler(base + change * eased));
        } else {
            setter_(glm::slerp(startRotation_, endRotation_, eased));
        }
    }
    // Writes back the quaternion that was read, not one rebuilt from Euler angles or passed
    // through the ease.
    void ShowStart() override { setter_(startRotation_); }

private:
    std::function<Quat()> getter_;
    std::function<void(const Quat&)> setter_;
    Vec3 to_;
    RotateMode mode_;
    bool byEuler_ = false;
    Quat startRotation_{1, 0, 0, 0}, endRotation_{1, 0, 0, 0};
    Vec3 startEuler_{0.f}, endEuler_{0.f};
};

// Has no value; lives for its duration so callbacks and delays work.
class EmptyTweenState final : public TweenState {
protected:
    void Apply(int, float) override {}
};

template <class T>
Tween StartValue(std::function<T()> getter, std::function<void(const T&)> setter, const T& to, float duration,
                 const Object* target) {
    // Calling an empty std::function throws, so it is refused here instead of failing later, in
    // the middle of an update.
    if (!getter || !setter) {
        Log::Error("value tween: a getter and a setter are needed");
        return {};
    }
    return Tweens::Start(std::make_shared<ValueTweenState<T>>(std::move(getter), std::move(setter), to), duration, target);
}

bool CheckTarget(const Transform* target, const char* what) {
    // The null test has to come first, because IsAlive is called through the pointer.
    if (target && target->IsAlive()) return true;
    Log::Error(std::string(what) + " tween: no target transform; the tween is ignored");
    return false;
}

}  // namespace

Tween Tweens::Start(std::shared_ptr<TweenState> state, float duration, const Object* target) {
    TweenSystem* system = TweenSystem::Current();
    if (!system || !state) return {};
    // Written as a negation so that NaN, which fails every comparison, is also replaced by 0.
    if (!(duration >= 0.f)) {
        Log::Error("tween: duration must be 0 or more; using 0");
        duration = 0.f;
    }
    state->duration = duration;
    // Without a target the tween is tied to nothing and runs until it finishes or is killed.
    if (target) state->SetTarget(target);
    // Taken before the move below, which leaves state empty. The handle is weak, so holding it
    // does not keep a finished tween alive.
    std::weak_ptr<TweenState> handle = state;
    system->Add(std::move(state));
    return Tween(handle);
}

Tween Tweens::Move(Transform* target, const Vec3& to, float duration) {
    if (!CheckTarget(target, "move")) return {};
    // The lambdas hold a plain pointer. Passing target on as the tie is what lets Step kill the
    // tween before they run on a dead transform; the other transform tweens rely on the same rule.
    return StartValue<Vec3>([target] { return target->Position(); }, [target](const Vec3& p) { target->SetPosition(p); },
                            to, duration, target);
}

Tween Tweens::LocalMove(Transform* target, const Vec3& to, float duration) {
    if (!CheckTarget(target, "local move")) return {};
    return StartValue<Vec3>([target] { return target->LocalPosition(); },
                            [target](const Vec3& p) { target->SetLocalPosition(p); }, to, duration, target);
}

Tween Tweens::LocalMoveAxis(Transform* target, int axis, float to, float duration) {
    if (!CheckTarget(target, "local move")) return {};
    if (axis < 0 || axis > 2) {
        Log::Error("local move tween: axis must be 0, 1 or 2");
        return {};
    }
    return StartValue<float>([target, axis] { return target->LocalPosition()[axis]; },
                             [target, axis](const float& v) {
                                 // The position is read again on every write, so changes made to
                                 // the other two axes while the tween runs are kept.
                                 Vec3 p = target->LocalPosition();
                                 p[axis] = v;
                                 target->SetLocalPosition(p);
                             },
                             to, duration, target);
}

Tween Tweens::Scale(Transform* target, const Vec3& to, float duration) {
    if (!CheckTarget(target, "scale")) return {};
    return StartValue<Vec3>([target] { return target->LocalScale(); }, [target](const Vec3& s) { target->SetLocalScale(s); },
                            to, duration, target);
}

Tween Tweens::Rotate(Transform* target, const Vec3& to, float duration, RotateMode mode) {
    if (!CheckTarget(target, "rotate")) return {};
    return Start(std::make_shared<RotationTweenState>([target] { return target->Rotation(); },
                                                      [target](const Quat& q) { target->SetRotation(q); }, to, mode),
                 duration, target);
}

Tween Tweens::LocalRotate(Transform* target, const Vec3& to, float duration, RotateMode mode) {
    if (!CheckTarget(target, "rotate")) return {};
    return Start(std::make_shared<RotationTweenState>([target] { return target->LocalRotation(); },
                                                      [target](const Quat& q) { target->SetLocalRotation(q); }, to, mode),
                 duration, target);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    std::function<void(const float&)> set;
    // An empty setter is left unwrapped. A lambda around it would count as non-empty and get past
    // the check in StartValue.
    if (setter) set = [setter = std::move(setter)](const float& v) { setter(v); };
    return StartValue<float>(std::move(getter), std::move(set), to, duration, nullptr);
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& to, float duration) {
    return StartValue<Vec2>(std::move(getter), std::move(setter), to, duration, nullptr);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& to, float duration) {
    return StartValue<Vec3>(std::move(getter), std::move(setter), to, duration, nullptr);
}

Tween Tweens::To(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& to, float duration) {
    return StartValue<Vec4>(std::move(getter), std::move(setter), to, duration, nullptr);
}

Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                      float duration) {
    // Checked here because the lambdas below are never empty, so StartValue could not notice a
    // missing function.
    if (!getter || !setter) {
        Log::Error("colour tween: a getter and a setter are needed");
        return {};
    }
    // Tweened as a vector so overshooting eases and relative changes work per channel.
    return StartValue<Vec4>([getter = std::move(getter)] {
                                Color c = getter();
                                return Vec4(c.r, c.g, c.b, c.a);
                            },
                            [setter = std::move(setter)](const Vec4& v) { setter(Color(v.x, v.y, v.z, v.w)); },
                            Vec4(to.r, to.g, to.b, to.a), duration, nullptr);
}

Tween Tweens::DelayedCall(float seconds, Tween::Callback callback) {
    // With a duration of 0 the delay is the whole length: for 2 seconds, TotalLength is 2, and the
    // first step that reaches it starts and completes the tween.
    Tween tween = Start(std::make_shared<EmptyTweenState>(), 0.f, nullptr);
    tween.SetDelay(seconds).OnComplete(std::move(callback));
    return tween;
}

Sequence Tweens::CreateSequence() {
    // The length is 0 at this point, so a sequence still empty at its first step is already at its
    // end and gets killed. Steps therefore have to be added before the next update.
    Tween tween = Start(std::make_shared<SequenceState>(), 0.f, nullptr);
    return Sequence(tween.State());
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    // Without an engine, Current logs an error and nothing is counted as killed.
    return system ? system->Kill(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    if (TweenSystem* system = TweenSystem::Current()) system->KillAll(complete);
}

}  // namespace engine
