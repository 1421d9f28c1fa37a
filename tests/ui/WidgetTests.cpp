/*
 * Exercises the small widgets of the UI layer: the event listener, safe-area bounds, marquee, text
 * helpers, switches, delayed reveal and the sliced fill image. Most tests build a few objects in
 * code, run a set number of frames and compare positions or sizes with values worked out by hand.
 * Text widths are predictable because the environment installs a text service that needs no font.
 * Widgets that read their references on waking are put on inactive objects and activated once
 * wired.
 */
#include <gtest/gtest.h>

#include "UIFrameworkEnv.h"
#include "engine/core/Input.h"
#include "engine/ui/Sprite.h"
#include "ui/CanvasWidgets.h"
#include "ui/EventTriggerListener.h"
#include "ui/ExtendImage.h"
#include "ui/TextWidgets.h"

using namespace game;
using uitest::UIFrameworkEnv;

TEST(EventTriggerListenerTest, DebounceUsesGameTimeAndSurvivesDeactivation) {
    UIFrameworkEnv env(false);
    auto* go = engine::GameObject::Create("Button");
    // Get adds a listener on first use and returns that same one afterwards, so handlers set by
    // different callers share one component. A null object gives null.
    auto* listener = EventTriggerListener::Get(go);
    EXPECT_EQ(EventTriggerListener::Get(go), listener);
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    int clicks = 0;
    listener->onPointerClick = [&](engine::ui::PointerEventData&) { ++clicks; };
    // Clicks that come less than 0.5 s after an accepted one are dropped: the second click arrives
    // at 0.2 s and does not count.
    listener->SetDelayTime(0.5f);
    engine::ui::PointerEventData data;
    listener->OnPointerClick(data);
    env.Frames(12);  // 0.2 s
    listener->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
    go->SetActive(false);
    // Time has to pass for the debounce even though the object is inactive. A timer counted down
    // in the component's own update would stand still here and swallow the third click.
    env.Frames(24);  // 0.6 s after the first click, while inactive
    go->SetActive(true);
    listener->OnPointerClick(data);
    EXPECT_EQ(clicks, 2);

    std::vector<bool> presses;
    // One handler serves both edges of a press and receives true for down and false for up.
    listener->onPress = [&](bool down) { presses.push_back(down); };
    listener->OnPointerDown(data);
    listener->OnPointerUp(data);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

TEST(EventTriggerListenerTest, EveryEntryPointReachesItsHandler) {
    UIFrameworkEnv env(false);
    auto* l = EventTriggerListener::Get(engine::GameObject::Create("Panel"));
    int hits = 0;
    auto p = [&](engine::ui::PointerEventData&) { ++hits; };
    auto b = [&](BaseEventData&) { ++hits; };
    // The onPress handler stays unset although pointer down and up are sent below, so an empty
    // handler has to be tolerated.
    l->onPointerEnter = l->onPointerExit = l->onPointerDown = l->onPointerUp = l->onPointerClick = l->onDrag = l->onScroll = p;
    l->onUpdateSelected = l->onSelect = l->onDeselect = l->onSubmit = l->onCancel = b;
    l->onMove = [&](AxisEventData&) { ++hits; };
    engine::ui::PointerEventData pd;
    BaseEventData bd;
    AxisEventData ad;
    l->OnPointerEnter(pd), l->OnPointerExit(pd), l->OnPointerDown(pd), l->OnPointerUp(pd), l->OnPointerClick(pd);
    l->OnDrag(pd), l->OnScroll(pd), l->OnUpdateSelected(bd), l->OnSelect(bd), l->OnDeselect(bd), l->OnMove(ad);
    l->OnSubmit(bd), l->OnCancel(bd);
    // Seven pointer events, five base events and one move make 13. Only the sum is checked, so a
    // new entry point needs its handler, its call and a higher total.
    EXPECT_EQ(hits, 13);
}

// The area is given as x, y, width, height on a screen 2340 high. A notch of 100 lowers the top to
// 2340 - 100 = 2240, below the reported 2250. A bottom inset is given back to the content: y 60
// with height 2190 becomes y 0 with height 2250.
TEST(SetCanvasBoundsTest, SafeAreaAnchorsOnANotchedScreen) {
    struct Case {
        engine::SafeArea safe;
        bool notch;
        engine::ui::Rect expected;
    } cases[] = {
        {{0, 0, 1080, 2250}, false, {0, 0, 1080, 2250}},
        {{0, 0, 1080, 2250}, true, {0, 0, 1080, 2240}},
        {{0, 60, 1080, 2190}, false, {0, 0, 1080, 2250}},
    };
    for (const auto& c : cases) {
        UIFrameworkEnv env(false);
        auto* canvas = UIFrameworkEnv::MakeRect(nullptr, "Canvas", {1080, 2340});
        auto* safe = UIFrameworkEnv::MakeRect(canvas->GetGameObject(), "SafeArea", {0, 0});
        auto* bounds = canvas->GetGameObject()->AddComponent<SetCanvasBounds>();
        env.engine->GetInput().SetScreen(1080, 2340, 160.f);
        env.engine->GetInput().SetSafeArea(c.safe);
        env.Frames(1);
        // The notch is set after a frame has already applied the plain safe area, so the widget
        // must notice this change on the next frame although the reported area is the same.
        bounds->hasNotch = c.notch;
        bounds->notchHeight = 100;
        env.Frames(1);
        EXPECT_EQ(bounds->lastSafeArea, c.expected);
        // Anchors are shares of the screen height: 2250 / 2340 is about 0.9615.
        EXPECT_NEAR(safe->AnchorMax().y, c.expected.height / 2340.f, 1e-5f);
        EXPECT_FLOAT_EQ(safe->AnchorMin().y, 0.f);
        // A screen of no size leaves the last area alone.
        env.engine->GetInput().SetScreen(0, 0, 160.f);
        env.Frames(1);
        EXPECT_EQ(bounds->lastSafeArea, c.expected);
    }
}

TEST(TextWidgetTest, MarqueeSwingsBetweenItsBounds) {
    UIFrameworkEnv env(false);
    auto* box = UIFrameworkEnv::MakeRect(nullptr, "Box", {300, 50});
    auto* text = UIFrameworkEnv::MakeRect(box->GetGameObject(), "Text", {400, 50});
    auto* graphic = text->GetGameObject()->AddComponent<engine::ui::Text>();
    auto* marquee = box->GetGameObject()->AddComponent<ComMarquee>();
    marquee->graphic = graphic;
    marquee->padding = 10;
    marquee->speed = 7;
    float lo = 0, hi = 0;
    // The text is 400 wide in a box of 300, so it overhangs by 100. It swings by half of that plus
    // the padding, 50 + 10 = 60, to either side. At 7 units a frame, 200 frames are enough to
    // reach both ends.
    for (int i = 0; i < 200; ++i) {
        env.Frames(1);
        lo = std::min(lo, text->AnchoredPosition().x);
        hi = std::max(hi, text->AnchoredPosition().x);
    }
    EXPECT_FLOAT_EQ(marquee->maxDelta, 100.f);
    EXPECT_LE(lo, -60.f);
    // The turn comes only after a step has passed the bound, so the overshoot is less than one
    // step of 7.
    EXPECT_GT(lo, -60.f - 7.f);
    EXPECT_GE(hi, 60.f);
    EXPECT_LT(hi, 60.f + 7.f);
}

TEST(TextWidgetTest, NoBreakSpacesSwitchersAndDelayedReveal) {
    UIFrameworkEnv env(false);
    auto* label = UIFrameworkEnv::MakeRect(nullptr, "Label", {500, 50})->GetGameObject();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetText("one two three");
    label->AddComponent<TextPower>();
    env.Frames(2);
    // The bytes C2 A0 are the UTF-8 form of the no-break space. A hex escape takes in every hex
    // digit that follows, so a word starting with a to f right after it would need a split
    // literal.
    EXPECT_EQ(text->GetText(), "one\xC2\xA0two\xC2\xA0three");

    auto* on = engine::GameObject::Create("On");
    auto* off = engine::GameObject::Create("Off");
    auto* switcher = engine::GameObject::Create("Switch")->AddComponent<Switcher>();
    switcher->turnOn = on;
    switcher->turnOff = off;
    // The switch drives two objects of which exactly one is active after a call: off shows turnOff
    // and hides turnOn.
    switcher->SetIsOn(false);
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(on->ActiveSelf());

    auto* holder = engine::GameObject::Create("Holder");
    // The holder is inactive while delay and target are set, because the reveal starts when the
    // component is enabled.
    holder->SetActive(false);
    auto* target = engine::GameObject::Create("Target");
    auto* reveal = holder->AddComponent<DelayEnableAnim>();
    reveal->delay = 2;
    reveal->target = target;
    holder->SetActive(true);
    // The target is hidden as soon as the holder wakes. With a delay of 2 s it is still hidden
    // after 115 frames (1.92 s) and visible after 125 (2.08 s).
    EXPECT_FALSE(target->ActiveSelf());
    env.Frames(115);
    EXPECT_FALSE(target->ActiveSelf());
    env.Frames(10);
    EXPECT_TRUE(target->ActiveSelf());
}

namespace {
// Sprite 100x100 with borders of 30, bar rect 200 wide: shares 0.15, 0.7, 0.15.
struct SlicedBarTest : ::testing::Test {
    UIFrameworkEnv env{false};
    ExtendImage* image = nullptr;
    SlicedBarTest() {
        engine::ui::Sprite sprite;
        sprite.name = "test/bar";
        sprite.textureSize = {100, 100};
        sprite.rect = {0, 0, 100, 100};
        // On a bar 200 wide, each 30-unit border covers 30 / 200 = 0.15 of the fill and the middle
        // covers 140 / 200 = 0.7.
        sprite.border = {30, 30, 30, 30};
        sprite.pixelsPerUnit = 100;
        engine::ui::SpriteRegistry::Instance().Add(sprite);
        // The pivot is the lower left corner, so the mesh starts at x 0 and its right edge equals
        // the filled width.
        auto* bar = UIFrameworkEnv::MakeRect(nullptr, "Bar", {200, 60}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
        image = bar->GetGameObject()->AddComponent<ExtendImage>();
        image->SetSprite(std::string_view("test/bar"));
        // The sliced clipping applies to a horizontally filled image, so the mode, the type and
        // the fill method are set together.
        image->m_SlicedClipMode = true;
        image->EditStyle().type = engine::ui::ImageType::Filled;
        image->EditStyle().fillMethod = engine::ui::FillMethod::Horizontal;
    }
    float RightEdge(const engine::ui::UIMesh& mesh) const {
        // Starting from 0 means an empty mesh reports a right edge of 0.
        float x = 0;
        for (const auto& v : mesh.vertices) x = std::max(x, v.position.x);
        return x;
    }
};
}  // namespace

TEST_F(SlicedBarTest, QuadsFollowTheFillBandByBand) {
    struct Case {
        float fill;
        size_t quads;
        float right;
    } cases[] = {{0.1f, 3, 20}, {0.5f, 6, 100}, {0.9f, 9, 180}, {1.f, 9, 200}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.fill);
        const auto& mesh = image->Mesh();
        EXPECT_EQ(mesh.QuadCount(), c.quads) << c.fill;
        EXPECT_NEAR(RightEdge(mesh), c.right, 1e-3f) << c.fill;
    }
    image->SetFillAmount(0.05f);
    // The first border is cut, not squeezed: half of its texture shows.
    float maxU = 0;
    for (const auto& v : image->Mesh().vertices) maxU = std::max(maxU, v.uv.x);
    // A fill of 0.05 is 10 units of the 30-unit border. That border spans u from 0 to 0.3, so the
    // cut falls at 0.1.
    EXPECT_NEAR(maxU, 0.1f, 1e-4f);
}

TEST_F(SlicedBarTest, MissingLastBorderAndEmptyRectAreSafe) {
    engine::ui::Sprite sprite;
    sprite.name = "test/bar-open";
    sprite.textureSize = {100, 100};
    sprite.rect = {0, 0, 100, 100};
    // The third border is 0, which leaves the last band without width. Dividing by its share would
    // put non-finite numbers into the vertices, hence the isfinite check.
    sprite.border = {20, 20, 0, 20};
    engine::ui::SpriteRegistry::Instance().Add(sprite);
    image->SetSprite(std::string_view("test/bar-open"));
    image->SetFillAmount(1.f);
    for (const auto& v : image->Mesh().vertices) EXPECT_TRUE(std::isfinite(v.position.x));
    EXPECT_NEAR(RightEdge(image->Mesh()), 200.f, 1e-3f);
    // An empty rect has no width to split into bands, and the image must then produce no quads at
    // all.
    image->GetRect()->SetSizeDelta({0, 0});
    image->SetFillAmount(0.5f);
    EXPECT_EQ(image->Mesh().QuadCount(), 0u);
}

namespace {
// A label with the font-free text service: font 20 gives 10 units a character and
// 24-unit lines, so a text of n characters is 10 n wide.
struct UnderlinedLabel {
    engine::ui::Text* text = nullptr;
    engine::ui::RectTransform* line = nullptr;
    LineGetSize* sizer = nullptr;

    UnderlinedLabel(engine::Vec2 box, int chars) {
        auto* label = UIFrameworkEnv::MakeRect(nullptr, "Label", box);
        // The label is activated last because the sizer sets the underline's width on waking and
        // needs both the text and LinePoint by then.
        label->GetGameObject()->SetActive(false);
        text = label->GetGameObject()->AddComponent<engine::ui::Text>();
        text->EditStyle().fontSize = 20;
        text->SetText(std::string(static_cast<size_t>(chars), 'x'));
        // The width starts at 0 and is filled in by the sizer; the height of 4 must survive that.
        line = UIFrameworkEnv::MakeRect(label->GetGameObject(), "Line", {0, 4});
        sizer = label->GetGameObject()->AddComponent<LineGetSize>();
        sizer->LinePoint = line;
        label->GetGameObject()->SetActive(true);
    }
};
}  // namespace

TEST(TextWidgetTest, UnderlineIsAsWideAsItsTextAtMostItsBox) {
    struct Case {
        engine::Vec2 box;
        int chars;
        float lineWidth;
        engine::Vec2 size;  // GetSize: preferred width, height capped by the box
    } cases[] = {
        {{250, 50}, 30, 250, {300, 48}},  // two wrapped lines of 24
        {{250, 30}, 30, 250, {300, 30}},
        {{250, 50}, 20, 200, {200, 24}},
        {{400, 50}, 0, 0, {0, 24}},
    };
    for (const auto& c : cases) {
        UIFrameworkEnv env(false);
        UnderlinedLabel label(c.box, c.chars);
        // No frame is run before this check, so the width must already be set by the activation in
        // the constructor.
        EXPECT_FLOAT_EQ(label.line->SizeDelta().x, c.lineWidth) << c.chars << " in " << c.box.x;
        EXPECT_FLOAT_EQ(label.line->SizeDelta().y, 4) << "the underline keeps its height";
        const engine::Vec2 size = label.sizer->GetSize();
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.chars << " in " << c.box.x;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.chars << " in " << c.box.x;
    }
}

TEST(TextWidgetTest, UnderlineFollowsANewText) {
    UIFrameworkEnv env(false);
    UnderlinedLabel label({250, 50}, 30);
    env.Frames(1);
    label.text->SetText("short");
    // The sizer picks up the new text within one frame: five characters give 50. The forty set
    // later would give 400 and are held to the box width of 250.
    env.Frames(1);
    EXPECT_FLOAT_EQ(label.line->SizeDelta().x, 50);
    label.text->SetText(std::string(40, 'x'));
    env.Frames(1);
    EXPECT_FLOAT_EQ(label.line->SizeDelta().x, 250);
}

TEST(TextWidgetTest, SizeFollowsItsGraphicPlusMarginsOnceItChanges) {
    UIFrameworkEnv env(false);
    auto* frame = UIFrameworkEnv::MakeRect(nullptr, "Frame", {10, 10});
    auto* label = UIFrameworkEnv::MakeRect(frame->GetGameObject(), "Label", {200, 40});
    auto* text = label->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetText("abc");
    auto* fit = frame->GetGameObject()->AddComponent<UGUISizeAutoChange>();
    fit->target = text;
    fit->left = 10, fit->right = 20, fit->top = 5, fit->bottom = 15;
    // The size found at the start only serves as the reference for later comparison, so the frame
    // keeps its 10 by 10 until the label differs from it.
    env.Frames(2);
    EXPECT_EQ(frame->SizeDelta(), engine::Vec2(10, 10)) << "nothing before the first change";
    label->SetSizeDelta({300, 50});
    env.Frames(1);
    // Width is 300 + 10 + 20 = 330 and height is 50 + 5 + 15 = 70.
    EXPECT_EQ(frame->SizeDelta(), engine::Vec2(330, 70));
}

#include "engine/core/Log.h"
#include "engine/core/Templates.h"

// An extended image's entry reads like any component's: a bad value names the file and
// the field and nothing is made; good values land in the image's settings.
TEST(ExtendImageTemplateTest, BadValuesNameTheFileAndFieldAndGoodOnesApply) {
    UIFrameworkEnv env(false);
    // Wraps the given fields into a full template. The RectTransform comes first, so the image is
    // entry 1 of the components, the index that the expected error message contains.
    auto entry = [](engine::Json image) {
        image["type"] = "ExtendImage";
        return engine::Json{{"name", "Bar"},
                            {"components", engine::Json::array({engine::Json{{"type", "RectTransform"}}, image})}};
    };
    struct Case {
        const char* field;
        engine::Json value;
    };
    // The cases cover an unknown enum name, a number and a boolean where an enum name belongs, a
    // string for a number and a number for a boolean.
    const Case cases[] = {{"imageType", "Bogus"}, {"imageType", 9}, {"fillAmount", "half"}, {"fillMethod", true},
                          {"fillCenter", 1.5}};
    for (const Case& c : cases) {
        // The path is reused for each case, so the cache is emptied to keep the previous case's
        // template from being used.
        env.engine->TemplateCache().Clear();
        env.engine->TemplateCache().Add("Test/BadBar", entry({{c.field, c.value}}));
        engine::LogCapture log;
        // One bad field rejects the whole template: the result is null and not an object without
        // its image.
        EXPECT_EQ(engine::Templates::Instantiate("Test/BadBar"), nullptr) << c.field << " " << c.value.dump();
        // The message leads from the template's path over the object's name and the component's
        // index and type to the field, so a faulty entry can be found without a debugger.
        EXPECT_TRUE(log.Contains(std::string("<Test/BadBar>: Bar.components[1] (ExtendImage).") + c.field)) << c.field;
    }
    env.engine->TemplateCache().Clear();
    env.engine->TemplateCache().Add("Test/GoodBar", entry({{"imageType", "Filled"},
                                                          {"fillMethod", "Vertical"},
                                                          {"fillAmount", 0.25},
                                                          {"fillCenter", false},
                                                          {"m_SlicedClipMode", true}}));
    engine::GameObject* bar = engine::Templates::Instantiate("Test/GoodBar");
    ASSERT_NE(bar, nullptr);
    auto* image = bar->GetComponent<ExtendImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Style().type, engine::ui::ImageType::Filled);
    EXPECT_EQ(image->Style().fillMethod, engine::ui::FillMethod::Vertical);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->Style().fillCenter);
    EXPECT_TRUE(image->m_SlicedClipMode);
}
