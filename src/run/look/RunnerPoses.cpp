#include "run/look/RunnerPoses.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Bone angles in degrees about each bone's own x (forward swing), y and z (sideways).
struct Limbs {
    float hipL = 0, hipR = 0, kneeL = 0, kneeR = 0;
    float shoulderL = 0, shoulderR = 0, elbowL = 0, elbowR = 0;
    float armOutL = 8, armOutR = 8;  // arms away from the body
    float spine = 0, spineTwist = 0;
    float bob = 0, tip = 0;          // model height offset (m) and pitch (degrees)
};

void SetBone(engine::Transform& root, const char* path, const engine::Vec3& euler) {
    if (engine::Transform* t = root.Find(path)) t->SetLocalEulerAngles(euler);
}

void Apply(engine::Animator& animator, const Limbs& l) {
    engine::Transform* model = animator.GetGameObject()->GetTransform();
    // Keep the yaw the level-up spin gives the model; pose only its pitch and height.
    float yaw = model->LocalEulerAngles().y;
    model->SetLocalEulerAngles(engine::Vec3(l.tip, yaw, 0.f));
    engine::Vec3 p = model->LocalPosition();
    model->SetLocalPosition(engine::Vec3(p.x, l.bob, p.z));
    SetBone(*model, "Root_M/Hip_L", {l.hipL, 0.f, 0.f});
    SetBone(*model, "Root_M/Hip_R", {l.hipR, 0.f, 0.f});
    SetBone(*model, "Root_M/Hip_L/Knee_L", {l.kneeL, 0.f, 0.f});
    SetBone(*model, "Root_M/Hip_R/Knee_R", {l.kneeR, 0.f, 0.f});
    SetBone(*model, "Root_M/Spine1_M", {l.spine, l.spineTwist, 0.f});
    SetBone(*model, "Root_M/Spine1_M/Chest_M/Shoulder_L", {l.shoulderL, 0.f, -l.armOutL});
    SetBone(*model, "Root_M/Spine1_M/Chest_M/Shoulder_R", {l.shoulderR, 0.f, l.armOutR});
    SetBone(*model, "Root_M/Spine1_M/Chest_M/Shoulder_L/Elbow_L", {l.elbowL, 0.f, 0.f});
    SetBone(*model, "Root_M/Spine1_M/Chest_M/Shoulder_R/Elbow_R", {l.elbowR, 0.f, 0.f});
}

// A leg swinging forward has a negative hip angle; a knee bends with a positive one.
Limbs Gait(float t, float stride, float kneeBend, float armSwing, float bounce) {
    float s = std::sin(t * kTau);
    float c = std::cos(t * kTau);
    Limbs l;
    l.hipL = -stride * s;
    l.hipR = stride * s;
    l.kneeL = kneeBend * std::max(0.f, c);
    l.kneeR = kneeBend * std::max(0.f, -c);
    l.shoulderL = armSwing * s;
    l.shoulderR = -armSwing * s;
    l.elbowL = l.elbowR = -armSwing * 0.9f;
    l.bob = bounce * std::abs(std::sin(t * kTau));
    return l;
}

void Idle(engine::Animator& a, float t, float) {
    Limbs l;
    float breath = std::sin(t * kTau);
    l.spine = 2.f * breath;
    l.shoulderL = l.shoulderR = 3.f * breath;
    l.elbowL = l.elbowR = -10.f;
    l.bob = 0.01f * breath;
    Apply(a, l);
}

void Run(engine::Animator& a, float t, float) {
    Limbs l = Gait(t, 45.f, 70.f, 50.f, 0.08f);
    l.spine = 10.f;
    Apply(a, l);
}

// Knocked over backwards, over the length of the state.
void Fall(engine::Animator& a, float t, float) {
    float k = std::min(1.f, t * 1.6f);
    float ease = k * k * (3.f - 2.f * k);
    Limbs l;
    l.tip = -80.f * ease;
    l.bob = -0.85f * ease;
    l.hipL = l.hipR = -25.f * ease;
    l.kneeL = l.kneeR = 30.f * ease;
    l.shoulderL = l.shoulderR = -150.f * ease;
    l.armOutL = l.armOutR = 8.f + 40.f * ease;
    Apply(a, l);
}

// In the air: legs tucked, arms flapping.
void Falling(engine::Animator& a, float t, float) {
    float s = std::sin(t * kTau * 2.f);
    Limbs l;
    l.hipL = -35.f;
    l.hipR = -15.f;
    l.kneeL = 60.f;
    l.kneeR = 40.f;
    l.shoulderL = l.shoulderR = -20.f;
    l.armOutL = l.armOutR = 60.f + 20.f * s;
    Apply(a, l);
}

// A jump with both arms up.
void Happy(engine::Animator& a, float t, float) {
    float hop = std::sin(std::min(t, 1.f) * std::numbers::pi_v<float> * 2.f);
    Limbs l;
    l.bob = 0.35f * std::max(0.f, hop);
    l.kneeL = l.kneeR = 40.f * std::max(0.f, -hop);
    l.hipL = l.hipR = -20.f * std::max(0.f, -hop);
    l.shoulderL = l.shoulderR = -170.f;
    l.armOutL = l.armOutR = 25.f;
    l.elbowL = l.elbowR = -10.f;
    Apply(a, l);
}

// Arms waving over the head, hips swaying.
void Dance(engine::Animator& a, float t, float) {
    float s = std::sin(t * kTau);
    float s2 = std::sin(t * kTau * 2.f);
    Limbs l;
    l.spineTwist = 15.f * s;
    l.hipL = -15.f * std::max(0.f, s);
    l.hipR = -15.f * std::max(0.f, -s);
    l.kneeL = 30.f * std::max(0.f, s);
    l.kneeR = 30.f * std::max(0.f, -s);
    l.shoulderL = -150.f + 20.f * s2;
    l.shoulderR = -150.f - 20.f * s2;
    l.armOutL = 30.f + 25.f * s;
    l.armOutR = 30.f - 25.f * s;
    l.bob = 0.06f * std::abs(s2);
    Apply(a, l);
}

// The walk at the end of a run; "StrollIndex" 1..3 picks a swagger, a strut or a boss walk.
void Stroll(engine::Animator& a, float t, float) {
    int style = a.HasParameter("StrollIndex") ? static_cast<int>(std::lround(a.GetFloat("StrollIndex"))) : 1;
    Limbs l;
    switch (style) {
        case 2:  // strut: high knees, fists pumping
            l = Gait(t, 35.f, 60.f, 40.f, 0.05f);
            l.elbowL = l.elbowR = -90.f;
            break;
        case 3:  // boss: slow, leaning back, arms wide
            l = Gait(t, 20.f, 15.f, 12.f, 0.02f);
            l.spine = -8.f;
            l.armOutL = l.armOutR = 25.f;
            break;
        default:  // swagger: loose arms, a side-to-side roll
            l = Gait(t, 28.f, 25.f, 30.f, 0.03f);
            l.spineTwist = 10.f * std::sin(t * kTau);
            break;
    }
    Apply(a, l);
}

}  // namespace

void RegisterRunnerPoses() {
    auto& poses = engine::PoseLibrary::Instance();
    poses.Register("runner_idle", Idle);
    poses.Register("runner_run", Run);
    poses.Register("runner_fall", Fall);
    poses.Register("runner_falling", Falling);
    poses.Register("runner_happy", Happy);
    poses.Register("runner_dance", Dance);
    poses.Register("runner_stroll", Stroll);
}

}  // namespace game
