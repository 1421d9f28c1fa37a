// The GL renderer in a real window (Xvfb in CI): clears, batching, property blocks, fog,
// image effects, text, screenshots. Every frame is checked for GL errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlTestSupport.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TextMesh.h"

namespace {

using engine::Color;
using engine::Vec3;

// The tag is what lets tests fetch this camera again through Camera::Main(). The transform is left
// at its default, from which the camera looks along +z, so tests place their objects at positive
// z.
engine::Camera* AddCamera(const Color& background, engine::CameraClearFlags clear = engine::CameraClearFlags::SolidColor) {
    auto* go = engine::GameObject::Create("Camera");
    go->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetClearFlags(clear);
    camera->SetBackgroundColor(background);
    camera->SetFarClipPlane(500.f);
    return camera;
}

// The box is one unit wide before scaling, so its front face lies half the scale nearer than its
// position. The renderer is returned so that callers can add a property block, tint their own
// material copy or reshape the object.
engine::MeshRenderer* AddBox(const std::shared_ptr<engine::Material>& material, const Vec3& position,
                             float scale = 1.f) {
    auto* go = engine::GameObject::Create("Box");
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetLocalScale(Vec3(scale));
    go->AddComponent<engine::MeshFilter>()->SetPrimitive("Box");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // Sets the shared material itself, not a copy, so that boxes given the same pointer remain
    // candidates for one batch.
    r->SetSharedMaterial(material);
    return r;
}

// An unlit material lets a test compare pixels directly with the colour it set, without working
// out any lighting.
std::shared_ptr<engine::Material> Unlit(const Color& c) {
    auto m = std::make_shared<engine::Material>(engine::shader::kUnlit, "Test");
    m->SetMainColor(c);
    return m;
}

using sdltest::ExpectNear;

TEST(Renderer, ClearsToTheCameraColourAndDrawsAnUnlitBox) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    AddCamera(Color(0.2f, 0.4f, 0.6f, 1.f));
    AddBox(Unlit(Color(1.f, 0.f, 0.f, 1.f)), {0.f, 0.f, 5.f});
    auto frame = world.Frames(2);
    ASSERT_EQ(frame.width, 540);
    ExpectNear(sdltest::PixelAt(frame, 5, 5), Color(0.2f, 0.4f, 0.6f, 1.f));
    ExpectNear(sdltest::PixelAt(frame, 270, 480), Color(1.f, 0.f, 0.f, 1.f));
}

// Forty small boxes stand 0.1 apart and are 0.08 wide. The expected call count depends only on
// what each property block overrides.
TEST(Renderer, MeshesSharingMaterialAndMeshAreOneDrawCall) {
    struct Case {
        const char* name;
        bool colourBlock;
        bool textureBlock;
        int expectedMeshCalls;
    } cases[] = {
        {"plain", false, false, 1},
        {"colour-only property blocks keep the batch", true, false, 1},
        {"a block with a texture draws on its own", false, true, 2},  // the other 39 stay one call
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is rebuilt for each case, so boxes from one row of the table cannot add to the
        // next row's counts.
        sdltest::GlWorld world;
        OPEN_GL_WORLD_OR_SKIP(world);
        AddCamera(Color::Black());
        auto material = Unlit(Color::White());
        for (int i = 0; i < 40; ++i) {
            auto* r = AddBox(material, {-2.f + 0.1f * i, 0.f, 10.f}, 0.08f);
            engine::MaterialPropertyBlock block;
            // Each box gets a different green value, so keeping a single call means that the
            // colour travels per instance and not as state of the whole batch.
            if (c.colourBlock) block.SetColor(engine::kColorProperty, Color(0.f, 0.01f * i, 1.f, 1.f));
            // Only box 7 receives a texture. It needs a call of its own while the other 39 share
            // one, which makes 2.
            if (c.textureBlock && i == 7) block.SetTexture(engine::kMainTexProperty, engine::Texture::Solid("t", 2, 2, Color::Black()));
            // In the plain case, and for the untextured boxes of the last case, the block stays
            // empty and the renderer is left without one.
            if (!block.Empty()) r->SetPropertyBlock(block);
        }
        world.Frames(1);
        const auto& stats = world.host->Renderer().Stats();
        EXPECT_EQ(stats.meshInstances, 40);
        EXPECT_EQ(stats.drawCalls, c.expectedMeshCalls);
    }
}

