/*
 * Drives buttons that react to state changes, a keyboard key or a long press, and checks the
 * callbacks and object changes that follow. The fixture adds the button to an inactive object, so
 * a test sets the button's fields first, then calls Activate, and only then sends pointer or key
 * input through the canvas environment. One test calls a state handle directly to isolate its
 * rules for repeats, and another builds buttons from JSON templates instead of the fixture.
 */
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "engine/core/Templates.h"
#include "ui/buttons/ButtonPlusVariants.h"

using namespace game;
using engine::GameObject;
using engine::KeyCode;
using State = UIButtonStateHandle::State;
using Handle = UIButtonStateHandle::Handle;

namespace {

// A 200x100 button in the middle of the screen with two marker objects beside it.
template <class TButton>
struct ButtonFixture {
    uitest::CanvasEnv ui;
    TButton* button = nullptr;
    GameObject* markA = nullptr;
    GameObject* markB = nullptr;
    static constexpr engine::Vec2 kCentre{540, 960};

    ButtonFixture() {
        // The markers sit 400 above and below the centre, well clear of the 100-high button, so a
        // press at kCentre cannot land on them.
        markA = ui.ImageRect("MarkA", {50, 50}, {0, 400})->GetGameObject();
        markB = ui.ImageRect("MarkB", {50, 50}, {0, -400})->GetGameObject();
        auto* rect = ui.ImageRect("Button", {200, 100});
        // Switched off before the component is added, so that the button first becomes active with
        // the fields the test has given it.
        rect->GetGameObject()->SetActive(false);
        button = rect->GetGameObject()->template AddComponent<TButton>();
    }
    void Activate() {
        button->GetGameObject()->SetActive(true);
        ui.Frame();
    }
};

// Null pointers in `objs` are kept as entries of the row, which lets a test check that a row with
// a missing object does no harm.
UIButtonStateHandle::StateChange Row(Handle handle, State state, std::vector<GameObject*> objs, bool removeRepeat = true) {
    UIButtonStateHandle::StateChange row;
    row.handle = handle;
    row.state = state;
    row.removeRepeat = removeRepeat;
    for (GameObject* o : objs) row.objs.emplace_back(o);
    return row;
}

}  // namespace

TEST(ButtonPlusStateTest, PressAndReleaseDriveTheRowsThroughTheEventSystem) {
    ButtonFixture<ButtonPlusState> f;
    auto* greyImage = f.markB->GetComponent<engine::ui::Image>();
    // markB is in two rows for the same state, one greying it and one colouring it, and both must
    // act. The null entry beside it must not stop the colour row.
    f.button->stateChange = {Row(Handle::Show, State::Pressed, {f.markA}), Row(Handle::GreyUse, State::Pressed, {f.markB}),
                             Row(Handle::SameColor, State::Pressed, {f.markB, nullptr}, false)};
    f.button->colors.pressedColor = {1, 0, 0, 1};
    f.button->colors.normalColor = {0, 1, 0, 1};
    std::vector<int> told;
    f.Activate();
    ASSERT_NE(f.button->StateHandle(), nullptr);
    // The listener can be set only now, since it belongs to the state handle, which the test first
    // looks for after activation.
    f.button->StateHandle()->onStateChange = [&](GameObject* go, int s) {
        EXPECT_EQ(go, f.button->GetGameObject());
        told.push_back(s);
    };

    f.ui.Press(f.kCentre);
    EXPECT_EQ(f.button->StateHandle()->state(), State::Pressed);
    EXPECT_TRUE(f.markA->ActiveSelf());
    EXPECT_TRUE(greyImage->Grey());
    EXPECT_TRUE(f.markB->ActiveSelf()) << "a grey row redraws its object but leaves it active";
    EXPECT_EQ(greyImage->GetColor(), (engine::Color{1, 0, 0, 1}));

    f.ui.Release(f.kCentre + engine::Vec2(0, 600));  // released off the button: back to normal
    EXPECT_NE(f.button->StateHandle()->state(), State::Pressed);
    EXPECT_FALSE(f.markA->ActiveSelf());
    EXPECT_FALSE(greyImage->Grey());
    // The last entry is the state taken after the release, so the one before it must be Pressed.
    // Earlier entries are left open.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2], static_cast<int>(State::Pressed));
}

TEST(ButtonPlusStateTest, DisablingKeepsTheDisabledRowsInEffect) {
    ButtonFixture<ButtonPlusState> f;
    f.button->stateChange = {Row(Handle::Show, State::Disabled, {f.markA}), Row(Handle::Hide, State::Disabled, {f.markB})};
    f.Activate();
    // No frame runs between this call and the checks: the rows must act at once. The two frames
    // further down show that later updates do not undo them.
    f.button->set_interactable(false);
    EXPECT_FALSE(f.button->interactable());
    EXPECT_EQ(f.button->StateHandle()->state(), State::Disabled);
    EXPECT_TRUE(f.markA->ActiveSelf());
    EXPECT_FALSE(f.markB->ActiveSelf());
    f.ui.Frame(2);
    EXPECT_TRUE(f.markA->ActiveSelf());
    // Leaving the state reverses each row: the shown marker is hidden and the hidden one is shown
    // again.
    f.button->set_interactable(true);
    EXPECT_FALSE(f.markA->ActiveSelf());
    EXPECT_TRUE(f.markB->ActiveSelf());
}

