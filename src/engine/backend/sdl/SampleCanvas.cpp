/*
 * Builds two UI canvases in code: a reference picture that exercises slicing, filling, scrolling
 * and masking, and a grid of many elements for measuring. Both start from MakeCanvas, which
 * registers the component types and the shared sprites before any image asks for a sprite by name.
 * Elements are then made parent first, each as a rect that receives an image or a label. The
 * sprites live in process-wide registries, so building a second canvas reuses them.
 */
#include <string>

#include "engine/backend/sdl/SampleScenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::samples {

namespace {

using ui::RectTransform;

// UI sprites over procedural textures, registered once per process.
void RegisterSampleSprites() {
    auto& textures = TextureLibrary::Instance();
    // The lookup keeps later canvases from generating and adding the same textures again.
    if (!textures.Contains("Samples/RoundedRect")) {
        // Under their own names too: the UI hands the renderer a sprite's texture name.
        for (auto [key, texture] : {std::pair{"Samples/RoundedRect", procedural::RoundedRect(64, 64, 16)},
                                    std::pair{"Samples/Circle", procedural::Circle(128)}}) {
            textures.Add(key, texture);
            textures.Add(texture->Name(), texture);
        }
    }
    // Images resolve engine sprites first, the UI's own registry second: fill both.
    auto& engineSprites = SpriteRegistry::Instance();
    // Engine sprites are created from the texture object itself, so the textures above have to be
    // in the library by now.
    if (!engineSprites.Find("samples/panel")) {
        // The border of 16 equals the corner size given to RoundedRect. Sliced drawing can then
        // stretch the middle 32x32 pixels and leave the round corners undistorted.
        engineSprites.Add(engine::Sprite::Create("samples/panel", textures.Get("Samples/RoundedRect"), 100.f,
                                                 {0.5f, 0.5f}, Vec4(16.f)));
        engineSprites.Add(engine::Sprite::Create("samples/circle", textures.Get("Samples/Circle")));
    }
    auto& sprites = ui::SpriteRegistry::Instance();
    // The panel stands for both sprites: they are added together below, so finding it means the
    // circle is there too.
    if (sprites.Find("samples/panel")) return;
    ui::Sprite panel;
    panel.name = "samples/panel";
    // This registry refers to the texture by name, so the string must equal a key added above, and
    // the size and rect must match the 64x64 pixels generated there.
    panel.texture = "Samples/RoundedRect";
    panel.textureSize = {64.f, 64.f};
    panel.rect = {0.f, 0.f, 64.f, 64.f};
    panel.border = Vec4(16.f);
    sprites.Add(panel);
    ui::Sprite circle;
    circle.name = "samples/circle";
    circle.texture = "Samples/Circle";
    circle.textureSize = {128.f, 128.f};
    circle.rect = {0.f, 0.f, 128.f, 128.f};
    sprites.Add(circle);
}

GameObject* MakeCanvas(const char* name) {
    ui::RegisterUIComponents();
    RegisterSampleSprites();
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<ui::Canvas>();
    go->AddComponent<ui::CanvasScaler>();
    return go;
}

// Equal anchors make size the element's own size and pos an offset from that anchor point. Anchors
// spread from 0 to 1 make size an addition to the parent's, so a zero size fills the parent
// exactly.
RectTransform* MakeRect(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent->GetTransform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    return rect;
}

ui::Image* AddImage(RectTransform* rect, const char* sprite, const Color& color) {
    auto* image = rect->GetGameObject()->AddComponent<ui::Image>();
    // A null name leaves the image without a sprite, for a plain coloured rectangle. The test has
    // to come first, because a string_view must not be built from a null pointer.
    if (sprite) image->SetSprite(std::string_view(sprite));
    image->SetColor(color);
    return image;
}

ui::Text* AddLabel(RectTransform* rect, const std::string& text, float size, const Color& color) {
    auto* label = rect->GetGameObject()->AddComponent<ui::Text>();
    label->SetText(text);
    label->EditStyle().fontSize = size;
    label->EditStyle().alignment = TextAnchor::MiddleCenter;
    label->SetColor(color);
    return label;
}

}  // namespace