// Objects tinted through their own copy of one material (what a template's "color" and the
// game's recolouring make) draw as one instanced call, each in its own colour; a copy that
// changes more than the colour draws on its own.
TEST(Renderer, TintedCopiesOfOneMaterialAreOneInstancedCall) {
    struct Case {
        const char* name;
        const char* shaderName;
        bool otherTexture;   // copy 7 gets another texture
        bool otherShade;     // copy 7 gets another toon shade colour
        int expectedMeshCalls;
    } cases[] = {
        {"unlit copies differing in colour", engine::shader::kUnlit, false, false, 1},
        {"lit copies differing in colour", engine::shader::kLit, false, false, 1},
        {"a copy with another texture", engine::shader::kUnlit, true, false, 2},
        {"a toon copy with another shade colour", engine::shader::kToon, false, true, 2},
    };
    const Color colours[] = {Color(1.f, 0.f, 0.f, 1.f), Color(0.f, 1.f, 0.f, 1.f), Color(0.f, 0.f, 1.f, 1.f),
                             Color(1.f, 1.f, 0.f, 1.f)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdltest::GlWorld world;
        OPEN_GL_WORLD_OR_SKIP(world);
        AddCamera(Color::Black());
        auto material = std::make_shared<engine::Material>(c.shaderName, "Shared");
        for (int i = 0; i < 40; ++i) {
            // Ten columns of four rows, each row its own colour.
            auto* r = AddBox(material, {-2.f + 0.45f * (i % 10), -0.9f + 0.6f * (i / 10), 10.f}, 0.3f);
            // GetMaterial gives this renderer its own copy, so the tint stays on one box. Tinting
            // the shared material would recolour all forty. Integer division picks the row: boxes
            // 0 to 9 take the first colour, 10 to 19 the second.
            r->GetMaterial()->SetMainColor(colours[i / 10]);
            if (c.otherTexture && i == 7) r->GetMaterial()->SetMainTexture(engine::Texture::Solid("t", 2, 2, Color::White()));
            if (c.otherShade && i == 7) r->GetMaterial()->SetColor("_ShadeColor", Color(0.1f, 0.1f, 0.1f, 1.f));
        }
        auto frame = world.Frames(1);
        const auto& stats = world.host->Renderer().Stats();
        EXPECT_EQ(stats.meshInstances, 40);
        EXPECT_EQ(stats.drawCalls, c.expectedMeshCalls);
        // This compares addresses, not text, which works because the table takes its pointer from
        // the same constant. Lit and toon cases stop here, since shading changes their colours and
        // the expected pixels below would not apply.
        if (c.shaderName != engine::shader::kUnlit) continue;
        // Each row keeps its colour: the screen centre of box 4 + 10 * row.
        auto* camera = engine::Camera::Main();
        for (int row = 0; row < 4; ++row) {
            // Column 4 has x = -2 + 0.45 * 4 = -0.2. Asking the camera for the pixel keeps the
            // test independent of the field of view.
            Vec3 at = camera->WorldToScreenPoint({-2.f + 0.45f * 4, -0.9f + 0.6f * row, 10.f});
            int x = static_cast<int>(at.x), y = static_cast<int>(at.y);  // the frame is bottom-up
            ExpectNear(sdltest::PixelAt(frame, x, y), colours[row]);
        }
    }
}

TEST(Renderer, LinearFogBlendsFarObjectsIntoTheFogColour) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    AddCamera(Color::Black());
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(Color(0.f, 1.f, 0.f, 1.f));
    engine::RenderSettings::SetFogStartDistance(10.f);
    engine::RenderSettings::SetFogEndDistance(50.f);
    auto white = Unlit(Color::White());
    // Both boxes are white, so fog shows as a loss of red and blue while green stays full. The
    // near box ends at z = 5.5, before the fog begins at 10, and must stay pure white.
    AddBox(white, {-1.f, 0.f, 5.f});    // before the fog starts
    // At scale 4 the front face lies at z = 28, so the linear fog share is (28 - 10) / (50 - 10) =
    // 0.45. Red falls to about 0.55, which the tolerance around 0.5 below allows for.
    AddBox(white, {3.f, 0.f, 30.f}, 4.f);  // half way: about half green
    auto frame = world.Frames(1);
    ExpectNear(sdltest::PixelAt(frame, 103, 480), Color::White(), 0.02f);
    Color far = sdltest::PixelAt(frame, 270 + 60, 480);
    EXPECT_GT(far.g, 0.95f);
    EXPECT_NEAR(far.r, 0.5f, 0.12f);
}