TEST(UIButtonStateHandleTest, RepeatedStatesAndHandles) {
    ButtonFixture<ButtonPlusState> f;
    f.Activate();
    struct Case {
        const char* name;
        Handle handle;
        bool removeRepeat;
        State first, second;
        // Hiding markA between the calls reveals whether the second call acted: a skipped row
        // leaves it hidden, a repeated Show brings it back, and leaving a Hide row's state shows
        // it.
        bool expectActiveAfterSecond;  // markA was hidden by hand between the calls
    };
    const Case cases[] = {
        {"repeat skipped", Handle::Show, true, State::Pressed, State::Pressed, false},
        {"repeat acts when asked", Handle::Show, false, State::Pressed, State::Pressed, true},
        {"new state acts", Handle::Hide, true, State::Pressed, State::Normal, true},
        {"token handles do nothing", Handle::SameToken, false, State::Normal, State::Normal, false},
    };
    for (const Case& c : cases) {
        // A handle remembers the last state it was given, so each case needs a new one; otherwise
        // the first call of a case could count as a repeat of the case before.
        UIButtonStateHandle handle;
        std::vector<UIButtonStateHandle::StateChange> rows = {Row(c.handle, State::Pressed, {f.markA}, c.removeRepeat)};
        handle.OnStateChange(*f.button, c.first, rows);
        f.markA->SetActive(false);
        handle.OnStateChange(*f.button, c.second, rows);
        EXPECT_EQ(f.markA->ActiveSelf(), c.expectActiveAfterSecond) << c.name;
    }
    engine::ui::ColorBlock colors;
    colors.selectedColor = {0, 0, 1, 1};
    EXPECT_EQ(UIButtonStateHandle::GetColor(State::Selected, colors), colors.selectedColor);
    // A state without a colour of its own falls back to the normal colour.
    EXPECT_EQ(UIButtonStateHandle::GetColor(State::None, colors), colors.normalColor);
}

TEST(ButtonPlusKeyTest, AKeyPressClicksOnceOnRelease) {
    ButtonFixture<ButtonPlusKey> f;
    f.button->key = KeyCode::Space;
    int clicks = 0;
    f.button->onClick.AddListener([&] { ++clicks; });
    f.Activate();

    f.ui.KeyDown(KeyCode::Space);
    EXPECT_TRUE(f.button->IsKeyDown());
    EXPECT_EQ(f.button->CurrentState(), engine::ui::SelectionState::Pressed);
    // Holding the key for several frames must not click; the single click belongs to the release,
    // and the frames after it add none.
    f.ui.Frame(5);
    EXPECT_EQ(clicks, 0);
    f.ui.KeyUp(KeyCode::Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.button->IsKeyDown());
    EXPECT_EQ(f.button->CurrentState(), engine::ui::SelectionState::Normal);
    f.ui.Frame(5);
    EXPECT_EQ(clicks, 1);

    // A refusing predicate ignores the key; other keys never press.
    ButtonPlusKey::isAllowPress() = [] { return false; };
    f.ui.KeyDown(KeyCode::Space);
    f.ui.KeyUp(KeyCode::Space);
    // The predicate is shared by the whole class, not held by this button, so it must be cleared
    // before the next presses and before other tests use key buttons.
    ButtonPlusKey::isAllowPress() = nullptr;
    f.ui.KeyDown(KeyCode::A);
    f.ui.KeyUp(KeyCode::A);
    EXPECT_EQ(clicks, 1);

    // A release missed while the button could not be pressed ends the press with one click.
    f.ui.KeyDown(KeyCode::Space);
    // The key goes up while the button cannot react. Once it is interactable again, the frames
    // below let it notice that the key is no longer down, and the count goes from 1 to 2.
    f.button->SetInteractable(false);
    f.ui.KeyUp(KeyCode::Space);
    f.button->SetInteractable(true);
    f.ui.Frame(3);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(f.button->IsKeyDown());
}

