/*
 * Turns chart cell text into typed item data and carries one placed item from creation to use.
 * CreateData settles the final kind and data, Init stores them and runs the kind's init callback,
 * and ShowUpdate then borrows or returns a pooled object as the item's z comes into or leaves the
 * shown stretch. While an object is borrowed, its trigger relay forwards touches to ItemFunction.
 * Use ends the cycle: the item gives its object back and refuses to show again.
 */
#include "run/Item.h"

#include <cmath>

#include "engine/core/Number.h"
#include "foundation/GameLog.h"
#include "run/ColliderTirgger.h"
#include "run/GameController.h"
#include "run/ItemFunction.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"
#include "run/RunServices.h"

namespace game {

namespace {
// Bytes of the UTF-8 character that starts the text (a door symbol is one character).
size_t FirstCharLength(std::string_view text) {
    auto lead = static_cast<unsigned char>(text.front());
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // An invalid lead counts as one byte, and the clamp below keeps a truncated character inside
    // the text.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return std::min(n, text.size());
}
}  // namespace

DropData ItemDataCreate::CreateDropData(std::string_view data, ItemType& _outtype) {
    DropData drop;
    drop.m_str = std::string(data);
    _outtype = ItemType::Item_DropNum1;
    if (data.empty()) return drop;
    size_t symbolLength = FirstCharLength(data);
    drop.m_Symbol = std::string(data.substr(0, symbolLength));
    // The sign lives in m_Type and the number after it in m_Value: "-20" becomes Subtraction with
    // 20 and kind Item_DropNum2, while "*2" keeps Item_DropNum1.
    switch (data.front()) {
        case '*': drop.m_Type = ArithmeticType::Arithmetic_Multiplication; break;
        case '-':
            drop.m_Type = ArithmeticType::Arithmetic_Subtraction;
            _outtype = ItemType::Item_DropNum2;
            break;
        case '/':
            drop.m_Type = ArithmeticType::Arithmetic_Division;
            _outtype = ItemType::Item_DropNum2;
            break;
        default: drop.m_Type = ArithmeticType::Arithmetic_Addition; break;
    }
    float value = 0.f;
    // Unlike a swing or a sign, a door with an unreadable number is still made, with value 0.
    if (engine::ParseFloat(data.substr(symbolLength), value)) {
        if (std::isfinite(value)) {
            drop.m_Value = value;
        } else {
            GameLog::Warn("ItemDataCreate: door data {0} is not a finite number, its value is 0", drop.m_str);
        }
    }
    return drop;
}

std::optional<ItemCellData> ItemDataCreate::CreateData(ItemType _itype, std::string_view data, ItemType& _outtype) {
    if (InRange(_itype, 1300, 1400)) return ItemCellData{CreateDropData(data, _outtype)};
    _outtype = _itype;
    if (_itype == ItemType::Item_Swing) {
        float release = 0.f;
        if (!engine::ParseFloat(data, release) || !std::isfinite(release)) {
            GameLog::Error("ItemDataCreate: swing data \"{0}\" is not a finite number, the swing is skipped", std::string(data));
            return std::nullopt;
        }
        return ItemCellData{release};
    }
    if (_itype == ItemType::Item_DropSign) {
        int announced = 0;
        if (!engine::ParseInt(data, announced)) {
            GameLog::Error("ItemDataCreate: door sign data \"{0}\" is not an integer, the sign is skipped", std::string(data));
            return std::nullopt;
        }
        return ItemCellData{announced};
    }
    return ItemCellData{};
}

void Item::Init(ItemType _Type, const engine::Vec3& V3, int AudioTrack, ItemCellData Data) {
    m_Type = _Type;
    m_Pos = V3;
    m_AudioTrack = AudioTrack;
    // BuildRect reads the kind, position and track, so these are set first; the data must be
    // stored before the init callback receives the item.
    BuildRect();
    m_Data = std::move(Data);
    ItemFunction::Instance().InitCallBack(*this);
    if (IsCountedDoor(m_Type)) {
        if (IRunFlow* flow = RunServices::Instance().flow) flow->AddSelectDoopNumbrMax();
    }
}

engine::Vec3 Item::CalculationPos(bool IsHeight) const {
    // Track 3 is the road's centre. Kinds in the range below move a further 0.25 outwards: track 4
    // gives x 1.25 and track 2 gives -1.25.
    float x = static_cast<float>(m_AudioTrack - 3);
    if (InRange(m_Type, 1300, 2024)) {
        if (m_AudioTrack >= 4) x += 0.25f;
        else if (m_AudioTrack <= 2) x -= 0.25f;
    }
    if (m_Type == ItemType::Item_Raillng7) x = 0.f;
    engine::Vec3 place(x, m_Pos.y, m_Pos.z);
    if (IsHeight) {
        const RoadManager& road = RoadManager::Instance();
        float h = road.FindRoadHeight(place, m_IsStoreyHeight);
        if (h > 0.f)
            place.y += h;
        else if (m_IsStoreyHeight)
            place.y += road.GetNoneHeitht(place.z);
    }
    return place;
}

void Item::BuildRect() {
    if (IsMoneyKind(m_Type)) {
        m_Rect = engine::Rect{};
        return;
    }
    engine::Vec3 place = CalculationPos(false);
    // The rect's y axis is the road's z. An unshifted item on track 4 at z 10 covers x 0.5 to 1.5
    // and z 9.5 to 10.5.
    m_Rect = engine::Rect{place.x - 0.5f, place.z - 0.5f, 1.f, 1.f};
}

bool Item::IsOverlaps(const engine::Rect& _rect) const {
    return _rect.XMax() > m_Rect.x && _rect.x < m_Rect.XMax() && _rect.YMax() > m_Rect.y && _rect.y < m_Rect.YMax();
}

engine::Rect Item::BuildLadder() const {
    if (!InRange(m_Type, 1099, 1103)) return m_Rect;
    float L = LadderLength(RoadManager::Instance().Speed());
    engine::Vec3 place = CalculationPos(false);
    // The strip ends at the obstacle's near edge. At speed 20 it is 4.6 long, so an obstacle at z
    // 10 gets z 4.9 to 9.5.
    return engine::Rect{place.x - 0.5f, place.z - 0.5f - L, 1.f, L};
}

void Item::Show() {
    if (m_GO.IsDestroyed()) m_GO.Reset();
    if (m_GO || m_Use) return;
    ItemManager& manager = ItemManager::Instance();
    if (engine::GameObject* obj = manager.GetObj(m_Type)) {
        m_GO = obj;
        DataInit();
    }
    // Runs even when no object was found by kind, because the level money callback takes one by
    // look name and sets m_GO itself.
    ItemFunction::Instance().TirggerShow(*this);
    if (m_GO) manager.NoteShown(this, true);
}

void Item::DataInit() {
    engine::GameObject* obj = m_GO.Get();
    if (!obj) return;
    obj->GetTransform()->SetLocalPosition(CalculationPos(true));
    const char* triggerPath = "Collider";
    switch (m_Type) {
        case ItemType::Item_Raillng5: triggerPath = "HalfPathSaw/Saw/Saw"; break;
        case ItemType::Item_Raillng7: triggerPath = "Body/Body_Thief"; break;
        case ItemType::Item_LadderMoney:
        case ItemType::Item_DropSign: return;
        default: break;
    }
    engine::Transform* child = obj->GetTransform()->Find(triggerPath);
    if (!child) {
        GameLog::Warn("Item: the object of kind {0} has no trigger child {1}", Id(m_Type), triggerPath);
        return;
    }
    ColliderTirgger* relay = child->GetGameObject()->GetComponent<ColliderTirgger>();
    if (!relay) relay = child->GetGameObject()->AddComponent<ColliderTirgger>();
    m_CT = relay;
    // The callbacks keep a raw pointer to this item, so it must stay at its address while the
    // relay is wired; Hide removes them.
    relay->Init(true, [this] { EnterTirgger(); }, [this] { ExitTirgger(); }, ColliderTirgger::kItemMask);
}

void Item::Hide() {
    if (m_GO.IsDestroyed()) m_GO.Reset();
    if (!m_GO) return;
    ItemManager& manager = ItemManager::Instance();
    if (!m_PoolName.empty())
        manager.ReturnObj(m_PoolName, m_GO.Get(), false);
    else
        manager.ReturnObj(m_Type, m_GO.Get());
    if (ColliderTirgger* relay = m_CT.Get()) relay->Remove();
    m_GO.Reset();
    manager.NoteShown(this, false);
}

void Item::Use() {
    m_Use = true;
    Hide();
}

// Probing z and z + 3 keeps the item shown while either point is in range.
void Item::ShowUpdate() {
    GameController* controller = GameController::Find();
    if (controller && (controller->IsShow(m_Pos.z) || controller->IsShow(m_Pos.z + 3.f)))
        Show();
    else
        Hide();
}

void Item::EnterTirgger() { ItemFunction::Instance().TirggerEnter(*this); }

}  // namespace game
