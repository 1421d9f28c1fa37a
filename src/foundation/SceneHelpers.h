#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Keeps its object alive across scene loads.
class DontDestory : public engine::Component {
public:
    void Awake() override;
};

// Hides its object on low-end devices.
class Game2GHide : public engine::Component {
public:
    void Start() override;
};

// Steps the delayed vibration pulses at the end of every frame.
class VibrationBehaviour : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine EveryEndOfFrame();
};

}  // namespace game

namespace game {
// The scene helper components by the names scene files use.
void RegisterFoundationComponents();
}  // namespace game