// The panel and the bar hang from the top centre, where negative y moves down; the list and the
// badge are placed from the bottom centre, where positive y moves up.
void BuildReferenceCanvas() {
    GameObject* canvas = MakeCanvas("Canvas");
    const Vec2 top{0.5f, 1.f}, bottom{0.5f, 0.f};

    // A sliced panel with a title.
    RectTransform* panel = MakeRect(canvas, "Panel", top, top, {900.f, 220.f}, {0.f, -160.f});
    AddImage(panel, "samples/panel", Color(0.15f, 0.2f, 0.35f, 0.9f))->EditStyle().type = ui::ImageType::Sliced;
    RectTransform* title = MakeRect(panel->GetGameObject(), "Title", {0.f, 0.f}, {1.f, 1.f}, Vec2(0.f), Vec2(0.f));
    AddLabel(title, "Score 1234 · Счёт · النتيجة", 56.f, Color::White());

    // A bar filled to 60 %, over its dark track.
    RectTransform* track = MakeRect(canvas, "Track", top, top, {800.f, 60.f}, {0.f, -330.f});
    AddImage(track, "samples/panel", Color(0.1f, 0.1f, 0.1f, 0.8f))->EditStyle().type = ui::ImageType::Sliced;
    // The fill stretches over the whole 800-unit track and the fill amount does the cutting, so
    // 0.6 shows 480 units of it.
    RectTransform* fill = MakeRect(track->GetGameObject(), "Fill", {0.f, 0.f}, {1.f, 1.f}, Vec2(0.f), Vec2(0.f));
    ui::Image* bar = AddImage(fill, nullptr, Color(0.3f, 0.9f, 0.4f, 1.f));
    bar->EditStyle().type = ui::ImageType::Filled;
    bar->EditStyle().fillMethod = ui::FillMethod::Horizontal;
    bar->SetFillAmount(0.6f);

    // A scroll list: rows in a vertical layout, clipped by a rect mask on the viewport.
    RectTransform* view = MakeRect(canvas, "List", bottom, bottom, {600.f, 520.f}, {-170.f, 330.f});
    AddImage(view, "samples/panel", Color(1.f, 1.f, 1.f, 0.35f))->EditStyle().type = ui::ImageType::Sliced;
    view->GetGameObject()->AddComponent<ui::RectMask2D>();
    // Ten rows of 100 with nine gaps of 12 take 1108 units. That fits the 1200 given here and
    // exceeds the 520-unit viewport, so there is something to clip and to scroll.
    RectTransform* content = MakeRect(view->GetGameObject(), "Content", {0.f, 1.f}, {1.f, 1.f}, {0.f, 1200.f}, Vec2(0.f));
    // With the pivot on the top edge, the anchored position measures that edge directly: y = 60
    // puts it 60 units above the viewport's top.
    content->SetPivot({0.5f, 1.f});
    content->SetAnchoredPosition({0.f, 60.f});  // scrolled a little: the first row is cut
    auto* list = content->GetGameObject()->AddComponent<ui::VerticalLayoutGroup>();
    list->spacing = 12.f;
    list->childControlWidth = true;
    // Keeps the rows from being stretched to use up the 92 units left over in the content.
    list->childForceExpandHeight = false;
    auto* scroll = view->GetGameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
        RectTransform* row = MakeRect(content->GetGameObject(), "Row", {0.f, 1.f}, {0.f, 1.f}, {600.f, 100.f}, Vec2(0.f));
        // Shade climbs from 0.55 for the first row to 0.91 for the last, so neighbouring rows can
        // be told apart in a picture.
        float shade = 0.55f + 0.04f * static_cast<float>(i);
        AddImage(row, "samples/panel", Color(0.95f * shade, 0.6f * shade, 0.2f, 1.f))->EditStyle().type =
            ui::ImageType::Sliced;
        RectTransform* label = MakeRect(row->GetGameObject(), "Label", {0.f, 0.f}, {1.f, 1.f}, Vec2(0.f), Vec2(0.f));
        AddLabel(label, "Song " + std::to_string(i + 1), 44.f, Color(0.1f, 0.05f, 0.f, 1.f));
    }

    // A circle stencil mask; its square child only shows inside the circle.
    RectTransform* badge = MakeRect(canvas, "Badge", bottom, bottom, {260.f, 260.f}, {330.f, 400.f});
    AddImage(badge, "samples/circle", Color(0.95f, 0.95f, 1.f, 1.f));
    badge->GetGameObject()->AddComponent<ui::Mask>();
    // At 420 wide and 40 right of centre, the stripe runs from -170 to 250, while the circle only
    // reaches 130 either way. Both ends must therefore be cut by the mask.
    RectTransform* inside = MakeRect(badge->GetGameObject(), "Inside", {0.5f, 0.5f}, {0.5f, 0.5f}, {420.f, 120.f},
                                     {40.f, -40.f});
    ui::Image* stripe = AddImage(inside, nullptr, Color(0.8f, 0.1f, 0.5f, 1.f));
    stripe->EditStyle().cornerColors = std::array<Color, 4>{Color(0.8f, 0.1f, 0.5f, 1.f), Color(0.2f, 0.1f, 0.9f, 1.f),
                                                            Color(0.2f, 0.1f, 0.9f, 1.f), Color(0.8f, 0.1f, 0.5f, 1.f)};
}

// A count of zero or less leaves an empty canvas. The default 200 gives 25 rows of eight, with 150
// images and 50 labels.
void BuildBenchCanvas(int elementCount) {
    GameObject* canvas = MakeCanvas("BenchCanvas");
    // A grid of buttons: a sliced background every element, a label every fourth.
    for (int i = 0; i < elementCount; ++i) {
        int column = i % 8, row = i / 8;
        // Steps of 134 by 74 around elements of 120 by 60 leave gaps of 14, so no two elements
        // overlap. Element 199 sits in column 7, row 24, at (1008, -1826), which is still within a
        // 1080x1920 canvas.
        RectTransform* rect = MakeRect(canvas, "Element", {0.f, 1.f}, {0.f, 1.f}, {120.f, 60.f},
                                       {70.f + 134.f * static_cast<float>(column), -50.f - 74.f * static_cast<float>(row)});
        if (i % 4 == 3) {
            AddLabel(rect, std::to_string(i), 36.f, Color::White());
        } else {
            // Red rises a little with each index, so no two images share a tint up to element 400,
            // where it reaches 1.
            ui::Image* image = AddImage(rect, "samples/panel", Color(0.2f + 0.002f * i, 0.4f, 0.8f, 0.85f));
            image->EditStyle().type = ui::ImageType::Sliced;
        }
    }
}

}  // namespace engine::samples
