#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace game {

// Fades a model's materials out and in on two buttons.
class TestFade : public engine::Component {
public:
    static constexpr float kFadeSeconds = 3.f;

    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::ui::Button> Btn_FadeOut, Btn_FadeInt;
    std::vector<std::shared_ptr<engine::Material>> materials;

    void Start() override;
    // Every distinct material under the model, switched to alpha blending.
    void GetMeterials();
    void FadeOut() { FadeTo(0.f); }
    void FadeIn() { FadeTo(1.f); }

private:
    void FadeTo(float alpha);
    engine::ui::UIEventSubscription m_fadeOutSubscription, m_fadeInSubscription;
};

// Throws its object from pointA so that it lands on pointB after `time` seconds under the
// vertical acceleration `g`.
class TestSpeed : public engine::Component {
public:
    float time = 3.f;
    engine::Ref<engine::Transform> pointA, pointB;
    float g = -10.f;
    engine::Vec3 speed{0.f};
    engine::Vec3 Gravity{0.f};
    float dTime = 0.f;

    void Start() override;
    void FixedUpdate() override;

    // The start velocity from a to b in `seconds` under `gravity`.
    static engine::Vec3 StartVelocity(const engine::Vec3& a, const engine::Vec3& b, float seconds, float gravity);
};

}  // namespace game
