/*
 * Checks the geometry under the widgets: how a rect follows its parent, and which vertices,
 * texture coordinates and colours images and text produce. The rect, colour and text tests go
 * through scene objects in a UIEnv, while the sliced and filled tests call BuildImageMesh directly
 * with a hand-filled input and need no engine. Quads are read as four vertices in a row, with 0 at
 * the bottom left, 1 at the top left and 2 at the top right.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

TEST(RectTransformTest, AnchorsAndPivotsFollowParentResize) {
    uitest::UIEnv ui;
    GameObject* root = GameObject::Create("Root");
    auto* parent = root->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    // The expected rects are in the child's own space, with its pivot at the origin;
    // localAt800x600 is that pivot's place relative to the parent's centre.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size, pos;
        engine::ui::Rect rectAt400x200, rectAt800x600;
        Vec2 localAt800x600;
    };
    // In the inset case the size is added to the anchor span: 400 - 20 = 380 wide, then 800 - 20 =
    // 780. For the top-left case the parent's corner at 800x600 is (-400, 300), and adding (5, -5)
    // gives (-395, 295).
    const Case cases[] = {
        {"centre fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 0},
         {-50, -25, 100, 50}, {-50, -25, 100, 50}, {10, 0}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
         {-190, -90, 380, 180}, {-390, -290, 780, 580}, {0, 0}},
        {"top-left pivot corner", {0, 1}, {0, 1}, {0, 1}, {60, 30}, {5, -5},
         {0, -30, 60, 30}, {0, -30, 60, 30}, {-395, 295}},
        {"right edge stretch height", {1, 0}, {1, 1}, {1, 0.5f}, {50, 0}, {0, 0},
         {-50, -100, 50, 200}, {-50, -300, 50, 600}, {400, 0}},
    };
    for (const auto& c : cases) {
        auto* child = uitest::UIEnv::MakeRect(root, c.name, c.anchorMin, c.anchorMax, c.size);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.pos);
        EXPECT_EQ(child->GetRect(), c.rectAt400x200) << c.name;
        parent->SetSizeDelta({800, 600});
        EXPECT_EQ(child->GetRect(), c.rectAt800x600) << c.name;
        EXPECT_TRUE(RectTransform::VectorsEqual(Vec2(child->LocalPosition()), c.localAt800x600)) << c.name;
        EXPECT_TRUE(RectTransform::VectorsEqual(child->AnchoredPosition(), c.pos)) << c.name << ": kept across the resize";
        // Puts the parent back, since the next case expects to start at 400 by 200.
        parent->SetSizeDelta({400, 200});
    }
}

TEST(RectTransformTest, OffsetsAndRootCanvasScaling) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // A match of 0 scales by width alone: 540 / 1080 = 0.5.
    scaler->matchWidthOrHeight = 0.f;
    ui.env.engine->GetInput().SetScreen(540, 960, 160.f);
    ui.Frame();
    auto* root = RectOf(canvas);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(root->GetRect().Size(), Vec2(1080, 1920)) << "authored at the reference resolution";

    auto* bar = uitest::UIEnv::MakeRect(canvas, "Bar", {0, 1}, {1, 1}, {0, 100});
    bar->SetPivot({0.5f, 1.f});
    // Moves the lower-left corner and leaves the upper-right one in place, so the bar loses 20 of
    // its 1080 width and grows from 100 to 120 in height.
    bar->SetOffsetMin({20, -120});
    EXPECT_TRUE(RectTransform::VectorsEqual(bar->OffsetMin(), Vec2(20, -120)));
    EXPECT_EQ(bar->GetRect().width, 1060.f);
    EXPECT_EQ(bar->GetRect().height, 120.f);
    auto corners = bar->WorldCorners();
    EXPECT_TRUE(RectTransform::VectorsEqual(corners[2], Vec3(540, 960, 0))) << "top-right in screen pixels";
    // The lower-left corner is (20, 1920 - 120) in canvas units, and the 0.5 scale turns it into
    // (10, 900).
    EXPECT_TRUE(RectTransform::VectorsEqual(corners[0], Vec3(10, 900, 0)));
}

namespace {
// The four borders differ, so a mixed-up side shows in the positions. The sprite covers half of
// its 200 pixel texture on each axis, so its texture coordinates end at 0.5, not 1.
ui::Sprite BorderSprite() {
    ui::Sprite s;
    s.name = "test/frame";
    s.texture = "atlas";
    s.textureSize = {200, 200};
    s.rect = {0, 0, 100, 100};
    s.border = {10, 20, 30, 40};  // left, bottom, right, top
    s.pixelsPerUnit = 100;
    return s;
}
}  // namespace

TEST(ImageMeshTest, SlicedQuadsAndBorderPositions) {
    ui::Sprite sprite = BorderSprite();
    ImageMeshInput in;
    in.rect = {-100, -50, 200, 100};
    in.sprite = &sprite;
    in.type = ImageType::Sliced;
    UIMesh mesh;
    BuildImageMesh(in, mesh);
    ASSERT_EQ(mesh.QuadCount(), 9u);
    // Column x edges: -100, -90, 70, 100; row y edges: -50, -30, 10, 50.
    const UIVertex& centreBottomLeft = mesh.vertices[4 * 4];  // x=1, y=1
    // Quad 4 of the nine is the centre, inset by the left border 10 and the bottom border 20. In
    // the texture the same insets are 10 / 200 = 0.05 and 20 / 200 = 0.1.
    EXPECT_EQ(centreBottomLeft.position, Vec3(-90, -30, 0));
    EXPECT_EQ(mesh.vertices[4 * 4 + 2].position, Vec3(70, 10, 0));
    EXPECT_FLOAT_EQ(centreBottomLeft.uv.x, 0.05f);
    EXPECT_FLOAT_EQ(centreBottomLeft.uv.y, 0.1f);
    EXPECT_FLOAT_EQ(mesh.vertices[4 * 8 + 2].uv.x, 0.5f) << "outer corner uv";

    // Dropping the centre leaves the eight border quads.
    in.fillCenter = false;
    mesh.Clear();
    BuildImageMesh(in, mesh);
    EXPECT_EQ(mesh.QuadCount(), 8u);

    // A rect narrower than both borders shrinks them in proportion.
    in.rect = {0, 0, 20, 100};
    mesh.Clear();
    BuildImageMesh(in, mesh);
    // The side borders want 10 + 30 = 40 but the rect has 20, so both are halved and the left
    // column ends at 5.
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 5.f);
}

TEST(ImageMeshTest, FilledTypes) {
    ImageMeshInput in;
    in.rect = {0, 0, 100, 100};
    in.type = ImageType::Filled;
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        size_t triangles;
        float coveredArea;
    };
    // The rect's area is 10000, so each area follows from the amount. A radial fill also needs a
    // triangle for each corner it passes: a full turn starting in the middle of a side splits into
    // five, while half of a fill around a corner is a single triangle up to the diagonal.
    const Case cases[] = {
        {"horizontal left 30%", FillMethod::Horizontal, 0, true, 0.3f, 2, 3000},
        {"vertical top half", FillMethod::Vertical, 1, true, 0.5f, 2, 5000},
        {"radial360 quarter", FillMethod::Radial360, 2, true, 0.25f, 2, 2500},
        {"radial360 full", FillMethod::Radial360, 0, false, 1.f, 5, 10000},
        {"radial90 half", FillMethod::Radial90, 0, true, 0.5f, 1, 5000},
        {"radial180 half", FillMethod::Radial180, 0, true, 0.5f, 2, 5000},
        {"empty", FillMethod::Radial360, 0, true, 0.f, 0, 0},
    };
    for (const auto& c : cases) {
        in.fillMethod = c.method;
        in.fillOrigin = c.origin;
        in.fillClockwise = c.clockwise;
        in.fillAmount = c.amount;
        UIMesh mesh;
        BuildImageMesh(in, mesh);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.name;
        float area = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                 d = mesh.vertices[mesh.indices[i + 2]].position;
            // Half the absolute cross product is the triangle's area whichever way it winds.
            // Overlapping triangles would push the sum above the expected area, so this catches
            // them too.
            area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
        }
        EXPECT_NEAR(area, c.coveredArea, 0.5f) << c.name;
    }
}

TEST(ImageMeshTest, CornerColoursAndGrey) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* go = GameObject::Create("Img", canvas->GetTransform());
    auto* image = go->AddComponent<Image>();
    RectOf(go)->SetSizeDelta({10, 10});
    image->EditStyle().cornerColors = std::array<Color, 4>{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)};
    const UIMesh& mesh = image->Mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[1].color, Color(0, 1, 0)) << "top-left";
    image->SetGrey(true);
    const UIMesh& grey = image->Mesh();
    // The corner was pure green, so what remains is green's weight in the luma formula, 0.587, in
    // every channel checked.
    EXPECT_FLOAT_EQ(grey.vertices[1].color.r, 0.587f);
    EXPECT_FLOAT_EQ(grey.vertices[1].color.g, 0.587f);
}

TEST(TextTest, MeshAndPreferredSizeComeFromTheTextService) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* go = GameObject::Create("Label", canvas->GetTransform());
    auto* text = go->AddComponent<Text>();
    RectOf(go)->SetSizeDelta({100, 100});
    text->EditStyle().fontSize = 20;
    text->SetText("ab cd");
    // Five characters at size 20 come to 50, which is 10 each with the space included, though the
    // space adds no quad below.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 50.f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 24.f);
    const UIMesh& mesh = text->Mesh();
    EXPECT_EQ(mesh.QuadCount(), 4u) << "spaces draw nothing";
    // Upper-left: the first glyph's top-left is the rect's top-left.
    EXPECT_EQ(mesh.vertices[1].position, Vec3(-50, 50, 0));
    RectOf(go)->SetSizeDelta({40, 100});
    // A width of 40 has room for four of the 10 wide characters, so the text breaks at the space
    // into two lines of 24.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48.f) << "wraps at the narrower width";
}
