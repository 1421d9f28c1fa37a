/*
 * Checks what items do to the runner's money, hair and life when touched, and how the magnet and
 * the level sweep choose the items they act on. Most tests build a small map from chart rows, set
 * the balance, show the items and touch one. The results are then read from the runner, the item's
 * m_Use, the recorded deaths and the play hooks. Random draws and screen calls are replaced by
 * functions set on shared instances, so a test can fix a draw or see what would be shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayWorld.h"
#include "run/ColliderTirgger.h"
#include "run/StairClimb.h"

using namespace game;
using runtest::Row;

namespace {

// One door cell with the balance before and after the touch. goodChoices is the expected
// SelectDoopNumbr, which follows the kind of door and not the real gain: "*0.5" counts 1 though it
// halves the money, and 1401 counts 1 even when 9 stays 9.
struct DoorCase {
    const char* cell;
    int before;
    int after;
    int goodChoices;
};

}  // namespace

TEST(ItemRegistryTest, HoldsTheWholeTableOnceAndSurvivesASecondBuild) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build({Row(1000, 3, "1001"), Row(5000)}));
    ItemFunction& f = ItemFunction::Instance();
    EXPECT_EQ(f.RegisteredCount(FCallbackType::FType_Init), 8u);
    EXPECT_EQ(f.RegisteredCount(FCallbackType::FType_Show), 43u);
    EXPECT_EQ(f.RegisteredCount(FCallbackType::FType_Enter), 58u);
    EXPECT_EQ(f.RegisteredCount(FCallbackType::FType_Hide) + f.RegisteredCount(FCallbackType::FType_Exit), 0u);
    // A second build must neither register the behaviours again nor add to the old map's totals:
    // the single 1002 of the new map alone gives 50 and 1.
    ASSERT_TRUE(w.Build({Row(1000, 3, "1002"), Row(5000)}));
    EXPECT_EQ(f.RegisteredCount(FCallbackType::FType_Enter), 58u);
    EXPECT_EQ(w.MapData().TotalMoney, 50);
    EXPECT_EQ(w.MapData().TotalMoney2, 1);
}

// A relay set to fire once passes on one enter and one exit, and an exit does not arm it again.
// Only clearing m_IsTirgger lets the next enter through.
TEST(ItemRelayTest, FireOnceAndLayerMask) {
    playtest::PlayWorld w;
    engine::GameObject* obj = engine::GameObject::Create("relay");
    auto* relay = obj->AddComponent<ColliderTirgger>();
    int enters = 0, exits = 0;
    relay->Init(true, [&] { ++enters; }, [&] { ++exits; }, ColliderTirgger::kItemMask);
    relay->Enter();
    relay->Enter();
    EXPECT_EQ(enters, 1);
    relay->Exit();
    relay->Exit();
    relay->Enter();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    relay->m_IsTirgger = 0;
    relay->Enter();
    EXPECT_EQ(enters, 2);
    for (int layer : {0, 27}) EXPECT_TRUE(relay->IsMask(layer)) << layer;
    for (int layer : {28, 29, 30, 31}) EXPECT_FALSE(relay->IsMask(layer)) << layer;
    // Layer 31 is refused even by a mask with all bits set.
    relay->Init(true, nullptr, nullptr, -1);
    EXPECT_FALSE(relay->IsMask(31));
}

// Sums, products and shares change the balance by an amount cut toward zero: 7 * 2.5 adds 10.5,
// cut to 10, giving 17, and 101 * 0.5 takes 50.5, cut to 50, leaving 51. A division cuts the
// quotient instead, so 101 / 2 leaves 50. A divisor that is zero or absent leaves the money alone,
// but the door is still used up. Reaching exactly 0 is not a death.
TEST(DoorTest, TableOfDoors) {
    const DoorCase cases[] = {
        {"1301_+5", 10, 15, 1},      {"1301_-50", 50, 0, 0},     {"1301_*2.5", 7, 17, 1},   {"1301_*0.5", 101, 51, 1},
        {"1301_*1.5", 3, 4, 1},      {"1301_*0.6", 10, 6, 1},    {"1301_/3", 100, 33, 0},   {"1301_/2", 101, 50, 0},
        {"1301_/4", 7, 1, 0},        {"1301_/0", 80, 80, 0},     {"1301_/", 80, 80, 0},     {"1401", 55, 60, 1},
        {"1401", 9, 9, 1},           {"1501", 101, 91, 0},       {"1501", 100, 90, 0},      {"1402", 1000, 1100, 1},
    };
    for (const DoorCase& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build({Row(1000, 3, c.cell), Row(1000, 4, "1401"), Row(1000, 1, "1003"), Row(8000)})) << c.cell;
        Player& p = w.Runner();
        // Adding the difference sets the balance to exactly c.before, whatever the runner starts
        // with.
        p.AddMoney(c.before - p.GetMoney(), false);
        w.world.controller->SetIsPlay(true);
        w.world.Items().ShowUpdate();
        Item* door = nullptr;
        // The tested door is the item in lane 3; its neighbours in the row are the 1401 in lane 4
        // and the money in lane 1.
        for (const auto& item : w.world.Items().Items())
            if (item->m_AudioTrack == 3) door = item.get();
        ASSERT_NE(door, nullptr);
        ASSERT_TRUE(door->IsShow()) << c.cell;
        w.Touch(*door);
        EXPECT_EQ(p.GetMoney(), c.after) << c.cell << " on " << c.before;
        EXPECT_EQ(PlayHooks::Instance().outcome.SelectDoopNumbr, c.goodChoices) << c.cell;
        EXPECT_TRUE(door->m_Use) << c.cell;
        // The other door of the row goes with it; the money of the row stays.
        for (const auto& item : w.world.Items().Items()) {
            if (item.get() == door) continue;
            // Doors are recognised by their kind number, so the 1401 is expected to be used
            // without having been touched, while the 1003 is not.
            bool isDoor = InRange(item->m_Type, 1301, 1503);
            EXPECT_EQ(item->m_Use, isDoor) << c.cell << " kind " << Id(item->m_Type);
        }
        EXPECT_TRUE(w.world.flow.deaths.empty()) << c.cell;
        // The outcome is shared between the cases, so it is cleared to let the next count start at
        // zero.
        PlayHooks::Instance().outcome = {};
    }
}

// The price is booked before the death, so the balance goes below zero: 30 - 50 = -20. A share of
// a negative balance is negative too: a tenth of -55 is -5.5, cut to -5, which makes -60.
// goodChoices is filled in but not checked here.
TEST(DoorTest, UnaffordableDoorKillsAfterPaying) {
    const DoorCase cases[] = {{"1301_-50", 30, -20, 0}, {"1401", -55, -60, 1}};
    for (const DoorCase& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build({Row(1000, 3, c.cell), Row(8000)}));
        w.Runner().AddMoney(c.before, false);
        w.world.controller->SetIsPlay(true);
        w.world.Items().ShowUpdate();
        w.Touch(*w.world.Items().Items().front());
        EXPECT_EQ(w.Runner().GetMoney(), c.after) << c.cell;
        ASSERT_EQ(w.world.flow.deaths.size(), 1u) << c.cell;
        EXPECT_TRUE(w.world.flow.deaths[0]);
    }
}

TEST(DoorTest, SpecialDoorsTakeAShareOfTheMoney) {
    playtest::PlayWorld w;
    // Drawing the low end of the range makes the shares fixed: 2001 adds 40 percent and 2004 adds
    // 10 percent.
    ItemBehaviours::Instance().randomFloat = [](float lo, float) { return lo; };
    ASSERT_TRUE(w.Build({Row(1000, 2, "2001"), Row(1000, 4, "2002"), Row(2000, 2, "2004"), Row(8000)}));
    w.Runner().AddMoney(1000, false);
    w.world.controller->SetIsPlay(true);
    w.world.Items().ShowUpdate();
    w.Touch(*w.First(2001));
    EXPECT_EQ(w.Runner().GetMoney(), 1400);
    EXPECT_TRUE(w.First(2002)->m_Use);
    EXPECT_EQ(PlayHooks::Instance().outcome.SelectDoopNumbr, 1);
    w.Touch(*w.First(2004));
    // The second share is taken from the new balance: 1400 + 140 = 1540. This door raises the
    // money without counting as another good choice.
    EXPECT_EQ(w.Runner().GetMoney(), 1540);
    EXPECT_EQ(PlayHooks::Instance().outcome.SelectDoopNumbr, 1);
}

// A hair shop sells only to a runner who can pay; one who cannot sees the hair text and the
// shop stays.
TEST(HairShopTest, PaysAndDressesOrShowsTheHint) {
    // The price is 200 and the whole balance may be spent: 200 buys the hair and leaves 0 without
    // a death, while 150 buys nothing and gives one hint. A hair of -1 means the runner still
    // wears none.
    struct Case {
        int money;
        int after;
        int hair;
        int hints;
        bool used;
    } cases[] = {{150, 150, -1, 1, false}, {200, 0, 3, 0, true}, {800, 600, 3, 0, true}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build({Row(1000, 3, "1203"), Row(8000)}));
        int hints = 0;
        PlayHooks::Instance().showHairInfo = [&] { ++hints; };
        w.Runner().AddMoney(c.money, false);
        w.world.controller->SetIsPlay(true);
        w.world.Items().ShowUpdate();
        Item& shop = *w.First(1203);
        w.Touch(shop);
        EXPECT_EQ(w.Runner().GetMoney(), c.after) << c.money;
        EXPECT_EQ(w.Runner().GetHairID(), c.hair) << c.money;
        EXPECT_EQ(hints, c.hints) << c.money;
        EXPECT_EQ(shop.m_Use, c.used) << c.money;
        EXPECT_TRUE(w.world.flow.deaths.empty()) << c.money;
    }
}

// Some obstacles kill at once and leave the money untouched, others take money and kill only when
// the balance falls below zero. 1106 takes 250, so 250 ends at 0 alive and 200 ends at -50 dead.
// On the channel "118_hard", 1104 and 1107 kill outright, even with 5000 in hand. The 1104 stays
// unused after taking its money.
TEST(ObstacleTest, CostsAndDeathsByChannel) {
    struct Case {
        const char* channel;
        const char* cell;
        int before;
        int after;
        bool dies;
        bool used;
    } cases[] = {
        {"default", "1101", 500, 500, true, false},  {"default", "8888", 500, 500, true, false},
        {"default", "1104", 500, 250, false, false}, {"default", "1106", 250, 0, false, true},
        {"default", "1106", 200, -50, true, true},   {"default", "1107", 900, 400, false, true},
        {"118_hard", "1104", 5000, 5000, true, false}, {"118_hard", "1107", 5000, 5000, true, false},
    };
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        // The channel is set before the build, so both the map and the touch see it.
        MyDataManager::SetChannel(c.channel);
        ASSERT_TRUE(w.Build({Row(1000, 3, c.cell), Row(8000)}));
        w.Runner().AddMoney(c.before, false);
        w.world.controller->SetIsPlay(true);
        w.world.Items().ShowUpdate();
        Item& item = *w.world.Items().Items().front();
        w.Touch(item);
        EXPECT_EQ(w.Runner().GetMoney(), c.after) << c.channel << " " << c.cell;
        EXPECT_EQ(w.world.flow.deaths.size(), c.dies ? 1u : 0u) << c.channel << " " << c.cell;
        EXPECT_EQ(item.m_Use, c.used) << c.cell;
    }
    // The channel is static state, so the default is put back for the tests that follow.
    MyDataManager::SetChannel("default");
}

// The first draw decides between win and loss, with the border between 59 and 60; the second picks
// the prize. A loss shows the machine with -1 and pays nothing, whatever the index.
TEST(SlotMachineTest, OddsAndPrizesPaidAtReelStop) {
    struct Case {
        int draw;
        int prizeIndex;
        int paid;
    } cases[] = {{0, 3, 9999}, {59, 0, 333}, {30, 2, 999}, {60, 1, 0}, {99, 3, 0}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        int calls = 0;
        ItemBehaviours::Instance().randomInt = [&](int, int) { return calls++ == 0 ? c.draw : c.prizeIndex; };
        // Starting at -2 keeps "never shown" apart from the -1 of a loss.
        int shown = -2;
        std::function<void()> stop;
        PlayHooks::Instance().showGamblingMachine = [&](int id, std::function<void()> onStop) {
            shown = id;
            // The stop callback is kept and run later by the test, which separates the touch from
            // the payment.
            stop = std::move(onStop);
        };
        ASSERT_TRUE(w.Build({Row(1000, 3, "1601"), Row(8000)}));
        w.world.Items().ShowUpdate();
        Item& machine = *w.world.Items().Items().front();
        w.Touch(machine);
        EXPECT_TRUE(machine.m_Use);
        EXPECT_EQ(shown, c.paid ? c.prizeIndex : -1) << c.draw;
        EXPECT_EQ(w.Runner().GetMoney(), 0) << "paid before the reels stop";
        if (stop) stop();
        EXPECT_EQ(w.Runner().GetMoney(), c.paid) << c.draw;
    }
}

// Each step costs 25, and the climb starts only if all steps can be paid: five steps need 125, so
// a runner with 124 keeps everything. The 13 steps of 20002 need 325.
TEST(StairsTest, CostsAndTiming) {
    struct Case {
        const char* cell;
        int money;
        int steps;
        int after;
    } cases[] = {{"20000", 125, 5, 0}, {"20000", 124, 0, 124}, {"20000", 300, 5, 175}, {"20002", 325, 13, 0}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build({Row(1000, 3, "1003"), Row(8000)}));
        w.world.controller->SetIsPlay(true);
        Player& p = w.Runner();
        p.AddMoney(c.money - p.GetMoney(), false);
        // The stairs are made directly and shown at once, so they do not depend on the map having
        // placed any.
        Item* stairs = w.world.Items().CreateItem(c.cell, engine::Vec3(0.f, 1.f, 5.f), 3, true);
        ASSERT_TRUE(stairs && stairs->IsShow());
        w.Touch(*stairs);
        auto* climb = w.world.controllerObject->GetComponent<StairClimb>();
        // Without a climb the component may not exist yet, so a null pointer is accepted here.
        if (c.steps == 0) {
            EXPECT_TRUE(!climb || climb->Running() == 0u);
            EXPECT_EQ(p.GetMoney(), c.after);
            continue;
        }
        ASSERT_NE(climb, nullptr);
        EXPECT_EQ(p.GetMoney(), c.money - 25) << "the first step is paid at the touch";
        // 0.04 s a step, in frames of 0.01 s: one more step every fourth frame.
        int frames = 0;
        // The frame limit ends the loop if the climb never finishes.
        while (climb->Running() > 0 && frames < 1000) {
            climb->Step(0.01f);
            ++frames;
        }
        EXPECT_EQ(p.GetMoney(), c.after) << c.cell;
        // The first step costs no frames, so five steps take 4 * 4 = 16 frames and thirteen take
        // 48.
        EXPECT_EQ(frames, (c.steps - 1) * 4) << c.cell;
        EXPECT_FALSE(stairs->m_Use);
    }
}

// Only the step paid at the touch is lost: 200 - 25 = 175. A full climb would have left 75.
TEST(StairsTest, ClimbStopsWhenTheRunnerDies) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build({Row(1000, 3, "1003"), Row(8000)}));
    w.world.controller->SetIsPlay(true);
    Player& p = w.Runner();
    p.AddMoney(200, false);
    Item* stairs = w.world.Items().CreateItem("20000", engine::Vec3(0.f, 1.f, 5.f), 3, true);
    w.Touch(*stairs);
    p.Die(true);
    auto* climb = w.world.controllerObject->GetComponent<StairClimb>();
    // These 2.5 s are far longer than the remaining four steps would need.
    for (int i = 0; i < 50; ++i) climb->Step(0.05f);
    EXPECT_EQ(climb->Running(), 0u);
    p.Die(true);  // a second death changes nothing
    w.world.controller->m_PlayerPassingZ = 10.f;
    p.Revive(2.f);
    EXPECT_EQ(p.GetMoney(), 175);
}

TEST(MagnetTest, CatchRulesAndStop) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build({Row(8900, 1, "1003"), Row(9990, 5, "1003"), Row(10010, 2, "1003"), Row(9500, 7, "1003"),
                         Row(20000)}));
    w.world.controller->SetIsPlay(true);
    Player& p = w.Runner();
    w.world.Items().ShowUpdate();
    MagnetFunction& m = w.Magnet();
    // The runner at z 100 (10 m/s): money at 90 lies behind the start, 100.9 is caught, 101.1 not
    // yet, and the storey money at 96 is never caught on the ground.
    p.SetRunTime(10.f);
    // A zero-length update moves the runner to the place that belongs to the run time just set.
    p.Update(0.f);
    w.world.Items().ShowUpdate();
    m.MagnetStart();
    EXPECT_FLOAT_EQ(m.EndPos(), 150.f);
    m.CheckItem();
    ASSERT_EQ(m.Caught().size(), 1u);
    EXPECT_FLOAT_EQ(m.Caught()[0]->GetPosZ(), 100.9f);
    p.SetRunTime(15.f);
    p.Update(0.f);
    m.MagnetUpdate(0.f);
    EXPECT_TRUE(m.IsMagnet()) << "at 150 exactly the magnet is still on";
    // At 10 m/s this is z 150.1, just past the end.
    p.SetRunTime(15.01f);
    p.Update(0.f);
    m.MagnetUpdate(0.f);
    EXPECT_FALSE(m.IsMagnet());
}

// The money stands at z 11 and the runner at 10.5, close enough to be caught. The pull ends half a
// unit below the runner's position; only x and z are compared.
TEST(MagnetTest, PullLandsOnTargetAndNewMapForgets) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build({Row(1000, 4, "1003"), Row(8000)}));
    w.world.controller->SetIsPlay(true);
    w.world.Items().ShowUpdate();
    MagnetFunction& m = w.Magnet();
    m.MagnetStart();
    Item& money = *w.world.Items().Items().front();
    w.Runner().SetRunTime(1.05f);
    w.Runner().Update(0.f);
    m.CheckItem();
    ASSERT_EQ(m.Caught().size(), 1u);
    m.Adsorbent(1.f);
    engine::Vec3 target = w.Runner().GetPos() - engine::Vec3(0.f, 0.5f, 0.f);
    engine::Vec3 at = money.m_GO->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, target.x);
    EXPECT_FLOAT_EQ(at.z, target.z);
    // The caught list refers to items of the old map, so a new build has to empty it.
    ASSERT_TRUE(w.Build({Row(1000, 2, "1003"), Row(8000)}));
    EXPECT_TRUE(m.Caught().empty());
}

// The sweep gives money its new look only once the front has passed it, and a further level may
// arrive while the front is still moving.
TEST(LevelSweepTest, FrontRemakesMoneyItPasses) {
    playtest::PlayWorld w;
    // Level money at z 35 and 34.9 (rows at 3400 and 3390 ms).
    ASSERT_TRUE(w.Build({Row(3400, 3, "1010"), Row(3390, 2, "1010"), Row(20000, 1, "1003")}, 1000, ""));
    ItemLevel& level = ItemLevel::Instance();
    EXPECT_EQ(level.MoneyItemCount(), 2u);
    w.world.controller->SetIsPlay(true);
    // At z 40 the runner is past both money items.
    w.Runner().SetRunTime(4.f);
    w.Runner().Update(0.f);
    level.LevelUp(2);
    EXPECT_TRUE(level.IsStart());
    EXPECT_FLOAT_EQ(level.PosZ(), 35.f);
    // The items come in the order of the chart rows, not of their distance, so the one at z 35 is
    // first.
    Item* at35 = w.world.ItemsOf(1010)[0];
    Item* at349 = w.world.ItemsOf(1010)[1];
    // The front stands at 35 exactly, and money at that very spot keeps its old look; 34.9 already
    // has the new one.
    EXPECT_EQ(level.GetObjName(0, *at35), "Money1");
    EXPECT_EQ(level.GetObjName(0, *at349), "Money4");
    level.LevelUp(3);
    EXPECT_EQ(level.GetObjName(0, *at349), "Money8");
    EXPECT_EQ(level.GetEffectName(0, *at349), EffectType::Effect_GetGoldbrick);
    // The limit of 1000 updates keeps a sweep that never ends from hanging the test.
    for (int i = 0; i < 1000 && level.IsStart(); ++i) level.Update(0.1f);
    EXPECT_FALSE(level.IsStart());
    EXPECT_EQ(level.GetCurLevel(), 2);
    ASSERT_TRUE(w.Build({Row(3000, 3, "1003"), Row(8000)}));
    EXPECT_EQ(level.MoneyItemCount(), 0u);
    level.LevelUp(4);
    EXPECT_FALSE(level.IsStart()) << "a map without level money never sweeps";
}
