#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "foundation/Singleton.h"
#include "run/PlayHooks.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

class SongData;

// The runner's animation states.
enum class PlayerState { State_Idle = 0, State_Run = 1, State_FallDown = 2, State_FallingIdle = 3, State_Happy = 4 };

// The runner as the run controller steps it and as the flow and the windows ask it; the
// runner class implements it.
class IRunner {
public:
    virtual ~IRunner() = default;
    // Builds the runner's scene object (the runner template is preloaded by the map build).
    virtual void Init() = 0;
    virtual engine::GameObject* Object() const = 0;
    virtual void Update(float dt) = 0;
    virtual void SetState(PlayerState state) = 0;
    // Goes back `seconds` of run from the death point.
    virtual void Revive(float seconds) = 0;
    virtual bool IsTrusteeshipMode() const = 0;
    // Starts the automatic end sequence (only called while it has not started).
    virtual void StartTrusteeshipMode() = 0;
    // Forward position (the swing's while hanging on one).
    virtual float GetPosZ() const = 0;
    // Height (the swing's while hanging on one).
    virtual float GetPosY() const { return LocalPosition().y; }
    virtual engine::Vec3 LocalPosition() const = 0;
    virtual int Money() const = 0;
    virtual int MoneyItemCount() const = 0;
    // Knocked down on the road (`isFallDown`: its money kept for a revive) or gone off it.
    virtual void Die(bool isFallDown) = 0;
    virtual bool IsDead() const = 0;
    // Seconds of road run, against which the music is kept in step.
    virtual float RunTime() const = 0;
    virtual int GetLevel() const = 0;
    // The way from the current level's money to the next level's, up to 1.
    virtual float GetCurMoneyProgress() const = 0;
    // The money that makes level `level`.
    virtual int GetLevelMoney(int level) const = 0;
    virtual void AddMoney(int money, bool isAnim) = 0;
    // Jumps to level `level` with its money (the developer switches).
    virtual void SetWin(int level) = 0;
    // Puts on the skin the player chose.
    virtual void UpdateSkin() = 0;
};

// The run's flow manager, as the run controller and the map build call it.
class IRunFlow {
public:
    virtual ~IRunFlow() = default;
    virtual const SongData* CurrentSongData() = 0;
    virtual void InitCurrentSongData(const SongData& song) = 0;
    virtual void PlayerDead(bool isFallDown) = 0;
    virtual void LoadFailAndBack(bool isAuto) = 0;
    // The chart text of the current song.
    virtual const std::string& SongNoteAsset() const = 0;
    // One more door on the built road.
    virtual void AddSelectDoopNumbrMax() = 0;
    // The end sequence reached the win.
    virtual void GameWin() = 0;
};

// The run's visual effects.
class IRunEffects {
public:
    virtual ~IRunEffects() = default;
    virtual void ResourceLoad() = 0;
    // Hides the previous map's effects and fills the effect pools.
    virtual void PreLoadEffect() = 0;
    virtual void Update(float dt) = 0;
    virtual std::shared_ptr<IPlayingEffect> PlayEffect(EffectType type, engine::Vec3 position, float delay) = 0;
    virtual void ShowEmotiLaugh(engine::Vec3 position) = 0;
    virtual void ShowEmotiCry(engine::Vec3 position) = 0;
    virtual void ShowEmotiDie(engine::Vec3 position) = 0;
};

// The magnet.
class IMagnet {
public:
    virtual ~IMagnet() = default;
    virtual void MagnetStart() = 0;
    // Clears the active flag.
    virtual void MagnetStop() = 0;
    virtual bool IsMagnet() const = 0;
    virtual void MagnetUpdate(float dt) = 0;
    // How far the runner is through the magnet's stretch of road, 0 at its start, 1 at its end.
    virtual float GetCurProgess() const = 0;
    // The map's items are being dropped: nothing may point at them any more.
    virtual void ForgetItems() = 0;
};

// The end ladder's logic.
class IEndLadder {
public:
    virtual ~IEndLadder() = default;
    virtual void Init(engine::GameObject* ladderObject) = 0;
    virtual void Update(float dt) = 0;
    virtual void HideLevel() = 0;
    virtual void TurntableEnd() = 0;
    virtual bool IsLock() const = 0;
};

// Where the run controller and the map build meet the parts built beside them (flow, runner,
// effects, magnet, end ladder): the run installs them at start-up and the
// unit worlds replace them with fakes; an empty entry means the part is absent and its step
// is skipped, so the road and the items can be built and run on their own.
class RunServices : public Singleton<RunServices> {
public:
    // ---- parts of the run ----
    IRunFlow* flow = nullptr;  // owned by the flow manager, which outlives every run
    std::shared_ptr<IRunEffects> effects;
    std::function<std::unique_ptr<IRunner>()> createPlayer;
    std::function<std::unique_ptr<IMagnet>()> createMagnet;
    std::function<std::unique_ptr<IEndLadder>()> createLadder;
    // The money-level sweep's per-frame step.
    std::function<void(float dt)> itemLevelUpdate;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("flow", flow);
        visit("effects", effects);
        visit("createPlayer", createPlayer);
        visit("createMagnet", createMagnet);
        visit("createLadder", createLadder);
        visit("itemLevelUpdate", itemLevelUpdate);
    }

    // The effects, when installed (a run built on its own plays none).
    std::shared_ptr<IPlayingEffect> PlayEffect(EffectType type, engine::Vec3 position, float delay) const {
        return effects ? effects->PlayEffect(type, position, delay) : nullptr;
    }
    void LoadFailAndBack(bool isAuto) const {
        if (flow) flow->LoadFailAndBack(isAuto);
    }

    // Back to nothing installed (tests).
    void Reset() { *this = RunServices(); }
};

}  // namespace game
