// A mesh inside a canvas (a model shown in a window) draws with the window, between the
// graphics before and after it, and not again by the world cameras.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::ui::RectTransform* AddPanel(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                                    const Color& color) {
    auto* go = GameObject::Create(name, parent->GetTransform());
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    go->AddComponent<engine::ui::Image>()->SetColor(color);
    return rect;
}

void ExpectNear(const Color& actual, const Color& expected) { sdltest::ExpectNear(actual, expected, 3.f / 255.f); }

TEST(UiModel, DrawsOverItsPanelUnderLaterGraphicsAndOnlyOnce) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    // A world camera that would see the model too, were it not the window's.
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({270.f, 480.f, -800.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(2000.f);
    camera->SetBackgroundColor(Color::Black());

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    const Color grey(0.5f, 0.5f, 0.5f, 1.f), green(0.f, 1.f, 0.f, 1.f), red(1.f, 0.f, 0.f, 1.f);
    auto* panel = AddPanel(canvas, "Panel", {0.f, 0.f}, {1.f, 1.f}, Vec2(0.f), grey);

    auto* model = GameObject::Create("Model", panel->GetTransform());
    model->GetTransform()->SetLocalPosition({0.f, 0.f, -100.f});
    model->GetTransform()->SetLocalScale(Vec3(100.f));
    model->AddComponent<engine::MeshFilter>()->SetPrimitive("Box");
    auto material = std::make_shared<engine::Material>(engine::shader::kUnlit, "ModelRed");
    material->SetMainColor(red);
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);

    AddPanel(canvas, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {20.f, 20.f}, green);

    auto frame = world.Frames(2);
    ExpectNear(sdltest::PixelAt(frame, 270, 480), green);       // the later graphic on top
    ExpectNear(sdltest::PixelAt(frame, 270 + 35, 480), red);    // the model over its panel
    ExpectNear(sdltest::PixelAt(frame, 270 + 80, 480), grey);   // the panel beyond it
    EXPECT_EQ(world.host->Renderer().Stats().meshInstances, 1);  // the camera skipped it

    // Out of the window, the world camera draws it again.
    model->GetTransform()->SetParent(nullptr, true);
    world.Frames(1);
    EXPECT_EQ(world.host->Renderer().Stats().meshInstances, 1);
    frame = world.Frames(1);
    ExpectNear(sdltest::PixelAt(frame, 270 + 35, 480), grey);  // now under the panel
}

}  // namespace
