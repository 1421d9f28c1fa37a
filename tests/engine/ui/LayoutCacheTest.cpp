/*
 * Checks that what layout, raycasting and text remember between passes is renewed when its source
 * changes. The layout tests build a List, alter its elements and rebuild, then compare heights and
 * positions with sums worked out from the items and the spacing. The raycast test adds and removes
 * a graphic between refreshes. The text tests install their own text service, which wraps the
 * simple one and changes the layouts it returns, and then watch how a label responds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A vertical list whose items' heights come from layout elements.
struct List {
    RectTransform* rect = nullptr;
    VerticalLayoutGroup* group = nullptr;
    // In the order of the heights given to the constructor, so an index means the same item in
    // both.
    std::vector<RectTransform*> items;

    List(uitest::UIEnv& /*ui*/, GameObject* canvas, const std::vector<float>& heights) {
        // The height of 1000 is only a start: the fitter added last replaces it with the preferred
        // height of the content.
        rect = uitest::UIEnv::MakeRect(canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 1000});
        group = rect->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->childControlWidth = group->childControlHeight = true;
        // Without forced expansion the items keep their preferred heights, so the list's height is
        // their sum plus 10 for each gap.
        group->childForceExpandHeight = false;
        for (float h : heights) {
            auto* item = uitest::UIEnv::MakeRect(rect->GetGameObject(), "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
            // The group takes the item's height from this element, not from the 10 x 10 rect it
            // was made with.
            item->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
            items.push_back(item);
        }
        rect->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    float Height() const { return rect->GetRect().height; }
    float HeightOf(size_t i) const { return items[i]->GetRect().height; }
    // Distance from the list's top edge to the item's top edge.
    float TopOf(size_t i) const {
        // The item's position plus its own upper edge gives its top in the list's space; the
        // result grows downwards from 0 at the list's top.
        return rect->GetRect().YMax() - (items[i]->LocalPosition().y + items[i]->GetRect().YMax());
    }
};

TEST(LayoutCacheTest, ComponentChangesAfterARebuildAreSeenByTheNext) {
    uitest::UIEnv ui;
    List list(ui, ui.MakeCanvas(), {50, 80, 30});
    ui.Frame();
    ASSERT_FLOAT_EQ(list.Height(), 50 + 10 + 80 + 10 + 30);

    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and receive the list as an
        // argument.
        void (*change)(List&);
        float height;
    };
    // The steps build on one another and must stay in this order: the expected heights are 200,
    // 140, 100, 160 and 90. Destroying component [1] in the fourth step relies on the second step
    // having added it. In the last one the item without an enabled element counts as 0 high but
    // still keeps its gap.
    const Step steps[] = {
        {"a value changes", [](List& l) { l.items[0]->GetGameObject()->GetComponent<LayoutElement>()->preferredHeight = 70; },
         70 + 10 + 80 + 10 + 30},
        {"a second element with a higher priority is added",
         [](List& l) {
             auto* over = l.items[1]->GetGameObject()->AddComponent<LayoutElement>();
             // The higher priority makes 20 win over the 80 of the element that was there first.
             over->layoutPriority = 5;
             over->preferredHeight = 20;
         },
         70 + 10 + 20 + 10 + 30},
        {"an element starts ignoring layout",
         [](List& l) { l.items[2]->GetGameObject()->GetComponent<LayoutElement>()->ignoreLayout = true; }, 70 + 10 + 20},
        {"the overriding element is destroyed",
         [](List& l) { GameObject::Destroy(l.items[1]->GetGameObject()->GetComponents<LayoutElement>()[1]); },
         70 + 10 + 80},
        {"an element is disabled",
         [](List& l) { l.items[0]->GetGameObject()->GetComponent<LayoutElement>()->SetEnabled(false); }, 0 + 10 + 80},
    };
    for (const Step& step : steps) {
        step.change(list);
        ui.Frame();  // a destroyed component goes at the end of this frame
        // Applies the change at once, so the height can be read without waiting for another frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(list.rect);
        EXPECT_FLOAT_EQ(list.Height(), step.height) << step.what;
    }
}

