/*
 * Finds the scene's cameras by object name on first use and steers them from then on. One listed
 * virtual camera is made live by raising its priority, and the main camera takes the far clip
 * plane stored at the same index. The changing methods run Init themselves, so callers need no
 * set-up call, and a scene without the road camera leaves them with nothing to act on. A scene
 * component pushes its tilt limits into the shared manager when it starts. The shake component
 * stands apart and moves a transform of its own.
 */
#include "run/CameraManager.h"

#include "data/MyDataManager.h"
#include "engine/animation/Animation.h"
#include "engine/camera/CameraBrain.h"
#include "run/EngineRelease.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"

namespace game {

// m_GO doubles as the found mark: once it is set, further calls return at once. If the road camera
// is missing, nothing has been changed yet and the next call tries again.
void CameraManager::Init() {
    if (m_GO) return;
    engine::GameObject* road = engine::GameObject::Find("CMCamera/RoadCamera");
    if (!road) return;
    BindRunToEngine();
    m_GO = road;
    // The two lists share one index, so they are emptied together, and the live index is dropped
    // because it pointed into the old list.
    m_VirtualCameraList.clear();
    m_FarClipLst.clear();
    m_LiveIndex = -1;
    if (engine::GameObject* main = engine::GameObject::Find("Camera")) {
        m_Camera = main->GetComponent<engine::Camera>();
        m_CB = main->GetComponent<engine::CameraBrain>();
    }
    if (engine::GameObject* ui = engine::GameObject::Find("UICamera")) m_UICamera = ui->GetComponent<engine::Camera>();
    m_CVC = road->GetComponent<engine::VirtualCamera>();
    // The rest angles are stored once here. SetOffset builds each tilt from them, so repeated
    // calls do not add up.
    m_CameraRotaion = road->GetTransform()->LocalEulerAngles();
    if (m_CVC) {
        m_CameraPos = m_CVC->followOffset;
        m_ViewAnglesAtRest = m_CVC->viewAngles;
    }

    // The channel chooses which of two rigs supplies the camera list; the other is switched off.
    // Without the chosen rig the list stays empty and the range checks of the index methods turn
    // every index away.
    bool side = MyDataManager::OtherChannel() == kSideChannel;
    engine::GameObject* rig = engine::GameObject::Find(side ? "CMCamera_1" : "CMCamera");
    if (engine::GameObject* other = engine::GameObject::Find(side ? "CMCamera" : "CMCamera_1")) other->SetActive(false);
    if (!rig) return;
    bool lowEnd = GlobalFunc::Is2GGame();
    engine::Transform* t = rig->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        engine::VirtualCamera* camera = t->GetChild(i)->GetGameObject()->GetComponent<engine::VirtualCamera>();
        if (!camera) continue;
        m_VirtualCameraList.emplace_back(camera);
        // The size is read after the camera was added, so the fourth camera found, index 3, gets
        // 100. The others get 60 on a low-end device and 79 elsewhere. Children without a virtual
        // camera are skipped and do not count.
        m_FarClipLst.push_back(m_VirtualCameraList.size() == 4 ? kTurntableFarClip : lowEnd ? kLowEndFarClip : kFarClip);
    }
}

// Offset 0 is the rest pose and 1 the full m_CameraRotaionMax, which is an angle to reach and not
// an amount to add. With a rest angle of 10, a maximum of 20 and offset 0.5, the tilt is 5 and the
// object turns to 15. The offset is not clamped.
void CameraManager::SetOffset(float offset) {
    Init();
    if (!m_CVC) return;
    m_Offset = offset;
    const engine::Vec3 tilt = (m_CameraRotaionMax - m_CameraRotaion) * offset;
    m_CVC->GetGameObject()->GetTransform()->SetLocalEulerAngles(m_CameraRotaion + tilt);
    // A following virtual camera looks along its view angles and turns its object to them
    // every frame, so the tilt goes there too or it would never show.
    m_CVC->viewAngles = m_ViewAnglesAtRest + tilt;
}

void CameraManager::SetPosOffset(const engine::Vec3& pos) {
    m_CameraPosMax = pos;
    SetOffset(m_Offset);
}

// Applying the current offset again makes the new limit show at once.
void CameraManager::SetRotaionOffset(const engine::Vec3& rotation) {
    m_CameraRotaionMax = rotation;
    SetOffset(m_Offset);
}

void CameraManager::SetCamera(int i) {
    Init();
    // Logged ahead of the range check, so a refused index shows up in the log too.
    EngineLog::Info("CameraID:" + std::to_string(i));
    if (i < 0 || static_cast<size_t>(i) >= m_VirtualCameraList.size()) return;
    // Every camera falls back to 0 first, which leaves the chosen one alone at kLivePriority.
    for (auto& camera : m_VirtualCameraList)
        if (camera) camera->priority = 0;
    if (engine::VirtualCamera* live = m_VirtualCameraList[static_cast<size_t>(i)].Get()) {
        live->priority = kLivePriority;
        // A camera's own move (a sweep into the end, a turn round the turntable) starts as it goes live.
        if (auto* animation = live->GetGameObject()->GetComponent<engine::Animation>()) animation->Play();
    }
    m_LiveIndex = i;
    // The index checked against the camera list also fits this one, because Init adds to both
    // together.
    if (m_Camera) m_Camera->SetFarClipPlane(m_FarClipLst[static_cast<size_t>(i)]);
}

