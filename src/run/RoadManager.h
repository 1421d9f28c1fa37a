#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "foundation/Singleton.h"
#include "run/Map.h"
#include "run/Road.h"
#include "run/RunServices.h"
#include "run/ViewIndex.h"

namespace game {

// One entry of the gap list: from this time on the ground road is present or absent.
struct SRoadT {
    RoadType _Type = RoadType::RoadType_Road;
    int _Time = 0;
};

// Builds the road of a map (ground tiles, storeys, gaps, holes, bumps, walls, the death
// trigger and the end ladder), shows and parks tiles around the runner and answers the
// runner's and the items' questions about the road.
class RoadManager : public Singleton<RoadManager> {
public:
    static constexpr float m_RoadLenght = 4.f;
    static constexpr float m_StoreyHeight = 5.f;
    static constexpr int m_PreCount = 8;
    static constexpr float kParkedCoordinate = 100000.f;

    // ---- build ----
    void ResourceLoad();
    bool HasTemplates() const { return m_ResourceObj && m_ResourceLadderObj; }
    void BuildRoad(const std::shared_ptr<Map>& _map, float speed);
    void SetLadderPos();

    // ---- run ----
    void ShowUpdate();
    float GetProgress() const;
    float FindRoadHeight(const engine::Vec3& V3, bool IsStoreyHeight) const;
    bool FindRoadHide(const engine::Vec3& V3, bool IsStoreyHeight) const;
    bool IsInHeightRoad(const engine::Vec3& V3) const;
    float GetNoneHeitht(float PosZ) const;
    void Revive();
    void LadderUpdate(float dt);
    void HideLadder();
    void TurntableEnd();
    bool IsTurntable() const;
    float GetEndPos() const { return m_EndPoint; }

    // ---- tile pool ----
    engine::GameObject* GetObj();
    void ReturnObj(engine::GameObject* Obj);
    void SetMaterial(engine::GameObject& obj) const;
    // Tiles tell the manager when they take or give back an object, so a view pass only
    // looks at the shown tiles and those near the runner.
    void NoteShown(Road* road, bool shown);

    // ---- state read by the item build and tests ----
    const std::vector<SRoadT>& GapList() const { return m_SRoadTLst; }
    const std::vector<engine::Vec2>& StoreyStretches() const { return m_HeightRoadLst; }
    const std::vector<std::unique_ptr<Road>>& Tiles() const { return m_RoadLst; }
    float LadderPoint() const { return m_LadderPoint; }
    float Speed() const { return m_Speed; }
    engine::GameObject* LadderObject() const { return m_LadderObj.Get(); }
    engine::GameObject* ColliderObject() const { return m_ColliderObj.Get(); }
    size_t IdleCount() const { return m_IdleObjLst.size(); }
    size_t ShownCount() const { return m_ShownLst.size(); }
    // The tile of that level whose span holds z (first in list order), or none.
    const Road* FindTile(float z, bool IsStoreyHeight) const;

private:
    void BuildGroundTiles();
    void BuildStoreyTiles();
    void BuildColliders();
    void BuildHolesAndBumps();
    void BuildLadder();
    void BuildLookup();
    Road& AddTile(float z, bool storey);
    // Whole ms of `metres` of run, at least 1 so every budget loop ends.
    int CostMs(float metres) const;

    std::vector<SRoadT> m_SRoadTLst;
    std::vector<std::unique_ptr<Road>> m_RoadLst;
    std::vector<engine::Ref<engine::GameObject>> m_IdleObjLst;
    std::unique_ptr<IEndLadder> m_LadderCla;
    engine::Ref<engine::GameObject> m_LadderObj;
    std::shared_ptr<const engine::ObjectTemplate> m_ResourceObj;
    std::shared_ptr<const engine::ObjectTemplate> m_ResourceLadderObj;
    engine::Ref<engine::GameObject> m_RoadManagerObj;
    engine::Ref<engine::GameObject> m_ColliderObj;
    float m_EndPoint = 0.f;
    float m_LadderPoint = 0.f;
    std::shared_ptr<Map> m_Map;
    std::vector<engine::Vec2> m_HeightRoadLst;

    float m_Speed = 10.f;
    std::vector<Road*> m_ShownLst;
    ViewIndex m_ViewIndex;
    // Span starts per level, sorted, for the height and hole questions asked every frame.
    ViewIndex m_GroundLookup;
    ViewIndex m_StoreyLookup;
};

}  // namespace game