TEST(Renderer, SkyboxGradientRunsFromHorizonToTop) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    auto* camera = AddCamera(Color::Black(), engine::CameraClearFlags::Skybox);
    // A wide view makes the top rows look far above the horizon, so the gradient has room to
    // change between the two sampled pixels.
    camera->SetFieldOfView(90.f);
    auto sky = std::make_shared<engine::Material>(engine::shader::kSkybox, "Sky");
    sky->SetColor(engine::kColorProperty, Color(0.f, 0.f, 1.f, 1.f));
    sky->SetColor("_HorizonColor", Color(1.f, 1.f, 1.f, 1.f));
    engine::RenderSettings::SetSkybox(sky);
    auto frame = world.Frames(1);
    Color top = sdltest::PixelAt(frame, 270, 950), middle = sdltest::PixelAt(frame, 270, 480);
    EXPECT_GT(middle.r, 0.9f);
    // White and blue share a full blue channel, so only red and green can show the gradient. Red
    // must drop toward the top while blue stays high throughout.
    EXPECT_LT(top.r, middle.r - 0.2f);
    EXPECT_GT(top.b, 0.9f);
}

// The sky is drawn after the opaque meshes, only where they left the view empty; what they
// cover keeps their colour, the rest shows the sky, and transparent things still blend over it.
TEST(Renderer, TheSkyFillsOnlyWhatTheOpaqueMeshesLeaveEmpty) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    AddCamera(Color::Black(), engine::CameraClearFlags::Skybox);
    auto sky = std::make_shared<engine::Material>(engine::shader::kSkybox, "Sky");
    sky->SetColor(engine::kColorProperty, Color(0.f, 0.f, 1.f, 1.f));
    // All three sky colours are the same blue, so the expected pixel does not depend on the
    // direction in which the sky is seen.
    sky->SetColor("_HorizonColor", Color(0.f, 0.f, 1.f, 1.f));
    sky->SetColor("_BottomColor", Color(0.f, 0.f, 1.f, 1.f));
    engine::RenderSettings::SetSkybox(sky);
    AddBox(Unlit(Color(1.f, 0.f, 0.f, 1.f)), {0.f, 0.f, 5.f});
    auto glass = std::make_shared<engine::Material>(engine::shader::kUnlit, "Glass");
    glass->SetRenderQueue(engine::render_queue::kTransparent);
    // Two half-transparent layers over blue give green 0, 0.5, 0.75 and blue 1, 0.5, 0.25. The
    // blue part is there only if the sky was drawn before the glass.
    glass->SetMainColor(Color(0.f, 1.f, 0.f, 0.5f));
    // The glass is raised clear of the red box, so nothing but sky lies behind it.
    AddBox(glass, {0.f, 1.8f, 5.f}, 1.f);
    auto frame = world.Frames(2);
    ExpectNear(sdltest::PixelAt(frame, 270, 480), Color(1.f, 0.f, 0.f, 1.f));  // the box
    ExpectNear(sdltest::PixelAt(frame, 10, 10), Color(0.f, 0.f, 1.f, 1.f));    // the sky
    auto* camera = engine::Camera::Main();
    Vec3 glassAt = camera->WorldToScreenPoint({0.f, 1.8f, 5.f});
    ExpectNear(sdltest::PixelAt(frame, static_cast<int>(glassAt.x), static_cast<int>(glassAt.y)),
               Color(0.f, 0.75f, 0.25f, 1.f), 3.f / 255.f);  // back and front face, half green each, over the sky
}

TEST(Renderer, ImageEffectsRunAfterTheCameraAndReachTheScreen) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    // A white picture multiplied by the tint gives the tint itself, so the pixel check shows
    // directly that the effect's output reached the window.
    auto* camera = AddCamera(Color(1.f, 1.f, 1.f, 1.f));
    int runs = 0;
    camera->AddImageEffect([&](const engine::RenderImage& source, engine::RenderImage& destination) {
        ++runs;
        engine::gl::GlRenderer::Current()->Blit(source, destination, Color(1.f, 0.5f, 0.f, 1.f));
    });
    auto frame = world.Frames(1);
    EXPECT_EQ(runs, 1);
    ExpectNear(sdltest::PixelAt(frame, 100, 100), Color(1.f, 0.5f, 0.f, 1.f), 0.02f);
}

