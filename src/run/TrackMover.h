#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

// What a flying icon heads for.
enum class EndType { UI_TF = 0, Scene_TF = 1 };

// Steers one reward icon along a homing, accelerating curve into its target and reports
// the landing.
class TrackMover : public engine::Component {
public:
    engine::Ref<engine::Transform> startTransform;
    engine::Ref<engine::Transform> endTF;
    engine::Vec3 endPos{0.f};
    float moveVelocity = 5.f;
    float maxVelocity = 30.f;
    float minVelocity = 2.f;
    float acceleration = 20.f;
    float currentVelocity = 0.f;
    engine::Vec3 direction{0.f, 0.f, 1.f};
    float rotateVelocity = 360.f;  // degrees per second
    float rotateTime = 0.f;
    EndType endType = EndType::UI_TF;
    engine::Ref<engine::Camera> mCamera;
    bool isStart = false;
    std::function<void()> destroyEvent;
    engine::Vec3 screenDelta{0.f, 0.f, 10.f};
    float currentDistance = 0.f;
    float lastDistance = 0.f;
    float changePointSizeDis = 0.f;
    float startAngle = 0.f;
    float maxSize = 0.2f;
    engine::Ref<engine::ParticleSystem> renderer;
    engine::Ref<engine::TrailRenderer> trail;
    float trailTime = 0.f;
    // The smallest particle size the flight asks of the icon's particles.
    float minParticleSize = 0.01f;
    // Gives the landed icon back to its pool; without one the icon is only deactivated.
    std::function<void(engine::GameObject&)> recycle;

    void Start() override;
    void StartMove(engine::Transform* tf, EndType eType);
    void Update() override;
    // One flight step of `dt` seconds (Update runs it with the frame time).
    void Step(float dt);
    void Finish();

private:
    engine::Routine RestoreTrail();
    engine::Transform* Flying() const;
    // Where the target shows on screen (pixels), none without a way to tell.
    std::optional<engine::Vec2> ScreenPointOf(const engine::Transform& target) const;
};

// Launches volleys of reward icons into the diamond counter of the resource bar and calls
// back when the last one has landed.
class ResourceTrackMoverManager : public MonoSingleton<ResourceTrackMoverManager> {
public:
    static constexpr float kLaunchInterval = 0.15f;

    // Where the manager meets the UI root, the resource bar and the sound player; an empty
    // entry means the part is absent.
    struct Hooks {
        std::function<engine::Camera*()> uiCamera;
        std::function<engine::Transform*()> diamondTarget;
        std::function<void(const std::string& name, float volume)> playSound;

        // Every hook of the table by name, for the set-up check in tests/app; a new hook is
        // listed here too (the check compares the listed sizes with the table's).
        template <class Visit>
        void ForEachSlot(Visit&& visit) {
            visit("uiCamera", uiCamera);
            visit("diamondTarget", diamondTarget);
            visit("playSound", playSound);
        }
    };
    static Hooks& Services();

    bool isOver = false;
    std::shared_ptr<const engine::ObjectTemplate> diamondObj;
    std::shared_ptr<const engine::ObjectTemplate> PointParticles;
    std::shared_ptr<const engine::ObjectTemplate> reviveCoin;
    std::shared_ptr<const engine::ObjectTemplate> snowflakeObj;
    std::shared_ptr<const engine::ObjectTemplate> OverObj;
    engine::Ref<engine::GameObject> diamondOverEffect;
    std::vector<engine::Ref<engine::GameObject>> allTrackObj;
    bool isStop = false;
    void IsStop(bool stop) { isStop = stop; }

    void Awake() override;
    void OnDestroy() override;

    void CreateDiamondOrReviveCoinTrackMover(int type, int num, engine::Vec3 pos, std::function<void()> overEvent,
                                             float startAngle);
    void CreateDiamondTrackMover(int type, engine::Vec3 pos, bool isLast, float startAngle);
    void CreateTrackMover(engine::Camera* camera, engine::Vec3 pos, engine::Transform* targetTF, float startAngle,
                          EndType eType, engine::GameObject* go, std::function<void()> overFunc);
    void ClearAllTrackMover();

    // Parked instances of a template (tests).
    size_t PooledCount(const std::shared_ptr<const engine::ObjectTemplate>& tpl) const;

protected:
    // Loads the templates; the older manager loads its own set.
    virtual void SetUp();
    // The older manager plays no sounds and aims every kind at the counter.
    virtual bool PlaysSounds() const { return true; }
    virtual bool KindHasTarget(int type) const { return type != 1; }
    virtual bool BurstForKind(int type) const { return type == 0; }

    engine::GameObject* Spawn(const std::shared_ptr<const engine::ObjectTemplate>& tpl);
    void Recycle(const engine::ObjectTemplate* tpl, engine::GameObject& obj);
    std::shared_ptr<const engine::ObjectTemplate> LoadTemplate(const std::string& path) const;

private:
    engine::Routine Volley(int type, int num, engine::Vec3 pos, std::function<void()> overEvent, float startAngle);
    void Land(int type, engine::Transform* target, bool isLast);
    void PlaySound(const std::string& name) const;

    std::unordered_map<const engine::ObjectTemplate*, std::vector<engine::Ref<engine::GameObject>>> m_Pool;
};

// A chest reward's icons: after 0.1 s a volley of `num` icons of `type` leaves `pos` at the
// start angle 270 (ResourceTrackMoverManager); `endAction`, when given, runs once the last
// one has landed.
void DelayGetChestView(int type, int num, engine::Vec3 pos, std::function<void()> endAction);

// The icon's flight values for the templates, and the managers for scenes that carry them.
void RegisterTrackMoverComponents();

// The older manager: one icon kind for every volley, no sounds, a landing burst for all.
class ResourceTrackMoverManager_1 : public ResourceTrackMoverManager {
protected:
    void SetUp() override;
    bool PlaysSounds() const override { return false; }
    bool KindHasTarget(int) const override { return true; }
    bool BurstForKind(int) const override { return true; }
};

}  // namespace game
