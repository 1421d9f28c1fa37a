/*
 * Builds the item list of a map from the chart rows, adds stairs, signs and swings derived from
 * the map, and lends pooled objects to items. ResourceLoad comes first, as CreateItem accepts only
 * the kinds it registers; BuildItem then places, counts, preloads and indexes by z. m_ItemLst owns
 * the items, while m_ShownLst and m_ViewIndex refer into it and have to be emptied with it.
 */
#include "run/ItemManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/Number.h"
#include "foundation/GameLog.h"
#include "resources/ResmgrNative.h"
#include "run/EngineRelease.h"
#include "run/GameController.h"
#include "run/IntervalIndex.h"
#include "run/ItemFunction.h"
#include "run/RoadManager.h"
#include "run/RunMath.h"

namespace game {

namespace {
const engine::Vec3 kParked(ItemManager::kParkedCoordinate);
constexpr std::array<float, 6> kPerfectFractions = {0.15f, 0.30f, 0.45f, 0.60f, 0.75f, 0.90f};
const std::string kNoName;
}  // namespace

// Keeps the items closest to the mark. With endPoint 200, an item at z 62 lies at 0.31, so it is
// 0.01 from the 0.30 mark and replaces items farther off. Equal distances are kept together, so
// money at the same z is marked as a group.
void ItemPerfect::AddValue(Item& _item, float endPoint) {
    float d = std::fabs(_item.GetPosZ() / endPoint - m_Percentage);
    if (d < m_CurValue) {
        m_ItemLst.clear();
        m_ItemLst.push_back(&_item);
        m_CurValue = d;
    } else if (d == m_CurValue) {
        m_ItemLst.push_back(&_item);
    }
}

void ItemManager::ResourceLoad() {
    m_IdleObjLst.clear();
    for (auto& item : m_ItemLst) item->Hide();
    // The sweep and the magnet point into this list: they let go before the items do.
    if (const auto& dropped = ItemFunction::Instance().resetItemLevel) dropped();
    m_ItemLst.clear();
    m_ShownLst.clear();
    m_KindCount.clear();
    m_ViewIndex.Clear();
    BindRunToEngine();
    if (!m_ItemManagerObj) m_ItemManagerObj = engine::GameObject::Create("ItemManager");
    for (const ItemKindInfo& kind : ItemKindTable()) {
        m_TypeResourveDict[kind.type] = kind.templateName;
        m_SetActiveDict[kind.type] = kind.parkedActive;
        RegisterName(kind.templateName);
    }
    for (const char* name : {"Money7", "Money8", "Money9"}) RegisterName(name);
}

void ItemManager::RegisterName(const std::string& name) {
    // A null entry counts as not loaded, so a template that failed is requested again at the next
    // ResourceLoad, while a held one is reused.
    if (!name.empty() && !m_ResourceDict[name]) {
        ResmgrNative::Instance().PreLoadObject("Item/" + name, [this, name](std::shared_ptr<const engine::ObjectTemplate> obj) {
            if (!obj) GameLog::Error("ItemManager: template Item/{0} is missing, its items stay invisible", name);
            m_ResourceDict[name] = std::move(obj);
        });
    }
    m_IdleObjLst.try_emplace(name);
}

const std::string& ItemManager::TemplateName(ItemType type) const {
    auto it = m_TypeResourveDict.find(type);
    return it == m_TypeResourveDict.end() ? kNoName : it->second;
}

// Needs the road already laid out, since MarkPerfect reads its end and PlaceSwings its gaps. Chart
// items come first because stairs and door signs are derived from them; Preload follows the
// placements because it reads the kind counts.
void ItemManager::BuildItem(const std::shared_ptr<Map>& _map, float speed) {
    m_Map = _map;
    BindRunToEngine();
    ItemFunction::Instance().Init();
    for (const auto& row : _map->m_NoteData) {
        float z = TimeToZ(speed, static_cast<float>(row->StartTime + 100));
        for (int lane = 1; lane <= 10; ++lane) CreateItem(row->Cell(lane), engine::Vec3(0.f, 0.5f, z), lane, false);
    }
    PlaceStairsBeforeObstacles(speed);
    PlaceStoreyStairs(speed);
    MarkPerfect();
    PlaceDoorSigns();
    PlaceSwings(speed);
    Preload();
    m_ViewIndex.Clear();
    m_ViewIndex.Reserve(m_ItemLst.size());
    for (size_t i = 0; i < m_ItemLst.size(); ++i) m_ViewIndex.Add(m_ItemLst[i]->GetPosZ(), i);
    m_ViewIndex.Sort();
}

// Returns null for an empty cell, an unregistered kind or data that CreateData refuses. The item
// is owned by m_ItemLst and lasts until the next ResourceLoad; growth of the list does not move
// it.
Item* ItemManager::CreateItem(std::string_view strData, const engine::Vec3& _V3, int Index, bool IsShow) {
    if (strData.empty()) return nullptr;
    ChartCell cell = ChartCell::Parse(strData);
    auto kind = static_cast<ItemType>(cell.kind);
    if (!m_TypeResourveDict.contains(kind)) return nullptr;
    ItemType finalKind = kind;
    std::optional<ItemCellData> data = ItemDataCreate::CreateData(kind, cell.data, finalKind);
    if (!data) return nullptr;
    auto item = std::make_unique<Item>();
    int lane = Index;
    // Cell 8 becomes lane 3 with the storey flag set; cell 3 is lane 3 without it.
    if (Index > 5) {
        item->m_IsStoreyHeight = true;
        lane = Index - 5;
    }
    item->Init(finalKind, _V3, lane, std::move(*data));
    Item* created = item.get();
    m_ItemLst.push_back(std::move(item));
    ++m_KindCount[finalKind];
    // Items added after the build (the end ladder's bricks) join the view index at once.
    if (m_ViewIndex.Size() > 0) m_ViewIndex.Insert(created->GetPosZ(), m_ItemLst.size() - 1);
    if (IsShow) created->Show();
    return created;
}

void ItemManager::PlaceStairsBeforeObstacles(float speed) {
    float L = Item::LadderLength(speed);
    // Fixed before the loops, as CreateItem appends the new stairs to the same list.
    size_t count = m_ItemLst.size();
    // Only blocks and barriers can stand in the way; index their footprints along z once.
    std::vector<const Item*> blockers;
    IntervalIndex blockerSpans;
    for (size_t i = 0; i < count; ++i) {
        const Item& other = *m_ItemLst[i];
        if (!InRange(other.m_Type, 1099, 1103)) continue;
        blockers.push_back(&other);
        blockerSpans.Add(other.m_Rect.y, other.m_Rect.YMax());
    }
    blockerSpans.Build();
    for (size_t i = 0; i < count; ++i) {
        const Item& obstacle = *m_ItemLst[i];
        if (!InRange(obstacle.m_Type, 1101, 1103)) continue;
        float laneX = static_cast<float>(obstacle.m_AudioTrack - 3);
        // For an obstacle in lane 4 at z 50 and L of 6, the footprint spans x 0.5 to 1.5 and z
        // 43.5 to 49.5.
        engine::Rect stairs{laneX - 0.5f, obstacle.GetPosZ() - 0.5f - L, 1.f, L};
        bool blocked = false;
        // The index only narrows by z and yields positions in blockers, so both must be filled in
        // the same order; IsOverlaps then settles the matter.
        blockerSpans.ForEachCandidate(stairs.y, stairs.YMax(), [&](size_t b) {
            blocked = blocked || blockers[b]->IsOverlaps(stairs);
        });
        if (blocked) continue;
        CreateItem("20000", engine::Vec3(laneX - 0.5f, 1.f, obstacle.GetPosZ() - 0.5f - L), obstacle.m_AudioTrack, false);
    }
}

void ItemManager::PlaceStoreyStairs(float speed) {
    struct Opening {
        int time;
        std::vector<int> lanes;
    };
    std::vector<Opening> markers;
    for (const auto& row : m_Map->m_NoteData) {
        Opening opening{row->StartTime, {}};
        for (int lane = 6; lane <= 10; ++lane)
            if (ChartCell::IsMarker(row->Cell(lane), ChartMarker::Storey)) opening.lanes.push_back(lane - 5);
        if (!opening.lanes.empty()) markers.push_back(std::move(opening));
    }
    // Markers work in pairs: the first of each gets stairs, the second does not. Of four markers,
    // 0 and 2 get them; a last marker without a partner gets none.
    for (size_t i = 0; i + 1 < markers.size(); i += 2) {
        // A time of 10000 at speed 10 gives 100 - 1.4 = 98.6.
        float z = static_cast<float>(markers[i].time) / 1000.f * speed - 1.4f;
        for (int lane : markers[i].lanes) {
            engine::Vec3 at(0.f, 1.f, z);
            CreateItem("20002", at, lane, false);
            if (lane == 1) CreateItem("20010", at, 0, false);
            if (lane == 5) CreateItem("20011", at, 5, false);
        }
    }
}

void ItemManager::MarkPerfect() {
    float endPoint = RoadManager::Instance().GetEndPos();
    std::vector<ItemPerfect> searches;
    for (float fraction : kPerfectFractions) searches.emplace_back(fraction);
    for (auto& item : m_ItemLst) {
        if (!IsMoneyKind(item->m_Type)) continue;
        for (ItemPerfect& search : searches) search.AddValue(*item, endPoint);
    }
    for (ItemPerfect& search : searches)
        for (Item* item : search.m_ItemLst) item->m_IsPerfect = true;
}

void ItemManager::PlaceDoorSigns() {
    size_t count = m_ItemLst.size();
    for (size_t i = 0; i < count; ++i) {
        const Item& door = *m_ItemLst[i];
        if (!IsBlueDoor(door.m_Type)) continue;
        CreateItem("30000_" + std::to_string(Id(door.m_Type)), engine::Vec3(0.f, 4.1f, door.GetPosZ()), 3, false);
    }
}

void ItemManager::PlaceSwings(float speed) {
    const std::vector<SRoadT>& gaps = RoadManager::Instance().GapList();
    // A gap ends where the next entry starts, so the last entry gets no swing.
    for (size_t i = 0; i + 1 < gaps.size(); ++i) {
        if (gaps[i]._Type != RoadType::RoadType_None) continue;
        float release = TimeToZ(speed, static_cast<float>(gaps[i + 1]._Time)) + 1.5f;
        CreateItem("20100_" + engine::FormatFloat(release),
                   engine::Vec3(0.f, 0.f, TimeToZ(speed, static_cast<float>(gaps[i]._Time))), 3, false);
    }
}

void ItemManager::Preload() {
    for (const ItemKindInfo& kind : ItemKindTable()) {
        if (kind.preload > 0 && (kind.preloadAlways || IsItem(kind.type))) PreLoadCount(kind.type, kind.preload);
    }
    // Level money looks, hair shops sharing one pool, and the storey signs ride on other kinds.
    if (IsItem(ItemType::Item_Money10))
        for (const char* name : {"Money1", "Money4", "Money6", "Money8"}) PreLoadCount(name, 20);
    if (IsItem(ItemType::Item_Money11))
        for (const char* name : {"Money2", "Money5", "Money7", "Money9"}) PreLoadCount(name, 20);
    bool anyHair = false;
    for (int id = 1202; id <= 1205; ++id) anyHair = anyHair || IsItem(static_cast<ItemType>(id));
    // Kinds 1202 to 1205 have preload 0 in the table but share the Hair pool; filling to 3 twice
    // still leaves 3.
    if (anyHair) PreLoadCount(ItemType::Item_Hair1, 3);
    if (IsItem(ItemType::Item_LadderHeight)) {
        PreLoadCount(ItemType::Item_LadderHeight, 4);
        PreLoadCount(ItemType::Item_RoadSign, 1);
        PreLoadCount(ItemType::Item_RoadSign2, 1);
    }
}

bool ItemManager::IsItem(ItemType _IType) const {
    auto it = m_KindCount.find(_IType);
    return it != m_KindCount.end() && it->second > 0;
}

void ItemManager::Park(engine::GameObject& obj) const { obj.GetTransform()->SetLocalPosition(kParked); }

engine::GameObject* ItemManager::NewParked(const std::string& name) {
    auto tpl = m_ResourceDict.find(name);
    if (tpl == m_ResourceDict.end() || !tpl->second || !m_ItemManagerObj) return nullptr;
    engine::GameObject* obj = engine::Templates::Instantiate(*tpl->second, m_ItemManagerObj->GetTransform());
    if (obj) Park(*obj);
    return obj;
}

// Level money, kinds 1010 and 1011, has an empty template name and gets null here; its objects
// come from the overload by name.
engine::GameObject* ItemManager::GetObj(ItemType _Type) {
    const std::string& name = TemplateName(_Type);
    if (name.empty()) return nullptr;
    return GetObj(name);
}

engine::GameObject* ItemManager::GetObj(const std::string& _Name) {
    auto& pool = m_IdleObjLst[_Name];
    while (!pool.empty()) {
        engine::Ref<engine::GameObject> obj = pool.front();
        pool.erase(pool.begin());
        // A pooled object may have been destroyed meanwhile; its empty reference is dropped and
        // the next one tried.
        if (!obj) continue;
        if (!obj->ActiveSelf()) obj->SetActive(true);
        return obj.Get();
    }
    return NewParked(_Name);
}

// Parks before pooling, so an object whose kind stays active waits at the far coordinate. A kind
// that is not registered is parked but not pooled.
void ItemManager::ReturnObj(ItemType _Type, engine::GameObject* Obj) {
    if (!Obj) return;
    Park(*Obj);
    auto active = m_SetActiveDict.find(_Type);
    if (active == m_SetActiveDict.end()) return;
    Obj->SetActive(active->second);
    m_IdleObjLst[TemplateName(_Type)].emplace_back(Obj);
}

void ItemManager::ReturnObj(const std::string& _Name, engine::GameObject* Obj, bool IsActive) {
    if (!Obj) return;
    Park(*Obj);
    Obj->SetActive(IsActive);
    m_IdleObjLst[_Name].emplace_back(Obj);
}

void ItemManager::PreLoadCount(ItemType IType, int Count) {
    const std::string& name = TemplateName(IType);
    if (name.empty()) return;
    auto& pool = m_IdleObjLst[name];
    bool active = m_SetActiveDict[IType];
    // Tops up rather than adds: a pool of 3 with Count 5 gets 2 more, and a fuller pool is left as
    // it is.
    for (int i = static_cast<int>(pool.size()); i < Count; ++i) {
        engine::GameObject* obj = NewParked(name);
        if (!obj) return;
        obj->SetActive(active);
        pool.emplace_back(obj);
    }
}

void ItemManager::PreLoadCount(const std::string& Name, int Count) {
    auto& pool = m_IdleObjLst[Name];
    for (int i = static_cast<int>(pool.size()); i < Count; ++i) {
        engine::GameObject* obj = NewParked(Name);
        if (!obj) return;
        // The looks pooled by name are the level money's, parked inactive.
        obj->SetActive(false);
        pool.emplace_back(obj);
    }
}

size_t ItemManager::PoolSize(const std::string& name) const {
    auto it = m_IdleObjLst.find(name);
    return it == m_IdleObjLst.end() ? 0 : it->second.size();
}

void ItemManager::ShowUpdate() {
    // A copy, because NoteShown may edit m_ShownLst while the loop runs. Shown items are updated
    // wherever they are, even outside the range searched below.
    std::vector<Item*> shown = m_ShownLst;
    for (Item* item : shown) item->ShowUpdate();
    GameController* controller = GameController::Find();
    if (!controller) return;
    // An item is tested at z and z + 3; the margin only widens the candidates.
    float from = controller->RunnerZ();
    // With the runner at 100 and a show length of 60, z from 96 to 161 is searched. An item
    // already shown can be updated twice in one call.
    for (const auto& entry : m_ViewIndex.Range(from - 4.f, from + controller->m_ShowLength + 1.f))
        m_ItemLst[entry.id]->ShowUpdate();
}

// Uses everything but money that overlaps the way from the runner to m_PlayerPassingZ, shown or
// not. With the runner at x 0, the way covers x -2 to 3.
void ItemManager::Revive() {
    GameController* controller = GameController::Find();
    if (!controller || !controller->m_player) return;
    engine::Vec3 runner = controller->m_player->LocalPosition();
    engine::Rect way{runner.x - 2.f, runner.z, 5.f, controller->m_PlayerPassingZ - runner.z};
    for (auto& item : m_ItemLst)
        if (Id(item->m_Type) >= 1100 && item->IsOverlaps(way)) item->Use();
}

void ItemManager::LinkUse(ItemType MinType, ItemType MaxType, float PosZ) {
    std::vector<Item*> shown = m_ShownLst;
    for (Item* item : shown) {
        // IsShow is asked again since an earlier Use may have hidden this item. Exact equality on
        // z works for items of one chart row, which get their z from one calculation.
        if (item->IsShow() && Id(item->m_Type) >= Id(MinType) && Id(item->m_Type) <= Id(MaxType) &&
            item->GetPosZ() == PosZ)
            item->Use();
    }
}

void ItemManager::NoteShown(Item* item, bool shown) {
    if (shown) {
        m_ShownLst.push_back(item);
        return;
    }
    // The last entry fills the hole, so the list keeps no order; an item that is not listed is
    // ignored.
    auto it = std::find(m_ShownLst.begin(), m_ShownLst.end(), item);
    if (it == m_ShownLst.end()) return;
    *it = m_ShownLst.back();
    m_ShownLst.pop_back();
}

}  // namespace game
