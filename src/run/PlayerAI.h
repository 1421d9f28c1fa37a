#pragma once

#include <map>
#include <vector>

namespace game {

class Item;
class Player;

// The developer autopilot (and the headless driver's autoplay): steers towards the nearest
// useful item on a lane that has road ahead, and away from deadly things in its lane.
class PlayerAI {
public:
    static constexpr float m_RoadSearchRange = 2.f;
    static constexpr float m_MoveSpeed = 5.f;
    // Above this height and up to the storey's the runner is on stairs or gliding down.
    static constexpr float kClimbHeight = 2.f;

    // The switch the app's --autoplay and the console's "autorun" set.
    static void SetAutoplay(bool on);
    static bool IsAutoplay();

    void Init(Player& play);
    void Update(float dt);
    void CalculationRoad();
    void CalculationItem();
    void CalculationTrack();
    void Move(float dt);

    float TargetX() const { return m_TargetX; }
    int TargetTrack() const { return m_TargetTrack; }
    const std::vector<int>& SureRunRoadTrack() const { return m_SureRunRoadTrack; }

private:
    bool OnStorey() const;
    bool Climbing() const;
    // Lanes where the road, a deadly obstacle or an unaffordable cost lies just ahead.
    bool IsLaneSafe(int lane) const;
    // Lane of the safe lane nearest to `lane`, preferring the weights on ties.
    int NearestSafeLane(int lane) const;
    // The lane nearest to `target` that the runner reaches from where it is without
    // crossing an unsafe lane.
    int ReachableLane(int target) const;

    Player* m_play = nullptr;
    int m_TargetRoadZ = 0;
    std::vector<int> m_SureRunRoadTrack;
    float m_TargetItemZ = 0.f;
    std::vector<int> m_SureRunItemTrack;
    // The nearest items ahead, kept by value so a new map can drop its items at any time.
    struct Target {
        int lane;
        int kind;
        float z;
    };
    std::vector<Target> m_ItemData;
    bool m_IsCalculationRoad = false;
    bool m_IsCalculationItem = false;
    std::map<int, int> m_TrackWeight;
    float m_TargetX = 0.f;
    int m_TargetTrack = 0;
};

}  // namespace game
