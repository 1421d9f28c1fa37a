/*
 * Checks when particles and trail points appear, how they change and when they go. Particle tests
 * take a silenced system from MakeSystem, switch on only what they study, call Play and then
 * advance time by hand with Simulate, which makes the counts exact. Trail tests pass their own
 * clock to Sample in the same way. A few tests run the engine's frames instead, to show that the
 * frame loop drives both components.
 */
#include <gtest/gtest.h>

#include "RenderTestEngine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    // Returns a stopped, empty system that emits nothing by itself: no rate and no speed, with a
    // lifetime of one second. Tests add their settings and then call Play.
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->Stop(true);  // it already started on enable with the defaults
        ps->main.startLifetime = 1.f;
        ps->main.startSpeed = 0.f;
        ps->emission.rateOverTime = 0.f;
        return ps;
    }
    rendertest::RenderEngine env;
};

TEST_F(ParticleTest, RateAndBurstsOverTimeWithLifetime) {
    auto* ps = MakeSystem();
    ps->main.duration = 2.f;
    ps->main.looping = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 16.f;  // one every 1/16 s; steady state 8 alive
    // Fields in order: time, count, cycles, interval. The second burst gives 3 particles at 1.0
    // and 3 more at 1.25.
    ps->emission.bursts = {{0.f, 5, 1, 0.f}, {1.f, 3, 2, 0.25f}};
    ps->Play();

    struct Step {
        // Time to advance from the previous step, not a point on the timeline; the running total
        // is in the text of each row.
        float seconds;
        size_t alive;
        const char* why;
    };
    const Step steps[] = {
        {0.125f, 2 + 5, "two from the rate, the burst at 0"},
        {0.25f, 6 + 5, "t=0.375"},
        {0.25f, 8, "t=0.625: the first burst and the oldest rate particles expired"},
        {0.5f, 8 + 3, "t=1.125: the burst at 1.0; its second cycle at 1.25 not yet"},
        {0.25f, 8 + 6, "t=1.375: both cycles"},
        {0.875f, 4, "t=2.25: emission ended at 2.0; particles born after 1.75 remain"},
        {0.5f, 0, "t=2.75: all gone"},
    };
    // Rate and steps are binary fractions, so the float sums are exact and births on a step
    // boundary count reliably. At 2.25, for example, the births at 1.8125, 1.875, 1.9375 and 2.0
    // are left.
    for (const Step& s : steps) {
        ps->Simulate(s.seconds);
        EXPECT_EQ(ps->ParticleCount(), s.alive) << s.why;
    }
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying()) << "a finished one-shot stops by itself";
}

TEST_F(ParticleTest, LargeStepsEmitTheSameAsSmallOnes) {
    auto* coarse = MakeSystem();
    auto* fine = MakeSystem();
    for (auto* ps : {coarse, fine}) {
        ps->main.duration = 10.f;
        ps->main.startLifetime = 0.75f;
        ps->emission.rateOverTime = 40.f;
        ps->emission.bursts = {{0.3f, 7, 1, 0.f}};
        ps->Play();
    }
    // One step has to cover births and deaths alike: particles born in the first quarter second
    // must be gone by its end, while the burst from 0.3 lives until 1.05.
    coarse->Simulate(1.f);
    for (int i = 0; i < 100; ++i) fine->Simulate(0.01f);
    EXPECT_EQ(coarse->ParticleCount(), 30u + 7u) << "the last 0.75 s of 40/s, and the burst at 0.3";
    // A hundred additions of 0.01 gather rounding error, so a particle at the edge of its lifetime
    // may fall on either side.
    EXPECT_NEAR(static_cast<double>(fine->ParticleCount()), 37.0, 1.0);
}

