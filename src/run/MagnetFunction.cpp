/*
 * While the magnet is on, gathers shown money items around the runner into a list and moves the
 * listed items towards the runner at a fixed speed, until the runner passes an end position.
 * MagnetStart fixes the range that CheckItem, GetCurProgess and the end test read, so it has to
 * come first. The list holds plain pointers to items that ItemManager owns; ForgetItems empties
 * it.
 */
#include "run/MagnetFunction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "run/GameController.h"
#include "run/Item.h"
#include "run/ItemManager.h"

namespace game {

namespace {
IRunner* Runner() {
    GameController* controller = GameController::Find();
    return controller && controller->HasLiveRunner() ? controller->m_player.get() : nullptr;
}
}  // namespace

void MagnetFunction::MagnetStart() {
    GameController* controller = GameController::Find();
    IRunner* runner = Runner();
    m_IsMagnet = true;
    m_StartPos = runner ? runner->GetPosZ() : 0.f;
    // The end is a position, not a timer: from z 20 at speed 8 it is 60, and a later speed change
    // does not move it.
    m_EndPos = m_StartPos + (controller ? controller->m_ActorSpeed : 10.f) * 5.f;
}

void MagnetFunction::MagnetUpdate(float dt) {
    if (!m_IsMagnet) return;
    CheckItem();
    Adsorbent(dt);
    IRunner* runner = Runner();
    if (runner && runner->GetPosZ() > m_EndPos) m_IsMagnet = false;
}

void MagnetFunction::CheckItem() {
    IRunner* runner = Runner();
    if (!runner) return;
    float z = runner->GetPosZ();
    // The height of the seat while the runner rides a swing.
    bool high = runner->GetPosY() > 5.f;
    for (const auto& owned : ItemManager::Instance().Items()) {
        Item* item = owned.get();
        if (!IsMoneyKind(item->m_Type) || !item->IsShow() || item->m_IsStoreyHeight != high) continue;
        float iz = item->GetPosZ();
        // The near bound stays at the start, so items already passed still count: with start 20
        // and the runner at 35, items from 20 to 36 are taken.
        if (iz < m_StartPos || iz > z + 1.f) continue;
        if (std::find(m_AdsorbentLst.begin(), m_AdsorbentLst.end(), item) != m_AdsorbentLst.end()) continue;
        m_AdsorbentLst.push_back(item);
    }
}

void MagnetFunction::Adsorbent(float dt) {
    IRunner* runner = Runner();
    if (!runner) return;
    engine::Vec3 p = runner->LocalPosition();
    engine::Vec3 target(p.x, p.y - 0.5f, p.z);
    float step = m_AdsorbentSpeed * dt;
    for (Item* item : m_AdsorbentLst) {
        engine::GameObject* obj = item->m_GO.Get();
        if (!obj) {
            m_RemoveAdsorbentLst.push_back(item);
            continue;
        }
        engine::Transform* tf = obj->GetTransform();
        engine::Vec3 from = tf->LocalPosition();
        engine::Vec3 to = target - from;
        float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // With dt 0.02 the step is 0.3: an item 0.2 away lands on the target instead of
        // overshooting, one 1.0 away moves 0.3 closer.
        if (step > d) {
            tf->SetLocalPosition(target);
        } else {
            // At distance 0 with a zero step this branch still runs, so the check avoids dividing
            // by zero.
            engine::Vec3 dir = d > 0.00001f ? to / d : engine::Vec3(0.f);
            tf->SetLocalPosition(from + dir * step);
        }
    }
    // Removal waits until the loop above is done, because erasing inside it would invalidate its
    // iterators.
    for (Item* gone : m_RemoveAdsorbentLst) std::erase(m_AdsorbentLst, gone);
    m_RemoveAdsorbentLst.clear();
}

float MagnetFunction::GetCurProgess() const {
    IRunner* runner = Runner();
    float z = runner ? runner->GetPosZ() : m_StartPos;
    return (z - m_StartPos) / (m_EndPos - m_StartPos);
}

void MagnetFunction::ForgetItems() {
    m_AdsorbentLst.clear();
    m_RemoveAdsorbentLst.clear();
}

}  // namespace game
