/*
 * Checks the camera maths, the way cameras and renderers are listed, and the image effects held by
 * a camera. Each test builds its scene through MakeCamera or GameObject::Create inside a fresh
 * engine environment, then compares results with values worked out by hand for a 1000 x 500
 * screen. The round-trip suite runs one body over several poses and projections. RenderWorld and
 * the layer names are reached through global access, so a test that renames a layer puts the names
 * back at its end.
 */
#include <gtest/gtest.h>

#include "RenderTestEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Places the object before the Camera is added, so the component starts in its final pose.
    // Tests use the returned pointer without deleting it.
    Camera* MakeCamera(const char* name, Vec3 position, Vec3 euler) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    rendertest::RenderEngine env;  // screen 1000 x 500
};

// Compares each axis separately, so a failure shows which one is off; the label tells apart the
// many calls made from one test.
void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, WorldToScreenKnownPoints) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    // With 90 degrees the half height of the view at distance z is z * tan(45) = z, which makes
    // the expected pixels easy to derive.
    cam->SetFieldOfView(90.f);
    // Straight ahead lands in the centre; at 45 degrees up (fov 90) on the top edge.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {500, 250, 10}, 1e-3f, "centre");
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {500, 500, 10}, 1e-2f, "top edge");
    // Right is +x on screen (aspect 2: the right edge is at x = 2 * z).
    ExpectNear(cam->WorldToScreenPoint({20, 0, 10}), {1000, 250, 10}, 1e-2f, "right edge");
    // At distance 10 the half width is 20 and the half height 10, so -10 and -5 are both half way
    // to the edge: (-0.5 + 1) / 2 = 0.25. The third component stays the distance, not a 0..1
    // depth.
    ExpectNear(cam->WorldToViewportPoint({-10, -5, 10}), {0.25f, 0.25f, 10}, 1e-4f, "viewport");
}

struct CameraCase {
    // Becomes the test name suffix, so it must be unique and hold only characters that gtest
    // accepts in names.
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
    Rect viewport;
};

