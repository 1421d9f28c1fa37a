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
// screens, the effects, the camera rig and the flow manager. Each owner installs its entries;
// an empty entry is skipped, so the run also plays headless with nothing installed.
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

    // ---- flow manager ----
    std::function<void()> gameWin;

    // ---- effects ----
    std::function<std::shared_ptr<IPlayingEffect>(EffectType type, engine::Vec3 position, float delay)> playEffect;
    std::function<void(engine::Vec3 position)> showEmotiLaugh;
    std::function<void(engine::Vec3 position)> showEmotiCry;
    std::function<void(engine::Vec3 position)> showEmotiDie;

    // ---- camera rig ----
    std::function<void(int cameraIndex)> selectCamera;
    std::function<void(int cameraIndex, engine::Transform* target)> setCameraFollow;
    std::function<void(engine::Vec3 position)> setCameraPosition;
    std::function<void(float offset)> setCameraOffset;

    // ---- objects ----
    // Builds the runner's object instead of the preloaded "Actor/Player" (tools and tests).
    std::function<engine::GameObject*()> instantiateRunner;

    // ---- scene settings and images ----
    std::function<void(float worldZ)> setFogPos;
    std::function<std::shared_ptr<engine::Material>(const std::string& name)> getSkinMaterial;

    std::shared_ptr<IPlayingEffect> PlayEffect(EffectType type, engine::Vec3 position, float delay) const {
        return playEffect ? playEffect(type, position, delay) : nullptr;
    }
    void SelectCamera(int index) const {
        if (selectCamera) selectCamera(index);
    }

    // Back to nothing installed (tests).
    void Reset() { *this = PlayHooks(); }
};

}  // namespace game
