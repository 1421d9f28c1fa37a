#include "screens/ComStar.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ComStar::Start() {
    // One frame of the burst makes its first real play cheap.
    if (activeEffect) StartRoutine(FlashEffect());
}

engine::Routine ComStar::FlashEffect() {
    if (auto* fx = activeEffect.Get()) fx->SetActive(true);
    co_await engine::NextFrame();
    if (auto* fx = activeEffect.Get()) fx->SetActive(false);
}

void ComStar::ActiveStar(bool value) {
    IsActive = value;
    if (value) {
        StarAnimation();
        return;
    }
    if (auto* s = star.Get()) s->SetEnabled(false);
    if (auto* bg = starBg.Get()) bg->SetEnabled(true);
}

void ComStar::StarAnimation() {
    auto* s = star.Get();
    if (!s) return;
    if (!s->Enabled()) s->SetEnabled(true);
    engine::Transform* tr = s->GetGameObject()->GetTransform();
    engine::Tweens::Kill(tr);
    tr->SetLocalScale(engine::Vec3(0.f));
    engine::Color c = s->GetColor();
    c.a = 0.f;
    s->SetColor(c);
    engine::Tweens::Fade(s, 1.f, timeScale * 0.15f);
    engine::Ref<ComStar> self(this);
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::Scale(tr, 1.5f, timeScale * 0.15f).OnComplete([self] {
            if (self) self->Burst();
        }))
        .Append(engine::Tweens::Scale(tr, 0.7f, timeScale * 0.1f))
        .Append(engine::Tweens::Scale(tr, 1.f, timeScale * 0.1f))
        .SetTarget(tr);
}

void ComStar::Burst() {
    engine::GameObject* fx = activeEffect.Get();
    if (!fx) return;
    fx->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
    // Half the background's laid-out width: a stretched background has a size delta of 0.
    float half = 0.f;
    if (auto* bg = starBg.Get())
        if (auto* rect = bg->GetGameObject()->GetComponent<engine::ui::RectTransform>()) half = rect->GetRect().width / 2.f;
    fx->GetTransform()->SetLocalPosition({half, 0.f, 0.f});
    fx->SetActive(true);
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}

}  // namespace game
