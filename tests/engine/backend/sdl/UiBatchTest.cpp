// UI graphics that do not overlap batch with an earlier neighbour of the same texture, so a
// list whose cells alternate two textures costs two draw calls; overlapping graphics keep
// their order and the picture stays the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The texture name also serves as the object's name. The centre is in screen pixels from the
// bottom-left corner.
struct Placed {
    const char* texture;
    Vec2 centre;
};

void AddImage(GameObject* canvas, const Placed& p, Vec2 size) {
    auto* go = GameObject::Create(p.texture, canvas->GetTransform());
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    // Pinning both anchors to the canvas's lower-left corner makes the position a plain pixel
    // offset and the size delta the full size, so the table's numbers can be compared directly
    // with frame pixels.
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetAnchoredPosition(p.centre);
    rect->SetSizeDelta(size);
    go->AddComponent<engine::ui::RawImage>()->SetTexture(p.texture);
}

TEST(UiBatch, NeighboursThatDoNotOverlapShareACallAndOverlapsKeepTheirOrder) {
    const Color red(1.f, 0.f, 0.f, 1.f), blue(0.f, 0.f, 1.f, 1.f);
    struct Probe {
        Vec2 at;
        Color expected;
    };
    // The first row has images 40 wide at steps of 60, so nothing touches and all reds and all
    // blues collapse into two calls. In the second, images 100 wide at steps of 50 each cover part
    // of the one before, which forces three.
    struct Case {
        const char* name;
        std::vector<Placed> images;  // in hierarchy order
        Vec2 size;
        // In the last case the second red spans x 210 to 310, clear of the first red (10 to 110)
        // but over the blue (150 to 250). Joining the first red's call would draw it beneath the
        // blue, and the probe at x = 230 would turn blue.
        int expectedCalls;
        std::vector<Probe> probes;
    } cases[] = {
        {"a row alternating two textures",
         {{"Red", {40.f, 480.f}}, {"Blue", {100.f, 480.f}}, {"Red", {160.f, 480.f}}, {"Blue", {220.f, 480.f}},
          {"Red", {280.f, 480.f}}, {"Blue", {340.f, 480.f}}, {"Red", {400.f, 480.f}}, {"Blue", {460.f, 480.f}}},
         {40.f, 40.f},
         2,
         {{{40.f, 480.f}, red}, {{100.f, 480.f}, blue}, {{400.f, 480.f}, red}, {{460.f, 480.f}, blue}}},
        {"each over the last",
         {{"Red", {100.f, 480.f}}, {"Blue", {150.f, 480.f}}, {"Red", {200.f, 480.f}}},
         {100.f, 100.f},
         3,
         {{{70.f, 480.f}, red}, {{125.f, 480.f}, blue}, {{175.f, 480.f}, red}}},
        {"the second red overlaps the blue only",
         {{"Red", {60.f, 480.f}}, {"Blue", {200.f, 480.f}}, {"Red", {260.f, 480.f}}},
         {100.f, 100.f},
         3,
         {{{60.f, 480.f}, red}, {{180.f, 480.f}, blue}, {{230.f, 480.f}, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdltest::GlWorld world;
        OPEN_GL_WORLD_OR_SKIP(world);
        auto& textures = engine::TextureLibrary::Instance();
        // Registered under the same names that AddImage passes to its images.
        textures.Add("Red", engine::Texture::Solid("Red", 2, 2, red));
        textures.Add("Blue", engine::Texture::Solid("Blue", 2, 2, blue));
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        for (const Placed& p : c.images) AddImage(canvas, p, c.size);

        auto frame = world.Frames(2);
        // The scene holds no camera and no meshes, so this count comes from the canvas alone.
        EXPECT_EQ(world.host->Renderer().Stats().drawCalls, c.expectedCalls);
        for (const Probe& p : c.probes)
            sdltest::ExpectNear(sdltest::PixelAt(frame, static_cast<int>(p.at.x), static_cast<int>(p.at.y)), p.expected);
    }
}

}  // namespace