TEST_F(ParticleTest, LoopingRefiresBurstsAndStopLetsParticlesFinish) {
    auto* ps = MakeSystem();
    ps->main.duration = 1.f;
    ps->main.looping = true;
    // Longer than the whole test, so the count only adds up bursts: 3 cycles x 4 = 12.
    ps->main.startLifetime = 10.f;
    ps->emission.bursts = {{0.f, 4, 1, 0.f}};
    ps->Play();
    for (int i = 0; i < 25; ++i) ps->Simulate(0.1f);  // t = 2.5: cycles at 0, 1, 2
    EXPECT_EQ(ps->ParticleCount(), 12u);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // Stop without an argument ends emission only; the system counts as alive until its last
    // particle is gone.
    EXPECT_TRUE(ps->IsAlive());
    // Goes on to t = 3.5, past the point where a fourth cycle would have fired.
    ps->Simulate(1.f);
    EXPECT_EQ(ps->ParticleCount(), 12u) << "no new bursts after Stop";
    // Passing true removes the living particles as well.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StartDelayMaxParticlesAndPlayOnAwake) {
    auto* ps = MakeSystem();
    ps->main.startDelay = 0.5f;
    ps->main.maxParticles = 8;
    ps->emission.rateOverTime = 100.f;
    ps->Play();
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    // At t = 0.6 only 0.1 s has passed since the delay ended; 100 per second would give 10, and
    // the limit cuts that to 8.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 8u) << "capped";

    // playOnAwake starts on enable; the engine's frame loop runs the simulation.
    auto* awake = GameObject::Create("Awake")->AddComponent<ParticleSystem>();
    awake->main.startLifetime = 5.f;
    awake->emission.rateOverTime = 0.f;
    awake->emission.bursts = {{0.f, 6, 1, 0.f}};
    EXPECT_TRUE(awake->IsPlaying());
    env.Frames(2);
    EXPECT_EQ(awake->ParticleCount(), 6u);
    awake->GetGameObject()->SetActive(false);
    // The first six would live for 5 seconds, so keeping them across the restart would give 12.
    awake->GetGameObject()->SetActive(true);
    env.Frames(1);
    EXPECT_EQ(awake->ParticleCount(), 6u) << "re-enabling replays from a clean start";
}

TEST_F(ParticleTest, ColourAndSizeOverLifetimeAndGravity) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 2.f;
    ps->main.startSize = 2.f;
    ps->main.startColor = Color(1, 0.5f, 1, 1);
    ps->main.gravityModifier = 1.f;
    // Together with zero speed this starts the particle at rest at the origin, so the fall below
    // comes from gravity alone.
    ps->shape.shape = EmitShape::Point;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(0, 1, 1, 0));
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Curve::Linear(1.f, 0.f);
    ps->Play();
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    const Particle& p = ps->Particles()[0];
    // 0.5 s of a 2 s lifetime is 0.25. The gradient's red and alpha are then 0.75, and the size is
    // 2 * 0.75 = 1.5.
    EXPECT_NEAR(p.NormalizedAge(), 0.25f, 1e-5f);
    EXPECT_NEAR(p.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f) << "the gradient multiplies the start colour";
    EXPECT_NEAR(p.color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(p.size, 1.5f, 1e-5f);
    // The exact fall, half of g times t squared, about -1.226, is expected even from a single
    // large step; adding the full speed change first would give twice that.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 1e-4f);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndShapeLimits) {
    auto make = [&](uint32_t seed) {
        auto* ps = MakeSystem();
        // Set before Play, so that the random sequence starts from it.
        ps->seed = seed;
        ps->main.startSpeed = FloatRange(1.f, 5.f);
        ps->main.startColor = ColorRange(Color(1, 0, 0), Color(0, 0, 1));
        ps->shape.shape = EmitShape::Cone;
        ps->shape.radius = 0.5f;
        ps->shape.angle = 30.f;
        ps->Play();
        ps->Emit(50);
        return ps;
    };
    auto* a = make(99);
    auto* b = make(99);
    auto* c = make(100);
    bool differs = false;
    for (size_t i = 0; i < 50; ++i) {
        const Particle &pa = a->Particles()[i], &pb = b->Particles()[i];
        // Exact comparison on purpose: the same seed must repeat every random draw in the same
        // order.
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.velocity, pb.velocity);
        // A single different velocity among the 50 is enough.
        differs |= pa.velocity != c->Particles()[i].velocity;
        // Inside the base disc, leaving within the cone angle.
        EXPECT_LE(glm::length(Vec2(pa.position)), 0.5f + 1e-5f);
        float speed = glm::length(pa.velocity);
        EXPECT_GE(speed, 1.f - 1e-5f);
        EXPECT_LE(speed, 5.f + 1e-5f);
        // z / speed is the cosine of the angle to the axis. It may not fall below cos(30), about
        // 0.866, and the speed is at least 1, so the division is well defined.
        EXPECT_GE(pa.velocity.z / speed, std::cos(30.f * math::kDeg2Rad) - 1e-5f);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    auto* local = MakeSystem();
    auto* world = MakeSystem();
    world->main.simulationSpace = SimulationSpace::World;
    for (auto* ps : {local, world}) {
        // Without a shape the particle is born exactly at the emitter, at x = 1.
        ps->shape.enabled = false;
        ps->GetTransform()->SetPosition({1, 0, 0});
        ps->Play();
        ps->Emit(1);
        ps->GetTransform()->SetPosition({5, 0, 0});
    }
    // Local particles are stored relative to the emitter and move with it to 5; world ones keep
    // the place of their birth.
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 5.f, 1e-5f);
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 1.f, 1e-5f);
}

