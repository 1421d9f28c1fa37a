#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/Singleton.h"
#include "run/PlayHooks.h"
#include "run/RunServices.h"

namespace engine {
class GameObject;
}

namespace game::effects {

// Every effect type of the run, by its table value.
enum class EffectType {
    Effect_Wind = 0,
    Effect_GetMoney1 = 1,
    Effect_GetMoney2 = 2,
    Effect_GetDiamond = 3,
    Effect_GetGoldbrick = 4,
    Effect_DoorAdd = 5,
    Effect_DoorReduce = 6,
    Effect_Guangbo = 7,
    Effect_Silkribbon = 8,
    Effect_LevelUp = 9,
    Effect_Emoticion1 = 10,
    Effect_Emoticion2 = 11,
    Effect_Emoticion3 = 12,
    Effect_Emoticion4 = 13,
    Effect_Emoticion5 = 14,
    Effect_Emoticion6 = 15,
    Effect_Emoticion7 = 16,
    Effect_CelebrateSence = 17,
    Effect_GoldSence = 18,
    Effect_HeartSence = 19,
};
constexpr int kEffectTypeCount = 20;

enum class EffectPlacement { AtPosition, UnderRunner, UnderUICamera };

// One row of the effect table.
struct EffectInfo {
    EffectType type;
    const char* templateName;
    float lifetime;
    int exclusiveLevel;  // -1: not exclusive
    int pooled;          // copies made per song
    EffectPlacement placement;
    engine::Vec3 localPosition;  // under the UI camera or the runner
};
const EffectInfo& InfoOf(EffectType type);
// The run's effect kinds as the item behaviours name them.
EffectType FromPlayHooks(game::EffectType type);

class EffectManager;

// One played effect: waits its delay, shows a pooled copy for its lifetime, gives it back.
class Effect final : public IPlayingEffect {
public:
    engine::Vec3 m_Pos{0.f};
    engine::Ref<engine::GameObject> m_GO;
    EffectType m_Type = EffectType::Effect_Wind;
    float m_Time = 0.f;
    float m_Delay = 0.f;

    void Init(EffectType type, const engine::Vec3& position, float time);
    void Show(float delay) override;
    void Hide() override;
    void SetPosZ(float z) override;
    void SetPosition(const engine::Vec3& position);
    void Update(float dt);
    bool IsEnd() const { return !m_GO && m_Delay <= 0.f; }
    EffectType GetEffectType() const { return m_Type; }

private:
    void Place();
};

// The run's short visual effects: one template per type, a pool of idle copies per type,
// and at most one exclusive effect visible at a time.
class EffectManager : public Singleton<EffectManager> {
public:
    void ResourceLoad();
    void PreLoadEffect();
    void PreLoad();
    void PreLoadCount(EffectType type, int count);
    std::shared_ptr<Effect> PlayEffect(EffectType type, const engine::Vec3& position, float delay);
    void ShowEmotiLaugh(const engine::Vec3& position);
    void ShowEmotiCry(const engine::Vec3& position);
    void ShowEmotiDie(const engine::Vec3& position);
    void Update(float dt);

    engine::GameObject* GetObj(EffectType type);
    void ReturnObj(EffectType type, engine::GameObject* obj);

    // ---- state read by tests ----
    size_t PlayingCount() const { return m_EffectLst.size(); }
    size_t IdleCount(EffectType type) const;
    bool HasTemplate(EffectType type) const { return m_ResourceDict.count(type) > 0; }
    engine::GameObject* Root() const { return m_ItemManagerObj.Get(); }
    // Adds a template by hand (tests, tools).
    void SetTemplate(EffectType type, std::shared_ptr<const engine::ObjectTemplate> tpl) { m_ResourceDict[type] = std::move(tpl); }

private:
    void AddResourceObj(EffectType type, int level);

    std::vector<std::shared_ptr<Effect>> m_EffectLst;
    std::vector<std::shared_ptr<Effect>> m_RemoveEffectLst;
    std::map<EffectType, std::vector<engine::Ref<engine::GameObject>>> m_IdleObjLst;
    std::map<EffectType, std::shared_ptr<const engine::ObjectTemplate>> m_ResourceDict;
    std::map<EffectType, float> m_TimeDict;
    engine::Ref<engine::GameObject> m_ItemManagerObj;
    std::map<EffectType, int> m_MutualQueue;
    std::shared_ptr<Effect> m_MutualEffect;
};

// The effects as the run controller and the map build reach them.
class EffectService final : public IRunEffects {
public:
    void ResourceLoad() override { EffectManager::Instance().ResourceLoad(); }
    void PreLoadEffect() override { EffectManager::Instance().PreLoadEffect(); }
    void Update(float dt) override { EffectManager::Instance().Update(dt); }
    std::shared_ptr<IPlayingEffect> PlayEffect(game::EffectType type, engine::Vec3 position, float delay) override {
        return EffectManager::Instance().PlayEffect(FromPlayHooks(type), position, delay);
    }
    void ShowEmotiLaugh(engine::Vec3 position) override { EffectManager::Instance().ShowEmotiLaugh(position); }
    void ShowEmotiCry(engine::Vec3 position) override { EffectManager::Instance().ShowEmotiCry(position); }
    void ShowEmotiDie(engine::Vec3 position) override { EffectManager::Instance().ShowEmotiDie(position); }
};

}  // namespace game::effects