TEST(ButtonPlusLongTest, LongPressModes) {
    using Mode = ButtonPlusLong::LongClickActive;
    struct Case {
        const char* name;
        Mode mode;
        int holdFrames;  // at 1/60 s, with a 0.5 s press duration
        bool leave;      // the finger slides off the button before lifting
        int expected;
    };
    // The duration of 0.5 s is 30 frames. A hold of 20 is too short and 40 is long enough; in the
    // repeating mode 40 frames leave about 10 past the limit, or 11 with the frame that reaches
    // it. The hold of 60 would expose a second firing in the "once" mode.
    const Case cases[] = {
        {"once: short hold", Mode::DownTimeOutOnce, 20, false, 0},
        {"once: long hold fires once", Mode::DownTimeOutOnce, 60, false, 1},
        {"repeat: fires every frame past the duration", Mode::DownTimeOutRepert, 40, false, 11},
        {"pointer up: short hold", Mode::PointerUp, 20, false, 0},
        {"pointer up: long hold fires on release", Mode::PointerUp, 40, false, 1},
        {"pointer up: leaving cancels", Mode::PointerUp, 40, true, 0},
    };
    for (const Case& c : cases) {
        ButtonFixture<ButtonPlusLong> f;
        f.button->activeType = c.mode;
        f.button->pressDurationTime = 0.5f;
        int fired = 0, clicks = 0;
        f.button->onLongClick().AddListener([&] { ++fired; });
        f.button->onClick.AddListener([&] { ++clicks; });
        f.Activate();
        f.ui.Press(f.kCentre);
        // One frame less than the hold, as the press itself counts as the first.
        f.ui.Frame(c.holdFrames - 1);
        if (c.leave) f.ui.Move(f.kCentre + engine::Vec2(0, 500));
        // Taken before the release, so that the timed modes can be shown to fire only while the
        // finger is down.
        int firedWhileHeld = fired;
        f.ui.Release(c.leave ? f.kCentre + engine::Vec2(0, 500) : f.kCentre);
        // Longer than the 30 frames of the duration, so a timer left running after the release
        // would fire and be caught.
        f.ui.Frame(40);
        // Summing 1/60 s in floating point may reach 0.5 s a frame early or late, hence the
        // tolerance of one.
        if (c.mode == Mode::DownTimeOutRepert) EXPECT_NEAR(fired, c.expected, 1) << c.name;
        else EXPECT_EQ(fired, c.expected) << c.name;
        if (c.mode != Mode::PointerUp) { EXPECT_EQ(fired, firedWhileHeld) << c.name << ": nothing after release"; }
        EXPECT_FALSE(f.button->HasDownEnum()) << c.name;
        // The ordinary click comes on top of a long press, even after a long hold; only sliding
        // off the button cancels it.
        EXPECT_EQ(clicks, c.leave ? 0 : 1) << c.name;
    }
}

TEST(ButtonPlusTemplateTest, TemplatesConfigureTheReactionTableAndKeys) {
    uitest::CanvasEnv ui;
    // State 2 is read as Pressed and handle 1 as Show. The second row names neither, so it shows
    // the defaults: Disabled, with repeats removed.
    ui.env.AddTemplate("UI/Test/StateButton", R"({"name":"StateButton","components":[
        {"type":"RectTransform","sizeDelta":[200,100]},{"type":"Image"},
        {"type":"ButtonPlusState","colors":{"pressed":[1,0,0,1]},
         "stateChange":[{"state":2,"handle":1,"objs":["Mark"],"removeRepeat":false},{"objs":[null]}]}],
      "children":[{"name":"Mark","active":false,"components":[{"type":"RectTransform"},{"type":"Image"}]}]})");
    ui.env.AddTemplate("UI/Test/LongButton", R"({"name":"LongButton","components":[
        {"type":"RectTransform"},{"type":"Image"},
        {"type":"ButtonPlusLong","key":"f1","pressDurationTime":2,"activeType":2}]})");
    GameObject* stateButton = engine::Templates::Instantiate("UI/Test/StateButton", ui.canvas->GetTransform());
    ASSERT_NE(stateButton, nullptr);
    auto* plus = stateButton->GetComponent<ButtonPlusState>();
    ASSERT_NE(plus, nullptr);
    ASSERT_EQ(plus->stateChange.size(), 2u);
    EXPECT_EQ(plus->stateChange[0].state, State::Pressed);
    EXPECT_EQ(plus->stateChange[0].handle, Handle::Show);
    // The name "Mark" is resolved to the child of this very instance, not to an object of the
    // template.
    EXPECT_EQ(plus->stateChange[0].objs[0].Get(), stateButton->GetTransform()->Find("Mark")->GetGameObject());
    EXPECT_EQ(plus->stateChange[1].state, State::Disabled);
    EXPECT_TRUE(plus->stateChange[1].removeRepeat);
    ui.Frame();
    ui.Press({540, 960});
    // Mark starts inactive in the template, so finding it active shows that the loaded row really
    // acted on the press.
    EXPECT_TRUE(stateButton->GetTransform()->Find("Mark")->GetGameObject()->ActiveSelf());

    GameObject* longButton = engine::Templates::Instantiate("UI/Test/LongButton", ui.canvas->GetTransform());
    ASSERT_NE(longButton, nullptr);
    auto* press = longButton->GetComponent<ButtonPlusLong>();
    EXPECT_EQ(press->key, KeyCode::F1);
    EXPECT_FLOAT_EQ(press->pressDurationTime, 2.f);
    EXPECT_EQ(press->activeType, ButtonPlusLong::LongClickActive::DownTimeOutRepert);
}
