#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

// A point of the 3D road shown on a UI canvas drawn by a second camera: world point ->
// game camera -> screen -> UI camera ray -> canvas plane -> local point of a rect.
TEST(CameraConversion, WorldPointToUILocalThroughTwoCameras) {
    uitest::UIEnv ui;
    GameObject* gameCamObject = GameObject::Create("Camera");
    auto* gameCam = gameCamObject->AddComponent<Camera>();
    gameCam->SetFieldOfView(60.f);
    gameCamObject->GetTransform()->SetPosition({0, 5, -10});

    // An orthographic UI camera that maps canvas pixels 1:1 onto the 1080x1920 screen.
    GameObject* uiCamObject = GameObject::Create("UICamera");
    auto* uiCam = uiCamObject->AddComponent<Camera>();
    uiCam->SetOrthographic(true);
    uiCam->SetOrthographicSize(960.f);
    uiCamObject->GetTransform()->SetPosition({540, 960, -100});

    GameObject* canvasObject = ui.MakeCanvas("Canvas");
    auto* canvas = canvasObject->GetComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = uiCam;
    ui::RectTransform* marker = uitest::UIEnv::MakeRect(canvasObject, "Marker", {0, 0}, {0, 0}, {100, 100}, {0, 0});
    ui.Frame();

    for (Vec3 world : {Vec3{0, 5, 10}, Vec3{2, 0, 30}, Vec3{-2, 1, 15}}) {
        Vec3 screen = gameCam->WorldToScreenPoint(world);
        Vec2 local;
        ASSERT_TRUE(ui::ScreenPointToLocalPoint(*marker, {screen.x, screen.y}, local));
        // Back from the canvas to the screen through the UI camera lands on the same pixel.
        Vec3 onCanvas = marker->TransformPoint(Vec3(local, 0.f));
        Vec3 again = uiCam->WorldToScreenPoint(onCanvas);
        EXPECT_NEAR(again.x, screen.x, 0.05f);
        EXPECT_NEAR(again.y, screen.y, 0.05f);
    }
    // Straight ahead of the game camera is the middle of the screen.
    Vec3 ahead = gameCam->WorldToScreenPoint({0, 5, 20});
    EXPECT_NEAR(ahead.x, 540.f, 0.01f);
    EXPECT_NEAR(ahead.y, 960.f, 0.01f);
}

}  // namespace
