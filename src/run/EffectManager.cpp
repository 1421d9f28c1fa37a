/*
 * Plays timed visual effects on pooled objects. ResourceLoad registers the types and asks for
 * their templates, PreLoadEffect fills the pool, and PlayEffect makes a record that borrows an
 * object through GetObj and gives it back in Hide. Update has to run regularly, because it counts
 * down delays and lifetimes and drops the ended records. Some types form an exclusive group in
 * which a new effect replaces the current one or is refused by level.
 */
#include "run/EffectManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/GameLog.h"
#include "resources/ResmgrNative.h"
#include "run/CameraManager.h"
#include "run/EngineRelease.h"
#include "run/GameController.h"

namespace game::effects {

namespace {
using P = EffectPlacement;
constexpr engine::Vec3 kZero{0.f, 0.f, 0.f};
// In the UI camera's local space: as far along z as the overlays, but 4.8 lower.
constexpr engine::Vec3 kEmoticon{0.f, -4.8f, 5.f};
constexpr engine::Vec3 kOverlay{0.f, 0.f, 5.f};

const std::array<EffectInfo, kEffectTypeCount>& Table() {
    // InfoOf uses the enum value as the row number, so the rows must stay in enum order. An
    // exclusive level of -1 keeps a type out of the exclusive group, and 0 or more puts it in.
    static const std::array<EffectInfo, kEffectTypeCount> table = {{
        {EffectType::Effect_Wind, "Wind", 6.f, 0, 1, P::AtPosition, kZero},
        {EffectType::Effect_GetMoney1, "GetMoney", 1.5f, -1, 5, P::AtPosition, kZero},
        {EffectType::Effect_GetMoney2, "GetMoney_1", 1.5f, -1, 5, P::AtPosition, kZero},
        {EffectType::Effect_GetDiamond, "GetDiamond", 1.5f, -1, 5, P::AtPosition, kZero},
        {EffectType::Effect_GetGoldbrick, "GetGoldbrick", 1.5f, -1, 5, P::AtPosition, kZero},
        {EffectType::Effect_DoorAdd, "SelectDoorAdd", 2.f, -1, 1, P::AtPosition, kZero},
        {EffectType::Effect_DoorReduce, "SelectDoorReduce", 2.f, -1, 1, P::AtPosition, kZero},
        {EffectType::Effect_Guangbo, "Guangbo", 10000.f, -1, 2, P::AtPosition, kZero},
        {EffectType::Effect_Silkribbon, "Silkribbon", 2.f, 0, 1, P::AtPosition, kZero},
        {EffectType::Effect_LevelUp, "LevelUp", 2.f, -1, 1, P::UnderRunner, kZero},
        {EffectType::Effect_Emoticion1, "Emoticion1", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_Emoticion2, "Emoticion2", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_Emoticion3, "Emoticion3", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_Emoticion4, "Emoticion4", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_Emoticion5, "Emoticion5", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_Emoticion6, "Emoticion6", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_Emoticion7, "Emoticion7", 4.f, 0, 1, P::UnderUICamera, kEmoticon},
        {EffectType::Effect_CelebrateSence, "CelebrateSence", 4.f, 0, 1, P::UnderUICamera, kOverlay},
        {EffectType::Effect_GoldSence, "GoldSence", 4.f, 0, 1, P::UnderUICamera, kOverlay},
        {EffectType::Effect_HeartSence, "HeartSence", 4.f, 0, 1, P::UnderUICamera, kOverlay},
    }};
    return table;
}

EffectType T(int value) { return static_cast<EffectType>(value); }

// Registration and pooling orders of the table.
constexpr int kRegisterOrder[] = {1, 2, 3, 4, 9, 7, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 8};
// Both orders hold each value from 0 to 19 once. A type missing from the first is not registered,
// and one missing from the second starts without pooled copies.
constexpr int kPoolOrder[] = {1, 2, 3, 4, 9, 5, 6, 10, 11, 12, 13, 14, 15, 16, 0, 7, 17, 18, 19, 8};

// The list must not be empty. The clamp keeps the index inside it even if the draw returns its
// upper bound.
EffectType Pick(std::initializer_list<EffectType> choices) {
    int i = engine::Engine::Instance().GetRandom().Range(0, static_cast<int>(choices.size()));
    return *(choices.begin() + std::clamp(i, 0, static_cast<int>(choices.size()) - 1));
}
}  // namespace

// A value outside the enum gets the nearest row instead of reading past the table: -1 gives row 0,
// the wind.
const EffectInfo& InfoOf(EffectType type) {
    int index = std::clamp(static_cast<int>(type), 0, kEffectTypeCount - 1);
    return Table()[static_cast<size_t>(index)];
}

// Matches the two enums by name, so their numbers need not agree. A value without a case becomes
// the first money effect.
EffectType FromPlayHooks(game::EffectType type) {
    switch (type) {
        case game::EffectType::Effect_GetMoney1: return EffectType::Effect_GetMoney1;
        case game::EffectType::Effect_GetMoney2: return EffectType::Effect_GetMoney2;
        case game::EffectType::Effect_GetGoldbrick: return EffectType::Effect_GetGoldbrick;
        case game::EffectType::Effect_GetDiamond: return EffectType::Effect_GetDiamond;
        case game::EffectType::Effect_DoorAdd: return EffectType::Effect_DoorAdd;
        case game::EffectType::Effect_DoorReduce: return EffectType::Effect_DoorReduce;
        case game::EffectType::Effect_Guangbo: return EffectType::Effect_Guangbo;
        case game::EffectType::Effect_LevelUp: return EffectType::Effect_LevelUp;
        case game::EffectType::Effect_Wind: return EffectType::Effect_Wind;
        case game::EffectType::Effect_CelebrateSence: return EffectType::Effect_CelebrateSence;
        case game::EffectType::Effect_HeartSence: return EffectType::Effect_HeartSence;
        case game::EffectType::Effect_GoldSence: return EffectType::Effect_GoldSence;
        case game::EffectType::Effect_Silkribbon: return EffectType::Effect_Silkribbon;
    }
    return EffectType::Effect_GetMoney1;
}

// ---------------------------------------------------------------- Effect

void Effect::Init(EffectType type, const engine::Vec3& position, float time) {
    m_Type = type;
    m_Pos = position;
    m_Time = time;
}

// A delayed effect takes no object yet; Update calls Place when the delay has run out. Showing an
// effect that already has its object changes nothing.
void Effect::Show(float delay) {
    if (m_GO) return;
    if (delay != 0.f) {
        m_Delay = delay;
        return;
    }
    Place();
}

void Effect::Place() {
    // Cleared so that Update moves on to the lifetime.
    m_Delay = 0.f;
    EffectManager& manager = EffectManager::Instance();
    engine::GameObject* obj = manager.GetObj(m_Type);
    if (!obj) return;
    m_GO = obj;
    const EffectInfo& info = InfoOf(m_Type);
    engine::Transform* parent = nullptr;
    if (info.placement == P::UnderUICamera) {
        if (engine::Camera* ui = CameraManager::Instance().GetUICamera()) parent = ui->GetGameObject()->GetTransform();
    } else if (info.placement == P::UnderRunner) {
        GameController* controller = GameController::Find();
        // The runner is tested before use, as a level-up can be shown when there is none.
        if (controller && controller->HasLiveRunner()) parent = controller->m_player->Object()->GetTransform();
    }
    engine::Transform* t = obj->GetTransform();
    // With a parent the table's offset counts and the caller's position is ignored. If the UI
    // camera or runner is missing, the effect falls back to the caller's position.
    if (parent) {
        t->SetParent(parent, false);
        t->SetLocalPosition(info.localPosition);
    } else {
        t->SetLocalPosition(m_Pos);
    }
}

// Can be repeated: the reference is dropped after the return, so an object enters the pool once.
// It also cancels a delay that is still running.
void Effect::Hide() {
    if (m_GO) EffectManager::Instance().ReturnObj(m_Type, m_GO.Get());
    m_GO.Reset();
    m_Delay = 0.f;
}

void Effect::SetPosZ(float z) {
    if (!m_GO) return;
    engine::Transform* t = m_GO->GetTransform();
    engine::Vec3 p = t->LocalPosition();
    // x and y are kept; the position is local to whatever parent Place chose.
    t->SetLocalPosition({p.x, p.y, z});
}

void Effect::SetPosition(const engine::Vec3& position) {
    if (m_GO) m_GO->GetTransform()->SetLocalPosition(position);
}

// The lifetime starts counting in the update after the placing. With a delay of 0.5, a lifetime of
// 2 and steps of 0.25, the effect appears in the second update and is hidden in the tenth.
void Effect::Update(float dt) {
    if (m_Delay > 0.f) {
        m_Delay -= dt;
        if (m_Delay <= 0.f) Place();
        return;
    }
    if (!m_GO) return;
    m_Time -= dt;
    if (m_Time <= 0.f) Hide();
}

// ---------------------------------------------------------------- EffectManager

void EffectManager::ResourceLoad() {
    // The loaded templates are not among the things cleared, so a second load reuses them.
    m_IdleObjLst.clear();
    m_TimeDict.clear();
    m_MutualQueue.clear();
    m_EffectLst.clear();
    m_MutualEffect.reset();
    BindRunToEngine();
    if (!m_ItemManagerObj) m_ItemManagerObj = engine::GameObject::Create("EffectManager");
    for (int value : kRegisterOrder) AddResourceObj(T(value), InfoOf(T(value)).exclusiveLevel);
}

void EffectManager::AddResourceObj(EffectType type, int level) {
    const EffectInfo& info = InfoOf(type);
    // An entry is made when a template arrives, so a failed load is asked for again at the next
    // registration. The callback holds this manager, which must still exist when it runs.
    if (!m_ResourceDict.count(type)) {
        ResmgrNative::Instance().PreLoadObject(std::string("Effect/") + info.templateName,
                                               [this, type](std::shared_ptr<const engine::ObjectTemplate> tpl) {
                                                   if (tpl) m_ResourceDict[type] = std::move(tpl);
                                               });
    }
    // Being in this map is what makes a type exclusive; PlayEffect tests for the entry and then
    // compares levels.
    if (level >= 0) m_MutualQueue[type] = level;
    m_IdleObjLst[type].clear();
    m_TimeDict[type] = info.lifetime;
}

void EffectManager::PreLoadEffect() {
    // Hidden before the list is emptied, so the objects go back to the pool and are not left
    // showing.
    for (auto& effect : m_EffectLst) effect->Hide();
    m_EffectLst.clear();
    m_MutualEffect.reset();
    PreLoad();
}

void EffectManager::PreLoad() {
    for (int value : kPoolOrder) PreLoadCount(T(value), InfoOf(T(value)).pooled);
}

void EffectManager::PreLoadCount(EffectType type, int count) {
    auto it = m_ResourceDict.find(type);
    // Without a template there is nothing to copy, so a type whose load has not finished gets no
    // copies here.
    if (it == m_ResourceDict.end() || !m_ItemManagerObj) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* obj = engine::Templates::Instantiate(*it->second, m_ItemManagerObj->GetTransform());
        if (!obj) continue;
        obj->SetActive(false);
        // Added to what is already idle, so filling twice makes the pool larger.
        m_IdleObjLst[type].emplace_back(obj);
    }
}

