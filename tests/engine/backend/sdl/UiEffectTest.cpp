// Particles and sprites inside a canvas (a star's burst in a window) draw with the window,
// over the graphics before them, under later ones, inside the window's clip, and not again
// by the world cameras.
#include <gtest/gtest.h>

#include <functional>

#include "GlTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color kGrey(0.5f, 0.5f, 0.5f, 1.f), kGreen(0.f, 1.f, 0.f, 1.f), kRed(1.f, 0.f, 0.f, 1.f);
constexpr float kEffectSize = 60.f;  // screen pixels

engine::ui::RectTransform* AddPanel(GameObject* parent, const char* name, Vec2 centre, Vec2 size, const Color& color) {
    auto* go = GameObject::Create(name, parent->GetTransform());
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    go->AddComponent<engine::ui::Image>()->SetColor(color);
    return rect;
}

// One still red particle of kEffectSize, drawn additively over the panel.
void AddBurst(GameObject* go) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.looping = false;
    ps->main.duration = 1.f;
    ps->main.startLifetime = 100.f;
    ps->main.startSpeed = 0.f;
    ps->main.startSize = kEffectSize;
    ps->main.startColor = kRed;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, 1}};
    ps->shape.shape = engine::EmitShape::Point;
    ps->Restart();
    ps->Play();
}

// A red square of kEffectSize (a 4-pixel sprite at 100 pixels per unit, scaled up).
void AddSprite(GameObject* go) {
    go->GetTransform()->SetLocalScale(Vec3(kEffectSize / 0.04f));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSpriteByName("Builtin/White");
    sprite->SetColor(kRed);
}

void ExpectNear(const Color& actual, const Color& expected, const char* what) {
    SCOPED_TRACE(what);
    sdltest::ExpectNear(actual, expected, 4.f / 255.f);
}

TEST(UiEffect, DrawsInItsPlaceInTheCanvasInsideItsClipAndOnlyOnce) {
    struct Case {
        const char* name;
        engine::ui::RenderMode mode;
        bool stencil;  // the window clips with a stencil mask, else with a rect mask
        std::function<void(GameObject*)> add;
        Color overPanel;  // the effect's colour where it covers the grey panel
    } cases[] = {
        {"particles, overlay canvas", engine::ui::RenderMode::ScreenSpaceOverlay, false, AddBurst, {1.f, 0.5f, 0.5f, 1.f}},
        {"particles, camera canvas", engine::ui::RenderMode::ScreenSpaceCamera, false, AddBurst, {1.f, 0.5f, 0.5f, 1.f}},
        {"particles, stencil mask", engine::ui::RenderMode::ScreenSpaceOverlay, true, AddBurst, {1.f, 0.5f, 0.5f, 1.f}},
        {"sprite, overlay canvas", engine::ui::RenderMode::ScreenSpaceOverlay, false, AddSprite, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdltest::GlWorld world;
        OPEN_GL_WORLD_OR_SKIP(world);
        // A world camera that maps the canvas plane to screen pixels and sees every layer, so
        // it would show the effect too, were it not the window's.
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({270.f, 480.f, -100.f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(480.f);
        camera->SetFarClipPlane(2000.f);
        camera->SetBackgroundColor(Color::Black());
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);

        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::ui::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvas->renderMode = c.mode;
        canvas->worldCamera = camera;
        // A clipped window of 200 x 200 px at the screen's centre; the effect sits on its
        // right edge (x 340 to 400), so its right half is outside the clip.
        auto* view = AddPanel(canvasObject, "View", {270.f, 480.f}, {200.f, 200.f}, kGrey);
        if (c.stencil) view->GetGameObject()->AddComponent<engine::ui::Mask>();
        else view->GetGameObject()->AddComponent<engine::ui::RectMask2D>();
        auto* effect = GameObject::Create("Effect", view->GetTransform());
        effect->GetTransform()->SetLocalPosition({100.f, 0.f, 0.f});
        c.add(effect);
        AddPanel(view->GetGameObject(), "Cover", {362.f - 170.f, 488.f - 380.f}, {12.f, 12.f}, kGreen);

        auto frame = world.Frames(3);
        ExpectNear(sdltest::PixelAt(frame, 356, 470), c.overPanel, "the effect over the window's panel");
        ExpectNear(sdltest::PixelAt(frame, 362, 488), kGreen, "a later graphic over the effect");
        ExpectNear(sdltest::PixelAt(frame, 385, 480), Color::Black(), "cut by the window's clip, not drawn by the camera");
        ExpectNear(sdltest::PixelAt(frame, 320, 480), kGrey, "the panel beyond the effect");
    }
}

}  // namespace
