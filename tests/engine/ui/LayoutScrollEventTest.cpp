/*
 * Builds small widget trees, advances frames and checks what layout, scrolling, pointer routing,
 * widgets, templates and the safe area then report. Most tests own a uitest::UIEnv, add objects
 * under a canvas, feed it input and read rects, logs or counters back; the subscription test needs
 * no engine. The screen is 1080 by 1920, so a centre-anchored rect sits at (540, 960), the point
 * most presses aim at. Pointer and key input is followed by a frame before its effect is checked:
 * the UIEnv helpers run that frame themselves, while code that feeds GetInput() directly has to
 * call Frame().
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIProbe.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::ui;

// The items start at 10 by 10, so the sizes checked below must come from the group: a width of 300
// - 10 - 10 = 280 and the preferred heights 50, 80 and 30.
TEST(LayoutTest, VerticalGroupUsesPreferredSizesAndSpacing) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* list = uitest::UIEnv::MakeRect(canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 1000});
    auto* group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The first two values come off the width, the third is the gap above the first item, and the
    // last one, 0, adds nothing below the final item.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    const float heights[] = {50, 80, 30};
    for (float h : heights) {
        auto* item = uitest::UIEnv::MakeRect(list->GetGameObject(), "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        item->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
    }
    // The list starts 1000 high, and the fitter has to bring it down to the group's preferred
    // height of 190.
    auto* fitter = list->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Lays the list out at once, so the checks that follow need no frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);

    EXPECT_FLOAT_EQ(list->GetRect().height, 20 + 50 + 5 + 80 + 5 + 30);
    // The expected tops run down the list: 20, then 20 + 50 + 5 = 75, then 75 + 80 + 5 = 160.
    float expectedTop = 20;
    for (size_t i = 0; i < 3; ++i) {
        auto* item = RectOf(list->GetGameObject()->Child(i));
        EXPECT_FLOAT_EQ(item->GetRect().height, heights[i]);
        EXPECT_FLOAT_EQ(item->GetRect().width, 280.f);
        // Distance from the list's top edge to the item's top edge.
        float top = list->GetRect().YMax() - (item->LocalPosition().y + item->GetRect().YMax());
        // For the first item the list's top edge is at 190 / 2 = 95 and the item's at 50 + 25 =
        // 75, which leaves the 20 of padding.
        EXPECT_FLOAT_EQ(top, expectedTop) << i;
        expectedTop += heights[i] + 5;
    }

    // A new child is noticed and laid out in the same frame's rebuild.
    auto* extra = uitest::UIEnv::MakeRect(list->GetGameObject(), "Extra", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    extra->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
    ui.Frame();
    ui.Frame();
    // The fourth child costs one more gap as well as its own height, so the fitted list grows from
    // 190 to 235.
    EXPECT_FLOAT_EQ(list->GetRect().height, 190 + 5 + 40);
}

// Child index 4 in three columns falls in row 4 / 3 = 1 and column 4 % 3 = 1, so its place depends
// on both strides: 100 + 10 across and 50 + 20 down.
TEST(LayoutTest, GridFixedColumns) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* grid = uitest::UIEnv::MakeRect(canvas, "Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    auto* g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    // The cells are made 1 by 1 so that the 100 by 50 checked below can be traced to cellSize.
    for (int i = 0; i < 5; ++i) uitest::UIEnv::MakeRect(grid->GetGameObject(), "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    auto* fifth = RectOf(grid->GetGameObject()->Child(4));
    EXPECT_EQ(fifth->GetRect().Size(), Vec2(100, 50));
    // Row 1, column 1, from the top-left corner (-200, 200).
    EXPECT_TRUE(RectTransform::VectorsEqual(Vec2(fifth->LocalPosition()), Vec2(-200 + 110 + 50, 200 - 70 - 25)));
    // Five cells in three columns fill two rows: 50 + 20 + 50 = 120, whatever the rect's own
    // height of 400.
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 120.f);
}

namespace {

// A view 500 high over content 2000 high, which leaves 2000 - 500 = 1500 units to scroll. ui is
// declared first and so is destroyed last; scroll and content point into its scene and own
// nothing.
struct ScrollFixture {
    uitest::UIEnv ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    ScrollFixture() {
        GameObject* canvas = ui.MakeCanvas();
        auto* view = uitest::UIEnv::MakeRect(canvas, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 500});
        view->GetGameObject()->AddComponent<Image>();
        // Both anchors lie on the view's top edge, one at each end, so the content takes its width
        // from the view and its height from the size given here.
        content = uitest::UIEnv::MakeRect(view->GetGameObject(), "Content", {0, 1}, {1, 1}, {0, 2000});
        // With the pivot on the top edge, anchored y is the distance scrolled: 0 shows the top and
        // 1500 the bottom. A centred pivot would shift those values by half the content's height.
        content->SetPivot({0.5f, 1.f});
        content->SetAnchoredPosition({0, 0});
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        ui.Frame();
    }
};

}  // namespace

TEST(ScrollRectTest, InertiaComesToExactlyZeroAndReportsPositions) {
    ScrollFixture f;
    std::vector<float> reported;
    // The listener writes to reported by reference, and reported is destroyed before f, so the id
    // is kept to remove the listener while both still exist.
    auto id = f.scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p.y); });
    EXPECT_FLOAT_EQ(f.scroll->VerticalNormalizedPosition(), 1.f) << "at the top";

    f.scroll->SetVelocity({0, 3000});
    int frames = 0;
    // The comparison with zero is exact: a velocity that merely shrank by a factor would go on for
    // long, so the scroll has to cut it to zero at some point. The cap turns a scroll that does
    // not settle into a failure instead of a hang.
    while (f.scroll->Velocity() != Vec2(0.f) && frames < 2000) {
        f.ui.Frame();
        ++frames;
    }
    EXPECT_EQ(f.scroll->Velocity(), Vec2(0.f));
    EXPECT_LT(frames, 2000);
    float restY = f.content->AnchoredPosition().y;
    EXPECT_GT(restY, 0.f);
    // Inertia may stop anywhere below the top but not beyond the bottom at 1500; the 0.01 allows
    // for rounding.
    EXPECT_LE(restY, 1500.f + 0.01f);
    ASSERT_FALSE(reported.empty());
    EXPECT_LT(reported.back(), 1.f);
    f.ui.Frame();
    // Compared exactly, so even a tiny drift in the frame after the stop fails.
    EXPECT_EQ(f.content->AnchoredPosition().y, restY) << "stays at rest";

    f.scroll->onValueChanged.RemoveListener(id);
    size_t before = reported.size();
    // Normalized position runs from 1 at the top to 0 at the bottom, so this moves the content to
    // y = 1500. The content does move, yet reported must keep its size because its listener is
    // gone.
    f.scroll->SetVerticalNormalizedPosition(0.f);
    f.ui.Frame();
    EXPECT_EQ(reported.size(), before);
    EXPECT_NEAR(f.content->AnchoredPosition().y, 1500.f, 0.01f);
    f.scroll->onValueChanged.AddListener([](Vec2) {});
    f.scroll->onValueChanged.RemoveAllListeners();
    EXPECT_EQ(f.scroll->onValueChanged.ListenerCount(), 0u);
}

// Pulling down from the top moves the content to a negative y, which reads as a normalized
// position above 1. On a line through 1 at y = 0 and 0 at y = 1500, a y of -150 would read as 1.1.
TEST(ScrollRectTest, ElasticDragPastTheEdgeLeavesZeroToOneThenSpringsBack) {
    ScrollFixture f;
    Vec2 centre(540, 960);
    f.ui.Press(centre);
    f.ui.Move(centre + Vec2(0, -20));
    f.ui.Move(centre + Vec2(0, -300));
    EXPECT_TRUE(f.scroll->IsDragging());
    EXPECT_GT(f.scroll->VerticalNormalizedPosition(), 1.f) << "pulled down past the top";
    float pulled = f.content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -300.f) << "rubber band gives less than the pointer moved";
    f.ui.Release(centre + Vec2(0, -300));
    // Waits for both conditions, since velocity could be zero while the content is still
    // displaced, or the content could cross the edge while still moving. After 600 frames the loop
    // gives up and the checks below decide.
    for (int i = 0; i < 600 && (f.scroll->Velocity() != Vec2(0.f) || f.content->AnchoredPosition().y < -0.01f); ++i)
        f.ui.Frame();
    EXPECT_NEAR(f.content->AnchoredPosition().y, 0.f, 0.5f);
    EXPECT_EQ(f.scroll->Velocity(), Vec2(0.f));
}

namespace {

// Writes one "tag:event" entry per callback into a log it does not own. The handlers dereference
// log directly, so it must be set before the first event arrives; AddRecorder does that right
// after creating the component.
struct Recorder : Component, IPointerDownHandler, IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(tag + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(tag + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(tag + ":end"); }
};

Recorder* AddRecorder(GameObject* go, std::vector<std::string>& log, std::string tag) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->tag = std::move(tag);
    return r;
}

// Matches a whole entry and ignores order and repeats, for tests that care whether something
// happened rather than about the full sequence.
bool Has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace

// Pointer targets are stacked here: a 50 wide icon with an image but no handler, its 200 wide
// parent with a handler but no image, and a 400 wide rect on the lower canvas with both. Comparing
// the whole log also proves that the other recorder heard nothing.
TEST(EventSystemTest, RoutesToTopMostTargetAndBubblesToHandlers) {
    uitest::UIEnv ui;
    std::vector<std::string> log;
    GameObject* low = ui.MakeCanvas("Low", 0);
    GameObject* high = ui.MakeCanvas("High", 5);
    auto* under = uitest::UIEnv::MakeRect(low, "Under", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    under->GetGameObject()->AddComponent<Image>();
    AddRecorder(under->GetGameObject(), log, "under");
    auto* panel = uitest::UIEnv::MakeRect(high, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    AddRecorder(panel->GetGameObject(), log, "panel");
    auto* icon = uitest::UIEnv::MakeRect(panel->GetGameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    icon->GetGameObject()->AddComponent<Image>();
    ui.Frame();

    // The higher canvas wins even though its target has no handler itself: it bubbles.
    ui.Press({540, 960});
    ui.Release({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:down", "panel:click"}));

    // Outside the icon, the lower canvas gets it.
    log.clear();
    // 150 to the right is past the panel's half width of 100 but within the lower rect's 200.
    ui.Press({540 + 150, 960});
    ui.Release({540 + 150, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"under:down", "under:click"}));

    // A group that stops raycasts lets the pointer through to what is below.
    log.clear();
    // The group sits on the panel, yet it has to cover the icon too, because the icon is what the
    // pointer hit in the first press.
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    ui.Press({540, 960});
    ui.Release({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"under:down", "under:click"}));

    // Same-frame tap (down and up before one frame) still clicks.
    log.clear();
    // Input is fed directly because Press and Release each run a frame, which would put the down
    // and the up in different frames.
    ui.env.engine->GetInput().PointerDown(0, {540 + 150, 960});
    ui.env.engine->GetInput().PointerUp(0, {540 + 150, 960});
    ui.Frame();
    ui.Frame();
    EXPECT_TRUE(Has(log, "under:click"));
}

// Delivery must not stop at the first handler found on an object: both recorders need the begin,
// the drag and the end.
TEST(EventSystemTest, TwoHandlersOnOneObjectBothReceiveTheDrag) {
    uitest::UIEnv ui;
    std::vector<std::string> log;
    GameObject* canvas = ui.MakeCanvas();
    auto* area = uitest::UIEnv::MakeRect(canvas, "Area", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
    area->GetGameObject()->AddComponent<Image>();
    AddRecorder(area->GetGameObject(), log, "a");
    AddRecorder(area->GetGameObject(), log, "b");
    // Set explicitly so the distances below have a known meaning: 960 to 980 is 20 and starts
    // nothing, 960 to 1040 is 80 and starts the drag.
    EventSystem::Current()->SetDragThreshold(30);
    ui.Frame();
    ui.Press({540, 960});
    ui.Move({540, 980});  // below the threshold
    EXPECT_FALSE(Has(log, "a:begin"));
    ui.Move({540, 1040});
    ui.Release({540, 1040});
    for (const char* tag : {"a", "b"}) {
        EXPECT_TRUE(Has(log, std::string(tag) + ":begin")) << tag;
        EXPECT_TRUE(Has(log, std::string(tag) + ":drag")) << tag;
        EXPECT_TRUE(Has(log, std::string(tag) + ":end")) << tag;
    }
}

// Follows one button through pressed, disabled by an ancestor, and inactive. Its anchored y of
// -300 from the centre puts it at 960 - 300 = 660 on the screen.
TEST(WidgetTest, ButtonClickInteractableAndGroups) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* rect = uitest::UIEnv::MakeRect(canvas, "OkButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, -300});
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    button->colors.fadeDuration = 0;  // tints land at once
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ui.Frame();

    auto where = LocateUIObject("OkButton");
    ASSERT_TRUE(where);
    EXPECT_TRUE(where->hittable);
    EXPECT_TRUE(RectTransform::VectorsEqual(where->screenPosition, Vec2(540, 660)));
    ui.Press(where->screenPosition);
    // Press has already run a frame, so with no fade the pressed tint must be complete; the click
    // itself is counted after the release.
    EXPECT_EQ(image->Tint(), button->colors.pressedColor);
    ui.Release(where->screenPosition);
    EXPECT_EQ(clicks, 1);

    // The group goes on the canvas, not the button, so the disabled state has to come down from an
    // ancestor.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    ui.Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(image->Tint(), button->colors.disabledColor);
    ui.Press(where->screenPosition);
    ui.Release(where->screenPosition);
    // The same press and release as before must leave the count at 1 while the group is not
    // interactable.
    EXPECT_EQ(clicks, 1);

    rect->GetGameObject()->SetActive(false);
    // An inactive object is still found but is not hittable, whereas an unknown name gives an
    // empty result.
    EXPECT_FALSE(LocateUIObject("OkButton")->hittable);
    EXPECT_FALSE(LocateUIObject("NoSuchThing"));
}

// The subscription ends its listener with its scope, can be moved into a member, and
// outlives its widget's event without touching it.
TEST(UIEventSubscriptionTest, RemovesItsListenerWhenItGoesAndNothingWhenTheEventWentFirst) {
    int calls = 0;
    UIEvent<int> event;
    {
        UIEventSubscription sub(event, [&](int n) { calls += n; });
        event.Invoke(1);
        // The move must hand over the one listener, not copy it. With a copy, Invoke(2) would
        // count twice and the total would be 5 instead of 1 + 2 = 3.
        UIEventSubscription moved = std::move(sub);
        EXPECT_FALSE(sub.Active());
        EXPECT_TRUE(moved.Active());
        event.Invoke(2);
    }
    event.Invoke(4);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(event.HasListeners());

    UIEventSubscription outliving;
    {
        UIEvent<> gone;
        // The event is declared in the inner block and the subscription outside it, so the event
        // is destroyed first and the subscription has to learn of that to report inactive.
        outliving = UIEventSubscription(gone, [&] { ++calls; });
        EXPECT_TRUE(outliving.Active());
    }
    EXPECT_FALSE(outliving.Active());
    // Resetting after the event is gone must do nothing, as there is no listener left to remove.
    outliving.Reset();
}

TEST(WidgetTest, InputFieldValueChangedFromCodeAndTyping) {
    uitest::UIEnv ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* rect = uitest::UIEnv::MakeRect(canvas, "Name", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80});
    rect->GetGameObject()->AddComponent<Image>();
    auto* field = rect->GetGameObject()->AddComponent<InputField>();
    // In UTF-8 the é takes two bytes, so a limit counted in bytes would cut the text to "héll"
    // instead of "héllo".
    field->characterLimit = 5;
    std::vector<std::string> changes, submits;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onSubmit.AddListener([&](const std::string& s) { submits.push_back(s); });
    field->SetText("héllo world");
    EXPECT_EQ(field->GetText(), "héllo") << "limit counts characters";
    // Equal to the text already held after the cut, so changes must still contain the single entry
    // from the first call.
    field->SetText("héllo");
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo"})) << "no event when unchanged";

    field->SetText("");
    ui.Frame();
    ui.Press({540, 960});
    ui.Release({540, 960});
    EXPECT_TRUE(field->IsFocused());
    ui.env.engine->GetInput().TextInput("ab");
    ui.Frame();
    EXPECT_EQ(field->GetText(), "ab");
    // Return has two effects to check after the frame: the text is submitted once and the field
    // gives up focus.
    ui.env.engine->GetInput().KeyDown(KeyCode::Return);
    ui.Frame();
    EXPECT_EQ(submits, (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST(TemplateTest, WindowTemplateWithCompactFields) {
    uitest::UIEnv ui;
    ui::Sprite btn;
    btn.name = "common/btn";
    btn.textureSize = {64, 64};
    btn.rect = {0, 0, 64, 64};
    btn.border = {8, 8, 8, 8};
    // The template refers to this sprite by name, so it is registered before the template is
    // instantiated.
    ui::SpriteRegistry::Instance().Add(btn);
    // The short forms under test are arrays for vectors, hex strings for colours, names for enum
    // values and a child path for a component reference.
    ui.env.assets.Write("UI/Window/TestWnd.json", R"({
      "name": "TestWnd",
      "components": [{"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0],
                      "anchoredPosition": [0,0], "pivot": [0.5,0.5]},
                     {"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "referenceResolution": [1080,1920]}],
      "children": [
        {"name": "Close", "components": [
          {"type": "RectTransform", "anchorMin": [1,1], "anchorMax": [1,1], "sizeDelta": [120,120], "anchoredPosition": [-80,-80]},
          {"type": "Image", "sprite": "common/btn", "color": "#FF8000", "imageType": "Sliced"},
          {"type": "Button", "colors": {"pressed": "#808080"}}]},
        {"name": "Title", "components": [
          {"type": "RectTransform", "sizeDelta": [600,100]},
          {"type": "Text", "text": "Hello", "fontSize": 48, "alignment": "MiddleCenter"}]},
        {"name": "List", "components": [
          {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,0.5], "sizeDelta": [0,0]},
          {"type": "ScrollRect", "content": "Viewport/Content", "horizontal": false, "movementType": "Clamped"}],
         "children": [{"name": "Viewport", "children": [{"name": "Content", "components": [
           {"type": "RectTransform"}, {"type": "VerticalLayoutGroup", "spacing": 8, "padding": [1,2,3,4]}]}]}]}
      ]})");
    GameObject* wnd = Templates::Instantiate("UI/Window/TestWnd");
    ASSERT_NE(wnd, nullptr);
    ui.Frame();
    auto* close = wnd->GetTransform()->Find("Close")->GetGameObject();
    auto* image = close->GetComponent<Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->Style().type, ImageType::Sliced);
    // The 120 by 120 button is larger than its 8 unit borders on both axes, so slicing gives the
    // full 3 by 3 quads.
    EXPECT_EQ(image->Mesh().QuadCount(), 9u);
    // Hex 80 is 128, hence 128 / 255 rather than exactly one half.
    EXPECT_EQ(close->GetComponent<Button>()->colors.pressedColor.r, 128.f / 255.f);
    auto where = LocateUIObject("TestWnd(Clone)/Close");
    ASSERT_TRUE(where);
    // The anchor is the canvas's top-right corner, (1080, 1920), and the offset of -80 on both
    // axes leads to (1000, 1840).
    EXPECT_TRUE(RectTransform::VectorsEqual(where->screenPosition, Vec2(1000, 1840)));
    auto* title = wnd->GetTransform()->Find("Title")->GetGameObject()->GetComponent<Text>();
    EXPECT_EQ(title->Style().alignment, TextAnchor::MiddleCenter);
    auto* scroll = wnd->GetTransform()->Find("List")->GetGameObject()->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    // The path is relative to the List object and names a grandchild from the same JSON node, so
    // it can be resolved only once the children have been built.
    EXPECT_EQ(scroll->content.Get(), RectOf(wnd->GetTransform()->Find("List/Viewport/Content")->GetGameObject()));

    LogCapture log;
    ui.env.assets.Write("UI/Bad.json", R"({"name": "Bad", "components": [{"type": "Image", "imageType": "Wavy"}]})");
    // An unknown enum name fails the whole template with null and a message quoting the value,
    // instead of falling back to a default type.
    EXPECT_EQ(Templates::Instantiate("UI/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("unknown value \"Wavy\""));
}

TEST(SafeAreaTest, NotchFromInjectedSafeArea) {
    uitest::UIEnv ui;
    EXPECT_EQ(NotchHeight(), 0.f) << "the desktop reports none";
    ui.env.engine->GetInput().SetSafeArea({0, 40, 1080, 1800});
    // The area starts at y = 40 and is 1800 high, so it ends at 1840 and leaves 1920 - 1840 = 80
    // above. The 40 below is not counted.
    EXPECT_EQ(NotchHeight(), 80.f);
    GameObject* canvas = ui.MakeCanvas();
    auto* safe = GameObject::Create("Safe", canvas->GetTransform());
    safe->AddComponent<SafeAreaFitter>();
    ui.Frame();
    // The canvas has no scaler, so the 1800 screen pixels of the safe area are also 1800 canvas
    // units.
    EXPECT_FLOAT_EQ(RectOf(safe)->GetRect().height, 1800.f);
}
