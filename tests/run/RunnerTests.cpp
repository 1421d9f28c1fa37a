/*
 * Pins the rules of a run with worked numbers: money and levels, steering, death and revive, the
 * money pile, the end ladder, the end sequence and the autopilot. A test builds a chart in a
 * PlayWorld, takes the runner from it, drives it by direct calls or by whole frames, and reads the
 * result back. Case tables that need a world build a new one per case, so no balance or position
 * carries over. Some results pass through shared instances: the ladder and path tests read
 * PlayHooks' outcome, items pay Player::Current(), and effects go through RunServices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "PlayWorld.h"
#include "run/InputManager.h"
#include "run/RoadManager.h"

using namespace game;
using runtest::Row;

namespace {
// A chart with 1000 money (ten 100s) and the given thresholds.
std::vector<std::string> ThousandMoney() {
    std::vector<std::string> rows;
    // Items stand 300 apart, from 1000 to 3700, and the second argument cycles through 1 to 5: i =
    // 7 gives position 3100 and place 3.
    for (int i = 0; i < 10; ++i) rows.push_back(Row(1000 + 300 * i, 1 + i % 5, "1003"));
    // The last row carries no item, so it lengthens the chart to 9000 without changing the total
    // of 1000.
    rows.push_back(Row(9000));
    return rows;
}
}  // namespace

// Thresholds are fractions of the chart's total money, so 0.2, 0.45, 0.75 and 1.5 of 1000 put the
// level steps at 200, 450, 750 and 1500. The cases sit on both sides of a step: 199 is still level
// 1 and 200 is level 2, while 449 has not reached level 3. A debt is level 0. The multiplier moves
// on its own scale: 199 and 200 share 5 although their levels differ.
TEST(RunnerMoneyTest, LevelsAndMultipliersForBalances) {
    struct Case {
        int money;
        int level;
        int multiple;
    } cases[] = {{0, 1, 1}, {199, 1, 5}, {200, 2, 5}, {449, 2, 10}, {760, 4, 16}, {1600, 4, 20}, {-20, 0, 1}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney(), 1000, "0.2,0.45,0.75,1.5"));
        // The expected levels hold only for a total of 1000, so a chart that pays another sum
        // stops the test here.
        ASSERT_EQ(w.MapData().TotalMoney, 1000);
        Player& p = w.Runner();
        p.AddMoney(c.money, false);
        EXPECT_EQ(p.GetLevel(), c.level) << c.money;
        EXPECT_EQ(p.CalculationMultiple(), c.multiple) << c.money;
        // Progress stays capped even for 1600, which is past the last threshold of 1500.
        EXPECT_LE(p.GetCurMoneyProgress(), 1.f);
    }
}

// Adding to a full balance must stop at INT32_MAX, since a wrapped sum would turn the richest
// runner into one in debt. The hair lookup needs no world: it is a static function of its two
// arguments, and it answers -1 when it has no block to give, as for (5, 1).
TEST(RunnerMoneyTest, MoneySaturatesAndHairFollowsTheLevel) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build(ThousandMoney(), 1000, "0.2,0.45,0.75,1.5"));
    Player& p = w.Runner();
    p.AddMoney(INT32_MAX, false);
    p.AddMoney(10, false);
    EXPECT_EQ(p.GetMoney(), INT32_MAX);
    EXPECT_EQ(Player::HairBlockIndex(3, 2), 2);
    EXPECT_EQ(Player::HairBlockIndex(3, 4), 6);
    EXPECT_EQ(Player::HairBlockIndex(5, 1), -1);
}

// A drag is scaled by 6 * 1.6 = 9.6 and the sum is clamped to the range -2 to 2. A drag of 1 would
// reach 9.6 and stops at 2; -0.1 then moves back by 0.96 to 1.04; -5 would overshoot far to the
// left and stops at -2. The third step also shows that the clamped position is what the next drag
// starts from, not the unclamped 9.6.
TEST(RunnerTest, SteeringClampsToTheOuterLanes) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build(ThousandMoney()));
    w.world.controller->SetIsPlay(true);
    Player& p = w.Runner();
    // A zero drag must leave the runner exactly in the middle, which is the start for the sums
    // below.
    p.Move(0.f);
    EXPECT_EQ(p.GetPosX(), 0.f);
    p.Move(1.f);
    EXPECT_EQ(p.GetPosX(), 2.f);
    p.Move(-0.1f);
    EXPECT_FLOAT_EQ(p.GetPosX(), 2.f - 6.f * 0.1f * 1.6f);
    p.Move(-5.f);
    EXPECT_EQ(p.GetPosX(), -2.f);
}

// Off the storey's edge with no storey road ahead the runner glides, and the wind blows on
// every frame of it.
TEST(RunnerTest, WindBlowsOnEveryFrameOfAGlideOffTheStorey) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build(ThousandMoney()));
    // Counts the winds the runner asks the run's effects for.
    struct WindCounter : IRunEffects {
        int winds = 0;
        void ResourceLoad() override {}
        void PreLoadEffect() override {}
        void Update(float) override {}
        std::shared_ptr<IPlayingEffect> PlayEffect(EffectType type, engine::Vec3, float) override {
            // The comparison adds 1 for a wind and 0 for another effect, so other effects the
            // runner asks for do not disturb the count.
            winds += type == EffectType::Effect_Wind;
            // The runner gets no effect object back here and has to carry on without one.
            return nullptr;
        }
        void ShowEmotiLaugh(engine::Vec3) override {}
        void ShowEmotiCry(engine::Vec3) override {}
        void ShowEmotiDie(engine::Vec3) override {}
    };
    auto counter = std::make_shared<WindCounter>();
    // RunServices is shared, so the earlier effects are kept and put back at the end of the test.
    std::shared_ptr<IRunEffects> previous = std::exchange(RunServices::Instance().effects, counter);
    const int& winds = counter->winds;
    w.world.controller->SetIsPlay(true);
    Player& p = w.Runner();
    // The runner is set down at height 6.9, just under the upper bound of the band that is counted
    // as gliding below.
    p.Object()->GetTransform()->SetLocalPosition({0.f, 6.9f, 20.f});
    int gliding = 0;
    // Two seconds at 60 frames a second give the runner time to glide down through the band from 7
    // to 6.
    for (int i = 0; i < 120; ++i) {
        const float y = p.Object()->GetTransform()->LocalPosition().y;
        if (y > 6.f && y < 7.f) ++gliding;
        w.Frames(1, 1.f / 60.f);
    }
    // Without a minimum number of gliding frames the two bounds on the wind count could hold with
    // no glide at all.
    ASSERT_GT(gliding, 5);
    // The height is read before each frame's move, the wind after it: one frame apart.
    EXPECT_GE(winds, gliding - 1);
    EXPECT_LE(winds, gliding);
    RunServices::Instance().effects = previous;
}

// A drag or a stored sensitivity that is no number must not move the runner off the road:
// a NaN position collects nothing and the run never ends.
TEST(RunnerTest, NonFiniteDragsAndSensitivitiesAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float drag;
        std::optional<float> storedSensitivity;
        float x;  // after the drag
    } cases[] = {
        {"NaN drag", nan, std::nullopt, 0.f},
        {"infinite drag", inf, std::nullopt, 0.f},
        {"NaN sensitivity", 0.1f, nan, 6.f * 0.1f * 1.6f},
        {"infinite sensitivity", 0.1f, inf, 6.f * 0.1f * 1.6f},
        {"negative infinite sensitivity", -0.1f, -inf, -6.f * 0.1f * 1.6f},
    };
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney()));
        w.world.controller->SetIsPlay(true);
        // The preference is written before the first Move, and only in the cases that store one;
        // the drag cases run with the sensitivity left alone.
        if (c.storedSensitivity) engine::Engine::Instance().Preferences().SetFloat("ControllerSensitivity", *c.storedSensitivity);
        Player& p = w.Runner();
        p.Move(c.drag);
        EXPECT_FLOAT_EQ(p.GetPosX(), c.x) << c.name;
        // An ordinary drag follows because a NaN kept in the position would stay NaN in every
        // later sum.
        p.Move(0.1f);
        EXPECT_TRUE(std::isfinite(p.GetPosX())) << c.name;
    }
}

// Death empties a positive balance and revive gives it back: 250 goes to 0 and returns as 250, at
// level 2. A debt behaves differently: -300 doubles to -600 at death, and revive clears it to 0,
// which is level 1. The level is 0 while the runner is dead, whatever it had before.
TEST(RunnerTest, FallDownDeathAndRevive) {
    struct Case {
        int money;
        int atDeath;
        int afterRevive;
        int levelAfter;
    } cases[] = {{250, 0, 250, 2}, {120, 0, 120, 1}, {-300, -600, 0, 1}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney(), 1000, "0.2,0.45,0.75,1.5"));
        w.world.controller->SetIsPlay(true);
        Player& p = w.Runner();
        p.AddMoney(c.money, false);
        p.SetRunTime(3.f);
        p.Update(0.f);
        p.Die(true);
        EXPECT_EQ(p.GetMoney(), c.atDeath) << c.money;
        EXPECT_EQ(p.GetLevel(), 0);
        EXPECT_TRUE(p.IsDead());
        w.world.controller->m_PlayerPassingZ = 30.f;
        // Going back 2 seconds takes the run time from 3 to 1 and puts the runner 20 behind the
        // passing z, from 30 to 10.
        p.Revive(2.f);
        EXPECT_EQ(p.GetMoney(), c.afterRevive) << c.money;
        EXPECT_EQ(p.GetLevel(), c.levelAfter) << c.money;
        EXPECT_FLOAT_EQ(p.GetPosZ(), 10.f);
        EXPECT_FLOAT_EQ(p.RunTime(), 1.f);
        EXPECT_TRUE(p.IsRun());
    }
}

// Money items pay the runner the controller steps: a closed runner still waiting to be
// destroyed, or a runner the controller does not step, takes nothing.
TEST(RunnerTest, ItemsPayOnlyTheRunnerTheControllerSteps) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build(ThousandMoney()));
    GameController& c = *w.world.controller;
    Player* stepped = Player::Current();
    ASSERT_NE(stepped, nullptr);
    EXPECT_EQ(stepped, c.m_player.get());
    ItemBehaviours::Calculation(100);
    EXPECT_EQ(stepped->GetMoney(), 100);

    // The closed runner is read through the old pointer right after Close, with no frame stepped
    // in between, because it exists only until its pending destruction is carried out.
    c.Close();
    EXPECT_EQ(Player::Current(), nullptr);
    ItemBehaviours::Calculation(100);
    EXPECT_EQ(stepped->GetMoney(), 100) << "the closed runner is nobody's";

    c.CreatePlayer();
    Player* next = Player::Current();
    ASSERT_NE(next, nullptr);
    {
        // Neither making nor destroying a second runner may change Player::Current(), so it is
        // checked inside the block and again after the stray is gone.
        Player stray;
        EXPECT_EQ(Player::Current(), next) << "a runner made beside the stepped one is not it";
    }
    EXPECT_EQ(Player::Current(), next);
    ItemBehaviours::Calculation(100);
    EXPECT_EQ(next->GetMoney(), 100);
}

// One bill stands for 50 money, rounded down: 49 shows none, 50 shows one, 500 shows ten. A debt
// shows none. The pile holds 120 bills, and the shown count stops at 119, one below that, however
// large the sum.
TEST(MoneyPileTest, BillCounts) {
    struct Case {
        int money;
        int bills;
    } cases[] = {{49, 0}, {50, 1}, {-10, 0}, {500, 10}, {1000000, 119}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney()));
        MoneyPile& pile = w.Runner().Pile();
        ASSERT_EQ(pile.BillCount(), 120);
        // With false the bills are set at once, so the count can be read without an Update.
        pile.MoneyAddCallback(c.money, false);
        EXPECT_EQ(pile.ShownBills(), c.bills) << c.money;
    }
}

// Bills that appear over time come 0.05 s apart and at most one per Update. At 1/60 s a bill takes
// three frames, so ten take 30. At 0.1 s two would be due per frame, but only one is laid, so ten
// take 10 frames rather than 5.
TEST(MoneyPileTest, AnimatedBillsOnePerFrameAtMost) {
    struct Case {
        float dt;
        int frames;
    } cases[] = {{1.f / 60.f, 30}, {0.1f, 10}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney()));
        MoneyPile& pile = w.Runner().Pile();
        pile.MoneyAddCallback(500, true);
        int frames = 0;
        // The frame limit ends the loop if the pile never reaches ten bills.
        while (pile.ShownBills() < 10 && frames < 1000) {
            pile.Update(c.dt);
            ++frames;
        }
        // One frame of slack allows for rounding when the time steps are summed.
        EXPECT_NEAR(frames, c.frames, 1) << c.dt;
    }
}

// A drag is the change in x since the last position, divided by the screen width: (150 - 100) /
// 1000 = 0.05. The jump in y from 50 to 400 adds nothing. A release reports nothing and ends the
// measurement, so the new touch at 900 starts again at 0 instead of reporting 0.75.
TEST(SteeringInputTest, FirstFrameOfATouchReportsZero) {
    playtest::PlayWorld w;
    auto* input = steer::InputManager::GetOrCreate();
    std::vector<float> seen;
    auto saved = input->dragHandler;
    input->SetDragHandler([&](float d) { seen.push_back(d); });
    input->Step(true, {100.f, 50.f}, 1000);
    input->Step(true, {150.f, 400.f}, 1000);
    input->Step(false, {}, 1000);
    input->Step(true, {900.f, 50.f}, 1000);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0.f);
    EXPECT_FLOAT_EQ(seen[1], 0.05f);
    EXPECT_EQ(seen[2], 0.f);
    input->dragHandler = saved;
}

// A position counts only if both coordinates are finite. The touch at x 200 is dropped because its
// y is infinite; had it been kept, the last step would report -0.05. A kept NaN would make the
// next difference NaN.
TEST(SteeringInputTest, ATouchAtNoNumberReportsNothingAndIsNotKept) {
    playtest::PlayWorld w;
    auto* input = steer::InputManager::GetOrCreate();
    std::vector<float> seen;
    auto saved = input->dragHandler;
    input->SetDragHandler([&](float d) { seen.push_back(d); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    input->Step(true, {100.f, 50.f}, 1000);
    input->Step(true, {nan, 50.f}, 1000);
    input->Step(true, {200.f, std::numeric_limits<float>::infinity()}, 1000);
    input->Step(true, {150.f, 50.f}, 1000);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 0.f);
    EXPECT_FLOAT_EQ(seen[1], 0.05f) << "measured from the last position that was a number";
    input->dragHandler = saved;
}

// The ladder lays four bricks for each step above multiplier 1: 6 * 4 = 24 for 7, and 19 * 4 = 76
// for the top multiplier 20. Multiplier 1 lays none. A runner 500 in debt still ends with
// multiplier 1 and an outcome level of 1, although a debt is level 0 on the road.
TEST(EndLadderTest, BricksLandingAndSinkingByMultiplier) {
    struct Case {
        int money;
        int multiple;
        int bricks;
        int level;
    } cases[] = {{0, 1, 0, 1}, {-500, 1, 0, 1}, {280, 7, 24, 2}, {5000, 20, 76, 4}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney(), 1000, "0.2,0.45,0.75,1.5"));
        Player& p = w.Runner();
        if (c.money < 0) p.AddMoney(c.money, false);
        p.AddMoney(c.money < 0 ? 0 : c.money, false);
        w.world.controller->SetIsPlay(true);
        // The ladder sets the runner's end position and brick price, so the runner has to be in
        // this mode before the ladder is updated.
        p.StartTrusteeshipMode();
        LadderRoad ladder;
        engine::GameObject* root = engine::GameObject::Create("Ladder");
        ladder.Init(root);
        ladder.Update(0.f);  // the runner is within reach of a ladder at z 0
        ladder.Update(0.f);
        EXPECT_EQ(ladder.CurMultiple(), c.multiple) << c.money;
        EXPECT_EQ(ladder.BrickCount(), c.bricks);
        EXPECT_EQ(PlayHooks::Instance().outcome.m_MultipleLevel, c.level);
        if (c.bricks > 0) {
            // The step between bricks is the same for 24 and for 76 bricks, so a longer ladder
            // does not squeeze them together.
            EXPECT_FLOAT_EQ(ladder.NormalizedY(), 0.29575f);
            EXPECT_FLOAT_EQ(ladder.NormalizedZ(), 0.42f);
        } else {
            EXPECT_EQ(ladder.NormalizedY(), 0.f);
            // With no bricks to share the money between, the price stays 0.
            EXPECT_EQ(p.Trusteeship().BrickPrice(), 0);
        }
        // The end lies 2 * multiple - 1 ladder widths along, less 1: thirteen widths less 1 for a
        // multiplier of 7.
        EXPECT_FLOAT_EQ(p.Trusteeship().m_EndZ, LadderRoad::m_Widht * static_cast<float>(c.multiple - 1) +
                                                    LadderRoad::m_Widht * static_cast<float>(c.multiple) - 1.f);
        int frames = 0;
        while (ladder.State() == LadderState::Ladder_OnShowMoney && frames < 1000) {
            ladder.Update(0.1f);
            ++frames;
        }
        EXPECT_EQ(ladder.BricksLaid(), c.bricks);
        // The extra frame is the one that finds no brick left and leaves the state, so a ladder
        // without bricks still takes one frame.
        EXPECT_EQ(frames, c.bricks + 1) << "one brick a frame";
        EXPECT_EQ(w.world.ItemsOf(20001).size(), static_cast<size_t>(c.bricks));
    }
}

// The angle at which the turntable stops picks the path: 29.9 stays on path 0, -40 gives path 1,
// and 65 and 89 both give path 2. At outcome level 4 the paths 0, 1 and 2 are worth 5, 4 and 3.
TEST(EndLadderTest, TurntablePathChoice) {
    struct Case {
        float angle;
        int path;
        int bonus;
    } cases[] = {{-40.f, 1, 4}, {89.f, 2, 3}, {29.9f, 0, 5}, {65.f, 2, 3}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney()));
        LadderRoad ladder;
        w.world.controller->m_TurntableAngle = c.angle;
        ladder.TurntableEnd();
        EXPECT_EQ(ladder.Path(), c.path) << c.angle;
        // The outcome level is set before SetPath, which fills in the selected bonus that is
        // checked next.
        PlayHooks::Instance().outcome.m_MultipleLevel = 4;
        w.Runner().SetPath(ladder.Path());
        EXPECT_EQ(PlayHooks::Instance().outcome.m_SelectMultiple, c.bonus) << c.angle;
    }
}

// A car name must be a plain name. Empty names, slashes, backslashes and parent steps are refused,
// since they could lead to a template outside the cars. Multipliers are clamped to 1 through 20.
TEST(EndLadderTest, CarModelNamesStayInsideTheTemplates) {
    EXPECT_TRUE(LadderRoad::IsSafeModelName("Car_01"));
    for (const char* bad : {"", "../Actor/Player", "a/b", "..", "c:\\x"}) EXPECT_FALSE(LadderRoad::IsSafeModelName(bad)) << bad;
    EXPECT_EQ(LadderRoad::ClampMultiple(0), 1);
    EXPECT_EQ(LadderRoad::ClampMultiple(-3), 1);
    EXPECT_EQ(LadderRoad::ClampMultiple(25), 20);
}

// Walks the end sequence through its states: the run to the end position, the greeting, the
// stroll, the delay and the win. The runner shows its happy state only from outcome level 3 up,
// and the final delay is 1.25 s only for a selected bonus of 5, otherwise 1.5 s.
TEST(EndSequenceTest, GreetingsAndDelays) {
    struct Case {
        int multipleLevel;
        int selectMultiple;
        float delay;
    } cases[] = {{1, 1, 1.5f}, {3, 1, 1.5f}, {4, 5, 1.25f}, {4, 4, 1.5f}};
    for (const Case& c : cases) {
        playtest::PlayWorld w;
        ASSERT_TRUE(w.Build(ThousandMoney()));
        MyDataManager::SetEndingShowADUICount(1);  // odd: no car offer
        w.world.controller->SetIsPlay(true);
        Player& p = w.Runner();
        TrusteeshipMode& tm = p.Trusteeship();
        PlayHooks::Instance().outcome.m_MultipleLevel = c.multipleLevel;
        PlayHooks::Instance().outcome.m_SelectMultiple = c.selectMultiple;
        p.StartTrusteeshipMode();
        // The end is put 0.05 ahead so that a single update of 0.1 s passes it.
        tm.m_EndZ = p.GetPosZ() + 0.05f;
        p.Update(0.1f);
        EXPECT_EQ(tm.GetTrusteeshipFlow(), TrusteeshipFlow::State_Happy);
        p.Update(0.f);
        // Comparing the two truths checks both directions: level 1 must not greet happily, and
        // levels 3 and 4 must.
        EXPECT_EQ(p.GetState() == PlayerState::State_Happy, c.multipleLevel >= 3) << c.multipleLevel;
        EXPECT_EQ(tm.GetTrusteeshipFlow(), TrusteeshipFlow::State_EndRun);
        // The end is moved one unit ahead again so the stroll has a short way to go.
        tm.m_EndZ = p.GetWorldPosZ() + 1.f;
        tm.StartSroll();
        p.Update(0.f);
        int frames = 0;
        while (tm.GetTrusteeshipFlow() == TrusteeshipFlow::State_OnStroll && frames < 100) {
            p.Update(0.1f);
            ++frames;
        }
        ASSERT_EQ(tm.GetTrusteeshipFlow(), TrusteeshipFlow::State_Delay);
        EXPECT_FLOAT_EQ(tm.m_EndDelayTime, c.delay);
        // The frame count runs on from the stroll, so both loops together stop at 200.
        while (tm.GetTrusteeshipFlow() != TrusteeshipFlow::State_Idle && frames < 200) {
            p.Update(0.25f);
            ++frames;
        }
        // The win must be reported exactly once, although the updates went on in small steps
        // through the delay.
        EXPECT_EQ(w.wins, 1);
    }
}

// The price is the balance shared over the bricks: 1000 / 36 is about 27.8 and is held as 28.
// Paying for a brick lowers only the shown money, to 972; the real balance stays 1000 for the
// result.
TEST(EndSequenceTest, BrickPrice) {
    playtest::PlayWorld w;
    ASSERT_TRUE(w.Build(ThousandMoney()));
    Player& p = w.Runner();
    p.AddMoney(1000, false);
    p.StartTrusteeshipMode();
    p.Trusteeship().SetBrickPrice(36.f);
    EXPECT_EQ(p.Trusteeship().BrickPrice(), 28);
    p.Trusteeship().UseMoney();
    EXPECT_EQ(p.Trusteeship().ShownMoney(), 972);
    EXPECT_EQ(p.GetMoney(), 1000);
}

// Plays a whole run without input. The places go 1, 3, 5, 2, 4 and round again, so the autopilot
// has to steer between rows to collect.
TEST(AutoplayTest, PlaysAChartToTheWinWithTheMeasuredMultiplier) {
    playtest::PlayWorld w;
    std::vector<std::string> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(Row(1500 + 400 * i, 1 + (i * 2) % 5, "1003"));
    rows.push_back(Row(8000));
    ASSERT_TRUE(w.Build(rows, 1000, "0.2,0.45,0.75,1.5"));
    PlayerAI::SetAutoplay(true);
    w.world.controller->SetIsPlay(true);
    // The limit is 3600 frames, one minute of play; the loop ends earlier at the first win.
    for (int i = 0; i < 60 * 60 && w.wins == 0; ++i) w.Frames(1, 1.f / 60.f);
    EXPECT_EQ(w.wins, 1);
    Player& p = w.Runner();
    EXPECT_GT(p.GetMoney(), 0) << "the autopilot picked money up";
    // The expected multiplier is worked out from the final balance, so the check does not depend
    // on how many items were collected.
    int expected = LadderRoad::ClampMultiple(p.CalculationMultiple());
    EXPECT_EQ(PlayHooks::Instance().outcome.m_Multiple, expected);
}
