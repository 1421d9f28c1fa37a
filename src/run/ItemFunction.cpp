/*
 * Keeps one callback per pair of moment and item kind, and runs the one matching an item's m_Type.
 * Init has the installed table fill the map through Register; a dispatch that finds no entry does
 * nothing.
 */
#include "run/ItemFunction.h"

#include "foundation/GameLog.h"
#include "run/Item.h"

namespace game {

void ItemFunction::Init() {
    // Stands before the IsInit check, so a later map is reset too although the table is installed
    // only once.
    if (resetItemLevel) resetItemLevel();
    if (IsInit) return;
    if (behaviourTable) behaviourTable(*this);
    IsInit = true;
}

bool ItemFunction::Register(ItemType _IType, TirggerLogicCallback TLCB, FCallbackType _FType) {
    auto& inner = m_CallbackDict[_FType];
    // emplace keeps the earlier callback on a duplicate; it is not replaced.
    if (!inner.emplace(_IType, std::move(TLCB)).second) {
        GameLog::Error("ItemFunction: kind {0} already has a behaviour for moment {1}", Id(_IType),
                       static_cast<int>(_FType));
        return false;
    }
    return true;
}

void ItemFunction::Dispatch(FCallbackType moment, Item& item) const {
    auto inner = m_CallbackDict.find(moment);
    if (inner == m_CallbackDict.end()) return;
    auto behaviour = inner->second.find(item.m_Type);
    if (behaviour == inner->second.end()) return;
    behaviour->second(item);
}

size_t ItemFunction::RegisteredCount(FCallbackType moment) const {
    auto inner = m_CallbackDict.find(moment);
    return inner == m_CallbackDict.end() ? 0 : inner->second.size();
}

void ItemFunction::Clear() {
    m_CallbackDict.clear();
    behaviourTable = nullptr;
    resetItemLevel = nullptr;
    IsInit = false;
    ReduceCount = 0;
}

}  // namespace game
