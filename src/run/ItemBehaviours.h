#pragma once

#include <functional>
#include <optional>

#include "engine/render/Material.h"
#include "foundation/Singleton.h"
#include "run/Item.h"
#include "run/ItemFunction.h"

namespace game {

// What each item kind does when it is built, shown and touched: money, doors, hair shops,
// obstacles, the slot machine, stairs, swings, the magnet and the door sign. `Register`
// installs the whole table into the item function registry.
class ItemBehaviours : public Singleton<ItemBehaviours> {
public:
    static constexpr int m_Ladder = 5;
    static constexpr int m_LadderHeight = 13;
    static constexpr int MoneyUse = 25;
    static constexpr int kGamblingPrizes[4] = {333, 666, 999, 9999};

    // Draws of the behaviours; the engine's generator unless a test installs its own.
    std::function<int(int min, int maxExclusive)> randomInt;
    std::function<float(float min, float max)> randomFloat;

    engine::MaterialPropertyBlock m_DropData1;
    engine::MaterialPropertyBlock m_DropData2;

    // Fills the registry (the first map build after start-up).
    void Register(ItemFunction& registry);
    void InitData();

    // ---- money ----
    static void Calculation(int Money);
    static void InitMoney(Item& _item, int Money);
    static void AddMoney(Item& _item, int Money);
    static void AddMoneyLevel(Item& _item, int Money);
    static void PickUp(Item& _item, int Money, bool level);
    static void ShowPerfect(bool IsPerfect_2);

    // ---- doors ----
    // The money change of a text door on `money`; none for a ÷ door by 0 or a missing number.
    static std::optional<int> DropNumDelta(const DropData& data, int money);
    static void DoorMoney(Item& _item, int Money);
    static void DropNum(Item& _item);
    static void DropMoney1(Item& _item);
    static void DropMoney2(Item& _item);
    void DropSpecial(Item& _item, bool blue);
    void ShowDrop(Item& _item, const engine::MaterialPropertyBlock& _color);
    static void ShowDropPattern(Item& _item, int Index);
    static void ShowDropSpecial(Item& _item, int Index);
    static void SetDropPosZ(float PosZ);

    // ---- hair shops ----
    static void ShowHair(Item& _item, int ID, int Money);
    static void EnterHair(Item& _item, int ID, int Money);

    // ---- obstacles and the rest ----
    static void PlayerDead(Item& _item);
    // The runner dies falling, unless it is down already.
    static void KillRunner();
    static void ReduceMoney(Item& _item, int Money, bool used);
    static void ReduceMoney4(Item& _item);
    void GamblingMachine(Item& _item);
    static void ShowLadder(Item& _item);
    static void EnterLadder(Item& _item);
    static void ShowSwing(Item& _item);
    static void UpSwing(Item& _item);
    static void ShowDropSign(Item& _item);
    static void ShowLevelMoney(Item& _item, int Index);

private:
    int RandomInt(int min, int maxExclusive) const;
    float RandomFloat(float min, float max) const;
};

}  // namespace game
