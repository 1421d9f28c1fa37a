#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "foundation/Singleton.h"
#include "run/Item.h"
#include "run/Map.h"
#include "run/ViewIndex.h"

namespace game {

// One perfect mark under search: the money items nearest to a fraction of the road.
class ItemPerfect {
public:
    explicit ItemPerfect(float value) : m_Percentage(value) {}
    void AddValue(Item& _item, float endPoint);

    float m_Percentage;
    float m_CurValue = 99999.f;
    std::vector<Item*> m_ItemLst;
};

// Fills the road with the items of the chart and those the road's shape asks for, keeps
// the item templates and the pools of parked objects, and shows and parks items around
// the runner.
class ItemManager : public Singleton<ItemManager> {
public:
    static constexpr float kParkedCoordinate = 100000.f;

    void ResourceLoad();
    void BuildItem(const std::shared_ptr<Map>& _map, float speed);
    // The item of one cell text at `_V3` in lane `Index` 1-10 (6-10 the storey), or none.
    Item* CreateItem(std::string_view strData, const engine::Vec3& _V3, int Index, bool IsShow);

    engine::GameObject* GetObj(ItemType _Type);
    engine::GameObject* GetObj(const std::string& _Name);
    void ReturnObj(ItemType _Type, engine::GameObject* Obj);
    void ReturnObj(const std::string& _Name, engine::GameObject* Obj, bool IsActive);
    void PreLoadCount(ItemType IType, int Count);
    void PreLoadCount(const std::string& Name, int Count);
    bool IsItem(ItemType _IType) const;

    void ShowUpdate();
    void Revive();
    void LinkUse(ItemType MinType, ItemType MaxType, float PosZ);
    void NoteShown(Item* item, bool shown);

    const std::vector<std::unique_ptr<Item>>& Items() const { return m_ItemLst; }
    size_t PoolSize(const std::string& name) const;
    size_t ShownCount() const { return m_ShownLst.size(); }
    const std::string& TemplateName(ItemType type) const;

private:
    void RegisterName(const std::string& name);
    void PlaceStairsBeforeObstacles(float speed);
    void PlaceStoreyStairs(float speed);
    void MarkPerfect();
    void PlaceDoorSigns();
    void PlaceSwings(float speed);
    void Preload();
    engine::GameObject* NewParked(const std::string& name);
    void Park(engine::GameObject& obj) const;

    std::vector<std::unique_ptr<Item>> m_ItemLst;
    std::unordered_map<ItemType, std::string> m_TypeResourveDict;
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> m_IdleObjLst;
    std::unordered_map<std::string, std::shared_ptr<const engine::ObjectTemplate>> m_ResourceDict;
    engine::Ref<engine::GameObject> m_ItemManagerObj;
    std::unordered_map<ItemType, bool> m_SetActiveDict;

    std::shared_ptr<Map> m_Map;
    std::unordered_map<ItemType, int> m_KindCount;
    std::vector<Item*> m_ShownLst;
    ViewIndex m_ViewIndex;
};

}  // namespace game
