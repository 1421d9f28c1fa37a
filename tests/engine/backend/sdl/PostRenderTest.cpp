// Components on a camera's object get OnPostRender after that camera is drawn, and what
// they draw with Graphics::DrawMeshNow lands in the camera's view.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Color;
using engine::Vec3;

// Draws a red box in front of its camera after each rendering of it.
class PostRenderProbe final : public engine::Component {
public:
    void OnPostRender() override {
        ++calls;
        engine::Graphics::DrawMeshNow(*box, *material, glm::translate(engine::Mat4(1.f), Vec3(0.f, 0.f, 5.f)));
    }
    int calls = 0;
    std::shared_ptr<engine::Mesh> box = engine::PrimitiveMeshes::Get(engine::PrimitiveType::Box);
    std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>(engine::shader::kUnlit, "Probe");
        m->SetMainColor(Color(1.f, 0.f, 0.f, 1.f));
        return m;
    }();
};

engine::Camera* AddCamera(const char* name, float depth) {
    auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.f, 0.f, 1.f, 1.f));
    camera->SetDepth(depth);
    return camera;
}

TEST(PostRender, RunsAfterItsCameraIsDrawnAndItsImmediateDrawsShow) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    engine::Camera* camera = AddCamera("Camera", 0.f);
    // Another camera, drawn later into a corner, carries no probe.
    AddCamera("Corner", 1.f)->SetViewportRect({0.f, 0.f, 0.25f, 0.25f});
    auto* probe = camera->GetGameObject()->AddComponent<PostRenderProbe>();

    auto frame = world.Frames(3);
    EXPECT_EQ(probe->calls, 3);
    const auto& stats = world.host->Renderer().Stats();
    EXPECT_EQ(stats.immediateDraws, 1);
    EXPECT_EQ(stats.drawCalls, 1);
    // Drawn after the camera's clear, so the box is there; the corner camera's clear is not.
    sdltest::ExpectNear(sdltest::PixelAt(frame, 270, 480), Color(1.f, 0.f, 0.f, 1.f));
    sdltest::ExpectNear(sdltest::PixelAt(frame, 5, 5), Color(0.f, 0.f, 1.f, 1.f));

    probe->SetEnabled(false);
    frame = world.Frames(1);
    EXPECT_EQ(probe->calls, 3);
    EXPECT_EQ(world.host->Renderer().Stats().immediateDraws, 0);
    sdltest::ExpectNear(sdltest::PixelAt(frame, 270, 480), Color(0.f, 0.f, 1.f, 1.f));
}

}  // namespace
