#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/MonoSingleton.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// An 8-bit RGBA colour as the scene data gives it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    engine::Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    // "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color32> FromHex(std::string_view text);
};

// Dresses the play scene per song scene id: skybox, fog colour and road material, and keeps
// the fog ahead of the runner. One per play scene; its lists come from the scene's settings
// ("sceneSettings": skyboxes, roadMaterials, fogColors, fogStart, fogEnd).
class SceneSetting : public SingleMonoBase<SceneSetting> {
public:
    std::vector<std::shared_ptr<engine::Material>> m_SkyboxMaterialLst;
    std::vector<std::shared_ptr<engine::Material>> m_RoadMaterialLst;
    std::vector<Color32> m_FogColorLst;
    float m_Start = 100.f;
    float m_End = 150.f;

    void Awake() override;

    // Reads the lists from a scene's "sceneSettings" object; bad entries are logged and skipped.
    void ReadSettings(const engine::Json& settings);

    void SetScene(int SceneID) const;
    void SetFogColor(int SceneID) const;
    std::shared_ptr<engine::Material> GetRoadMaterial(int SceneID) const;
    void SetFogPos(float pos) const;

    // The entry for an id in a list of `count`: id - 1 when it is in the list, else entry 0
    // (ids past the end, a user song's 0 and other ids below 1 alike); -1 for an empty list.
    static int EntryIndex(int SceneID, size_t count);
};

// Switches the scenery off for a plain coloured background when the developer setting asks.
class GreencFunction : public Singleton<GreencFunction> {
public:
    static constexpr Color32 kBackground{255, 50, 203, 255};

    engine::Ref<engine::GameObject> CS1;
    engine::Ref<engine::GameObject> CS2;

    void Greenc();
    static void Show(engine::GameObject* obj);
    static void HIde(engine::GameObject* obj);
};

// Turns its object about its own axes on each physics step.
class Rotater : public engine::Component {
public:
    engine::Vec3 m_rotateSpeed{0.f};
    engine::Vec3 m_angleVec3{0.f};
    engine::Vec3 m_oriRotateSpeed{0.f};

    void Awake() override { m_oriRotateSpeed = m_rotateSpeed; }
    void FixedUpdate() override;
    void AddRotateSpeed(float mul) { m_rotateSpeed = m_oriRotateSpeed * mul; }
    // Eases the speed back to the one it woke with over `duration` seconds.
    void ResetRotateSpeed(float duration);
    void ResetRotateSpeedImm() { m_rotateSpeed = m_oriRotateSpeed; }
    void Stop() { m_rotateSpeed = engine::Vec3(0.f); }
};

// Moves its object to and fro along a path while turning it.
class RotaterRun : public engine::Component {
public:
    engine::Vec3 m_Rot{0.f};
    engine::Vec3 m_EndPos{0.f};
    float m_EndTime = 1.f;
    engine::Vec3 m_StartPos{0.f};
    float m_CurTime = 0.f;
    bool m_Forward = true;
    bool IsFlip = false;

    void Start() override;
    void Update() override;
    void Step(float dt);
};

}  // namespace game
