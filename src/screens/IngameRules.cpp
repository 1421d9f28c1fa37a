/*
 * Computes the numbers and texts behind the run display without touching a UI object. The small
 * classes keep their state between calls: the counter compares against the time it is given, while
 * the badge and the arrow add up the frame time. The reel functions keep nothing and draw from the
 * caller's random source.
 */
#include "screens/IngameRules.h"

#include "engine/core/Random.h"

namespace game {

std::string IngameRules::MoneyPopupText(int money) {
    return (money > 0 ? "+" : "") + std::to_string(money) + "$";
}

float IngameRules::CarMarkerScale(float d) {
    if (d <= 0.f) return 1.f;
    // Runs from 1 at 0 m through 0.8 at 20 m to 0 at 100 m.
    const float s = (40.f - d) / 40.f * 0.4f + 0.6f;
    // Far beyond 100 m the formula turns negative and would mirror the marker.
    return s < 0.f ? 0.f : s;
}

bool IngameRules::DoorHoldsText(float dropPosZ, float runnerZ, float speed) {
    const float ahead = dropPosZ - runnerZ;
    return ahead >= 0.f && ahead < speed * 3.f;
}

int ComboCounter::Request(bool isPerfect, float now) {
    if (isPerfect) return 2;
    if (now - m_HitTime > 0.5f) {
        m_HitCount = 1;
        m_HitTime = now;
        return 0;
    }
    const int n = m_HitCount + 1;
    // The third pickup also opens the next series, so the count goes back to 1, not 0: on a new
    // counter, pickups at 1.0, 1.2, 1.4, 1.45 and 1.48 s give 0, 0, 1, 0, 1.
    m_HitCount = n >= 3 ? 1 : n;
    return n > 2 ? 1 : 0;
}

float BadgeWobble::Step(float dt) {
    m_Time += dt;
    const float angle = m_RIsAdd ? m_Time * 15.f / 0.3f - 7.5f : 7.5f - m_Time * 15.f / 0.3f;
    if (m_Time > 0.3f) {
        m_RIsAdd = !m_RIsAdd;
        m_Time = 0.f;
    }
    return angle;
}

void TurntableArrow::Step(float dt) {
    if (!m_IsRun) return;
    if (m_Left) {
        m_Angle += m_Speed * dt;
        if (m_Angle > 90.f) {
            m_Angle = 90.f;
            m_Left = false;
        }
    } else {
        m_Angle -= m_Speed * dt;
        if (m_Angle < -90.f) {
            m_Angle = -90.f;
            m_Left = true;
        }
    }
}

std::optional<std::array<int, 3>> SlotReels::Stops(int outcome, engine::Random& random) {
    switch (outcome) {
        case 0: {
            const int r = random.Range(0, 4);
            return std::array<int, 3>{r, r, r};
        }
        case 1: return std::array<int, 3>{4, 4, 4};
        case 2: return std::array<int, 3>{5, 5, 5};
        case 3: return std::array<int, 3>{6, 6, 6};
        case -1: {
            // The first value is a symbol 1-4 and the last 5-7, so the three never agree.
            const std::array<int, 3> L{random.Range(0, 4), random.Range(0, 7), random.Range(4, 7)};
            const int a = random.Range(0, 3);
            // Rotates the triple so that the two values sure to differ can land on any reel: {2,
            // 6, 5} with a = 1 becomes {6, 5, 2}.
            return std::array<int, 3>{L[a % 3], L[(a + 1) % 3], L[(a + 2) % 3]};
        }
        default: return std::nullopt;
    }
}

std::array<int, SlotReels::kStripLength> SlotReels::Strip(engine::Random& random) {
    std::array<int, kStripLength> strip{};
    for (int k = 0; k < 7; ++k) {
        strip[static_cast<size_t>(k)] = k + 1;
        strip[static_cast<size_t>(kClosingBlock + k)] = k + 1;
    }
    for (int i = 7; i < kClosingBlock; ++i) strip[static_cast<size_t>(i)] = random.Range(1, 8);
    return strip;
}

}  // namespace game