// CameraTest already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldAndBack) {
    const CameraCase& c = GetParam();
    Camera* cam = MakeCamera("Cam", c.position, c.euler);
    cam->SetOrthographic(c.orthographic);
    // Puts the deepest sample, 300, well inside the clip range.
    cam->SetFarClipPlane(500.f);
    cam->SetViewportRect(c.viewport);
    // The z values are distances from the camera, and 0.5 lies just beyond the default near plane
    // of 0.3. For the split view, which covers x from 500 to 1000, the pixels at x = 100 and x =
    // 10 fall outside the viewport, so the conversion has to extrapolate rather than clamp.
    const Vec3 screens[] = {{100, 50, 5}, {900, 450, 120}, {500, 250, 0.5f}, {10, 490, 300}};
    for (const Vec3& s : screens) {
        Vec3 world = cam->ScreenToWorldPoint(s);
        ExpectNear(cam->WorldToScreenPoint(world), s, 2e-2f, "screen round trip");
        // The ray through the same pixel passes through that world point.
        Ray ray = cam->ScreenPointToRay({s.x, s.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        Vec3 toPoint = world - ray.origin;
        // The dot product is a length along the ray only because the direction was checked to be a
        // unit vector. What remains after subtracting that part is the perpendicular distance to
        // the ray.
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GE(along, -1e-3f);
        EXPECT_LT(glm::length(toPoint - ray.direction * along), 2e-2f) << "point off the ray";
        // Measured along Forward, because in perspective an off-centre ray starts further from the
        // camera position than the near distance.
        EXPECT_NEAR(glm::dot(ray.origin - cam->GetTransform()->Position(), cam->GetTransform()->Forward()),
                    cam->NearClipPlane(), 1e-3f)
            << "rays start on the near plane";
    }
    Vec3 viewport = cam->WorldToViewportPoint(cam->ViewportToWorldPoint({0.3f, 0.6f, 40.f}));
    ExpectNear(viewport, {0.3f, 0.6f, 40.f}, 1e-3f, "viewport round trip");
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(CameraCase{"Perspective", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      CameraCase{"Runner", {0, 6, -8}, {25, 0, 0}, false, {0, 0, 1, 1}},
                      CameraCase{"Turned", {3, 2, 1}, {10, 130, 5}, false, {0, 0, 1, 1}},
                      CameraCase{"Split", {0, 1, 0}, {0, 270, 0}, false, {0.5f, 0.f, 0.5f, 1.f}},
                      CameraCase{"Ortho", {1, 2, -3}, {30, 45, 0}, true, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MatricesFollowOpenGLConventions) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5}, {0, 0, 0});
    cam->SetNearClipPlane(1.f);
    cam->SetFarClipPlane(100.f);
    // The camera stands at z = -5 and looks along world +Z, so a point at z = 5 is 10 units ahead;
    // the view matrix flips the sign.
    Vec4 view = cam->ViewMatrix() * Vec4(0, 0, 5, 1);
    EXPECT_NEAR(view.z, -10.f, 1e-4f) << "in front of the camera is -Z in view space";
    auto ndcZ = [&](float worldZ) {
        Vec4 clip = cam->ViewProjectionMatrix() * Vec4(0, 0, worldZ, 1);
        // Clip coordinates become normalised depth only after the division by w.
        return clip.z / clip.w;
    };
    // World z = -4 is 1 unit ahead, on the near plane, and z = 95 is 100 units ahead, on the far
    // plane; they map to -1 and +1.
    EXPECT_NEAR(ndcZ(-4.f), -1.f, 1e-4f);
    EXPECT_NEAR(ndcZ(95.f), 1.f, 1e-4f);

    // A box face seen by the camera is counter-clockwise on screen (GL's default front face).
    auto box = PrimitiveMeshes::Get(PrimitiveType::Box);
    const auto& v = box->Vertices();
    const auto& idx = box->Indices();
    int frontFacing = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        if (v[idx[i]].normal != Vec3(0, 0, -1)) continue;  // the face towards the camera
        Vec3 a = cam->WorldToScreenPoint(v[idx[i]].position), b = cam->WorldToScreenPoint(v[idx[i + 1]].position),
             c = cam->WorldToScreenPoint(v[idx[i + 2]].position);
        // Twice the signed area of the projected triangle. Screen y grows upwards here, so a
        // positive value means counter-clockwise.
        float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(signedArea, 0.f);
        ++frontFacing;
    }
    // A box face is two triangles. Without this count the loop could skip everything and still
    // pass.
    EXPECT_EQ(frontFacing, 2);
}

TEST_F(CameraTest, MainCameraDepthOrderAndBadValues) {
    Camera* ui = MakeCamera("UI", {}, {});
    ui->SetDepth(10.f);
    Camera* game = MakeCamera("Game", {}, {});
    game->SetDepth(-1.f);
    Camera* other = MakeCamera("Other", {}, {});
    // Depth alone does not make a main camera; the tag is needed.
    EXPECT_EQ(Camera::Main(), nullptr);
    game->GetGameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), game);
    // Sorted by rising depth, not by creation: -1, then the untouched default of Other, then 10.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{game, other, ui}));
    // The tag stays on the object, yet a disabled camera leaves both Main and the list.
    game->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);

    LogCapture log;
    // Both values are rejected: the earlier ones stay, here the defaults, and each call logs one
    // error.
    other->SetFieldOfView(0.f);
    other->SetNearClipPlane(-1.f);
    EXPECT_FLOAT_EQ(other->FieldOfView(), 60.f);
    EXPECT_FLOAT_EQ(other->NearClipPlane(), 0.3f);
    EXPECT_EQ(log.Count(LogChannel::Error), 2u);
    // The rectangle is cut to the unit square: from x = 0.5 only 0.5 of width is left, and y from
    // -1 to 2 becomes 0 to 1.
    other->SetViewportRect({0.5f, -1.f, 2.f, 3.f});
    EXPECT_EQ(other->ViewportRect(), (Rect{0.5f, 0.f, 0.5f, 1.f}));
    auto mirror = std::make_shared<RenderImage>();
    mirror->width = 256;
    mirror->height = 128;
    other->SetTargetTexture(mirror);
    // Pixels now come from the 256 x 128 target instead of the screen: 0.5 * 256 = 128.
    EXPECT_EQ(other->PixelRect(), (Rect{128.f, 0.f, 128.f, 128.f}));
}