// Hands out the copy that has been idle longest. When none is left it makes a new one, which joins
// the pool on its return, so the pool grows to the highest number in use at once. The result is
// null when the type has no template.
engine::GameObject* EffectManager::GetObj(EffectType type) {
    auto& idle = m_IdleObjLst[type];
    while (!idle.empty()) {
        engine::GameObject* obj = idle.front().Get();
        idle.erase(idle.begin());
        // A copy that went with its scene is no longer in the pool.
        if (!obj) continue;
        obj->SetActive(true);
        return obj;
    }
    auto it = m_ResourceDict.find(type);
    if (it == m_ResourceDict.end()) return nullptr;
    engine::Transform* root = m_ItemManagerObj ? m_ItemManagerObj->GetTransform() : nullptr;
    engine::GameObject* obj = engine::Templates::Instantiate(*it->second, root);
    if (obj) obj->SetActive(true);
    return obj;
}

void EffectManager::ReturnObj(EffectType type, engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    // Moved back under the pool's root, or it would be destroyed together with the runner or
    // camera it was attached to.
    obj->GetTransform()->SetParent(m_ItemManagerObj ? m_ItemManagerObj->GetTransform() : nullptr, false);
    m_IdleObjLst[type].emplace_back(obj);
}

// Counts live copies; empty references stay in the list until GetObj comes across them.
size_t EffectManager::IdleCount(EffectType type) const {
    auto it = m_IdleObjLst.find(type);
    if (it == m_IdleObjLst.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

// Returns null when the type has no template or a stronger exclusive effect is running, so the
// result needs a test before use.
std::shared_ptr<Effect> EffectManager::PlayEffect(EffectType type, const engine::Vec3& position, float delay) {
    if (!m_ResourceDict.count(type)) return nullptr;
    auto exclusive = m_MutualQueue.find(type);
    bool isExclusive = exclusive != m_MutualQueue.end();
    if (isExclusive && m_MutualEffect && !m_MutualEffect->IsEnd()) {
        auto old = m_MutualQueue.find(m_MutualEffect->GetEffectType());
        int oldLevel = old == m_MutualQueue.end() ? 0 : old->second;
        // An equal level replaces the running effect: against level 1, a new 1 or 2 takes over and
        // a 0 is refused. Types outside the group skip this and play alongside.
        if (exclusive->second < oldLevel) return nullptr;
        m_MutualEffect->Hide();
    }
    auto effect = std::make_shared<Effect>();
    auto time = m_TimeDict.find(type);
    effect->Init(type, position, time == m_TimeDict.end() ? InfoOf(type).lifetime : time->second);
    effect->Show(delay);
    m_EffectLst.push_back(effect);
    if (isExclusive) m_MutualEffect = effect;
    return effect;
}

void EffectManager::ShowEmotiLaugh(const engine::Vec3& position) {
    // The position matters here just when there is no UI camera, since emoticons are otherwise
    // placed by the table.
    PlayEffect(Pick({EffectType::Effect_Emoticion2, EffectType::Effect_Emoticion3, EffectType::Effect_Emoticion7}), position, 0.f);
}

void EffectManager::ShowEmotiCry(const engine::Vec3& position) {
    PlayEffect(Pick({EffectType::Effect_Emoticion5, EffectType::Effect_Emoticion4}), position, 0.f);
}

void EffectManager::ShowEmotiDie(const engine::Vec3& position) {
    PlayEffect(Pick({EffectType::Effect_Emoticion6, EffectType::Effect_Emoticion1}), position, 0.f);
}

void EffectManager::Update(float dt) {
    for (size_t i = 0; i < m_EffectLst.size(); ++i) {
        auto& effect = m_EffectLst[i];
        effect->Update(dt);
        if (effect->IsEnd()) m_RemoveEffectLst.push_back(effect);
    }
    // Ended effects are removed after the walk, because erasing during it would shift the list and
    // skip the next effect.
    for (const auto& ended : m_RemoveEffectLst) std::erase(m_EffectLst, ended);
    m_RemoveEffectLst.clear();
}

}  // namespace game::effects
