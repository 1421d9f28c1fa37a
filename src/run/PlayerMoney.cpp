// The runner's money, its money level, hair colours and the end multiplier.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "foundation/GameLog.h"
#include "run/GameController.h"
#include "run/ItemLevel.h"
#include "run/PlayHooks.h"
#include "run/Player.h"

#include "resources/SpriteManager.h"
#include "run/RoadManager.h"
#include "run/RunMath.h"
#include "run/RunMoney.h"
#include "run/RunServices.h"

namespace game {

namespace {

// One colour set for a hair material, with channels given as 0 to 255. A null texture means the
// block gets no "_MainTex" entry.
struct HairColours {
    int color[3];
    int hcolor[3];
    int scolor[3];
    const char* texture;
};

// The order is tied to HairBlockIndex: entries 0-3 serve hair 1-4 on levels 0-3, and entries 4-7
// serve the same hair on level 4. Moving a row gives a hair the wrong colours.
constexpr HairColours kHair[8] = {
    {{120, 87, 207}, {180, 180, 180}, {75, 75, 75}, nullptr},
    {{107, 235, 255}, {99, 99, 99}, {38, 38, 38}, nullptr},
    {{183, 141, 30}, {238, 238, 238}, {147, 147, 147}, nullptr},
    {{4, 147, 0}, {192, 192, 192}, {111, 111, 111}, nullptr},
    {{213, 204, 255}, {178, 178, 178}, {65, 65, 65}, "hair_d1"},
    {{255, 255, 255}, {178, 178, 178}, {65, 65, 65}, "hair_d2"},
    {{255, 255, 255}, {178, 178, 178}, {65, 65, 65}, "hair_d3"},
    {{255, 232, 232}, {128, 128, 128}, {55, 55, 55}, "hair_d4"},
};

engine::Color Rgb(const int (&c)[3]) {
    return {static_cast<float>(c[0]) / 255.f, static_cast<float>(c[1]) / 255.f, static_cast<float>(c[2]) / 255.f, 1.f};
}

}  // namespace

// Without a controller or a map the ratio is 0. The division is done in float, so a total of 0
// with no money gives NaN, which CalculationMultiple tests for.
float Player::MoneyRatio() const {
    GameController* controller = GameController::Find();
    if (!controller || !controller->m_Map) return 0.f;
    return static_cast<float>(m_Money) / static_cast<float>(controller->m_Map->TotalMoney);
}

// An index outside the list falls back to the top threshold, so Threshold(4) works even when the
// list holds just the four lower ones.
float Player::Threshold(int i) const {
    if (i >= 0 && i < static_cast<int>(m_ExpLst.size())) return m_ExpLst[static_cast<size_t>(i)];
    return m_TopThreshold;
}

// The effect hook gets the raw amount, while the money display gets the saturated total. LevelUP
// comes last because it derives the level from the new m_Money.
void Player::AddMoney(int Money, bool IsAnim) {
    if (const auto& show = PlayHooks::Instance().showMoneyEffect) show(Money);
    m_Money = SaturatingAdd(m_Money, Money);
    m_MoneyP.MoneyAddCallback(m_Money, IsAnim);
    LevelUP();
}

int Player::CalculationLevel() const {
    float r = MoneyRatio();
    // The test is strict, so a ratio equal to a threshold already belongs to the next level. With
    // thresholds 0.2 and 0.4, a ratio of 0.2 gives level 1.
    for (int i = 0; i < 4; ++i)
        if (Threshold(i) > r) return i;
    return 4;
}

void Player::LevelUP() {
    int L = CalculationLevel();
    int c = m_CurLevel;
    if (L > c) {
        SetLevel(L);
        // SetLevel has just switched m_Anim to another model's animator, so the current state is
        // applied again to carry over to it. Only a rise also starts the spin and tells ItemLevel.
        SetState(m_State);
        m_IsRotate = true;
        m_CurRotate = 0.f;
        ItemLevel::Instance().LevelUp(L);
    } else if (L >= 0 && L < c) {
        SetLevel(L);
        SetState(m_State);
    }
}

// Clamps the level to 0-4 and swaps the visible model. The old model is found through m_CurLevel,
// so that field must keep its old value until the end.
void Player::SetLevel(int Level) {
    int index = Level < 0 ? 0 : std::min(Level, 4);
    auto model = [this](int i) -> engine::GameObject* {
        return i >= 0 && i < static_cast<int>(m_LevelLst.size()) ? m_LevelLst[static_cast<size_t>(i)].Get() : nullptr;
    };
    if (engine::GameObject* old = model(m_CurLevel)) old->SetActive(false);
    // Cleared first, so a level without a model leaves no animator rather than that of the model
    // just switched off.
    m_Anim.Reset();
    if (engine::GameObject* now = model(index)) {
        now->SetActive(true);
        engine::Animator* anim = now->GetComponent<engine::Animator>();
        if (!anim) anim = now->GetComponentInChildren<engine::Animator>(true);
        m_Anim = anim;
    }
    // Compares with the level before the change, so the effect plays on a rise only and not on a
    // drop or a repeat.
    if (index != 0 && index > m_CurLevel && m_Obj)
        RunServices::Instance().PlayEffect(EffectType::Effect_LevelUp, m_Obj->GetTransform()->LocalPosition(), 0.f);
    m_CurLevel = index;
    // Must follow the assignment above, since ChangeHair picks both the colours and the renderer
    // by m_CurLevel.
    ChangeHair();
}

// Hair 3 gives block 2 on levels 0-3 and block 6 on level 4. Anything out of range gives -1, which
// ChangeHair reports.
int Player::HairBlockIndex(int hairId, int level) {
    if (hairId < 1 || hairId > 4 || level < 0 || level > 4) return -1;
    return level == 4 ? hairId + 3 : hairId - 1;
}

void Player::SetHair(int ID) {
    m_HairID = ID;
    ChangeHair();
}

// Runs on each hair or level change, because every level model has its own hair renderer. An ID of
// -1 means no hair is set. InitMPB has to fill the blocks first, otherwise this only logs a
// warning.
void Player::ChangeHair() {
    if (m_HairID == -1) return;
    int block = HairBlockIndex(m_HairID, m_CurLevel);
    if (block < 0 || block >= static_cast<int>(m_MPBLst.size())) {
        GameLog::Warn("Player: no hair colour for hair {0} on level {1}", m_HairID, m_CurLevel);
        return;
    }
    if (m_CurLevel >= static_cast<int>(m_LevelHairLst.size())) return;
    if (engine::Renderer* hair = m_LevelHairLst[static_cast<size_t>(m_CurLevel)].Get())
        hair->SetPropertyBlock(m_MPBLst[static_cast<size_t>(block)]);
}

void Player::InitMPB() {
    m_MPBLst.clear();
    const SpriteManager* sprites = SpriteManager::GetOrCreate();
    for (const HairColours& c : kHair) {
        engine::MaterialPropertyBlock block;
        block.SetColor("_Color", Rgb(c.color));
        block.SetColor("_HColor", Rgb(c.hcolor));
        block.SetColor("_SColor", Rgb(c.scolor));
        if (c.texture && sprites) block.SetTexture("_MainTex", sprites->GetTexture(c.texture));
        m_MPBLst.push_back(std::move(block));
    }
}

void Player::RotateStart() {
    m_IsRotate = true;
    m_CurRotate = 0.f;
}

// The angle advances even without an animator, so the spin still ends. With m_RotateCount at 2 it
// ends once 720 degrees are reached, and the model is turned back to exactly 0 to drop the
// overshoot of the last frame.
void Player::RotateAnima(float dt) {
    if (!m_IsRotate) return;
    m_CurRotate += m_RotateSpeed * dt;
    engine::Animator* anim = m_Anim.Get();
    engine::Transform* tf = anim ? anim->GetGameObject()->GetTransform() : nullptr;
    if (m_CurRotate / 360.f >= static_cast<float>(m_RotateCount)) {
        m_IsRotate = false;
        if (tf) tf->SetLocalEulerAngles(engine::Vec3(0.f));
    } else if (tf) {
        tf->SetLocalEulerAngles({0.f, std::fmod(m_CurRotate, 360.f), 0.f});
    }
}

float Player::GetCurMoneyProgress() const {
    int c = m_CurLevel;
    float hi = Threshold(c);
    float lo = c >= 1 ? Threshold(c - 1) : 0.f;
    return std::min((MoneyRatio() - lo) / (hi - lo), 1.f);
}

int Player::GetLevelMoney(int Level) const {
    GameController* controller = GameController::Find();
    if (!controller || !controller->m_Map) return 0;
    if (Level < 0 || Level > 4) {
        GameLog::Error("Player: no level threshold {0}", Level);
        return 0;
    }
    return TruncToInt(Threshold(Level) * static_cast<float>(controller->m_Map->TotalMoney));
}

int Player::CalculationMultiple() const {
    int c = m_CurLevel;
    float r = MoneyRatio();
    // Level 0 has no lower threshold and a NaN ratio measures nothing: both end at the first stair.
    if (c < 1 || c > 4 || std::isnan(r)) return 1;
    float hi = Threshold(c);
    float lo = Threshold(c - 1);
    float top = Threshold(4);
    if (r > top) r = top;
    // Each level from 1 to 4 covers five stairs. Halfway through level 2 this is (0.5 + 1) * 5 =
    // 7.5, which rounds up to 8 below, while an exact 5.0 stays 5. The cap at the top threshold
    // makes level 4 end at 20.
    float x = ((r - lo) / (hi - lo) + static_cast<float>(c - 1)) * 5.f;
    // Two equal thresholds can give 0 / 0 here.
    if (std::isnan(x)) return 1;
    int result = TruncToInt(x);
    if (x > static_cast<float>(result)) result = SaturatingAdd(result, 1);
    return std::min(result, 20);
}

// Adds the money that aims the run at end stair `Level`, the reverse of CalculationMultiple. It is
// added to what the runner already holds.
void Player::SetWin(int Level) {
    GameController* controller = GameController::Find();
    if (!controller || !controller->m_Map) return;
    float speed = controller->m_ActorSpeed;
    m_RunTime = RoadManager::Instance().GetEndPos() / speed * 0.95f;
    const Map& map = *controller->m_Map;
    // Five stairs share a threshold pair: Level 8 gives idx 1 and k 2, the third stair of the
    // second group.
    int idx = std::clamp((Level - 1) / 5, 0, 3);
    float lo = idx == 0 ? 0.f : map.GetLevelData(idx - 1);
    float hi = map.GetLevelData(idx);
    int k = (Level - 1) - 5 * idx;
    float T = static_cast<float>(map.TotalMoney);
    // Aims at the middle of the stair, so the small extras rarely matter when the total is large.
    // For Level 8 with thresholds 0.2 and 0.4 and a total of 100000 this is 20000 + 10000 + 10,
    // and AddMoney gets 30110.
    float amount = lo * T + (static_cast<float>(k) + 0.5f) * (hi - lo) / 5.f * T + 10.f;
    AddMoney(SaturatingAdd(TruncToInt(amount), 100), true);
}

}  // namespace game
