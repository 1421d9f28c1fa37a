/*
 * Checks the tween shortcuts for UI components and materials: anchored position, colour, alpha,
 * canvas group alpha and material colour properties. Each test builds its objects, starts
 * one-second tweens, steps 0.1 s frames and reads the result back from the component or material.
 * The later tests also cover what happens to a tween when its owner is destroyed, and when it is
 * given no target at all.
 */
#include <gtest/gtest.h>

#include "../core/TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UIMaterialTweenTest : public ::testing::Test {
protected:
    void Frames(int n) { env.Frames(n, 0.1f); }
    enginetest::TestEngine env;
};

TEST_F(UIMaterialTweenTest, AnchoredMoveColourAndFadesOfUI) {
    GameObject* window = GameObject::Create("Window");
    // Added before the children are created, because they take this rect as their parent.
    auto* rect = window->AddComponent<ui::RectTransform>();
    auto* group = window->AddComponent<ui::CanvasGroup>();
    GameObject* icon = GameObject::Create("Icon", rect);
    auto* image = icon->AddComponent<ui::Image>();
    GameObject* label = GameObject::Create("Label", rect);
    auto* text = label->AddComponent<ui::Text>();

    Tweens::AnchoredMove(rect, {100, -50}, 1.f).SetEase(Ease::Linear);
    Tweens::ColorTo(image, Color(1, 0, 0, 1), 1.f).SetEase(Ease::Linear);
    Tweens::Fade(text, 0.f, 1.f).SetEase(Ease::Linear);
    // Set before the tween reads its start, so the group fades in from 0 and stands at 0.5 half
    // way.
    group->alpha = 0.f;
    Tweens::Fade(group, 1.f, 1.f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_TRUE(math::NearlyEqual(rect->AnchoredPosition(), Vec2(50, -25)));
    // Green falls from 1 to 0 while red is 1 at both ends, so only green shows the progress.
    EXPECT_NEAR(image->GetColor().g, 0.5f, 1e-4f);
    EXPECT_NEAR(image->GetColor().r, 1.f, 1e-6f);
    EXPECT_NEAR(text->GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(text->GetColor().r, 1.f, 1e-6f) << "a fade leaves the colour";
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(group->alpha, 1.f);
}

TEST_F(UIMaterialTweenTest, FadeOfADestroyedWindowStopsQuietly) {
    GameObject* window = GameObject::Create("Window");
    auto* group = window->AddComponent<ui::CanvasGroup>();
    int completions = 0;
    Tween fade = Tweens::Fade(group, 0.f, 1.f).OnComplete([&] { ++completions; });
    Frames(2);
    GameObject::Destroy(window);
    // Twelve frames go well past the fade's one second, so a completion that wrongly survived the
    // window would be counted.
    Frames(12);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(UIMaterialTweenTest, MaterialColourSharedOrPerRenderer) {
    auto shared = std::make_shared<Material>();
    shared->SetMainColor(Color(0, 0, 0, 1));
    Tweens::MaterialFade(shared, 0.f, 1.f).SetEase(Ease::Linear);
    // Works on a named colour property, so it runs beside the main colour fade on the same
    // material without either disturbing the other.
    Tweens::MaterialColor(shared, Color(1, 1, 1, 0), 1.f, nullptr, "_ShadeColor").SetEase(Ease::Linear);

    GameObject* car = GameObject::Create("Car");
    auto* renderer = car->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    // Going through the renderer must leave the shared material alone: green rises to 0.5 on the
    // renderer's instance, while the shared main colour only fades.
    Tween tint = Tweens::MaterialColor(renderer, Color(0, 1, 0, 1), 1.f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(shared->MainColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(shared->GetColor("_ShadeColor").a, 0.5f, 1e-4f);
    EXPECT_NE(renderer->SharedMaterial(), shared) << "the renderer got its own instance";
    EXPECT_NEAR(renderer->SharedMaterial()->MainColor().g, 0.5f, 1e-4f);
    GameObject::Destroy(car);
    // One frame to remove the car at its end, one for the tween to notice.
    Frames(2);
    EXPECT_FALSE(tint.IsActive()) << "tied to the renderer";

    LogCapture capture;
    EXPECT_FALSE(Tweens::MaterialColor(std::shared_ptr<Material>(), Color(), 1.f).IsActive());
    // The cast picks the canvas group overload for a null pointer. Both calls return an inactive
    // handle and log one error each.
    EXPECT_FALSE(Tweens::Fade(static_cast<ui::CanvasGroup*>(nullptr), 1.f, 1.f).IsActive());
    EXPECT_EQ(capture.Count(LogChannel::Error), 2u);
}

}  // namespace
