#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Uniform direction by rejection in the unit cube (no trigonometry, so exactly repeatable).
Vec3 RandomDirection(Random& random) {
    for (int i = 0; i < 64; ++i) {
        Vec3 v(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
        float len2 = glm::dot(v, v);
        if (len2 > 1e-6f && len2 <= 1.f) return v / std::sqrt(len2);
    }
    return {0.f, 1.f, 0.f};
}
}  // namespace

void ParticleSystem::OnRendererEnable() {
    // Every enable, so pooled effects replay when their object is reused.
    if (main.playOnAwake) Restart();
}

void ParticleSystem::EnsureSeeded() {
    // A fixed seed set after creation still takes effect.
    if (seed != 0 && seed != appliedSeed_) {
        random_.Seed(seed);
        appliedSeed_ = seed;
        seeded_ = true;
    }
    if (seeded_) return;
    seeded_ = true;
    random_.Seed(Engine::Exists() ? Engine::Instance().GetRandom().NextUInt() : 1u);
}

void ParticleSystem::StartCycle() {
    time_ = 0.f;
    emitAccumulator_ = 0.f;
    finishedEmitting_ = false;
    delayLeft_ = std::max(0.f, main.startDelay.Sample(random_));
}

void ParticleSystem::Play() {
    EnsureSeeded();
    if (playing_) return;
    // With a fixed seed every play looks the same.
    if (seed != 0) random_.Seed(seed);
    StartCycle();
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    finishedEmitting_ = true;
    if (clear) particles_.clear();
}

void ParticleSystem::Restart() {
    particles_.clear();
    playing_ = false;
    Play();
}

bool ParticleSystem::IsEmitting() const { return playing_ && !finishedEmitting_; }

void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    for (int i = 0; i < count; ++i) EmitOne(0.f);
}

Vec3 ParticleSystem::Gravity() const {
    Vec3 g(0.f, -kGravity * main.gravityModifier, 0.f);
    // Gravity pulls down in the world even when particles live in local space.
    if (main.simulationSpace == SimulationSpace::Local && GetTransform())
        g = glm::inverse(GetTransform()->Rotation()) * g;
    return g;
}

void ParticleSystem::EmitOne(float preAge) {
    if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
    Particle p;
    p.lifetime = std::max(main.startLifetime.Sample(random_), 0.f);
    float speed = main.startSpeed.Sample(random_);
    p.startSize = p.size = main.startSize.Sample(random_);
    p.rotation = main.startRotation.Sample(random_);
    p.startColor = p.color = main.startColor.Sample(random_);

    Vec3 position(0.f), direction(0.f, 0.f, 1.f);
    if (shape.enabled) {
        switch (shape.shape) {
            case EmitShape::Point: direction = RandomDirection(random_); break;
            case EmitShape::Sphere:
                direction = RandomDirection(random_);
                position = direction * shape.radius * random_.Value();
                break;
            case EmitShape::Hemisphere:
                direction = RandomDirection(random_);
                direction.z = std::abs(direction.z);
                position = direction * shape.radius * random_.Value();
                break;
            case EmitShape::Cone: {
                Random::Point q = random_.InsideUnitCircle();
                float spread = std::tan(std::clamp(shape.angle, 0.f, 89.f) * math::kDeg2Rad);
                position = Vec3(q.x, q.y, 0.f) * shape.radius;
                direction = glm::normalize(Vec3(q.x * spread, q.y * spread, 1.f));
                break;
            }
            case EmitShape::Box:
                position = Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
                           shape.boxSize;
                break;
        }
    }
    p.position = position;
    p.velocity = direction * speed;
    if (main.simulationSpace == SimulationSpace::World && GetTransform()) {
        p.position = GetTransform()->TransformPoint(position);
        p.velocity = GetTransform()->Rotation() * p.velocity;
    }
    // Born part-way through the step: age it by the rest of the step.
    if (preAge > 0.f) {
        if (preAge >= p.lifetime) return;
        Vec3 g = Gravity();
        p.position += p.velocity * preAge + 0.5f * g * preAge * preAge;
        p.velocity += g * preAge;
        p.age = preAge;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to, float laterAge) {
    // Called with from < to inside one cycle [0, duration]; laterAge is the part of the
    // step still to come after `to`, which the new particles live through too.
    if (emission.enabled) {
        float rate = std::max(emission.rateOverTime.Sample(random_), 0.f);
        if (rate > 0.f) {
            float before = emitAccumulator_;
            emitAccumulator_ += rate * (to - from);
            int owed = static_cast<int>(std::floor(emitAccumulator_));
            for (int k = 1; k <= owed; ++k) {
                float bornAt = from + (static_cast<float>(k) - before) / rate;
                EmitOne(std::max(0.f, to - bornAt) + laterAge);
            }
            emitAccumulator_ -= static_cast<float>(owed);
        }
        for (const ParticleBurst& burst : emission.bursts)
            for (int c = 0; c < std::max(burst.cycles, 1); ++c) {
                float at = burst.time + static_cast<float>(c) * burst.interval;
                if (at >= from && at < to)
                    for (int i = 0; i < burst.count; ++i) EmitOne(to - at + laterAge);
            }
    }
}

void ParticleSystem::Step(float dt) {
    // Existing particles first, so the ones born during this step are not aged twice.
    Vec3 g = Gravity();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt + 0.5f * g * dt * dt;
        p.velocity += g * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && !finishedEmitting_) {
        float left = dt;
        if (delayLeft_ > 0.f) {
            float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        float duration = std::max(main.duration, 0.05f);
        // Bounded so a huge step (a stalled frame) cannot spin through thousands of cycles.
        for (int cycles = 0; left > 0.f && !finishedEmitting_ && cycles < 1000; ++cycles) {
            float remaining = duration - time_;
            bool reachesEnd = left >= remaining;
            float end = reachesEnd ? duration : time_ + left;
            // A burst at exactly the end of a one-shot still fires; when looping it belongs
            // to the next cycle's start.
            left = reachesEnd ? left - remaining : 0.f;
            EmitOver(time_, reachesEnd && !main.looping ? std::nextafter(end, end + 1.f) : end, left);
            time_ = end;
            if (reachesEnd) {
                if (main.looping) {
                    time_ = 0.f;
                    emitAccumulator_ = 0.f;
                } else {
                    finishedEmitting_ = true;
                }
            }
        }
    }

    for (Particle& p : particles_) {
        float t = p.NormalizedAge();
        p.color = p.startColor;
        if (colorOverLifetime.enabled) {
            Color c = colorOverLifetime.color.Evaluate(t);
            p.color = {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
        }
        p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(t) : p.startSize;
    }
    // A finished one-shot stops playing once its last particle is gone.
    if (playing_ && finishedEmitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.f)) return;
    EnsureSeeded();
    Step(seconds * std::max(main.simulationSpeed, 0.f));
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == SimulationSpace::World || !GetTransform()) return p.position;
    return GetTransform()->TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return Renderer::WorldBounds();
    Bounds b{WorldPosition(particles_.front()), Vec3(0.f)};
    for (const Particle& p : particles_) {
        Vec3 w = WorldPosition(p);
        b.Encapsulate(Bounds{w, Vec3(p.size * 0.5f)});
    }
    return b;
}

}  // namespace engine