TEST(LayoutCacheTest, PlacingOutsideARebuildAsksTheChildrenAgain) {
    uitest::UIEnv ui;
    List list(ui, ui.MakeCanvas(), {50, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.rect);
    ASSERT_FLOAT_EQ(list.HeightOf(1), 80);

    // Sizes remembered from the rebuild must not be reused by a later direct call.
    list.items[1]->GetGameObject()->GetComponent<LayoutElement>()->preferredHeight = 60;
    // Called directly, outside a rebuild, and still expected to give the item 60 instead of the
    // remembered 80.
    list.group->SetLayoutVertical();
    EXPECT_FLOAT_EQ(list.HeightOf(1), 60);
}

TEST(LayoutCacheTest, ReverseArrangementPlacesFromTheOtherEnd) {
    uitest::UIEnv ui;
    List list(ui, ui.MakeCanvas(), {50, 80, 30});
    list.group->reverseArrangement = true;
    // Placement now starts with the last item: 30 high at 0, then 80 at 40, then 50 at 130. Only
    // the order flips; each item keeps its own height.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.rect);
    EXPECT_FLOAT_EQ(list.TopOf(2), 0);
    EXPECT_FLOAT_EQ(list.TopOf(1), 30 + 10);
    EXPECT_FLOAT_EQ(list.TopOf(0), 30 + 10 + 80 + 10);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(list.HeightOf(i), (std::vector<float>{50, 80, 30})[i]);
}

TEST(LayoutCacheTest, GraphicsAddedOrRemovedShowInTheNextWalk) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* rect = uitest::UIEnv::MakeRect(canvas, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    UISystem& system = UISystem::Ensure();
    // With no graphic on the rect yet, a hit at its centre finds nothing.
    system.Refresh();
    EXPECT_EQ(system.Raycast({540, 960}).graphic, nullptr);

    auto* image = rect->GetGameObject()->AddComponent<Image>();
    system.Refresh();
    EXPECT_EQ(system.Raycast({540, 960}).graphic, image);

    GameObject::Destroy(image);
    // The destroyed image goes at the end of a frame, so the frame has to run before the refresh.
    ui.Frame();
    system.Refresh();
    EXPECT_EQ(system.Raycast({540, 960}).graphic, nullptr);
    EXPECT_EQ(system.EntryOf(image), nullptr);
}

// The simple text service, with a switch for "the atlas grew since this layout".
class AgingTextService final : public ITextService {
public:
    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) override {
        // Counts real layouts only; Measure leaves the counter alone, so the test can tell a kept
        // layout from a redone one.
        ++layouts;
        TextLayout layout = simple_.Layout(text, settings);
        layout.atlasGeneration = generation;
        return layout;
    }
    TextLayout Measure(std::string_view text, const TextLayoutSettings& settings) override {
        return simple_.Measure(text, settings);
    }
    // A layout is current while its stamp matches the generation, so raising the generation makes
    // every earlier layout stale at once.
    bool IsCurrent(const TextLayout& layout) const override { return layout.atlasGeneration == generation; }

    uint64_t generation = 1;
    int layouts = 0;

private:
    SimpleTextService simple_;
};

TEST(TextAtlasTest, AStaleLayoutIsRedoneInTheNextFrame) {
    uitest::UIEnv ui;
    auto service = std::make_unique<AgingTextService>();
    // Install takes ownership of the service, so a plain pointer is kept to read the counter and
    // change the generation.
    AgingTextService* text = service.get();
    TextServices::Install(std::move(service));
    GameObject* canvas = ui.MakeCanvas();
    auto* rect = uitest::UIEnv::MakeRect(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetText("Hello");
    ui.Frame();
    EXPECT_EQ(text->layouts, 1);
    ui.Frame();
    EXPECT_EQ(text->layouts, 1) << "a current layout is kept";

    text->generation = 2;  // the atlas grew: the label's UVs are stale
    ui.Frame();
    EXPECT_EQ(text->layouts, 2);
    EXPECT_EQ(label->CurrentLayout().atlasGeneration, 2u);
    // A further frame without a change shows that the redo happens once and not on every frame.
    ui.Frame();
    EXPECT_EQ(text->layouts, 2);
}

TEST(TextAtlasTest, TextureKeyNamesThePageOfTheGlyphs) {
    uitest::UIEnv ui;
    class SecondPage final : public ITextService {
    public:
        TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) override {
            TextLayout layout = simple_.Layout(text, settings);
            // Moves every glyph to page 1, so a label that assumed page 0 would be caught.
            for (auto& q : layout.quads) q.page = 1;
            return layout;
        }
        TextLayout Measure(std::string_view text, const TextLayoutSettings& settings) override {
            return simple_.Measure(text, settings);
        }

    private:
        SimpleTextService simple_;
    };
    TextServices::Install(std::make_unique<SecondPage>());
    GameObject* canvas = ui.MakeCanvas();
    auto* rect = uitest::UIEnv::MakeRect(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetText("Hi");
    // No frame has run, so asking for the mesh has to build it. All quads share one page, which
    // leaves a single entry in pages.
    const UIMesh& mesh = label->Mesh();
    ASSERT_EQ(mesh.pages.size(), 1u);
    EXPECT_EQ(mesh.pages[0].page, 1);
    EXPECT_EQ(label->TextureKey(), TextServices::Current().AtlasPageKey(1));
}

}  // namespace
