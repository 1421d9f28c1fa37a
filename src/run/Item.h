#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "run/ItemType.h"

namespace game {

class ColliderTirgger;

enum class ArithmeticType { Arithmetic_Addition = 0, Arithmetic_Subtraction = 1, Arithmetic_Multiplication = 2, Arithmetic_Division = 3 };

// The data of an arithmetic door: "+5", "-20", "*2", "/2".
struct DropData {
    ArithmeticType m_Type = ArithmeticType::Arithmetic_Addition;
    float m_Value = 0.f;
    std::string m_Symbol;
    std::string m_str;
};

// The parsed data of a chart cell: a door's DropData, a swing's release z, a door sign's
// announced kind, or nothing.
using ItemCellData = std::variant<std::monostate, DropData, float, int>;

// Turns a cell's data text into the item's data and its final kind.
class ItemDataCreate {
public:
    // nullopt when the kind needs a number that the text is not (the cell makes no item).
    static std::optional<ItemCellData> CreateData(ItemType _itype, std::string_view data, ItemType& _outtype);
    static DropData CreateDropData(std::string_view data, ItemType& _outtype);
};

// One placed thing on the road. It borrows a pooled object while the runner is near and
// wires that object's trigger to the item behaviours.
class Item {
public:
    ItemType m_Type = ItemType::Item_None;
    engine::Ref<engine::GameObject> m_GO;
    engine::Vec3 m_Pos{0.f};
    int m_AudioTrack = 0;
    engine::Ref<ColliderTirgger> m_CT;
    engine::Rect m_Rect;
    ItemCellData m_Data;
    bool m_Use = false;
    bool m_IsPerfect = false;
    bool m_IsStoreyHeight = false;
    // The pool the object goes back to when it was taken by a look's name rather than by
    // kind (the level money); whoever takes it that way sets it.
    std::string m_PoolName;

    void Init(ItemType _Type, const engine::Vec3& V3, int AudioTrack, ItemCellData Data);
    engine::Vec3 CalculationPos(bool IsHeight) const;
    void BuildRect();
    bool IsOverlaps(const engine::Rect& _rect) const;
    bool IsLadder() const { return InRange(m_Type, 1100, 1103); }
    engine::Rect BuildLadder() const;

    void Show();
    void Hide();
    void Use();
    void ShowUpdate();
    void DataInit();
    void EnterTirgger();
    void ExitTirgger() {}

    bool IsShow() const { return static_cast<bool>(m_GO); }
    float GetPosZ() const { return m_Pos.z; }
    template <class M>
    const M* GetData() const {
        return std::get_if<M>(&m_Data);
    }
    const ItemCellData& GetData() const { return m_Data; }
    void SetPos(const engine::Vec3& V3) { m_Pos = V3; }
    int GetTrack() const { return m_AudioTrack; }

    // The stairs length in front of an obstacle at run speed v.
    static float LadderLength(float speed) { return speed < 10.f ? 2.3f : speed / 10.f * 2.3f; }
};

}  // namespace game
