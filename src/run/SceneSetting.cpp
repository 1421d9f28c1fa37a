/*
 * Gives the play scene its skybox, fog and road material, and moves a few scenery objects. The
 * lists are read from the scene's settings on wake and then looked up by scene id through one
 * shared index rule, with results going to the global render settings. The plain-background switch
 * reuses the same setters with the id -1 and then colours the camera. The two movers are
 * independent of this: one turns at a speed that can be scaled and eased back, the other travels
 * between two points and turns round at each end.
 */
#include "run/SceneSetting.h"

#include <cctype>
#include <charconv>

#include "data/MyDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "foundation/GameLog.h"
#include "run/CameraManager.h"

namespace game {

std::optional<Color32> Color32::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t channels[4] = {255, 255, 255, 255};
    // Each pass reads two digits after the '#'. "#FF8000" gives 255, 128 and 0 in three passes and
    // keeps the preset alpha of 255; the nine-character form has a fourth pass for alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i;
        auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops without an error at the first character that is no hex digit, so "1G"
        // would pass as 1 if the end were not compared too.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        channels[i / 2] = static_cast<uint8_t>(value);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

void SceneSetting::Awake() {
    SingleMonoBase<SceneSetting>::Awake();
    if (engine::Scene* scene = GetGameObject()->GetScene()) {
        const engine::Json& settings = scene->Settings();
        // Without this block the lists stay as they are and the fog keeps its default distances of
        // 100 and 150.
        if (settings.contains("sceneSettings")) ReadSettings(settings["sceneSettings"]);
    }
}

void SceneSetting::ReadSettings(const engine::Json& settings) {
    if (!settings.is_object()) {
        GameLog::Error("SceneSetting: \"sceneSettings\" is not an object");
        return;
    }
    // The list is emptied first, so reading again replaces the entries, and a missing key leaves
    // an empty list. Position decides the scene id, so a skipped entry moves the later ones down
    // by one.
    auto materials = [&](const char* key, std::vector<std::shared_ptr<engine::Material>>& out) {
        out.clear();
        if (!settings.contains(key)) return;
        for (const auto& name : settings[key]) {
            if (name.is_string())
                out.push_back(engine::MaterialLibrary::Instance().Get(name.get<std::string>()));
            else
                GameLog::Error(std::string("SceneSetting: an entry of \"") + key + "\" is not a material name");
        }
    };
    materials("skyboxes", m_SkyboxMaterialLst);
    materials("roadMaterials", m_RoadMaterialLst);
    m_FogColorLst.clear();
    if (settings.contains("fogColors")) {
        for (const auto& entry : settings["fogColors"]) {
            std::optional<Color32> colour = entry.is_string() ? Color32::FromHex(entry.get<std::string>()) : std::nullopt;
            if (colour)
                m_FogColorLst.push_back(*colour);
            else
                GameLog::Error("SceneSetting: a fog colour is not \"#RRGGBB\": " + entry.dump());
        }
    }
    // Unlike the lists, a distance that is missing or not a number keeps its present value.
    if (settings.contains("fogStart") && settings["fogStart"].is_number()) m_Start = settings["fogStart"].get<float>();
    if (settings.contains("fogEnd") && settings["fogEnd"].is_number()) m_End = settings["fogEnd"].get<float>();
}

int SceneSetting::EntryIndex(int SceneID, size_t count) {
    if (count == 0) return -1;
    // With three entries, id 1 gives 0, id 3 gives 2, and ids 4 and 0 both give 0. The id -1 would
    // also give 0 here, so setters that treat it specially must test it before calling.
    if (SceneID >= 1 && static_cast<size_t>(SceneID - 1) < count) return SceneID - 1;
    return 0;
}

void SceneSetting::SetScene(int SceneID) const {
    // The id -1 stands for no scenery and takes the skybox away, whereas an empty list leaves the
    // current skybox in place.
    if (SceneID == -1) {
        engine::RenderSettings::SetSkybox(nullptr);
        return;
    }
    int index = EntryIndex(SceneID, m_SkyboxMaterialLst.size());
    if (index < 0) return;
    engine::RenderSettings::SetSkybox(m_SkyboxMaterialLst[static_cast<size_t>(index)]);
}

void SceneSetting::SetFogColor(int SceneID) const {
    // For -1 the fog colour stays as it was; there is no cleared state for it.
    if (SceneID == -1) return;
    int index = EntryIndex(SceneID, m_FogColorLst.size());
    if (index < 0) return;
    engine::RenderSettings::SetFogColor(m_FogColorLst[static_cast<size_t>(index)].ToColor());
}

std::shared_ptr<engine::Material> SceneSetting::GetRoadMaterial(int SceneID) const {
    int index = EntryIndex(SceneID, m_RoadMaterialLst.size());
    return index < 0 ? nullptr : m_RoadMaterialLst[static_cast<size_t>(index)];
}

void SceneSetting::SetFogPos(float pos) const {
    // The start moves faster than the end, so the band narrows by 0.17 m per metre. With the
    // defaults, position 100 gives 130 to 163; position 300 gives 190 to 189, which the limit
    // below turns into 190 to 200.
    float start = pos * 0.3f + m_Start;
    float end = pos * 0.13f + m_End;
    // The fog would turn to a wall when its band gets thinner than 10 m.
    if (end - start < 10.f) end = start + 10.f;
    engine::RenderSettings::SetFogStartDistance(start);
    engine::RenderSettings::SetFogEndDistance(end);
}

// ---------------------------------------------------------------- GreencFunction

void GreencFunction::Show(engine::GameObject* obj) {
    if (obj) obj->SetActive(true);
}

void GreencFunction::HIde(engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
}

void GreencFunction::Greenc() {
    // With the setting off, only clouds remembered by an earlier call are shown again; before any
    // such call both references are empty and Show ignores them.
    if (!MyDataManager::UseGreenScene()) {
        Show(CS1.Get());
        Show(CS2.Get());
        return;
    }
    // The clouds are remembered before they are hidden, so a later call can show them without a
    // search by name.
    if (!CS1) CS1 = engine::GameObject::Find("Cloud_scenes_2");
    if (!CS2) CS2 = engine::GameObject::Find("Cloud_scenes_2 (1)");
    for (const char* name : {"Cloud_scenes_2", "Cloud_scenes_2 (1)", "Plane", "Plane (1)", "PlayScene_1", "Scenes_Money"})
        HIde(engine::GameObject::Find(name));
    if (SceneSetting* setting = SceneSetting::GetOrCreate()) {
        setting->SetScene(-1);
        setting->SetFogColor(-1);
    }
    CameraManager::Instance().SetColor(kBackground.ToColor());
}

// ---------------------------------------------------------------- movers

void Rotater::ResetRotateSpeed(float duration) {
    engine::Ref<Rotater> self(this);
    // The tween reads and writes the speed through a Ref, so if this object goes first, the getter
    // yields zero and the setter does nothing.
    engine::Tweens::To([self] { return self.Get() ? self->m_rotateSpeed : engine::Vec3(0.f); },
                       [self](const engine::Vec3& speed) {
                           if (Rotater* rotater = self.Get()) rotater->m_rotateSpeed = speed;
                       },
                       m_oriRotateSpeed, duration)
        .SetTarget(this);
}

void Rotater::FixedUpdate() { GetGameObject()->GetTransform()->Rotate(m_rotateSpeed * engine::Time::DeltaTime()); }

void RotaterRun::Start() {
    // The path starts wherever the object stands now, and m_EndPos is an offset from that point,
    // not a position of its own.
    m_StartPos = GetGameObject()->GetTransform()->LocalPosition();
    m_CurTime = 0.f;
    m_Forward = true;
}

void RotaterRun::Update() { Step(engine::Time::DeltaTime()); }

void RotaterRun::Step(float dt) {
    engine::Transform* t = GetGameObject()->GetTransform();
    t->Rotate(m_Rot * dt);
    m_CurTime += dt;
    // A duration of zero or less gives 1 at once: the object sits at the far end, keeps turning
    // and never reverses.
    float f = m_EndTime > 0.f ? m_CurTime / m_EndTime : 1.f;
    // With a start of 0, an offset of 10 and a duration of 2 s, half a second in gives f = 0.25,
    // so 2.5 on the way out and 7.5 on the way back.
    t->SetLocalPosition(m_Forward ? m_StartPos + m_EndPos * f : m_StartPos + m_EndPos - m_EndPos * f);
    if (m_EndTime > 0.f && m_CurTime >= m_EndTime) {
        // The excess is carried into the next leg to keep the timing even: at 1.02 s of a 1 s leg,
        // the return begins with 0.02 s already spent.
        m_CurTime -= m_EndTime;
        m_Forward = !m_Forward;
        if (IsFlip) t->SetLocalEulerAngles(-t->LocalEulerAngles());
    }
}

}  // namespace game
