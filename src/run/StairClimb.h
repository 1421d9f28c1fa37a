#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// The stair routines of the run, on the run controller's object: each paid step shows one
// money step of the stairs. Frame time is gathered and at most one step is laid per frame.
class StairClimb : public engine::Component {
public:
    static constexpr float kStepInterval = 0.04f;

    // Starts a climb of `steps` over the stairs object; the storey stairs also hide their
    // plain steps as they are paid.
    static void Begin(engine::GameObject* stairs, int steps, bool storey);

    void Update() override;
    void Step(float dt);
    size_t Running() const { return m_Climbs.size(); }

private:
    struct Climb {
        engine::Ref<engine::GameObject> stairs;
        int steps = 0;
        bool storey = false;
        int next = 0;
        float gathered = 0.f;
    };
    // Lays step `climb.next`; false when the climb is over.
    static bool LayStep(Climb& climb);

    std::vector<Climb> m_Climbs;
};

}  // namespace game