TEST(Renderer, ImageEffectDrawsThroughItsMaterialsShader) {
    // White sky, a black wall over the right quarter; the effect draws the picture through
    // the material. At strength 1 a pixel's taps step back toward the centre by the cube of
    // its distance from it: just inside the wall three of four taps land on white, further
    // in one; the centre keeps its colour.
    struct Case {
        const char* shader;
        Color nearTheEdge, intoTheWall;
    } cases[] = {
        {engine::shader::kEdgeMotionBlur, Color(0.75f, 0.75f, 0.75f, 1.f), Color(0.25f, 0.25f, 0.25f, 1.f)},
        {engine::shader::kUnlit, Color::Black(), Color::Black()},  // not an image effect: copied as it is
        {nullptr, Color::Black(), Color::Black()},                 // the effect draws nothing: picture kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader ? c.shader : "no draw");
        sdltest::GlWorld world;
        OPEN_GL_WORLD_OR_SKIP(world);
        auto* camera = AddCamera(Color::White());
        const float wallFront = 9.95f;
        // The wall's left edge is found at the depth of its front face, 10 - 0.1 / 2 = 9.95.
        // Measured at the wall's centre depth instead, the edge would appear slightly off the
        // three-quarter line.
        const float wallLeft = camera->ViewportToWorldPoint({0.75f, 0.5f, wallFront}).x;
        // The box is placed by its centre, so half its width of 10 is added to put its left side
        // on wallLeft.
        auto* wall = AddBox(Unlit(Color::Black()), {wallLeft + 5.f, 0.f, 10.f});
        wall->GetTransform()->SetLocalScale({10.f, 20.f, 0.1f});
        // The case without a shader still needs a material to set the strength on, though its
        // effect never uses it.
        auto material = std::make_shared<engine::Material>(c.shader ? c.shader : engine::shader::kUnlit, "Effect");
        material->SetFloat("_BlurStrength", 1.f);
        // The lambda holds the material and the case by reference, so both must outlive the frames
        // that call it.
        camera->AddImageEffect([&](const engine::RenderImage& source, engine::RenderImage& destination) {
            if (c.shader) engine::Graphics::Blit(source, destination, *material);
        });
        auto frame = world.Frames(2);
        // The wall starts at x = 0.75 * 540 = 405, so this pixel is 5 inside it and the next one
        // 81 inside. Three white taps of four give 0.75, one of four gives 0.25.
        ExpectNear(sdltest::PixelAt(frame, 410, 480), c.nearTheEdge, 0.03f);
        ExpectNear(sdltest::PixelAt(frame, 486, 480), c.intoTheWall, 0.03f);
        ExpectNear(sdltest::PixelAt(frame, 270, 480), Color::White());
    }
}

TEST(Renderer, ScreenshotIsAPngOfTheFrame) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    AddCamera(Color(0.f, 0.f, 1.f, 1.f));
    world.Frames(1);
    world.host->PumpEvents();
    // Frames ends by presenting, after which the back buffer need not hold the picture any more.
    // One more frame is therefore stepped by hand and left unpresented for the screenshot to read.
    world.engine->Step(1.f / 60.f);
    auto file = sdltest::TempFile("backend_sdl_screenshot");
    ASSERT_TRUE(world.host->SaveScreenshot(file));
    auto bytes = engine::ReadBinaryFile(file);
    ASSERT_TRUE(bytes);
    auto image = engine::image::Decode(*bytes, file.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    ExpectNear(sdltest::PixelAt(*image, 10, 10), Color(0.f, 0.f, 1.f, 1.f));
    std::filesystem::remove(file);
}

TEST(Renderer, TextMeshWithAnOutlineColourIsRingedInIt) {
    const Color green(0.f, 1.f, 0.f, 1.f);
    // The lambda returns a number, so it cannot use the skip macro, which returns nothing; -1
    // reports a missing display to the caller instead.
    auto countGreen = [&](bool outlined) {
        sdltest::GlWorld world;
        if (!world.Open()) return -1;
        AddCamera(Color::Black());
        auto* go = engine::GameObject::Create("DoorText");
        go->GetTransform()->SetPosition({0.f, 0.f, 8.f});
        auto* text = go->AddComponent<engine::TextMesh>();
        text->SetText("+50");
        text->SetAnchor(engine::TextAnchor::MiddleCenter);
        text->SetCharacterSize(1.f);
        text->SetColor(Color::White());
        auto material = std::make_shared<engine::Material>(engine::shader::kText, "DoorText");
        if (outlined) material->SetColor("_OutlineColor", green);
        text->SetSharedMaterial(material);
        auto frame = world.Frames(2);
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                Color c = sdltest::PixelAt(frame, x, y);
                // Adds 1 for a nearly pure green pixel. White letters fail on red and blue, and
                // their blended edges over black are grey, so only the outline can be counted.
                n += c.g > 0.9f && c.r < 0.1f && c.b < 0.1f;
            }
        return n;
    };
    int plain = countGreen(false);
    if (plain < 0) GTEST_SKIP() << "no display with OpenGL 3.3";
    // Zero green pixels without an outline proves that those counted in the second run come from
    // the outline colour alone.
    EXPECT_EQ(plain, 0);
    EXPECT_GT(countGreen(true), 200);
}

// With no camera there is nothing to request a clear, yet the frame must still come out black and
// free of GL errors.
TEST(Renderer, NoCameraGivesABlackFrame) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    auto frame = world.Frames(1);
    ExpectNear(sdltest::PixelAt(frame, 270, 480), Color::Black());
}

}  // namespace
