/*
 * Flies reward icons from a place in the world to a target, often one in the user interface, and
 * launches them in volleys. The manager's routine takes an icon from a pool or builds one, places
 * it and starts its mover, then waits before the next. The mover steers and changes speed each
 * frame until the target is within one step, then parks its object and runs the landing callback.
 * That callback plays the burst and, for the last icon, raises isOver, which the routine awaits
 * before it runs the caller's end action. Clearing the icons raises isStop instead, which also
 * ends that wait.
 */
#include "run/TrackMover.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "foundation/GameLog.h"

namespace game {

namespace {

// Taken off z at the launch place, at an end point found through the screen and at the burst;
// changing it for one alone would put them at different depths.
constexpr float kBackZ = 10.f;

float AngleDegrees(engine::Vec3 a, engine::Vec3 b) {
    float la = glm::length(a);
    float lb = glm::length(b);
    if (la <= 0.f || lb <= 0.f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, so it is
    // clamped.
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * engine::math::kRad2Deg;
}

engine::Vec3 Normalised(engine::Vec3 v) {
    float l = glm::length(v);
    // A zero vector stays zero instead of becoming NaN; Step relies on this when the icon stands
    // exactly on its end point.
    return l > 0.f ? v / l : engine::Vec3(0.f);
}

}  // namespace

// ---------------------------------------------------------------- TrackMover

engine::Transform* TrackMover::Flying() const {
    // The moved object can be another than the one carrying this component; the component's own
    // transform is the fallback.
    engine::Transform* tf = startTransform.Get();
    return tf ? tf : GetTransform();
}

void TrackMover::Start() {
    renderer = GetComponent<engine::ParticleSystem>();
    engine::Transform* own = GetTransform();
    trail = own->ChildCount() > 0 ? own->GetChild(0)->GetGameObject()->GetComponent<engine::TrailRenderer>() : nullptr;
    // The authored trail time is remembered here because Finish sets it to zero and RestoreTrail
    // needs it back.
    if (trail) trailTime = trail->Time();
}

std::optional<engine::Vec2> TrackMover::ScreenPointOf(const engine::Transform& target) const {
    // A target in the user interface is where its canvas draws it: an overlay canvas's world
    // is the screen's pixels, whatever camera the scene has.
    if (auto* canvas = target.GetGameObject()->GetComponentInParent<engine::ui::Canvas>())
        return canvas->WorldToScreen(target.Position());
    // Otherwise it is drawn by the camera under its own root, or by the flight's camera.
    engine::Camera* targetCamera = target.Root()->GetGameObject()->GetComponentInChildren<engine::Camera>();
    if (!targetCamera) targetCamera = mCamera.Get();
    // With no camera to project through there is no screen point, and StartMove falls back to the
    // target's world position.
    if (!targetCamera) return std::nullopt;
    const engine::Vec3 screen = targetCamera->WorldToScreenPoint(target.Position());
    return engine::Vec2(screen.x, screen.y);
}

void TrackMover::StartMove(engine::Transform* tf, EndType eType) {
    endTF = tf;
    endType = eType;
    isStart = true;
    currentVelocity = moveVelocity;
    if (eType == EndType::Scene_TF) {
        // This kind flies to the world origin and does not read tf, so a null target is accepted
        // here.
        endPos = engine::Vec3(0.f);
    } else {
        if (!tf) {
            // A missing target finishes the flight at once, landing callback included, so
            // destroyEvent has to be set before StartMove is called.
            Finish();
            return;
        }
        // Finish left a reused icon with a trail time of zero. It comes back after a short wait,
        // when the icon has already been moved to its new launch place, so the jump there draws no
        // streak.
        if (trail) StartRoutine(RestoreTrail());
        engine::Camera* camera = mCamera.Get();
        if (std::optional<engine::Vec2> onScreen = ScreenPointOf(*tf); onScreen && camera) {
            engine::Vec3 screen = engine::Vec3(onScreen->x, onScreen->y, 0.f) + screenDelta;
            // The target's screen point is turned back into a world point by the flight's own
            // camera, which may differ from the one that draws the target.
            endPos = camera->ScreenToWorldPoint(screen) - engine::Vec3(0.f, 0.f, kBackZ);
        } else {
            endPos = tf->Position();
        }
    }
    engine::Transform* flying = Flying();
    // These values are measured from endPos and the present facing, so they come after both
    // branches. For a flight of 9 units changePointSizeDis is 6: speeding up and shrinking begin
    // once less than 6 units are left.
    lastDistance = glm::distance(flying->Position(), endPos);
    changePointSizeDis = lastDistance / 3.f * 2.f;
    startAngle = AngleDegrees(flying->Forward(), endPos - flying->Position());
}

engine::Routine TrackMover::RestoreTrail() {
    co_await engine::Seconds(0.05f);
    if (trail) trail->SetTime(trailTime);
}

void TrackMover::Update() {
    if (isStart) Step(engine::Time::DeltaTime());
}

void TrackMover::Step(float dt) {
    if (!isStart) return;
    engine::Transform* flying = Flying();
    direction = Normalised(flying->Forward());
    engine::Vec3 t = Normalised(endPos - flying->Position());
    float a = AngleDegrees(direction, t);
    // The time the remaining turn would take: 90 degrees at 180 per second is 0.5 s, so a frame of
    // 0.05 s covers a tenth of it. A rotateVelocity of zero gives 0 and turns the icon to its
    // target at once.
    rotateTime = rotateVelocity > 0.f ? a / rotateVelocity : 0.f;
    if (rotateTime > 0.01f) {
        engine::Quat rotation = flying->Rotation();
        // The turn from one world direction to the other is multiplied on the left, so it applies
        // in world space on top of the present rotation.
        engine::Quat facing = glm::rotation(direction, t) * rotation;
        flying->SetRotation(glm::slerp(rotation, facing, std::min(dt / rotateTime, 1.f)));
        // Grows from 0 at the launch angle to 1 when facing the target. With a startAngle of 90,
        // 45 degrees left and a maxSize of 1, the size becomes 0.5 * 0.99 + 0.01 = 0.505.
        float shrink = startAngle > 0.f ? engine::math::Clamp01((startAngle - a) / startAngle) : 1.f;
        minParticleSize = shrink * (maxSize - 0.01f) + 0.01f;
    } else if (glm::length(t) > 0.f) {
        flying->SetRotation(glm::rotation(direction, t) * flying->Rotation());
    }
    // The move uses the facing from before this frame's turn, so the new rotation steers from the
    // next frame on.
    flying->SetPosition(flying->Position() + direction * currentVelocity * dt);
    // Stays 0 outside changePointSizeDis and rises to 1 at the target, using the distance measured
    // in the previous frame. It both releases the acceleration and, once the icon faces its
    // target, shrinks the size from maxSize to 0.01.
    float s = changePointSizeDis > 0.f ? engine::math::Clamp01((changePointSizeDis - lastDistance) / changePointSizeDis) : 1.f;
    if (s > 0.f) currentVelocity = std::min(currentVelocity + acceleration * dt, maxVelocity);
    if (rotateTime < 0.01f) minParticleSize = maxSize + s * (0.01f - maxSize);
    currentDistance = glm::distance(flying->Position(), endPos);
    // A growing distance means the icon is heading away from the target or past it; slowing down
    // tightens its curve so it can come round.
    if (currentDistance > lastDistance) currentVelocity = std::max(currentVelocity - acceleration * dt, minVelocity);
    lastDistance = currentDistance;
    // Arrival is tested against the length of one step, as a fixed radius could be jumped over: at
    // 20 units per second and a 0.02 s frame it is 0.4 units.
    if (currentDistance < currentVelocity * dt) Finish();
}

void TrackMover::Finish() {
    isStart = false;
    // A trail time of zero keeps a parked icon from drawing its old path when it is used again;
    // StartMove arranges the return to normal.
    if (trail) trail->SetTime(0.f);
    // The landing action may recycle other icons; take it before the object is parked.
    std::function<void()> landed = destroyEvent;
    if (recycle)
        recycle(*GetGameObject());
    else
        GetGameObject()->SetActive(false);
    if (landed) landed();
}

// ---------------------------------------------------------------- ResourceTrackMoverManager

ResourceTrackMoverManager::Hooks& ResourceTrackMoverManager::Services() {
    // One set of hooks is shared by the whole program. Any of them may be unset, so each is tested
    // before it is called.
    static Hooks hooks;
    return hooks;
}

void ResourceTrackMoverManager::Awake() {
    MonoSingleton<ResourceTrackMoverManager>::Awake();
    // Set up on every wake: the templates belong to the engine that runs now.
    if (ResourceTrackMoverManager::Find() == this) SetUp();
}

void ResourceTrackMoverManager::OnDestroy() {
    allTrackObj.clear();
    m_Pool.clear();
    MonoSingleton<ResourceTrackMoverManager>::OnDestroy();
}

// Returns null without an engine or when loading fails; Spawn passes that on as null, and the
// launch then counts as over.
std::shared_ptr<const engine::ObjectTemplate> ResourceTrackMoverManager::LoadTemplate(const std::string& path) const {
    if (!engine::Engine::Exists()) return nullptr;
    std::string error;
    auto loaded = engine::Engine::Instance().TemplateCache().Load(path, &error);
    if (!loaded) GameLog::Error("ResourceTrackMoverManager: template {0} failed: {1}", path, error);
    return loaded;
}

void ResourceTrackMoverManager::SetUp() {
    diamondObj = LoadTemplate("Effect/ReceivedFX1");
    OverObj = LoadTemplate("Effect/ReceivedFX2");
    PointParticles = LoadTemplate("Effect/PointParticles");
    allTrackObj.clear();
}

void ResourceTrackMoverManager_1::SetUp() {
    diamondObj = LoadTemplate("Effect/ReceivedFX1");
    reviveCoin = LoadTemplate("Effect/ReceivedReviveCoinFX");
    // Both names share one template, and the pool is keyed by template address, so their icons
    // would share a pool as well.
    snowflakeObj = reviveCoin;
    OverObj = LoadTemplate("Effect/ReceivedFX2");
    allTrackObj.clear();
}

engine::GameObject* ResourceTrackMoverManager::Spawn(const std::shared_ptr<const engine::ObjectTemplate>& tpl) {
    if (!tpl) return nullptr;
    auto& parked = m_Pool[tpl.get()];
    while (!parked.empty()) {
        engine::GameObject* obj = parked.back().Get();
        parked.pop_back();
        // A parked object may have been destroyed in the meantime; its empty reference is dropped
        // and the next one is tried.
        if (!obj) continue;
        obj->SetActive(true);
        return obj;
    }
    return engine::Templates::Instantiate(*tpl);
}

void ResourceTrackMoverManager::Recycle(const engine::ObjectTemplate* tpl, engine::GameObject& obj) {
    obj.SetActive(false);
    // The template's address serves only as a key here, and it must be the one Spawn used, or the
    // icon would be parked where nobody looks for it.
    m_Pool[tpl].emplace_back(&obj);
}

size_t ResourceTrackMoverManager::PooledCount(const std::shared_ptr<const engine::ObjectTemplate>& tpl) const {
    auto it = m_Pool.find(tpl.get());
    return it == m_Pool.end() ? 0 : it->second.size();
}

void ResourceTrackMoverManager::PlaySound(const std::string& name) const {
    if (const auto& play = Services().playSound) play(name, 1.f);
}

void ResourceTrackMoverManager::CreateDiamondOrReviveCoinTrackMover(int type, int num, engine::Vec3 pos,
                                                                    std::function<void()> overEvent, float startAngle) {
    // Lowered again because ClearAllTrackMover leaves it raised, which would end the new volley
    // before its first launch.
    isStop = false;
    if (type == 0 && PlaysSounds()) PlaySound("add_diamond");
    StartRoutine(Volley(type, num, pos, std::move(overEvent), startAngle));
}

// The arguments are taken by value because the routine goes on after its caller has returned;
// references could dangle at the first wait.
engine::Routine ResourceTrackMoverManager::Volley(int type, int num, engine::Vec3 pos, std::function<void()> overEvent,
                                                 float startAngle) {
    // Counting down marks the last icon without further state: for three icons, left is 3, 2 and
    // 1, and only the launch at 1 passes true.
    for (int left = num; left > 0 && !isStop; --left) {
        CreateDiamondTrackMover(type, pos, left == 1, startAngle);
        co_await engine::Seconds(kLaunchInterval);
    }
    // Being stopped ends the wait too, so the caller's end action also runs for a volley that was
    // cleared.
    co_await engine::Until([this] { return isOver || isStop; });
    if (overEvent) overEvent();
}

void ResourceTrackMoverManager::CreateDiamondTrackMover(int type, engine::Vec3 pos, bool isLast, float startAngle) {
    // Lowered before the launch, since a landing or a failed launch raises it again and must not
    // be overwritten.
    if (isLast) isOver = false;
    bool targeted = KindHasTarget(type);
    const auto& tpl = targeted ? diamondObj : PointParticles;
    engine::GameObject* go = Spawn(tpl);
    engine::Transform* target = targeted && Services().diamondTarget ? Services().diamondTarget() : nullptr;
    engine::Camera* camera = Services().uiCamera ? Services().uiCamera() : nullptr;
    if (!target || !go) {
        if (go) Recycle(tpl.get(), *go);
        // With nothing to fly, the last icon reports the end at once, or the volley would wait for
        // a landing that never comes.
        isOver = isLast;
        return;
    }
    // The target may vanish during the flight. Land then receives null and plays the burst where
    // it last was.
    engine::Ref<engine::Transform> targetRef = target;
    CreateTrackMover(camera, pos, target, startAngle, EndType::UI_TF, go, [this, type, targetRef, isLast] {
        Land(type, targetRef.Get(), isLast);
    });
    // Set after CreateTrackMover, which adds the mover to objects that lack one. It sends the icon
    // back to the pool it came from.
    if (auto* mover = go->GetComponent<TrackMover>())
        mover->recycle = [this, raw = tpl.get()](engine::GameObject& obj) { Recycle(raw, obj); };
}

void ResourceTrackMoverManager::Land(int type, engine::Transform* target, bool isLast) {
    if (BurstForKind(type)) {
        // A single burst object serves every landing and is built again only when it has gone, so
        // landings close together restart the same effect.
        if (!diamondOverEffect && OverObj) diamondOverEffect = engine::Templates::Instantiate(*OverObj);
        if (PlaysSounds()) PlaySound("DiamondFly");
        if (engine::GameObject* burst = diamondOverEffect.Get()) {
            if (target) {
                burst->GetTransform()->SetPosition(target->Position());
                engine::Vec3 local = burst->GetTransform()->LocalPosition();
                burst->GetTransform()->SetLocalPosition(local - engine::Vec3(0.f, 0.f, kBackZ));
            }
            if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) particles->Play();
        }
    }
    // Kept outside the burst branch, so a kind without a burst can also end its volley.
    if (isLast) isOver = true;
}

void ResourceTrackMoverManager::CreateTrackMover(engine::Camera* camera, engine::Vec3 pos, engine::Transform* targetTF,
                                                 float startAngle, EndType eType, engine::GameObject* go,
                                                 std::function<void()> overFunc) {
    allTrackObj.emplace_back(go);
    engine::Transform* tf = go->GetTransform();
    engine::Vec3 placed = camera ? camera->ScreenToWorldPoint(camera->WorldToScreenPoint(pos)) : pos;
    tf->SetPosition(placed);
    tf->SetLocalPosition(tf->LocalPosition() - engine::Vec3(0.f, 0.f, kBackZ));
    // This sets the facing the icon sets off along. It must come before StartMove, which measures
    // the angle to the target from it, and so shapes the curve of the flight.
    tf->SetEulerAngles({startAngle, 90.f, 0.f});
    TrackMover* mover = go->GetComponent<TrackMover>();
    if (!mover) mover = go->AddComponent<TrackMover>();
    engine::Ref<engine::GameObject> self = go;
    // Assigned before StartMove, which can finish the flight straight away. The landing action
    // runs first; then this icon and any dead references leave the list.
    mover->destroyEvent = [this, self, overFunc = std::move(overFunc)] {
        if (overFunc) overFunc();
        std::erase_if(allTrackObj, [&](const auto& ref) { return ref.Get() == self.Get() || !ref; });
    };
    mover->mCamera = camera;
    mover->StartMove(targetTF, eType);
}

void ResourceTrackMoverManager::ClearAllTrackMover() {
    // Destroyed icons never land, so isOver may stay low; this flag is what stops further launches
    // and releases the waiting volley.
    isStop = true;
    for (auto& ref : allTrackObj)
        if (engine::GameObject* obj = ref.Get()) engine::GameObject::Destroy(obj);
    allTrackObj.clear();
}

void RegisterTrackMoverComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The registered fields are the tuning values a template may set; flight state such as
    // currentVelocity is set by StartMove.
    registry.Register<TrackMover>("TrackMover")
        .Field("startTransform", &TrackMover::startTransform)
        .Field("moveVelocity", &TrackMover::moveVelocity)
        .Field("maxVelocity", &TrackMover::maxVelocity)
        .Field("minVelocity", &TrackMover::minVelocity)
        .Field("acceleration", &TrackMover::acceleration)
        .Field("rotateVelocity", &TrackMover::rotateVelocity)
        .Field("screenDelta", &TrackMover::screenDelta)
        .Field("maxSize", &TrackMover::maxSize);
    // The older manager is declared on the same singleton, so both share this one name.
    registry.Register<ResourceTrackMoverManager>("ResourceTrackMoverManager");
}

namespace {
engine::Routine ChestView(int type, int num, engine::Vec3 pos, std::function<void()> endAction) {
    co_await engine::Seconds(0.1f);
    // The manager is fetched after the wait, so the one present at that moment does the work.
    ResourceTrackMoverManager::GetOrCreate()->CreateDiamondOrReviveCoinTrackMover(type, num, pos, std::move(endAction), 270.f);
}
}  // namespace

void DelayGetChestView(int type, int num, engine::Vec3 pos, std::function<void()> endAction) {
    // The routine runs on the engine itself, so it does not depend on a scene object staying alive
    // through the delay.
    engine::Engine::Instance().StartRoutine(ChestView(type, num, pos, std::move(endAction)));
}

}  // namespace game
