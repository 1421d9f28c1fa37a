#pragma once

#include <any>
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

namespace game {

class DynamicInfinityListRenderer;

// The in-run display's slot machine: three reels spin down to the run's outcome, a win lights
// the lamps and pays through the run's callback when the third reel stops.
class SlotMachine {
public:
    using GamblingMachineEndCallback = std::function<void()>;

    // Binds the machine under the display's object and fills the reels.
    void Build(engine::GameObject* wndRoot);
    void ShowGamblingMachine(int RewardID, GamblingMachineEndCallback GMEC);
    void StopWinEffect();

    // State read by tests.
    bool IsScrollEnd() const { return m_IsScrollEnd; }
    int RewardID() const { return m_RewardID; }
    const std::vector<int>& Strip() const { return m_GamblingMachineLst; }
    // The last reel targets (strip indexes), when the outcome moved the reels.
    const std::array<int, 3>& Targets() const { return m_Targets; }
    engine::GameObject* Machine() const { return m_GamblingMachineObj.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Lamps() const { return m_EffectLst; }

    void ItemEndCallback();
    void ItemEndCallback2() { m_IsScrollEnd = true; }

private:
    engine::Routine SlotRoutine();
    static void RenderCell(const std::any& data, engine::GameObject* cell);

    std::vector<int> m_GamblingMachineLst;
    std::array<engine::Ref<DynamicInfinityListRenderer>, 3> m_Reels;
    engine::Ref<engine::GameObject> m_GamblingMachineObj;
    std::vector<engine::Ref<engine::GameObject>> m_EffectLst;
    engine::Ref<engine::GameObject> m_Rocker;
    int m_RewardID = -1;
    GamblingMachineEndCallback m_GMEC;
    bool m_IsScrollEnd = false;
    std::array<int, 3> m_Targets{-1, -1, -1};
    engine::RoutineHandle m_Routine;
};

// The lever's poses ("slot_lever_rest", "slot_lever_pull") that the Rocker's animator
// plays on its "Play" trigger.
void RegisterSlotLeverPoses();

}  // namespace game
