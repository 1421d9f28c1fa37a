/*
 * Gives each configuration table a row class and a manager class. A row exposes its columns as
 * plain fields, describes them through the static Fields() and names its lookup key through Key();
 * the manager says through TableName() which table it reads, and that name may differ from the
 * class name, as with "country" for FlagDataManager. Most managers rely on the TableManager base
 * alone. BackgroundDataManager and GlobalDataManager derive from LoadedTableManager instead,
 * because they keep a second lookup whose pointers must be rebuilt in OnLoaded() after each load.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ActorTables.h"
#include "data/LoadedTableManager.h"
#include "engine/core/Math.h"
#include "foundation/TableFields.h"

namespace engine {
// Declarations are enough here because ModelData mentions these types only through pointers and
// shared_ptr. Code that looks inside a returned object has to include the full engine header
// itself.
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace engine

namespace game {

// "BackgroundData": backgrounds (only the id is read).
class BackgroundData : public ITableItem {
public:
    // The initialisers matter: a field that loading leaves untouched reads as 0 or an empty
    // string, not as an indeterminate value.
    int background_id = 0;
    int lv = 0;
    std::string background_des;
    int collect = 0;

    static const TableFields<BackgroundData>& Fields();
    int Key() const override { return background_id; }
    bool IsUnLock() const;
    // A const setter on a class without mutable members: the unlocked state lives outside the row,
    // so it can be changed through the const pointer that Find() returns.
    void SetIsUnLock(bool value) const;
};

class BackgroundDataManager : public LoadedTableManager<BackgroundData, BackgroundDataManager> {
public:
    BackgroundDataManager() = default;
    std::string TableName() const override;
    const BackgroundData* Find(int id) const { return index_.Find(id); }
    // The vector is const but its elements are not, so callers get at the live rows. Do not hold
    // these pointers across a reload, when the index is built again.
    const std::vector<BackgroundData*>& BackgroundDatas() const { return index_.All(); }

private:
    // Reached through the virtual call in LoadedTableManager once the base class has finished
    // loading, so the rows are in place when index_ is filled.
    void OnLoaded() override;
    FirstIdIndex<BackgroundData> index_;
};

// "RewardData": level rewards.
class RewardData : public ITableItem {
public:
    int lv = 0;
    int reward_type = 0;  // 1 diamonds
    int reward_id = 0;
    int amount = 0;
    int adv = 0;
    std::string page;

    static const TableFields<RewardData>& Fields();
    // The level is the key, not reward_id. Rows that share a level therefore share a key as well.
    int Key() const override { return lv; }
    bool IsUnLock() const;
    void SetIsUnLock(bool value) const;
};

class RewardDataManager : public TableManager<RewardData, RewardDataManager> {
public:
    RewardDataManager() = default;
    std::string TableName() const override;
};

class GameEndConfigData : public ITableItem {
public:
    int Id = 0;
    int Charm = 0;
    int bet = 0;
    static const TableFields<GameEndConfigData>& Fields();
    int Key() const override { return Id; }
};

class GameEndConfigDataManager : public TableManager<GameEndConfigData, GameEndConfigDataManager> {
public:
    GameEndConfigDataManager() = default;
    std::string TableName() const override { return "GameEndConfig"; }
};

// "Global": named values as text.
class GlobalData : public ITableItem {
public:
    int id = 0;
    std::string name;
    std::string value;
    static const TableFields<GlobalData>& Fields();
    int Key() const override { return id; }
};

class GlobalDataManager : public LoadedTableManager<GlobalData, GlobalDataManager> {
public:
    GlobalDataManager() = default;
    std::string TableName() const override { return "Global"; }
    // The fallback is returned by value like a found text, so the result stays valid after a
    // reload. The two overloads differ in how the row is named: by id or by name.
    std::string GetValue(int id, const std::string& fallback) const;
    std::string GetValue(const std::string& name, const std::string& fallback) const;
    // A value read as an invariant integer; the fallback when it is absent or not a number.
    int GetIntValue(const std::string& name, int fallback) const;

private:
    void OnLoaded() override;
    // Points at rows the manager holds and owns none of them, which is why OnLoaded() has to
    // refill it. A map keeps one row per name, so of several rows with the same name one can be
    // reached this way.
    std::unordered_map<std::string, const GlobalData*> mNameGroups;
};

// A scoped enum does not convert to the int kept in InPurchaseData::type; comparing needs a cast,
// for example static_cast<int>(PurchaseType::Vip), which is 2. Inside InPurchaseData the bare name
// means the member function, so the enum has to be written game::PurchaseType there.
enum class PurchaseType { Diamond = 0, NoAds = 1, Vip = 2, Bundle = 3 };

class InPurchaseData : public ITableItem {
public:
    int id = 0;
    int type = 0;
    std::string productID;
    std::string imageName;
    float cost = 0;
    int amount = 0;
    std::string descText;
    static const TableFields<InPurchaseData>& Fields();
    int Key() const override { return id; }
    int PurchaseType() const { return type; }
};

class InPurchaseDataManager : public TableManager<InPurchaseData, InPurchaseDataManager> {
public:
    InPurchaseDataManager() = default;
    std::string TableName() const override { return "InPurchaseData"; }
    // Declaring this overload would hide the GetItem of the base class; the using-declaration
    // after it keeps both callable.
    const InPurchaseData* GetItem(const std::string& productId) const;
    using TableManager::GetItem;
};

class ItemData : public ITableItem {
public:
    int ItemId = 0;
    int ItemEffect = 0;
    int ItemNum = 0;
    int Model = 0;
    std::string EffectNode;
    static const TableFields<ItemData>& Fields();
    int Key() const override { return ItemId; }
};

class ItemDataManager : public TableManager<ItemData, ItemDataManager> {
public:
    ItemDataManager() = default;
    std::string TableName() const override { return "item"; }
};

// "model": object templates in the built-in resources.
class ModelData : public ITableItem {
public:
    int id = 0;
    int type = 0;
    std::string userscene;
    std::string path;
    float delayDes = 0;
    // Position, angle and scale stay as text in the row; code that needs numbers has to parse
    // them.
    std::string pos;
    std::string angle;
    std::string scale;

    static const TableFields<ModelData>& Fields();
    int Key() const override { return id; }
    // The template at `path`, loaded once and kept by the row; none when it cannot load.
    std::shared_ptr<const engine::ObjectTemplate> GetModel() const;
    // An instance under parent at local zero, scale one, no rotation.
    engine::GameObject* CreateModel(engine::Transform* parent) const;
    engine::GameObject* CreateModel(float x, float y, float z) const;

private:
    // Mutable so that the const GetModel() can store what it loaded. A caller holding the returned
    // shared_ptr keeps the template alive even if the row goes away.
    mutable std::unordered_map<int, std::shared_ptr<const engine::ObjectTemplate>> resDic;
};

class ModelDataManager : public TableManager<ModelData, ModelDataManager> {
public:
    ModelDataManager() = default;
    std::string TableName() const override { return "model"; }
};

// "country": the flags of the generated leaderboard.
class FlagData : public ITableItem {
public:
    int ID = 0;
    std::string CountryCode;
    static const TableFields<FlagData>& Fields();
    int Key() const override { return ID; }
};

class FlagDataManager : public TableManager<FlagData, FlagDataManager> {
public:
    FlagDataManager() = default;
    std::string TableName() const override { return "country"; }
};

class VerifyData : public ITableItem {
public:
    int Id = 0;
    std::string Name;
    float UseVerifyTable = 0;
    static const TableFields<VerifyData>& Fields();
    int Key() const override { return Id; }
};

class VerifyDataManager : public TableManager<VerifyData, VerifyDataManager> {
public:
    VerifyDataManager() = default;
    std::string TableName() const override { return "VerifyIOS"; }
    // Answers false whatever the rows contain.
    bool IsVerify() const { return false; }
    bool m_isCheckChangeChannel = false;
};

// A row class without fields, kept for the table list.
class LevelData : public ITableItem {
public:
    static const TableFields<LevelData>& Fields();
    // With no column to tell rows apart, each row reports key 0.
    int Key() const override { return 0; }
};

}  // namespace game
