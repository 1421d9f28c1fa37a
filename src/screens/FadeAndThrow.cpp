#include "screens/FadeAndThrow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "foundation/EngineLog.h"

namespace game {

void TestFade::Start() {
    GetMeterials();
    if (engine::ui::Button* out = Btn_FadeOut.Get())
        m_fadeOutSubscription = engine::ui::UIEventSubscription(out->onClick, [this] { FadeOut(); });
    if (engine::ui::Button* in = Btn_FadeInt.Get())
        m_fadeInSubscription = engine::ui::UIEventSubscription(in->onClick, [this] { FadeIn(); });
}

void TestFade::GetMeterials() {
    engine::GameObject* root = model.Get();
    if (!root) {
        EngineLog::Error("TestFade: no model to fade");
        return;
    }
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& material : renderer->SharedMaterials()) {
            if (!material || std::find(materials.begin(), materials.end(), material) != materials.end()) continue;
            material->SetInt("_SrcBlend", 5);   // source alpha
            material->SetInt("_DstBlend", 10);  // one minus source alpha
            material->SetInt("_ZWrite", 0);
            material->DisableKeyword("_ALPHATEST_ON");
            material->EnableKeyword("_ALPHABLEND_ON");
            material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
            // This renderer blends what sits in the transparent queue.
            material->SetRenderQueue(engine::render_queue::kTransparent);
            materials.push_back(material);
        }
}

void TestFade::FadeTo(float alpha) {
    for (const auto& material : materials) {
        engine::Color target = material->MainColor();
        target.a = alpha;
        engine::Tweens::MaterialColor(material, target, kFadeSeconds, this);
    }
}

engine::Vec3 TestSpeed::StartVelocity(const engine::Vec3& a, const engine::Vec3& b, float seconds, float gravity) {
    const engine::Vec3 d = b - a;
    return {d.x / seconds, d.y / seconds - 0.5f * gravity * seconds, d.z / seconds};
}

void TestSpeed::Start() {
    engine::Transform* a = pointA.Get();
    engine::Transform* b = pointB.Get();
    if (!a || !b || time <= 0.f) {
        EngineLog::Error("TestSpeed: needs both points and a positive time");
        return;
    }
    GetTransform()->SetPosition(a->Position());
    speed = StartVelocity(a->Position(), b->Position(), time, g);
    Gravity = engine::Vec3(0.f);
}

void TestSpeed::FixedUpdate() {
    const float dt = engine::Time::DeltaTime();
    dTime += dt;
    Gravity.y = g * dTime;
    GetTransform()->Translate(speed * dt, true);
    GetTransform()->Translate(Gravity * dt, true);
}

}  // namespace game
