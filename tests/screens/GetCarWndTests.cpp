/*
 * Opens the car offer window in a simulated run world and checks its model, its advertisement, its
 * close controls and its header. Tests open the window through the fixture, which hands it a car
 * and two callbacks that count wins and closes. Time moves only when a test steps the world, the
 * window or the resource manager, so delays can be checked just before and just after they end.
 * Whether the window is still live tells if the offer was finished.
 */
#include <gtest/gtest.h>
#include "engine/ui/Text.h"
#include "data/LanguagesManager.h"

#include "RunWindowsWorld.h"
#include "data/ActorTables.h"
#include "resources/ResmgrNative.h"
#include "screens/GetCarWnd.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

struct GetCarWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world{runwindows::kWithAdvertisements};
    int got = 0, closed = 0;
    // Returns null when the window can't open, so callers assert on the result first. The
    // callbacks write to the fixture's counters, and the plain pointer is good only while the
    // window lives.
    GetCarWnd* Open(const std::string& model) {
        if (!OpenWnd<GetCarWnd>()) return nullptr;
        ActorDataCarData car;
        car.Id = 2;
        car.Model = model;
        GetCarWnd::GetOrCreate()->SetCarData(car, [this] { ++got; }, [this] { ++closed; });
        world.Frames(1);
        return GetCarWnd::GetOrCreate().get();
    }
    // The search also reaches hidden children, so a child that exists but is switched off gives
    // false, just like a missing one.
    bool Shown(const char* name) {
        auto* go = FindChildByName(GetCarWnd::GetOrCreate()->WndObject(), name, true);
        return go && go->ActiveInHierarchy();
    }
};

TEST_F(GetCarWndTest, TemplateHasEveryChildTheOfferBinds) {
    ASSERT_NE(Open("Car_Taxi"), nullptr);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
}

TEST_F(GetCarWndTest, CarTurnsUnderItsIconOnTheUiLayer) {
    GetCarWnd* wnd = Open("Car_Taxi");
    ASSERT_NE(wnd, nullptr);
    // The resource layer's frame step delivers the model; the run controller turns it.
    ASSERT_TRUE(world.StepUntil([&] {
        ResmgrNative::Instance().Update(1.f / 60.f);
        return wnd->Car() != nullptr;
    }, 2.f)) << world.LogTail(10);
    EXPECT_EQ(wnd->Car()->Layer(), 5);
    EXPECT_EQ(wnd->Car()->Parent()->Name(), "IconImage");
    // The car may already have turned while the model was loading, so only the difference is
    // measured. Sixty steps of 1/60 s make one second, which is 45 degrees.
    const float before = wnd->Rotation();
    for (int i = 0; i < 60; ++i) wnd->Step(1.f / 60.f);
    EXPECT_NEAR(wnd->Rotation() - before, 45.f, 0.01f);
}

// The offer's advertisement: closed before its end it wins nothing and the offer stays;
// watched to the end it wins the car and the offer closes.
TEST_F(GetCarWndTest, OnlyAnAdvertisementWatchedToItsEndWinsTheCar) {
    const struct {
        bool watched;
        int got;
        bool unlocked, open;
    } cases[] = {{false, 0, false, true}, {true, 1, true, false}};
    // This is a separate object from the one the offer receives, with the same Id. Reading the
    // unlock through it shows that the state follows the Id and not the object.
    ActorDataCarData car;
    car.Id = 2;
    car.SetIsUnLock(false);
    ASSERT_NE(Open("Car_Taxi"), nullptr);
    // The order matters: the abandoned advertisement leaves the offer open, and the second case
    // taps that same window. The win counter is not reset between them.
    for (const auto& c : cases) {
        ASSERT_TRUE(world.Tap("AdBtn")) << c.watched << world.LogTail(10);
        ASSERT_TRUE(world.StepUntilAdvertisementShows()) << c.watched << world.LogTail(10);
        if (c.watched) world.Ads()->Complete();
        else world.Ads()->CloseEarly();
        world.Frames(2);
        EXPECT_EQ(got, c.got) << c.watched;
        EXPECT_EQ(car.IsUnLock(), c.unlocked) << c.watched;
        EXPECT_EQ(GetCarWnd::Live() != nullptr, c.open) << c.watched;
    }
}

// Each close control shows only after 2 s and hands back through the close callback once.
TEST_F(GetCarWndTest, CloseControlsAppearAfterTwoSeconds) {
    // Using either control closes the offer, so each one is tried on a newly opened window with
    // the counter back at 0.
    for (const char* control : {"CloseBtn", "CloseLine"}) {
        closed = 0;
        ASSERT_NE(Open("Car_Taxi"), nullptr);
        // The checks sit on both sides of the delay: at about 1.8 s the control is hidden and
        // can't be tapped, at about 2.2 s it works.
        world.Steps(1.8f);
        EXPECT_FALSE(Shown(control)) << control;
        EXPECT_FALSE(world.Tap(control));
        world.Steps(0.4f);
        ASSERT_TRUE(Shown(control)) << control;
        ASSERT_TRUE(world.Tap(control)) << control;
        EXPECT_FALSE(GetCarWnd::Live());
        EXPECT_EQ(closed, 1) << control;
        EXPECT_EQ(got, 0);
    }
}

TEST_F(GetCarWndTest, MissingCarModelLeavesTheOfferUsable) {
    ASSERT_NE(Open("Car_DoesNotExist"), nullptr);
    // 132 frames at 60 per second are 2.2 s, enough for the close control to appear, while the
    // resource manager is updated so the load gets its chance to finish.
    for (int i = 0; i < 132; ++i) {
        ResmgrNative::Instance().Update(1.f / 60.f);
        world.Frames(1);
    }
    EXPECT_EQ(GetCarWnd::GetOrCreate()->Car(), nullptr);
    EXPECT_TRUE(world.Tap("CloseLine"));
    EXPECT_EQ(closed, 1);
}


// The header band says what is offered, in the player's language.
TEST_F(GetCarWndTest, TheHeaderSaysWhatIsOffered) {
    // The language is loaded before the window opens, so the header can take its text from the
    // table.
    LanguagesManager::Instance().Initialize("Languages", "Russian");
    ASSERT_NE(Open("Car_Taxi"), nullptr);
    engine::GameObject* header = FindChildByName(GetCarWnd::GetOrCreate()->WndObject(), "Header", true);
    ASSERT_NE(header, nullptr);
    auto* title = header->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), LanguagesManager::Instance().Name("free_car"));
    EXPECT_NE(title->GetText(), "free_car") << "the key has a text in the table";
    EXPECT_TRUE(title->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