class TrailTest : public ::testing::Test {
protected:
    rendertest::RenderEngine env;
};

TEST_F(TrailTest, SamplesMovementAndExpiresOldPoints) {
    auto* trail = GameObject::Create("Runner")->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.5f);
    trail->SetStartWidth(1.f);
    trail->SetEndWidth(0.f);
    Transform* t = trail->GetTransform();

    // The test's own clock, so that expiry does not depend on real time.
    double now = 0.0;
    for (int i = 0; i < 10; ++i) {  // 1 m per 0.1 s
        // Each move of 1 m is above the minimum distance of 0.5, so every sample adds a point.
        t->SetPosition({0, 0, static_cast<float>(i)});
        trail->Sample(now);
        now += 0.1;
    }
    // Points from the last 0.5 s: z = 4..9 sampled at 0.4..0.9 (0.9 - 0.4 = 0.5 is kept).
    ASSERT_EQ(trail->PointCount(), 6u);
    EXPECT_FLOAT_EQ(trail->Points().front().position.z, 4.f);
    EXPECT_FLOAT_EQ(trail->Points().back().position.z, 9.f);
    // Points run from oldest to newest: the back has age 0 and the front is at the end of its
    // time, 1.
    EXPECT_FLOAT_EQ(trail->NormalizedAge(trail->Points().back()), 0.f);
    EXPECT_NEAR(trail->NormalizedAge(trail->Points().front()), 1.f, 1e-5f);
    // The width goes from 1 to 0 along the trail: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.75f);

    // Small moves add nothing; standing still lets the trail drain.
    t->SetPosition({0, 0, 9.2f});
    // The clock is at 1.0. A move of 0.2 is below the minimum, while the point from 0.4 is now 0.6
    // old and goes, so 6 become 5.
    trail->Sample(now);
    EXPECT_EQ(trail->PointCount(), 5u);
    trail->SetEmitting(false);
    // At 2.0 all points are older than 0.5 s; expiry goes on while emission is off.
    trail->Sample(now + 1.0);
    EXPECT_EQ(trail->PointCount(), 0u);
    // Emission is back on, so the zero after Clear does not rest on it being off.
    trail->SetEmitting(true);
    trail->Sample(now + 1.1);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(TrailTest, FrameLoopSamplesTheWorldPosition) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    // The tip stays at its parent's origin, so a trail that stored local positions would give x =
    // 0 instead of 10.
    auto* trail = GameObject::Create("Tip", parent->GetTransform())->AddComponent<TrailRenderer>();
    trail->SetMinVertexDistance(0.f);
    // No call to Sample here: the frames take the samples.
    env.Frames(3, 0.1f);
    ASSERT_GE(trail->PointCount(), 1u);
    EXPECT_FLOAT_EQ(trail->Points().back().position.x, 10.f);
}

}  // namespace