TEST_F(CameraTest, CullingMaskSelectsRenderersByLayer) {
    int water = LayerMask::NameToLayer("Water");
    ASSERT_EQ(water, 4);
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Road"));
    EXPECT_EQ(LayerMask::LayerToName(9), "Road");
    LogCapture log;
    EXPECT_FALSE(LayerMask::SetLayerName(3, "Mine")) << "built-in range";
    // An unknown name adds no bit and is logged, so the mask is 1 + 512.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Road", "Nope"}), (1u << 0) | (1u << 9));
    EXPECT_TRUE(log.Contains("Nope"));

    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    auto* sea = GameObject::Create("Sea")->AddComponent<MeshRenderer>();
    sea->GetGameObject()->SetLayer(water);
    auto* road = GameObject::Create("Road")->AddComponent<SpriteRenderer>();
    road->GetGameObject()->SetLayer(9);
    auto* top = GameObject::Create("Top")->AddComponent<MeshRenderer>();
    top->GetGameObject()->SetLayer(31);

    Camera* cam = MakeCamera("Cam", {}, {});
    // Queries again on every call, so it sees the current mask. Sorting by instance id keeps the
    // comparisons independent of the order in which RenderWorld returns the renderers.
    auto visible = [&] {
        auto list = RenderWorld::Instance().VisibleTo(*cam);
        std::sort(list.begin(), list.end(), [](Renderer* a, Renderer* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return list;
    };
    EXPECT_EQ(visible().size(), 4u);
    cam->SetCullingMask(LayerMask::GetMask({"Default", "Road"}));
    EXPECT_EQ(visible(), (std::vector<Renderer*>{ground, road}));
    cam->SetCullingMask(LayerMask::Bit(31));
    EXPECT_EQ(visible(), (std::vector<Renderer*>{top})) << "layer 31 is an ordinary bit";
    // Layer names are static state; the name given to layer 9 would otherwise reach later tests.
    LayerMask::ResetNames();
}

TEST_F(CameraTest, RenderWorldTracksEnableDisableAndDestroy) {
    auto& world = RenderWorld::Instance();
    GameObject* a = GameObject::Create("A");
    auto* ra = a->AddComponent<MeshRenderer>();
    GameObject* b = GameObject::Create("B", a->GetTransform());
    b->AddComponent<MeshRenderer>();
    b->AddComponent<SpriteRenderer>();
    EXPECT_EQ(world.Renderers(RendererKind::Mesh).size(), 2u);
    EXPECT_EQ(world.RendererCount(), 3u);
    ra->SetEnabled(false);
    EXPECT_EQ(world.Renderers(RendererKind::Mesh).size(), 1u);
    a->SetActive(false);
    EXPECT_EQ(world.RendererCount(), 0u) << "children of an inactive object are not drawn";
    a->SetActive(true);
    // Two, not three: the first mesh renderer was disabled on its own and stays so when its object
    // is active again.
    EXPECT_EQ(world.RendererCount(), 2u);
    GameObject::Destroy(b);
    // Destruction is checked after a frame has run, not straight after the call.
    env.Frames(1);
    EXPECT_EQ(world.RendererCount(), 0u);
}

TEST_F(CameraTest, ImageEffectsRunInOrderOnlyWhenSupported) {
    Camera* cam = MakeCamera("Cam", {}, {});
    std::string trace;
    int first = cam->AddImageEffect([&](const RenderImage&, RenderImage&) { trace += "a"; });
    cam->AddImageEffect([&](const RenderImage& src, RenderImage& dst) {
        trace += "b";
        dst.width = src.width;
    });
    // The test plays the backend's part and calls the effects itself, passing the same two images
    // to each.
    RenderImage src, dst;
    src.width = 64;
    for (const auto& effect : cam->ImageEffects()) effect(src, dst);
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(dst.width, 64);
    EXPECT_TRUE(cam->RemoveImageEffect(first));
    // An id works once; removing it again reports false and leaves the other effect in place.
    EXPECT_FALSE(cam->RemoveImageEffect(first));
    EXPECT_EQ(cam->ImageEffects().size(), 1u);
    cam->SetSupportsImageEffects(false);
    EXPECT_FALSE(cam->HasImageEffects());
    // The remaining effect is still registered, but the list reads as empty while support is off.
    EXPECT_TRUE(cam->ImageEffects().empty());
}

}  // namespace
