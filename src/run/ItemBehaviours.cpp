/*
 * Supplies the reactions of the item kinds and binds them to kind ids in the function registry.
 * Register installs init, show and enter callbacks, which later receive the Item concerned: init
 * adds to the map totals, show dresses the borrowed object, enter applies the touch. Money changes
 * go through Calculation, which also ends the run when a cost exceeds the balance. Handlers that
 * consume an item call Item::Use, and feedback goes out through optional hooks and services, so
 * the money logic also works when those are not installed.
 */
#include "run/ItemBehaviours.h"

#include <cmath>
#include <string>

#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "foundation/Vibration.h"
#include "resources/SoundManager.h"
#include "resources/SpriteManager.h"
#include "run/GameController.h"
#include "run/ItemLevel.h"
#include "run/ItemManager.h"
#include "run/PlayHooks.h"
#include "run/Player.h"
#include "run/RunMath.h"
#include "run/RunMoney.h"
#include "run/RunServices.h"
#include "run/SceneParts.h"
#include "run/StairClimb.h"

namespace game {

namespace {

constexpr int kVibrate = 45;

engine::Vec3 RunnerPos() {
    Player* player = Player::Current();
    return player ? player->GetPos() : engine::Vec3(0.f);
}

void PlaySound(const char* name) {
    // Without an engine the sound is skipped before the sound manager would be created.
    if (engine::Engine::Exists()) SoundManager::GetOrCreate()->PlaySound(name, 1.f);
}

void Effect(EffectType type) { RunServices::Instance().PlayEffect(type, RunnerPos(), 0.f); }

void Laugh() {
    if (const auto& effects = RunServices::Instance().effects) effects->ShowEmotiLaugh(engine::Vec3(0.f));
}

void Cry() {
    if (const auto& effects = RunServices::Instance().effects) effects->ShowEmotiCry(engine::Vec3(0.f));
}

void CountGoodChoice() {
    int& count = PlayHooks::Instance().outcome.SelectDoopNumbr;
    count = SaturatingAdd(count, 1);
}

void SetChildActive(engine::GameObject* obj, const std::string& path, bool active) {
    if (!obj) return;
    if (engine::Transform* child = obj->GetTransform()->Find(path)) child->GetGameObject()->SetActive(active);
}

// A door object carries a text face and three pictures. Clearing all of them first keeps a face
// from an earlier use of the pooled object from staying beside the new one.
void HideDoorFaces(engine::GameObject* obj) {
    SetChildActive(obj, "Text", false);
    for (int i = 1; i <= 3; ++i) SetChildActive(obj, "Door_picture" + std::to_string(i), false);
}

// INT32_MIN has no positive counterpart in 32 bits and negating it would overflow, so it saturates
// to INT32_MAX.
int32_t Negate(int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; }

}  // namespace

int ItemBehaviours::RandomInt(int min, int maxExclusive) const {
    // An installed generator wins over the engine's. With neither, the draw is the lower bound,
    // which makes results repeatable: the gambling machine then draws 0 twice and picks the first
    // prize.
    if (randomInt) return randomInt(min, maxExclusive);
    if (!engine::Engine::Exists()) return min;
    return engine::Engine::Instance().GetRandom().Range(min, maxExclusive);
}

float ItemBehaviours::RandomFloat(float min, float max) const {
    if (randomFloat) return randomFloat(min, max);
    if (!engine::Engine::Exists()) return min;
    return engine::Engine::Instance().GetRandom().Range(min, max);
}

// ---------------------------------------------------------------- money

void ItemBehaviours::Calculation(int Money) {
    Player* player = Player::Current();
    if (!player) {
        GameLog::Warn("ItemBehaviours: a money change of {0} without a runner is dropped", Money);
        return;
    }
    // Decided before AddMoney changes the balance, and in 64 bits so that negating the smallest
    // int cannot overflow. A cost of 250 is fatal with 249 in hand but not with exactly 250.
    bool unaffordable = Money < 0 && static_cast<int64_t>(player->GetMoney()) < -static_cast<int64_t>(Money);
    player->AddMoney(Money, true);
    if (unaffordable) KillRunner();
}

void ItemBehaviours::InitMoney(Item& _item, int Money) {
    GameController* controller = GameController::Find();
    if (controller && controller->m_Map) {
        Map& map = *controller->m_Map;
        // TotalMoney sums the values and TotalMoney2 counts the pieces; both saturate instead of
        // wrapping. Linking the level money below does not depend on a map being present.
        map.TotalMoney = SaturatingAdd(map.TotalMoney, Money);
        map.TotalMoney2 = SaturatingAdd(map.TotalMoney2, 1);
    }
    if (_item.m_Type == ItemType::Item_Money10 || _item.m_Type == ItemType::Item_Money11) ItemLevel::Instance().LinkItem(_item);
}

void ItemBehaviours::AddMoney(Item& _item, int Money) {
    Calculation(Money);
    _item.Use();
    // Only positive amounts have an effect: exactly 10 gets its own, and any other amount from 1
    // up shares the second.
    if (Money == 10)
        Effect(EffectType::Effect_GetMoney2);
    else if (Money >= 1)
        Effect(EffectType::Effect_GetMoney1);
}

void ItemBehaviours::AddMoneyLevel(Item& _item, int Money) {
    // Looked up first, while the item is unspent and the runner's money has not moved yet.
    EffectType effect = ItemLevel::Instance().GetEffectName(0, _item);
    Calculation(Money);
    _item.Use();
    Effect(effect);
}

void ItemBehaviours::PickUp(Item& _item, int Money, bool level) {
    if (level)
        AddMoneyLevel(_item, Money);
    else
        AddMoney(_item, Money);
    Vibration::Vibrate(kVibrate);
    // The item can still be read after being spent, since Use only marks it and returns its
    // object.
    ShowPerfect(_item.m_IsPerfect);
    if (Player* player = Player::Current()) player->AddMoney2();
}

void ItemBehaviours::ShowPerfect(bool IsPerfect_2) {
    if (const auto& show = PlayHooks::Instance().showPerfect) show(IsPerfect_2);
}

// ---------------------------------------------------------------- doors

std::optional<int> ItemBehaviours::DropNumDelta(const DropData& data, int money) {
    // The result is the change to apply, not the new balance. With 300 in hand, "+5" gives 5,
    // "-20" gives -20, "*2" gives 600 - 300 = 300, and "/2" gives 150 - 300 = -150. Fractions are
    // cut off: "/3" on 100 gives 33 - 100 = -67.
    float mf = static_cast<float>(money);
    switch (data.m_Type) {
        case ArithmeticType::Arithmetic_Addition: return TruncToInt(data.m_Value);
        case ArithmeticType::Arithmetic_Subtraction: return Negate(TruncToInt(data.m_Value));
        case ArithmeticType::Arithmetic_Multiplication: {
            float product = data.m_Value * mf;
            float delta = product - mf;
            return TruncToInt(delta);
        }
        case ArithmeticType::Arithmetic_Division: {
            // An empty result lets DropNum tell a meaningless division from a real change of 0.
            if (data.m_Value == 0.f || !std::isfinite(data.m_Value)) return std::nullopt;
            float quotient = mf / data.m_Value;
            // A divisor close to 0 can make the quotient huge, so the subtraction of the old
            // balance saturates.
            return SaturatingAdd(TruncToInt(quotient), Negate(money));
        }
    }
    return 0;
}

void ItemBehaviours::DoorMoney(Item& _item, int Money) {
    Calculation(Money);
    _item.Use();
    // A change of 0 takes the reduce effect and the red sound; "*1" is such a door.
    Effect(Money >= 1 ? EffectType::Effect_DoorAdd : EffectType::Effect_DoorReduce);
    PlaySound(Money >= 1 ? "Green_Door" : "Red_Door");
}

void ItemBehaviours::DropNum(Item& _item) {
    // This points into the item's own data and is read again after DoorMoney, which works because
    // Use leaves m_Data in place.
    const DropData* data = _item.GetData<DropData>();
    if (!data) return;
    Player* player = Player::Current();
    int money = player ? player->GetMoney() : 0;
    // The change is computed from the balance before the door touches it. Without a runner the
    // balance counts as 0.
    std::optional<int> delta = DropNumDelta(*data, money);
    if (!delta) {
        // A ÷ door by 0 has no meaning: the money stays, the row of doors is still spent.
        GameLog::Warn("ItemBehaviours: door \"{0}\" divides by 0, the money stays {1}", data->m_str, money);
        _item.Use();
    } else {
        DoorMoney(_item, *delta);
        // The reaction follows the door's operation, not the size or sign of the resulting change.
        bool good = data->m_Type == ArithmeticType::Arithmetic_Addition ||
                    data->m_Type == ArithmeticType::Arithmetic_Multiplication;
        if (good) {
            Laugh();
            ShowPerfect(_item.m_IsPerfect);
            CountGoodChoice();
        } else {
            Cry();
        }
    }
    Vibration::Vibrate(kVibrate);
    // Reached by both branches, so the linked doors at this z are spent even when the division was
    // refused.
    ItemManager::Instance().LinkUse(ItemType::Item_DropNum1, ItemType::Item_DropPattern6, _item.GetPosZ());
}

void ItemBehaviours::DropMoney1(Item& _item) {
    Player* player = Player::Current();
    float mf = static_cast<float>(player ? player->GetMoney() : 0);
    // The gain is a tenth of the balance, cut to a whole number: 305 gives 30, and anything from 0
    // to 9 gives 0.
    float tenth = mf * 0.1f;
    DoorMoney(_item, TruncToInt(tenth));
    Laugh();
    Vibration::Vibrate(kVibrate);
    ShowPerfect(_item.m_IsPerfect);
    ItemManager::Instance().LinkUse(ItemType::Item_DropNum1, ItemType::Item_DropPattern6, _item.GetPosZ());
    CountGoodChoice();
}

void ItemBehaviours::DropMoney2(Item& _item) {
    Player* player = Player::Current();
    float mf = static_cast<float>(player ? player->GetMoney() : 0);
    float tenth = mf * 0.1f;
    // The loss is a tenth of what the runner holds, so 305 loses 30. It stays within a positive
    // balance, so this door cannot trigger the death in Calculation.
    DoorMoney(_item, Negate(TruncToInt(tenth)));
    Cry();
    Vibration::Vibrate(kVibrate);
    ItemManager::Instance().LinkUse(ItemType::Item_DropNum1, ItemType::Item_DropPattern6, _item.GetPosZ());
}

void ItemBehaviours::DropSpecial(Item& _item, bool blue) {
    Player* player = Player::Current();
    float mf = static_cast<float>(player ? player->GetMoney() : 0);
    // Both colours pay a share of the current balance: with 1000 in hand, blue gives roughly 400
    // to 600 and the other 100 to 300. Only blue is counted as a good choice at the end.
    float r = blue ? RandomFloat(0.4f, 0.6f) : RandomFloat(0.1f, 0.3f);
    float share = r * mf;
    DoorMoney(_item, TruncToInt(share));
    Laugh();
    Vibration::Vibrate(kVibrate);
    ShowPerfect(_item.m_IsPerfect);
    ItemManager::Instance().LinkUse(ItemType::Item_DropSpecial_Blue1, ItemType::Item_DropSpecial_Green12, _item.GetPosZ());
    if (blue) CountGoodChoice();
}

void ItemBehaviours::ShowDrop(Item& _item, const engine::MaterialPropertyBlock& _color) {
    const DropData* data = _item.GetData<DropData>();
    engine::GameObject* obj = _item.m_GO.Get();
    if (!data || !obj) return;
    HideDoorFaces(obj);
    SetChildActive(obj, "Text", true);
    if (engine::Transform* text = obj->GetTransform()->Find("Text")) {
        if (auto* mesh = text->GetGameObject()->GetComponent<engine::TextMesh>()) {
            // From 1000 up the number is formatted by MoneyToStringInt behind the door's own
            // symbol; smaller values show the chart text as written, such as "+5".
            mesh->SetText(data->m_Value >= 1000.f ? data->m_Symbol + GlobalFunc::MoneyToStringInt(TruncToInt(data->m_Value))
                                                  : data->m_str);
            mesh->SetPropertyBlock(_color);
        }
    }
    SetDropPosZ(_item.GetPosZ());
}

void ItemBehaviours::ShowDropPattern(Item& _item, int Index) {
    engine::GameObject* obj = _item.m_GO.Get();
    if (!obj) return;
    HideDoorFaces(obj);
    SetChildActive(obj, "Door_picture" + std::to_string(Index), true);
    SetDropPosZ(_item.GetPosZ());
}

void ItemBehaviours::ShowDropSpecial(Item& _item, int Index) {
    engine::GameObject* obj = _item.m_GO.Get();
    if (!obj) return;
    // Each of the twelve faces is set on or off, so a reused object does not keep its earlier
    // face.
    for (int i = 1; i <= 12; ++i) SetChildActive(obj, std::to_string(i), i == Index);
    SetDropPosZ(_item.GetPosZ());
}

void ItemBehaviours::SetDropPosZ(float PosZ) {
    if (const auto& set = PlayHooks::Instance().setDropPosZ) set(PosZ);
}

// ---------------------------------------------------------------- hair shops

void ItemBehaviours::ShowHair(Item& _item, int ID, int Money) {
    engine::GameObject* obj = _item.m_GO.Get();
    if (!obj) return;
    // The picture and the price sign are filled in separately, so an object lacking one still gets
    // the other.
    if (engine::Transform* shop = obj->GetTransform()->Find("Hair/HairShop")) {
        auto* sprite = shop->GetGameObject()->GetComponent<engine::SpriteRenderer>();
        if (SpriteManager* sprites = SpriteManager::Find(); sprite && sprites)
            sprites->SetCoverImage(sprite, "img_toufa" + std::to_string(ID));
    }
    if (engine::Transform* tap = obj->GetTransform()->Find("Hair/HairShopTap")) {
        if (auto* sign = tap->GetGameObject()->GetComponent<SetHairImage>()) sign->SetMoney(Money);
    }
}

void ItemBehaviours::EnterHair(Item& _item, int ID, int Money) {
    Player* player = Player::Current();
    if (!player) return;
    // Checked before paying, so a purchase cannot kill the runner. Having exactly the price is
    // enough. A refused shop is not spent and can be entered again.
    if (player->GetMoney() < Money) {
        if (const auto& info = PlayHooks::Instance().showHairInfo) info();
        return;
    }
    Calculation(-Money);
    _item.Use();
    player->SetHair(ID);
}

// ---------------------------------------------------------------- obstacles and the rest

void ItemBehaviours::PlayerDead(Item&) { KillRunner(); }

void ItemBehaviours::KillRunner() {
    Player* player = Player::Current();
    // A runner already down takes no second death (its saved money would be lost).
    if (player && player->IsDead()) return;
    // Also reached when there is no current runner; only a runner already dead stops the call.
    if (GameController* controller = GameController::Find()) controller->PlayerDeadCallback(true);
}

void ItemBehaviours::ReduceMoney(Item& _item, int Money, bool used) {
    // A runner who cannot cover the cost dies inside Calculation. With `used` false the item stays
    // on the road and a further touch charges again.
    Calculation(-Money);
    if (used) _item.Use();
}

void ItemBehaviours::ReduceMoney4(Item& _item) {
    Player* player = Player::Current();
    if (!player) return;
    int m = player->GetMoney();
    int& count = ItemFunction::Instance().ReduceCount;
    // The count is shared through ItemFunction, not kept per item. The first hit costs half, so
    // 300 drops to 150; the next asks for 160 against 150, which Calculation treats as
    // unaffordable.
    int cost = count == 0 ? m / 2 : SaturatingAdd(m, 10);
    Calculation(Negate(cost));
    _item.Use();
    count = SaturatingAdd(count, 1);
}

void ItemBehaviours::GamblingMachine(Item& _item) {
    int r = RandomInt(0, 100);
    Vibration::Vibrate(kVibrate);
    const auto& show = PlayHooks::Instance().showGamblingMachine;
    // Draws of 60 to 99 lose: the display gets -1 and no callback, since there is nothing to pay.
    if (r >= 60) {
        if (show) show(-1, nullptr);
        _item.Use();
        return;
    }
    int p = RandomInt(0, 4);
    _item.Use();
    // An installed generator may return an index outside the table, which falls back to the first
    // prize. A draw of 2 gives 999.
    int prize = kGamblingPrizes[p < 0 || p > 3 ? 0 : p];
    // The prize is paid when the reels stop; the item is already spent, so only the amount is kept.
    auto onStop = [prize] {
        Calculation(prize);
        Effect(EffectType::Effect_GetMoney1);
    };
    if (show) show(p, onStop);
}

void ItemBehaviours::ShowLadder(Item& _item) {
    engine::GameObject* obj = _item.m_GO.Get();
    if (!obj) return;
    bool storey = _item.m_Type == ItemType::Item_LadderHeight;
    // The child names count from 1, so the loop covers 1 to 5 for the plain stairs and 1 to 13 for
    // the storey ones. Only the storey stairs have a second set to switch back on.
    int n = storey ? m_LadderHeight : m_Ladder;
    for (int i = 1; i <= n; ++i) {
        SetChildActive(obj, "Stair/01/Stair_money/" + std::to_string(i), false);
        if (storey) SetChildActive(obj, "Stair/02/Stair/" + std::to_string(i), true);
    }
}

void ItemBehaviours::EnterLadder(Item& _item) {
    Player* player = Player::Current();
    if (!player) return;
    bool storey = _item.m_Type == ItemType::Item_LadderHeight;
    int steps = storey ? m_LadderHeight : m_Ladder;
    // The runner needs money for the whole climb before it starts: 5 * 25 = 125 for plain stairs,
    // 13 * 25 = 325 for storey ones. Below that nothing happens; no money is taken here.
    if (player->GetMoney() < steps * MoneyUse) return;
    StairClimb::Begin(_item.m_GO.Get(), steps, storey);
}

void ItemBehaviours::ShowSwing(Item& _item) {
    engine::GameObject* obj = _item.m_GO.Get();
    if (!obj) return;
    // Puts the seat back to its starting angle, because a pooled swing can come back with the
    // rotation it last had.
    if (engine::Transform* seat = obj->GetTransform()->Find("Swing/LargeSwing/Swing/Pivot/Seat"))
        seat->SetLocalEulerAngles({0.f, -90.f, 0.f});
}

void ItemBehaviours::UpSwing(Item& _item) {
    if (Player* player = Player::Current()) player->UpSwing(_item);
}

void ItemBehaviours::ShowDropSign(Item& _item) {
    engine::GameObject* obj = _item.m_GO.Get();
    const int* kind = _item.GetData<int>();
    // The data holds an int only when the sign's text was parsed as one; it is the kind the sign
    // announces, so 1401 looks up the title key "1401_title".
    if (!obj || !kind) return;
    engine::Transform* text = obj->GetTransform()->Find("Text");
    if (!text) return;
    if (auto* mesh = text->GetGameObject()->GetComponent<engine::TextMesh>())
        mesh->SetText(UILocalization::Name(std::to_string(*kind) + "_title"));
    GlobalFunc::ChangeTextScale(engine::Vec3(4.f, 0.5f, 0.f), text->GetGameObject());
}

void ItemBehaviours::ShowLevelMoney(Item& _item, int Index) {
    const std::string& look = ItemLevel::Instance().GetObjName(Index, _item);
    if (look.empty()) return;
    engine::GameObject* obj = ItemManager::Instance().GetObj(look);
    if (!obj) return;
    // Both fields are needed: m_GO makes Item::Show register the item as shown, and m_PoolName
    // makes Hide return the object to the pool of this look. DataInit comes last because it places
    // and wires whatever m_GO holds.
    _item.m_GO = obj;
    _item.m_PoolName = look;
    _item.DataInit();
}

// ---------------------------------------------------------------- registry

void ItemBehaviours::InitData() {
    // Starts from empty blocks, then sets a green outline for addition and multiplication doors
    // and a red one for subtraction and division.
    m_DropData1 = {};
    m_DropData2 = {};
    m_DropData1.SetColor("_OutlineColor", {0.f, 0.4705f, 0.1764f, 1.f});
    m_DropData2.SetColor("_OutlineColor", {0.7333f, 0.1294f, 0.1725f, 1.f});
}

void ItemBehaviours::Register(ItemFunction& f) {
    ItemLevel::Instance().Init();
    auto kind = [](int id) { return static_cast<ItemType>(id); };

    // Map build: money adds to the map's totals.
    const std::pair<int, int> money[] = {{1001, 10}, {1002, 50}, {1003, 100}, {1004, 150},
                                         {1005, 100}, {1006, 100}, {1010, 20}, {1011, 100}};
    // Init-captures: clang 14 cannot capture a structured binding itself.
    for (auto [id, value] : money) f.RegisterInit(kind(id), [value = value](Item& i) { InitMoney(i, value); });

    // Shown.
    f.RegisterShow(ItemType::Item_Money10, [](Item& i) { ShowLevelMoney(i, 0); });
    f.RegisterShow(ItemType::Item_Money11, [](Item& i) { ShowLevelMoney(i, 1); });
    // Each row is kind, hair id and price. The show and enter callbacks are both built from it, so
    // the price on the sign is the price charged; hair 1 is sold at 100 by kind 1201 and at 500 by
    // 1205.
    const std::tuple<int, int, int> hair[] = {{1201, 1, 100}, {1202, 2, 100}, {1203, 3, 200}, {1204, 4, 200}, {1205, 1, 500}};
    for (auto [id, hairId, price] : hair)
        f.RegisterShow(kind(id), [hairId = hairId, price = price](Item& i) { ShowHair(i, hairId, price); });
    // The colour block is read when the door is shown, not when the callback is registered, so
    // InitData may run at the end of this method. The callback keeps `this`, so the object must
    // outlive the registry's entries.
    f.RegisterShow(ItemType::Item_DropNum1, [this](Item& i) { ShowDrop(i, m_DropData1); });
    f.RegisterShow(ItemType::Item_DropNum2, [this](Item& i) { ShowDrop(i, m_DropData2); });
    // Both groups use the same three pictures; whether the door gives or takes is decided by the
    // enter callbacks.
    for (int n = 0; n < 3; ++n) {
        f.RegisterShow(kind(1401 + n), [n](Item& i) { ShowDropPattern(i, n + 1); });
        f.RegisterShow(kind(1501 + n), [n](Item& i) { ShowDropPattern(i, n + 1); });
    }
    for (int id = 2001; id <= 2024; ++id) {
        // Two neighbouring ids share one face: 2001 and 2002 give 1, 2003 gives 2, and 2024 gives
        // 23 / 2 + 1 = 12.
        int index = (id - 2001) / 2 + 1;
        f.RegisterShow(kind(id), [index](Item& i) { ShowDropSpecial(i, index); });
    }
    f.RegisterShow(ItemType::Item_Ladder, ShowLadder);
    f.RegisterShow(ItemType::Item_LadderHeight, ShowLadder);
    f.RegisterShow(ItemType::Item_Swing, ShowSwing);
    f.RegisterShow(ItemType::Item_DropSign, ShowDropSign);

    // Touched.
    for (auto [id, value] : money) {
        // These two kinds take their pickup effect from ItemLevel instead of choosing it by
        // amount.
        bool level = id == 1010 || id == 1011;
        f.RegisterEnter(kind(id), [value = value, level](Item& i) { PickUp(i, value, level); });
    }
    for (int id : {1101, 1102, 1103, 8888}) f.RegisterEnter(kind(id), PlayerDead);
    // The channel is read once: the registry is never rebuilt while the application runs.
    bool hard = MyDataManager::OtherChannel() == "118_hard";
    // On the hard channel these obstacles kill outright. Otherwise they cost 250 or 500, which is
    // still fatal to a runner who has less; the first two stay in place after a hit and the last
    // two are spent.
    if (hard) {
        for (int id = 1104; id <= 1107; ++id) f.RegisterEnter(kind(id), PlayerDead);
    } else {
        f.RegisterEnter(ItemType::Item_Raillng4, [](Item& i) { ReduceMoney(i, 250, false); });
        f.RegisterEnter(ItemType::Item_Raillng5, [](Item& i) { ReduceMoney(i, 250, false); });
        f.RegisterEnter(ItemType::Item_Raillng6, [](Item& i) { ReduceMoney(i, 250, true); });
        f.RegisterEnter(ItemType::Item_Raillng7, [](Item& i) { ReduceMoney(i, 500, true); });
    }
    for (auto [id, hairId, price] : hair)
        f.RegisterEnter(kind(id), [hairId = hairId, price = price](Item& i) { EnterHair(i, hairId, price); });
    // One handler serves both kinds, because the operation comes from the door's data and the kind
    // only selects the look.
    f.RegisterEnter(ItemType::Item_DropNum1, DropNum);
    f.RegisterEnter(ItemType::Item_DropNum2, DropNum);
    for (int id = 1401; id <= 1403; ++id) f.RegisterEnter(kind(id), DropMoney1);
    for (int id = 1501; id <= 1503; ++id) f.RegisterEnter(kind(id), DropMoney2);
    f.RegisterEnter(ItemType::Item_GamblingMachine, [this](Item& i) { GamblingMachine(i); });
    f.RegisterEnter(ItemType::Item_Magnet, [](Item& i) {
        // The magnet is spent even when there is no controller to start it.
        if (GameController* controller = GameController::Find()) controller->MagnetStart();
        i.Use();
    });
    for (int id = 2001; id <= 2024; ++id) {
        // Odd ids are blue: 2001 pays the larger share and 2002 the smaller one.
        bool blue = id % 2 == 1;
        f.RegisterEnter(kind(id), [this, blue](Item& i) { DropSpecial(i, blue); });
    }
    f.RegisterEnter(ItemType::Item_Ladder, EnterLadder);
    f.RegisterEnter(ItemType::Item_LadderHeight, EnterLadder);
    f.RegisterEnter(ItemType::Item_Swing, UpSwing);
    InitData();
}

}  // namespace game
