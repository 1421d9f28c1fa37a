// Tweens of UI and material values; kept apart so the core tweens need no UI or render.
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Tests for null before asking the object whether it is alive, and logs which kind of tween was
// refused.
bool Alive(const Object* target, const char* what) {
    if (target && target->IsAlive()) return true;
    Log::Error(std::string(what) + " tween: no target; the tween is ignored");
    return false;
}

// To and ToColor start their tweens without a target, so the tie is added here, before any step
// has run. The lambdas hold plain pointers and depend on it: once the target dies, Step kills the
// tween instead of calling them.
Tween Tied(Tween tween, const Object* target) {
    tween.SetTarget(target);
    return tween;
}

}  // namespace

Tween Tweens::AnchoredMove(ui::RectTransform* target, const Vec2& to, float duration) {
    if (!Alive(target, "anchored move")) return {};
    return Tied(To([target] { return target->AnchoredPosition(); },
                   [target](const Vec2& p) { target->SetAnchoredPosition(p); }, to, duration),
                target);
}

Tween Tweens::ColorTo(ui::Graphic* target, const Color& to, float duration) {
    if (!Alive(target, "colour")) return {};
    return Tied(ToColor([target] { return target->GetColor(); }, [target](const Color& c) { target->SetColor(c); }, to,
                        duration),
                target);
}

Tween Tweens::Fade(ui::Graphic* target, float alpha, float duration) {
    if (!Alive(target, "fade")) return {};
    return Tied(To([target] { return target->GetColor().a; },
                   [target](float a) {
                       // Starts from the current colour on each write, so red, green and blue can
                       // be changed by other code, or by another tween, during the fade.
                       Color c = target->GetColor();
                       c.a = a;
                       target->SetColor(c);
                   },
                   alpha, duration),
                target);
}

Tween Tweens::Fade(ui::CanvasGroup* target, float alpha, float duration) {
    if (!Alive(target, "fade")) return {};
    return Tied(To([target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha, duration), target);
}

Tween Tweens::MaterialColor(std::shared_ptr<Material> material, const Color& to, float duration, const Object* owner,
                            const std::string& property) {
    if (!material) {
        Log::Error("material colour tween: no material; the tween is ignored");
        return {};
    }
    // Both lambdas copy the shared pointer, which keeps the material alive as long as the tween.
    // The property name is copied too, since the reference may be to a temporary string that is
    // gone before the first step.
    Tween tween = ToColor([material, property] { return material->GetColor(property); },
                          [material, property](const Color& c) { material->SetColor(property, c); }, to, duration);
    // An owner is optional here, so a null one is no error: the tween just stays untied and runs
    // until it ends or is killed.
    if (owner) tween.SetTarget(owner);
    return tween;
}

Tween Tweens::MaterialFade(std::shared_ptr<Material> material, float alpha, float duration, const Object* owner,
                           const std::string& property) {
    if (!material) {
        Log::Error("material fade tween: no material; the tween is ignored");
        return {};
    }
    // Only alpha is tweened. The setter reads the whole colour again and replaces that one
    // channel, so the others keep whatever value they have at that moment.
    Tween tween = To([material, property] { return material->GetColor(property).a; },
                     [material, property](float a) {
                         Color c = material->GetColor(property);
                         c.a = a;
                         material->SetColor(property, c);
                     },
                     alpha, duration);
    if (owner) tween.SetTarget(owner);
    return tween;
}

Tween Tweens::MaterialColor(Renderer* renderer, const Color& to, float duration) {
    // Has to come before GetMaterial, which is called through the renderer pointer.
    if (!Alive(renderer, "material colour")) return {};
    return MaterialColor(renderer->GetMaterial(), to, duration, renderer);
}

}  // namespace engine
