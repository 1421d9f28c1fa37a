#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Random;
}

namespace game {

// The in-run display's rules, kept apart from its objects so each can be checked alone.
struct IngameRules {
    static constexpr std::array<float, 3> kStarThresholds{0.33f, 0.66f, 1.f};

    // The progress slider: the road's progress squeezed into 0.12..0.845, 1 from the end on.
    static float SliderValue(float progress) { return progress >= 1.f ? 1.f : progress * 0.725f + 0.12f; }
    // "+50$" for a gain, "-250$" or "0$" otherwise.
    static std::string MoneyPopupText(int money);
    // The car marker's scale for the car d metres beyond 30 m ahead of the camera; never below 0.
    static float CarMarkerScale(float d);
    // A door less than 3 s ahead holds every praise text.
    static bool DoorHoldsText(float dropPosZ, float runnerZ, float speed);
};

// Counts money pickups into combo series of 0.5 s from their first pickup.
class ComboCounter {
public:
    // The praise asked for: 0 none, 1 combo, 2 perfect.
    int Request(bool isPerfect, float now);

    int m_HitCount = 0;
    float m_HitTime = 0.f;
};

// The badge holder's swing between -7.5 and +7.5 degrees in 0.3 s.
class BadgeWobble {
public:
    // This frame's z angle.
    float Step(float dt);
    void Reset() { m_Time = 0.f; }

    bool m_RIsAdd = false;
    float m_Time = 0.f;
};

// The end turntable's arrow, swinging between -90 and +90 degrees until tapped.
class TurntableArrow {
public:
    void Show() {
        m_IsRun = true;
        m_Left = true;
        m_Angle = 0.f;
    }
    void Step(float dt);
    // Stops the arrow; the angle handed to the run.
    float Tap() {
        m_IsRun = false;
        return m_Angle;
    }

    float m_Speed = 200.f;
    float m_Angle = 0.f;
    bool m_IsRun = false;
    bool m_Left = true;
};

// Where the three reels stop for an outcome: -1 a loss, 0..3 a prize; none for anything else.
struct SlotReels {
    static constexpr int kStripLength = 164;
    static constexpr int kClosingBlock = 157;
    static std::optional<std::array<int, 3>> Stops(int outcome, engine::Random& random);
    // The strip: 1..7, 150 random symbols, 1..7.
    static std::array<int, kStripLength> Strip(engine::Random& random);
};

}  // namespace game
