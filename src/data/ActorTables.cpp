/*
 * Describes the rows of three actor tables and keeps the player's unlocks and chosen character in
 * the preferences. Each row type pairs column names with its members in Fields(), while its unlock
 * state is not part of the row but a flag stored under a key built from the row's Id. The managers
 * name their tables and, for ActorData, decide which character is in use and which one to offer
 * next. Both build on IsUnlock(), so a change there also changes these choices.
 */
#include "data/ActorTables.h"

#include "data/MyDataManager.h"
#include "data/TableUtil.h"
#include "data/UnlockCounter.h"
#include "engine/core/Number.h"
#include "foundation/EngineLog.h"

namespace game {

namespace {

engine::Vec2 TwoFloats(const std::string& text) {
    std::vector<std::string> parts = TableUtil::StringArray(text);
    engine::Vec2 value{0, 0};
    // Text with fewer than two parts gives (0, 0), and parts after the second are ignored.
    if (parts.size() >= 2) {
        engine::ParseFloat(parts[0], value.x);
        engine::ParseFloat(parts[1], value.y);
    }
    return value;
}

void LogTheChannel() { EngineLog::Info("[Channel]:" + MyDataManager::OtherChannel()); }

}  // namespace

const TableFields<ActorDataCarData>& ActorDataCarData::Fields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TableFields<ActorDataCarData> fields = TableFields<ActorDataCarData>()
        .Add("Id", &ActorDataCarData::Id).Add("Model", &ActorDataCarData::Model)
        .Add("IconImage", &ActorDataCarData::IconImage).Add("MaterialName", &ActorDataCarData::MaterialName)
        .Add("LockType", &ActorDataCarData::LockType).Add("LockNum", &ActorDataCarData::LockNum)
        .Add("DiamondAddPercent", &ActorDataCarData::DiamondAddPercent);
    return fields;
}

// Row 3 uses the key "ActorDataCarId3_IsUnLock". SetIsUnLock must build the very same key, and
// changing it would lose the unlocks players have stored.
bool ActorDataCarData::IsUnLock() const { return Prefs::GetFlag("ActorDataCarId" + std::to_string(Id) + "_IsUnLock", false); }
void ActorDataCarData::SetIsUnLock(bool value) const {
    UnlockCounter::StoreUnlock("ActorDataCarId" + std::to_string(Id) + "_IsUnLock", value);
}

const TableFields<ActorDataCharacterData>& ActorDataCharacterData::Fields() {
    static const TableFields<ActorDataCharacterData> fields = TableFields<ActorDataCharacterData>()
        .Add("Id", &ActorDataCharacterData::Id).Add("Rank", &ActorDataCharacterData::Rank)
        .Add("Model", &ActorDataCharacterData::Model).Add("IconImage", &ActorDataCharacterData::IconImage)
        .Add("MaterialName", &ActorDataCharacterData::MaterialName)
        .Add("LockType", &ActorDataCharacterData::LockType).Add("LockNum", &ActorDataCharacterData::LockNum)
        .Add("DiamondAddPercent", &ActorDataCharacterData::DiamondAddPercent);
    return fields;
}

bool ActorDataCharacterData::IsUnLock() const {
    return Prefs::GetFlag("ActorDataCharacterId" + std::to_string(Id) + "_IsUnLock", false);
}
void ActorDataCharacterData::SetIsUnLock(bool value) const {
    // Goes through UnlockCounter as cars do, whereas ActorData::SetIsUnlock writes its flag
    // directly.
    UnlockCounter::StoreUnlock("ActorDataCharacterId" + std::to_string(Id) + "_IsUnLock", value);
}

const TableFields<ActorData>& ActorData::Fields() {
    static const TableFields<ActorData> fields = TableFields<ActorData>()
        .Add("Id", &ActorData::Id).Add("Decription", &ActorData::Decription).Add("Name", &ActorData::Name)
        .Add("Model", &ActorData::Model).Add("IconImage", &ActorData::IconImage)
        .Add("LockType", &ActorData::LockType).Add("LockNum", &ActorData::LockNum)
        .Add("Radius", &ActorData::Radius).Add("HeightOffset", &ActorData::HeightOffset)
        .Add("DiamondAddPercent", &ActorData::DiamondAddPercent)
        .Add("NeedReviewRotate", &ActorData::NeedReviewRotate)
        .Add("IconNeedChangeSize", &ActorData::IconNeedChangeSize).Add("IconSize", &ActorData::IconSize)
        .Add("IconPosition", &ActorData::IconPosition);
    return fields;
}

engine::Vec2 ActorData::IconSizeState() const { return TwoFloats(IconSize); }
engine::Vec2 ActorData::IconPositionState() const { return TwoFloats(IconPosition); }

bool ActorData::IsUnlock() const {
    // One of the four is enough. The first three open a row without storing anything, so once they
    // no longer hold, the row's own flag decides again.
    return LockType == 0 || MyDataManager::IsVIP() || MyDataManager::UnlockAllSkins() ||
           Prefs::GetFlag(std::to_string(Id) + "_Actor_IsUnLock", false);
}
// Only stores: characters are not counted in "total_song".
void ActorData::SetIsUnlock(bool value) const { Prefs::SetFlag(std::to_string(Id) + "_Actor_IsUnLock", value); }

std::string ActorDataCarDataManager::TableName() const {
    LogTheChannel();
    return "ActorData_Car";
}

std::string ActorDataCharacterDataManager::TableName() const {
    LogTheChannel();
    return "ActorData_Character";
}

// The stored id is left as it is when the default is returned, so the player's earlier choice
// comes back once its row counts as unlocked again.
int ActorDataManager::PlayerIdInUse() const {
    int id = Prefs::GetInt("PlayerIdInUse", kDefaultCharacter);
    const ActorData* row = GetItem(id);
    // An id without a row counts as locked.
    return row && row->IsUnlock() ? id : kDefaultCharacter;
}

// Stores the id without a check; PlayerIdInUse judges it at each read.
void ActorDataManager::SetPlayerIdInUse(int id) const { Prefs::SetInt("PlayerIdInUse", id); }

// Offers one fixed character for the first and second time and nullptr for other values of times.
// The row still belongs to the manager.
const ActorData* ActorDataManager::GetNextUnlockItem(int times) const {
    const bool skinChannel = MyDataManager::OtherChannel() == "121_pifu";
    int wanted = 0;
    // The ids depend on the channel: times = 2 gives 3012 on "121_pifu" and 3010 elsewhere.
    if (times == 1) wanted = skinChannel ? 3007 : 3005;
    if (times == 2) wanted = skinChannel ? 3012 : 3010;
    if (wanted == 0) return nullptr;
    for (const auto& row : GetAllItem()) {
        // If the wanted row is already unlocked or not in the table, the search ends with nullptr;
        // no other row is offered in its place.
        if (row->Id == wanted && !row->IsUnlock()) return row.get();
    }
    return nullptr;
}

}  // namespace game
