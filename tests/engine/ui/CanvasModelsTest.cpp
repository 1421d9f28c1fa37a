// World renderers placed inside a canvas are listed with their batch, in their place among the
// graphics, with the clipping above them.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The object is created with a plain transform and no rect, which is what makes it count as a
// model inside the canvas. The renderer is returned so tests can compare it with the listed
// pointer or reach its object.
engine::MeshRenderer* AddModel(GameObject* parent, const char* name) {
    auto* go = GameObject::Create(name, parent->GetTransform());
    go->AddComponent<engine::MeshFilter>()->SetPrimitive("Box");
    return go->AddComponent<engine::MeshRenderer>();
}

TEST(CanvasModels, MeshesWithoutRectsDrawAfterTheGraphicsBeforeThemAndInsideTheirClip) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* panel = ui.MakeRect(canvas, "Panel", {0, 0}, {1, 1}, Vec2(0.f));
    panel->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* view = ui.MakeRect(panel->GetGameObject(), "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {400.f, 300.f});
    view->GetGameObject()->AddComponent<engine::ui::Image>();
    // Clips what lies below the view, so both the car and the wheel nested under it should carry
    // its 400 x 300 rect.
    view->GetGameObject()->AddComponent<engine::ui::RectMask2D>();
    engine::MeshRenderer* car = AddModel(view->GetGameObject(), "Car");
    engine::MeshRenderer* wheel = AddModel(car->GetGameObject(), "Wheel");
    // Created after the view and therefore a later sibling: it is drawn over the models and must
    // not count in their drawAfter.
    auto* cover = ui.MakeRect(canvas, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {50.f, 50.f});
    cover->GetGameObject()->AddComponent<engine::ui::Image>();
    // An inactive object and a disabled renderer are two separate ways to be left out of the list,
    // so each gets its own model.
    engine::MeshRenderer* hidden = AddModel(canvas, "Hidden");
    hidden->GetGameObject()->SetActive(false);
    engine::MeshRenderer* disabled = AddModel(canvas, "Disabled");
    disabled->SetEnabled(false);
    // A mesh on an object with a rect is not a model in the window.
    auto* rectWithMesh = ui.MakeRect(canvas, "RectMesh", {0, 0}, {0, 0}, {10.f, 10.f});
    rectWithMesh->GetGameObject()->AddComponent<engine::MeshFilter>()->SetPrimitive("Box");
    rectWithMesh->GetGameObject()->AddComponent<engine::MeshRenderer>();
    ui.Frame();

    const auto& batches = engine::ui::UISystem::Ensure().Batches();
    ASSERT_EQ(batches.size(), 1u);
    const auto& batch = batches[0];
    ASSERT_EQ(batch.entries.size(), 3u);  // panel, view, cover
    ASSERT_EQ(batch.models.size(), 2u);
    // A parent comes before its child, so the car is listed ahead of the wheel.
    EXPECT_EQ(batch.models[0].renderer, car);
    EXPECT_EQ(batch.models[1].renderer, wheel);
    for (const auto& m : batch.models) {
        // The value counts the entries drawn before the model: panel and view make 2.
        EXPECT_EQ(m.drawAfter, 2u) << "after the panel and the view, before the cover";
        ASSERT_TRUE(m.clipRect);
        EXPECT_FLOAT_EQ(m.clipRect->width, 400.f);
        EXPECT_FLOAT_EQ(m.clipRect->height, 300.f);
    }

    // Gone from the list once the window's object goes.
    car->GetGameObject()->SetActive(false);
    ui.Frame();
    EXPECT_TRUE(engine::ui::UISystem::Ensure().Batches()[0].models.empty());
}

// The caller gets the new component, while its object hangs under the given parent with a plain
// transform.
template <class T>
T* AddRenderer(engine::Transform* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

TEST(CanvasModels, LivingParticlesSpritesTrailsAndLinesDrawWithTheCanvasTextMeshesWithTheCameras) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* panel = ui.MakeRect(canvas, "Panel", {0, 0}, {1, 1}, Vec2(0.f));
    panel->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* burst = AddRenderer<engine::ParticleSystem>(panel->GetTransform(), "Burst");
    // With automatic play off, the three emitted particles are the only ones, so Clear later
    // leaves the system truly empty.
    burst->main.playOnAwake = false;
    burst->Emit(3);
    // Braced initialisers are evaluated left to right, so the objects become siblings in this
    // order and the array doubles as the expected list order.
    const engine::Renderer* expected[] = {
        burst,
        AddRenderer<engine::SpriteRenderer>(panel->GetTransform(), "Sprite"),
        AddRenderer<engine::TrailRenderer>(panel->GetTransform(), "Trail"),
        AddRenderer<engine::LineRenderer>(panel->GetTransform(), "Line"),
    };
    // A text mesh under the same panel must not appear in the list, which keeps the count at 4.
    AddRenderer<engine::TextMesh>(panel->GetTransform(), "Label");
    ui.Frame();

    const auto& models = engine::ui::UISystem::Ensure().Batches()[0].models;
    ASSERT_EQ(models.size(), 4u);
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(models[i].renderer, expected[i]);
        EXPECT_EQ(models[i].drawAfter, 1u) << "after the panel";
    }

    // A played-out burst stays active but has nothing to draw, so it is not listed.
    burst->Clear();
    ui.Frame();
    // Only the emptied burst drops out; sprite, trail and line remain.
    EXPECT_EQ(engine::ui::UISystem::Ensure().Batches()[0].models.size(), 3u);
}

}  // namespace
