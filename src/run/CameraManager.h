#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "run/RunServices.h"

namespace engine {
class Camera;
class CameraBrain;
class GameObject;
class Transform;
class VirtualCamera;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

// The camera rig of scene "Game": chooses the live virtual camera by index, gives the
// cameras their follow target, tilts the road camera and maps world points to UI points.
class CameraManager : public Singleton<CameraManager> {
public:
    static constexpr int kLivePriority = 100;
    static constexpr float kTurntableFarClip = 100.f;
    static constexpr float kLowEndFarClip = 60.f;
    static constexpr float kFarClip = 79.f;
    static constexpr const char* kSideChannel = "110_side";

    engine::Vec3 m_CameraPos{0.f};
    engine::Vec3 m_CameraRotaion{0.f};
    engine::Ref<engine::VirtualCamera> m_CVC;
    engine::Ref<engine::CameraBrain> m_CB;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::GameObject> m_GO;
    engine::Vec3 m_CameraPosMax{0.f, 1.f, 1.5f};
    engine::Vec3 m_CameraRotaionMax{20.f, 0.f, 0.f};
    float m_Offset = 0.f;
    std::vector<engine::Ref<engine::VirtualCamera>> m_VirtualCameraList;
    // The far clip plane of each listed camera, given to the main camera when it goes live.
    std::vector<float> m_FarClipLst;
    engine::Vec3 m_ViewAnglesAtRest{0.f};  // the road camera's view angles when the rig was found

    void Init();
    void SetOffset(float offset);
    void Reset() { SetOffset(0.f); }
    void SetPosOffset(const engine::Vec3& pos);
    void SetRotaionOffset(const engine::Vec3& rotation);
    void SetCamera(int i);
    void SetCameraAngle(int CameraID, float Angle);
    void SetFollow(engine::Transform* target);
    void SetFollow(int Index, engine::Transform* target);
    void SetCameraPos(const engine::Vec3& pos);
    engine::Vec2 V3PosToViewport(const engine::Vec3& world, const engine::ui::RectTransform* rect) const;
    engine::Camera* GetCamera() const { return m_Camera.Get(); }
    engine::Camera* GetUICamera() const { return m_UICamera.Get(); }
    void SetColor(const engine::Color& colour);
    int LiveIndex() const { return m_LiveIndex; }

private:
    int m_LiveIndex = -1;
};

// A scene's tilt limits for the road camera.
class CameraSetting : public engine::Component {
public:
    engine::Vec3 m_CameraPosOffset{0.f, 1.f, 1.5f};
    engine::Vec3 m_CameraRotaionOffset{20.f, 0.f, 0.f};

    void Start() override;
    void SetCameraRatioOffset(float value) { CameraManager::Instance().SetOffset(value); }
};

// Shakes a transform for a while along one direction.
class CameraShake : public engine::Component {
public:
    engine::Ref<engine::Transform> camTransform;
    engine::Ref<engine::Transform> followTransform;
    float shake = 0.f;
    float shakeTimeValue = 0.5f;
    float shakeAmount = 0.1f;
    float decreaseFactor = 15.f;
    int ShakeType = 1;
    engine::Vec3 shakeVector3{0.f};
    engine::Vec3 originalPos{0.f};
    engine::Vec3 originalFollowPos{0.f};

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    // The argument does not change the shake (its callers pass anything).
    void Shake(int);
    void SetFollowTransform(engine::Transform* tf);
    void Step(float dt);
};

}  // namespace game
