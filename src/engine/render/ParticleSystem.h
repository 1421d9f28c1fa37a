#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Curves.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class EmitShape { Point, Sphere, Hemisphere, Cone, Box };

// One live particle. Positions are in the system's simulation space: local to the
// object for Local (the renderer applies the object's matrix), world for World.
struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    Color startColor = Color::White();
    Color color = Color::White();  // start colour times colour over lifetime
    float startSize = 1.f;
    float size = 1.f;              // start size times size over lifetime
    float rotation = 0.f;          // degrees about the view axis
    float lifetime = 1.f;
    float age = 0.f;
    float NormalizedAge() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

struct ParticleBurst {
    float time = 0.f;      // seconds into each cycle of the system
    int count = 10;
    int cycles = 1;        // times it fires per cycle of the system
    float interval = 0.01f;
    friend bool operator==(const ParticleBurst&, const ParticleBurst&) = default;
};

// A CPU particle simulation stepped in Update with the scaled frame time; the renderer
// only draws Particles() as camera-facing quads with the first material.
//   {"type": "ParticleSystem", "duration": 1, "looping": false, "startLifetime": [0.5, 1],
//    "startSpeed": 4, "startSize": 0.2, "startColor": "#FFD700", "gravityModifier": 1,
//    "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "shape": "Sphere",
//    "radius": 0.5, "colorOverLifetime": ["#FFFFFFFF", "#FFFFFF00"], "material": "Particle"}
// Random draws come from the system's own generator, seeded from the engine's Random
// (or from "seed"), so a run with the same engine seed repeats exactly.
// With playOnAwake the system starts on every enable (pooled effects replay); code that
// configures it after AddComponent calls Restart() to apply a new delay or duration.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.f;
        bool looping = true;
        FloatRange startDelay = 0.f;
        FloatRange startLifetime = 5.f;
        FloatRange startSpeed = 5.f;
        FloatRange startSize = 1.f;
        FloatRange startRotation = 0.f;  // degrees
        ColorRange startColor = Color::White();
        float gravityModifier = 0.f;     // times 9.81 m/s^2 down
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1.f;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        FloatRange rateOverTime = 10.f;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Point and Sphere emit in every direction; Hemisphere, Cone and Box along local +Z.
    // The cone's base is a disc of `radius` in local XY; particles at its rim leave at `angle`.
    struct ShapeModule {
        bool enabled = true;
        EmitShape shape = EmitShape::Cone;
        float radius = 1.f;
        float angle = 25.f;              // cone half angle, degrees
        Vec3 boxSize{1.f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        Curve size;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    uint32_t seed = 0;  // 0: drawn from the engine's Random when first played

    ParticleSystem() : Renderer(RendererKind::Particles) {}

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Restarts from time 0 (clears particles, resets bursts and delay).
    void Restart();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    // Playing or has particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Emits now, regardless of emission settings.
    void Emit(int count);
    // Advances the simulation by `seconds` (Update calls it with the frame time).
    void Simulate(float seconds);

    const std::vector<Particle>& Particles() const { return particles_; }
    size_t ParticleCount() const { return particles_.size(); }
    // Seconds into the current cycle, after the start delay.
    float PlaybackTime() const { return time_; }
    Vec3 WorldPosition(const Particle& p) const;
    Bounds WorldBounds() const override;

    void Update() override;

protected:
    void OnRendererEnable() override;

private:
    void EnsureSeeded();
    void Step(float dt);
    void EmitOne(float preAge);
    void EmitOver(float from, float to, float laterAge);
    void StartCycle();
    Vec3 Gravity() const;

    std::vector<Particle> particles_;
    Random random_{1u};
    bool seeded_ = false;
    uint32_t appliedSeed_ = 0;
    bool playing_ = false;
    float delayLeft_ = 0.f;
    float time_ = 0.f;            // into the current cycle
    float emitAccumulator_ = 0.f; // fractional particles owed by rateOverTime
    bool finishedEmitting_ = false;
};

}  // namespace engine
