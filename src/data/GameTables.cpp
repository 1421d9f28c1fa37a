/*
 * Holds the field lists of the smaller game tables and the row and manager methods that need more
 * than plain lookup. Each Fields method pairs table names with members. Backgrounds and rewards
 * keep their unlocked state in Prefs under a key built from the row, global values are found by id
 * or name with a fallback, and model rows load a template and create objects from it. Name lookups
 * in the Global table depend on OnLoaded having grouped the rows.
 */
#include "data/GameTables.h"

#include "data/MyDataManager.h"
#include "data/UnlockCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Number.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "foundation/EngineLog.h"

namespace game {

namespace {
// Called from two TableName methods, so asking either for its name also writes a log line.
void LogTheChannel() { EngineLog::Info("[Channel]:" + MyDataManager::OtherChannel()); }
}  // namespace

const TableFields<BackgroundData>& BackgroundData::Fields() {
    // Built once on the first call; the static keeps the returned reference valid. The other
    // tables follow the same pattern.
    static const TableFields<BackgroundData> fields = TableFields<BackgroundData>()
        .Add("background_id", &BackgroundData::background_id).Add("lv", &BackgroundData::lv)
        .Add("background_des", &BackgroundData::background_des).Add("collect", &BackgroundData::collect);
    return fields;
}
bool BackgroundData::IsUnLock() const {
    // Absent means locked. The key must match the one in SetIsUnLock letter for letter, or a
    // stored unlock is not found.
    return Prefs::GetFlag("BackgroundId" + std::to_string(background_id) + "_IsUnLock", false);
}
void BackgroundData::SetIsUnLock(bool value) const {
    // Writes go through UnlockCounter, whereas reads take the flag straight from Prefs.
    UnlockCounter::StoreUnlock("BackgroundId" + std::to_string(background_id) + "_IsUnLock", value);
}
std::string BackgroundDataManager::TableName() const {
    LogTheChannel();
    return "BackgroundData";
}
void BackgroundDataManager::OnLoaded() { index_.Build(GetAllItem()); }

const TableFields<RewardData>& RewardData::Fields() {
    static const TableFields<RewardData> fields = TableFields<RewardData>()
        .Add("lv", &RewardData::lv).Add("reward_type", &RewardData::reward_type)
        .Add("reward_id", &RewardData::reward_id).Add("amount", &RewardData::amount).Add("adv", &RewardData::adv)
        .Add("page", &RewardData::page);
    return fields;
}
// The key uses lv, not reward_id, so rows with the same lv share one flag. For lv 3 it is
// "RewardId3_IsUnLock".
bool RewardData::IsUnLock() const { return Prefs::GetFlag("RewardId" + std::to_string(lv) + "_IsUnLock", false); }
void RewardData::SetIsUnLock(bool value) const {
    UnlockCounter::StoreUnlock("RewardId" + std::to_string(lv) + "_IsUnLock", value);
}
std::string RewardDataManager::TableName() const {
    LogTheChannel();
    return "RewardData";
}

const TableFields<GameEndConfigData>& GameEndConfigData::Fields() {
    static const TableFields<GameEndConfigData> fields = TableFields<GameEndConfigData>()
        .Add("Id", &GameEndConfigData::Id).Add("Charm", &GameEndConfigData::Charm).Add("bet", &GameEndConfigData::bet);
    return fields;
}

const TableFields<GlobalData>& GlobalData::Fields() {
    static const TableFields<GlobalData> fields = TableFields<GlobalData>()
        .Add("id", &GlobalData::id).Add("name", &GlobalData::name).Add("value", &GlobalData::value);
    return fields;
}

void GlobalDataManager::OnLoaded() {
    // The map holds pointers to rows, so entries from an earlier load must go before the new rows
    // are entered.
    mNameGroups.clear();
    for (const auto& row : GetAllItem()) {
        // try_emplace leaves an existing entry alone and reports false in second, which is how a
        // repeated name is noticed while the first row stays in use.
        if (!mNameGroups.try_emplace(row->name, row.get()).second)
            EngineLog::Error("Global: the name " + row->name + " is repeated; the first row is used");
    }
}

// A missing id is only a warning; the caller gets the fallback back.
std::string GlobalDataManager::GetValue(int id, const std::string& fallback) const {
    if (const GlobalData* row = GetItem(id)) return row->value;
    EngineLog::Warning("GetGlobalData null :" + std::to_string(id));
    return fallback;
}

std::string GlobalDataManager::GetValue(const std::string& name, const std::string& fallback) const {
    auto it = mNameGroups.find(name);
    if (it != mNameGroups.end()) return it->second->value;
    EngineLog::Warning("GetGlobalData null :" + name);
    return fallback;
}

int GlobalDataManager::GetIntValue(const std::string& name, int fallback) const {
    int32_t value = fallback;
    // The fallback travels as text, so a missing name parses back to the same number: fallback 5
    // becomes "5" and then 5. The error below is thus left for a value that is present but not an
    // integer, such as "abc".
    std::string text = GetValue(name, std::to_string(fallback));
    if (!engine::ParseInt(text, value)) {
        EngineLog::Error("Global: " + name + " = '" + text + "' is not an integer");
        // Returns fallback rather than value, so nothing depends on what a failed parse left in
        // value.
        return fallback;
    }
    return value;
}

const TableFields<InPurchaseData>& InPurchaseData::Fields() {
    static const TableFields<InPurchaseData> fields = TableFields<InPurchaseData>()
        .Add("id", &InPurchaseData::id).Add("type", &InPurchaseData::type)
        .Add("productID", &InPurchaseData::productID).Add("imageName", &InPurchaseData::imageName)
        .Add("cost", &InPurchaseData::cost).Add("amount", &InPurchaseData::amount)
        .Add("descText", &InPurchaseData::descText);
    return fields;
}

// Scans the rows in order and returns the first match, or nullptr when no row has this product id.
const InPurchaseData* InPurchaseDataManager::GetItem(const std::string& productId) const {
    for (const auto& row : GetAllItem()) {
        if (row->productID == productId) return row.get();
    }
    return nullptr;
}

const TableFields<ItemData>& ItemData::Fields() {
    static const TableFields<ItemData> fields = TableFields<ItemData>()
        .Add("ItemId", &ItemData::ItemId).Add("ItemEffect", &ItemData::ItemEffect).Add("ItemNum", &ItemData::ItemNum)
        .Add("Model", &ItemData::Model).Add("EffectNode", &ItemData::EffectNode);
    return fields;
}

const TableFields<ModelData>& ModelData::Fields() {
    static const TableFields<ModelData> fields = TableFields<ModelData>()
        .Add("id", &ModelData::id).Add("type", &ModelData::type).Add("userscene", &ModelData::userscene)
        .Add("path", &ModelData::path).Add("delayDes", &ModelData::delayDes).Add("pos", &ModelData::pos)
        .Add("angle", &ModelData::angle).Add("scale", &ModelData::scale);
    return fields;
}

std::shared_ptr<const engine::ObjectTemplate> ModelData::GetModel() const {
    // Templates are kept by row id, so path is used for loading only until the first success.
    if (auto it = resDic.find(id); it != resDic.end()) return it->second;
    // Without an engine there is no template cache to load from; callers get nullptr, as they do
    // after a failed load.
    if (!engine::Engine::Exists()) return nullptr;
    std::string error;
    auto loaded = engine::Engine::Instance().TemplateCache().Load(path, &error);
    if (!loaded) {
        EngineLog::Error("ModelData " + std::to_string(id) + ": " + error);
        // A failure is not remembered, so the next call tries to load again.
        return nullptr;
    }
    resDic[id] = loaded;
    return loaded;
}

// Creates the object under parent and then overwrites its local position, scale and rotation with
// fixed values. The row's own pos, angle and scale are not applied here. Gives nullptr when the
// template or the object cannot be had.
engine::GameObject* ModelData::CreateModel(engine::Transform* parent) const {
    auto model = GetModel();
    if (!model) return nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(*model, parent);
    if (!object) return nullptr;
    engine::Transform* transform = object->GetTransform();
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    return object;
}

// Creates the object without a parent and sets its position only; rotation and scale are left as
// instantiated.
engine::GameObject* ModelData::CreateModel(float x, float y, float z) const {
    auto model = GetModel();
    if (!model) return nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(*model, nullptr);
    if (object) object->GetTransform()->SetPosition({x, y, z});
    return object;
}

const TableFields<FlagData>& FlagData::Fields() {
    static const TableFields<FlagData> fields =
        TableFields<FlagData>().Add("ID", &FlagData::ID).Add("CountryCode", &FlagData::CountryCode);
    return fields;
}

const TableFields<VerifyData>& VerifyData::Fields() {
    static const TableFields<VerifyData> fields = TableFields<VerifyData>()
        .Add("Id", &VerifyData::Id).Add("Name", &VerifyData::Name).Add("UseVerifyTable", &VerifyData::UseVerifyTable);
    return fields;
}

const TableFields<LevelData>& LevelData::Fields() {
    // An empty list: no table name is bound to a member of LevelData.
    static const TableFields<LevelData> fields;
    return fields;
}

}  // namespace game
