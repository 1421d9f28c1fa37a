/*
 * Shows the runner's money as a stack of bills, switched by a current index that follows a target
 * index. MoneyAddCallback sets the target from the balance and either applies it at once or leaves
 * it to Update, which changes at most one bill per call. Separately, CalculationMoneyMove adds a
 * sideways bend that Update eases back to zero, and PlaceRows spreads it over the rows. Init has
 * to run first, as it gathers the bills and rows.
 */
#include "run/MoneyPile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/MyDataManager.h"
#include "engine/core/Transform.h"
#include "foundation/GlobalFunc.h"
#include "run/CameraManager.h"
#include "run/PlayHooks.h"

namespace game {

namespace {
// Rounds halves to even, as the row index of a bill does.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

void MoneyPile::Init(engine::GameObject* Obj) {
    m_MoneyLst.clear();
    m_MoneyMoveLst.clear();
    m_CurIndex = m_TargetIndex = 0;
    m_CurTime = 0.f;
    if (!Obj) return;
    engine::Transform* root = Obj->GetTransform();
    bool side = MyDataManager::OtherChannel() == "110_side";
    engine::Transform* unused = root->Find(side ? "Gold/Money" : "Gold/Money_1");
    engine::Transform* used = root->Find(side ? "Gold/Money_1" : "Gold/Money");
    if (unused) unused->GetGameObject()->SetActive(false);
    if (!used) return;
    m_Obj = used->GetGameObject();
    // Bills are stored row by row, so a bill index climbs through the rows in name order. A
    // missing row is skipped and the next one found takes its place in both lists.
    for (int row = 1; row <= m_Height; ++row) {
        engine::Transform* rowTf = used->Find(std::to_string(row));
        if (!rowTf) continue;
        for (size_t i = 0; i < rowTf->ChildCount(); ++i) {
            engine::GameObject* bill = rowTf->GetChild(i)->GetGameObject();
            bill->SetActive(false);
            m_MoneyLst.emplace_back(bill);
        }
        m_MoneyMoveLst.emplace_back(rowTf->GetGameObject());
    }
}

void MoneyPile::SetBill(int index, bool shown) {
    if (index < 0 || index >= BillCount()) return;
    if (engine::GameObject* bill = m_MoneyLst[static_cast<size_t>(index)].Get()) bill->SetActive(shown);
}

int MoneyPile::ShownBills() const {
    int n = 0;
    for (const auto& bill : m_MoneyLst)
        if (bill && bill->ActiveSelf()) ++n;
    return n;
}

void MoneyPile::MoneyAddCallback(int Money, bool IsAnim) {
    int count = BillCount();
    int bills = Money / m_MoneyConversionScale;
    // Integer division drops the remainder: 1240 money gives 24, and from an empty stack that
    // shows bills 0 to 23. The cap keeps the target a valid bill index.
    m_TargetIndex = bills >= count ? count - 1 : bills;
    if (m_TargetIndex == m_CurIndex) return;
    // The camera gets the count before the cap, so 300 bills give an offset of 0.5. It is not
    // touched when the target equals the current index.
    CameraSet(static_cast<float>(bills));
    m_CurIndex = std::clamp(m_CurIndex, 0, std::max(0, count - 1));
    if (IsAnim) return;
    if (m_CurIndex < m_TargetIndex) {
        for (int i = m_CurIndex; i < m_TargetIndex; ++i) SetBill(i, true);
    } else {
        m_TargetIndex = std::max(m_TargetIndex, 0);
        for (int i = m_TargetIndex; i < m_CurIndex; ++i) SetBill(i, false);
    }
    m_CurIndex = m_TargetIndex;
}

void MoneyPile::CameraSet(float LayerCount) const {
    CameraManager::Instance().SetOffset(LayerCount / 600.f);
}

void MoneyPile::Update(float dt) {
    int count = BillCount();
    if (m_CurIndex != m_TargetIndex && m_CurIndex >= 0 && m_CurIndex < count) {
        m_CurTime += dt;
        if (m_CurTime >= m_Interval) {
            // Subtracting the interval keeps the leftover time: 0.06 leaves 0.01 for the next
            // bill.
            m_CurTime -= m_Interval;
            SetBill(m_CurIndex, m_CurIndex < m_TargetIndex);
            // Two bills share a row and halves round to even: bill 5 gives 2.5 and row 2, bill 7
            // gives 3.5 and row 4.
            int row = std::clamp(RoundHalfEven(static_cast<float>(m_CurIndex) * 0.5f), 0, m_Height - 1);
            if (row < static_cast<int>(m_MoneyMoveLst.size())) {
                if (engine::GameObject* r = m_MoneyMoveLst[static_cast<size_t>(row)].Get()) {
                    engine::Vec3 p = r->GetTransform()->LocalPosition();
                    r->GetTransform()->SetLocalPosition({0.f, p.y, p.z});
                }
            }
            m_CurIndex += m_CurIndex < m_TargetIndex ? 1 : -1;
        }
    }
    // Besides saving work, this keeps m_TimeMax from being a zero divisor below: a bend comes from
    // CalculationMoneyMove, which also sets that time.
    if (m_Power == 0.f) return;
    m_Time = std::min(m_Time + dt, m_TimeMax);
    // The ease runs backwards from 1 to 0, so the bend shrinks from 95% of its target to nothing
    // over 0.3 seconds, and the check above then stops the work.
    m_Power = GlobalFunc::easeInOutSine(0.f, m_TargetPower * 0.95f, 1.f - m_Time / m_TimeMax);
    PlaceRows();
}

void MoneyPile::CalculationMoneyMove(float TargetPosX) {
    m_TargetPosX = TargetPosX;
    // Added rather than assigned, so steering again before the last bend has died away builds on
    // it. Moving from 1 to 1.5 adds -0.5.
    m_Power += m_CurPosX - TargetPosX;
    PlaceRows();
    m_CurPosX = TargetPosX;
    m_TargetPower = m_Power;
    m_Time = 0.f;
    m_TimeMax = 0.3f;
}

void MoneyPile::PlaceRows() {
    int n = RoundHalfEven(std::min(static_cast<float>(m_CurIndex + 2) * 0.5f, 60.f));
    if (n <= 0) return;
    // A low stack bends less: 11 rows give 11/60 + 0.5, about 0.68, and from 30 rows up the factor
    // is 1.
    float s = std::min(1.f, std::clamp(static_cast<float>(n) / static_cast<float>(m_Height), 0.f, 1.f) + 0.5f);
    for (int k = 0; k < n && k < static_cast<int>(m_MoneyMoveLst.size()); ++k) {
        engine::GameObject* row = m_MoneyMoveLst[static_cast<size_t>(k)].Get();
        if (!row) continue;
        float t = static_cast<float>(k) / static_cast<float>(n);
        // The first row has t 0 and stays in place. Halfway up, the quadratic part gives 0.25 and
        // the linear part 0.5 of the power, so the shift is 0.375 of it times s.
        float x = s * (GlobalFunc::easeInQuad(0.f, m_Power, t) + t * m_Power) * 0.5f;
        engine::Vec3 p = row->GetTransform()->LocalPosition();
        row->GetTransform()->SetLocalPosition({x, p.y, p.z});
    }
}

}  // namespace game
