#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class ActorDataCarData;

// The run's visual effects by kind.
enum class EffectType {
    Effect_GetMoney1,
    Effect_GetMoney2,
    Effect_GetGoldbrick,
    Effect_GetDiamond,
    Effect_DoorAdd,
    Effect_DoorReduce,
    Effect_Guangbo,
    Effect_LevelUp,
    Effect_Wind,
    Effect_CelebrateSence,
    Effect_HeartSence,
    Effect_GoldSence,
    Effect_Silkribbon,
};

// One playing effect, as the money-level sweep moves and hides its glows.
class IPlayingEffect {
public:
    virtual ~IPlayingEffect() = default;
    virtual void Hide() = 0;
    virtual void Show(float delay) = 0;
    virtual void SetPosZ(float z) = 0;
};

// What the item behaviours, the runner, the end sequence and the ladder decide that the run's
// flow manager keeps for the settlement.
struct RunOutcome {
    int SelectDoopNumbr = 0;  // good door choices of the run
    int m_Multiple = 1;       // the end multiplier the ladder measured, 1..20
    int m_MultipleLevel = 1;  // its level, 1..4
    int m_SelectMultiple = 1; // the path bonus of the end
};

// Where the item behaviours, the runner, the end sequence and the end ladder reach the
// screens and the layers above (the camera rig, scene settings and the flow manager are in
// this layer and called directly). The run installs the effects and a headless turntable;
// the screens then replace the display entries. An empty entry is skipped, so the run also
// plays with nothing installed.
class PlayHooks : public Singleton<PlayHooks> {
public:
    RunOutcome outcome;

    // ---- in-run display (each call stands for "when the display exists") ----
    std::function<void(bool isPerfect)> showPerfect;
    std::function<void()> showHairInfo;
    // Spins the slot machine to a prize index (-1 a loss); the display calls `onStop` once when
    // the reels stop.
    std::function<void(int rewardId, std::function<void()> onStop)> showGamblingMachine;
    std::function<void(float z)> setDropPosZ;
    std::function<void(int money)> showMoneyEffect;
    std::function<void()> showTurntable;
    std::function<void()> hideTurntable;
    std::function<void(engine::GameObject* carPoint)> setCarPoint;

    // ---- windows and advertisements ----
    // Opens the car offer with the car row and its accept and close actions.
    std::function<void(const ActorDataCarData& car, std::function<void()> onGet, std::function<void()> onClose)> openCarOffer;

    // ---- objects ----
    // Builds the runner's object instead of the preloaded "Actor/Player" (tools and tests).
    std::function<engine::GameObject*()> instantiateRunner;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("showPerfect", showPerfect);
        visit("showHairInfo", showHairInfo);
        visit("showGamblingMachine", showGamblingMachine);
        visit("setDropPosZ", setDropPosZ);
        visit("showMoneyEffect", showMoneyEffect);
        visit("showTurntable", showTurntable);
        visit("hideTurntable", hideTurntable);
        visit("setCarPoint", setCarPoint);
        visit("openCarOffer", openCarOffer);
        visit("instantiateRunner", instantiateRunner);
    }

    // Back to nothing installed (tests).
    void Reset() { *this = PlayHooks(); }
};

}  // namespace game
