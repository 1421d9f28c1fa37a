#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// The stack of bills on the runner's back: one bill per 50 money, changed one at a time, and
// a sideways bend when the runner steers.
class MoneyPile {
public:
    static constexpr int m_MoneyConversionScale = 50;
    static constexpr int m_Height = 60;
    static constexpr float m_Interval = 0.05f;

    // Picks the stack object under the runner's object and gathers its rows of bills.
    void Init(engine::GameObject* Obj);
    // The balance changed to `Money`; with IsAnim the bills follow one per step.
    void MoneyAddCallback(int Money, bool IsAnim);
    void Update(float dt);
    // The runner steered to `TargetPosX`: the stack bends against the movement.
    void CalculationMoneyMove(float TargetPosX);
    void CameraSet(float LayerCount) const;

    int CurIndex() const { return m_CurIndex; }
    int TargetIndex() const { return m_TargetIndex; }
    int ShownBills() const;
    float Power() const { return m_Power; }
    int BillCount() const { return static_cast<int>(m_MoneyLst.size()); }

private:
    void SetBill(int index, bool shown);
    void PlaceRows();

    engine::Ref<engine::GameObject> m_Obj;
    std::vector<engine::Ref<engine::GameObject>> m_MoneyLst;
    std::vector<engine::Ref<engine::GameObject>> m_MoneyMoveLst;
    int m_CurIndex = 0;
    int m_TargetIndex = 0;
    float m_CurTime = 0.f;
    float m_TargetPosX = 0.f;
    float m_CurPosX = 0.f;
    float m_Power = 0.f;
    float m_TargetPower = 0.f;
    float m_Time = 0.f;
    float m_TimeMax = 0.f;
};

}  // namespace game