void CameraManager::SetCameraAngle(int CameraID, float Angle) {
    Init();
    if (CameraID < 0 || static_cast<size_t>(CameraID) >= m_VirtualCameraList.size()) return;
    if (engine::VirtualCamera* camera = m_VirtualCameraList[static_cast<size_t>(CameraID)].Get()) camera->yaw = Angle;
}

// The road camera is set on its own because the list may come from the side rig, which does not
// hold it.
void CameraManager::SetFollow(engine::Transform* target) {
    Init();
    if (m_CVC) m_CVC->follow = target;
    for (auto& camera : m_VirtualCameraList)
        if (camera) camera->follow = target;
}

void CameraManager::SetFollow(int Index, engine::Transform* target) {
    Init();
    if (Index < 0 || static_cast<size_t>(Index) >= m_VirtualCameraList.size()) return;
    if (engine::VirtualCamera* camera = m_VirtualCameraList[static_cast<size_t>(Index)].Get()) camera->follow = target;
}

void CameraManager::SetCameraPos(const engine::Vec3& pos) {
    Init();
    // The quaternion is given w first, so this is the identity: no rotation.
    if (m_CVC) m_CVC->ForceCameraPosition(pos, engine::Quat(1.f, 0.f, 0.f, 0.f));
}

// Being const, this does not run Init and gives zero until another call has found the main camera.
// The result is in the space of the rect's parent, where the rect itself is placed; a rect without
// a RectTransform parent uses its own space.
engine::Vec2 CameraManager::V3PosToViewport(const engine::Vec3& world, const engine::ui::RectTransform* rect) const {
    if (!rect || !m_Camera) return engine::Vec2(0.f);
    engine::Vec3 screen = m_Camera->WorldToScreenPoint(world);
    const auto* parent = dynamic_cast<const engine::ui::RectTransform*>(rect->Parent());
    engine::Vec2 local(0.f);
    engine::ui::ScreenPointToLocalPoint(parent ? *parent : *rect, engine::Vec2(screen.x, screen.y), local);
    return local;
}

void CameraManager::SetColor(const engine::Color& colour) {
    Init();
    if (m_Camera) m_Camera->SetBackgroundColor(colour);
    if (m_UICamera) m_UICamera->SetBackgroundColor(colour);
}

// ---------------------------------------------------------------- CameraSetting

void CameraSetting::Start() {
    CameraManager& rig = CameraManager::Instance();
    rig.m_CameraPosMax = m_CameraPosOffset;
    rig.SetOffset(rig.m_Offset);
    rig.m_CameraRotaionMax = m_CameraRotaionOffset;
    // The offset in force belongs to the shared manager and is kept; this second call is the one
    // that shows the new rotation limit.
    rig.SetOffset(rig.m_Offset);
}

// ---------------------------------------------------------------- CameraShake

void CameraShake::Awake() {
    if (!camTransform) camTransform = GetGameObject()->GetTransform();
}

void CameraShake::OnEnable() {
    // Taken again at each enabling, so a shake swings around the place the transform had at that
    // moment.
    if (camTransform) originalPos = camTransform->LocalPosition();
}

void CameraShake::SetFollowTransform(engine::Transform* tf) {
    followTransform = tf;
    if (tf) originalFollowPos = tf->LocalPosition();
}

namespace {
// Draws points in the cube from -1 to 1 and rejects those outside the sphere, which keeps the
// spread even. About 52 percent of the draws pass, so two rounds are usual.
engine::Vec3 InsideUnitSphere() {
    engine::Random& random = engine::Engine::Instance().GetRandom();
    for (;;) {
        engine::Vec3 p(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}
}  // namespace

// A call during a shake restarts it at full length. Types 1 to 3 fix their direction here, while
// type 0 gets a new one in each Step. Any other type keeps the vector already stored.
void CameraShake::Shake(int) {
    if (!camTransform) return;
    shake = shakeTimeValue;
    originalPos.z = camTransform->LocalPosition().z;
    switch (ShakeType) {
        case 0: shakeVector3 = InsideUnitSphere() * shakeAmount; break;
        case 1: shakeVector3 = engine::Vec3(0.f, 1.f, 0.f) * shakeAmount; break;
        case 2: shakeVector3 = engine::Vec3(-1.f, 0.f, 0.f) * shakeAmount; break;
        case 3: shakeVector3 = engine::Vec3(0.f, 0.f, 1.f) * shakeAmount; break;
        default: break;
    }
}

void CameraShake::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) Shake(0);
    Step(engine::Time::DeltaTime());
}

void CameraShake::Step(float dt) {
    if (!camTransform || shake <= 0.f) {
        shake = 0.f;
        return;
    }
    float z = camTransform->LocalPosition().z;
    engine::Vec3 direction = ShakeType == 0 ? InsideUnitSphere() * shakeAmount : shakeVector3;
    engine::Vec3 offset = std::sin(decreaseFactor * shake) * direction;
    // x and y start from the stored position, so offsets do not pile up there; z starts from the
    // current value, which keeps movement that other code makes along it.
    camTransform->SetLocalPosition(engine::Vec3(originalPos.x + offset.x, originalPos.y + offset.y, z + offset.z));
    shake -= dt;
    if (shake <= 0.f) shake = 0.f;
}

}  // namespace game
