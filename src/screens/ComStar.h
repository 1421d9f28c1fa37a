#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

// One star of a row: an empty background and a filled star that pops in when lit.
class ComStar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> starBg;
    engine::Ref<engine::ui::Image> star;
    engine::Ref<engine::GameObject> activeEffect;
    float timeScale = 0.75f;
    bool IsActive = false;
    float Threshold = 0.f;

    void Start() override;
    void ActiveStar(bool value);
    void StarAnimation();

private:
    engine::Routine FlashEffect();
    void Burst();
};

}  // namespace game
