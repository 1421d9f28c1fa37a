/*
 * Charges for a flight of stairs step by step while the runner keeps running. Begin lays the first
 * step at once and queues the rest on a component of the run controller's object, where several
 * climbs can run side by side. Step shares out the frame time, and LayStep does the paying and
 * showing and tells both callers whether the climb goes on.
 */
#include "run/StairClimb.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/Vibration.h"
#include "resources/SoundManager.h"
#include "run/GameController.h"
#include "run/ItemBehaviours.h"
#include "run/Player.h"

namespace game {

namespace {
void SetChildActive(engine::GameObject* obj, const std::string& path, bool active) {
    if (engine::Transform* child = obj->GetTransform()->Find(path)) child->GetGameObject()->SetActive(active);
}
}  // namespace

void StairClimb::Begin(engine::GameObject* stairs, int steps, bool storey) {
    GameController* controller = GameController::Find();
    if (!controller || !stairs) return;
    engine::GameObject* host = controller->GetGameObject();
    // One component serves all climbs and is added when the first one begins.
    StairClimb* routines = host->GetComponent<StairClimb>();
    if (!routines) routines = host->AddComponent<StairClimb>();
    Climb climb{stairs, steps, storey, 0, 0.f};
    // The first step is paid at the touch, the next ones every 0.04 s.
    if (LayStep(climb)) routines->m_Climbs.push_back(std::move(climb));
}

void StairClimb::Update() { Step(engine::Time::DeltaTime()); }

void StairClimb::Step(float dt) {
    // The index moves on only when the climb stays, because erasing shifts the next climb into the
    // same slot.
    for (size_t i = 0; i < m_Climbs.size();) {
        Climb& climb = m_Climbs[i];
        bool alive = true;
        climb.gathered += dt;
        if (climb.gathered >= kStepInterval) {
            // The remainder is kept so the pace holds on average: with 0.03 s frames the time
            // reaches 0.06, a step is laid and 0.02 is left for the next one.
            climb.gathered -= kStepInterval;
            alive = LayStep(climb);
        }
        if (alive) {
            ++i;
        } else {
            m_Climbs.erase(m_Climbs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool StairClimb::LayStep(Climb& climb) {
    engine::GameObject* stairs = climb.stairs.Get();
    Player* player = Player::Current();
    // The climb ends with its stairs and when the runner stops running (a death on the way).
    if (!stairs || climb.next >= climb.steps || !player || !player->IsRun()) return false;
    // Counted up before use, since the step objects are numbered from 1.
    int n = ++climb.next;
    SetChildActive(stairs, "Stair/01/Stair_money/" + std::to_string(n), true);
    if (climb.storey) SetChildActive(stairs, "Stair/02/Stair/" + std::to_string(n), false);
    ItemBehaviours::Calculation(-ItemBehaviours::MoneyUse);
    Vibration::Vibrate(45);
    if (engine::Engine::Exists()) SoundManager::GetOrCreate()->PlaySound("Stair", 1.f);
    // The last step reports the end at once, so a climb of one step is never queued by Begin.
    return climb.next < climb.steps;
}

}  // namespace game
