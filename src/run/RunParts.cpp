/*
 * Fills the run's service and item tables with callbacks that build or look up the concrete parts
 * when called, so installing creates no runner, magnet or ladder.
 */
#include "run/RunParts.h"

#include <memory>

#include "run/GameController.h"
#include "run/ItemBehaviours.h"
#include "run/ItemFunction.h"
#include "run/ItemLevel.h"
#include "run/LadderRoad.h"
#include "run/MagnetFunction.h"
#include "run/Player.h"
#include "run/PlayerAI.h"
#include "run/RunServices.h"

namespace game {

void RunParts::Install() {
    RunServices& services = RunServices::Instance();
    // Each call makes a new object that the caller owns.
    services.createPlayer = [] { return std::make_unique<Player>(); };
    services.createMagnet = [] { return std::make_unique<MagnetFunction>(); };
    services.createLadder = [] { return std::make_unique<LadderRoad>(); };
    services.itemLevelUpdate = [](float dt) { ItemLevel::Instance().Update(dt); };
    ItemFunction& registry = ItemFunction::Instance();
    registry.behaviourTable = [](ItemFunction& f) { ItemBehaviours::Instance().Register(f); };
    // Runs at every map build, right after the old map's items were dropped.
    registry.resetItemLevel = [] {
        ItemLevel::Instance().ResetForMap();
        GameController* controller = GameController::Find();
        // A map can be built before the controller or its magnet exists, hence both checks.
        // ForgetItems keeps the magnet from pointing at items already dropped.
        if (controller && controller->m_MF) controller->m_MF->ForgetItems();
    };
}

void RunParts::SetAutoplay(bool on) { PlayerAI::SetAutoplay(on); }

}  // namespace game
