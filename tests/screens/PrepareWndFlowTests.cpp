/*
 * Drives the home window, the run that starts from it and the loading bars through real taps in a
 * BootWindowsWorld. Tests on the BootToHome fixture first call Boot, which loads the Boot scene
 * and steps until the home window stands and the song is loaded; stored flags that decide whether
 * the guide appears must be written before that call. Afterwards touches go in by window path or
 * as raw pointer events, and the effects are read back from the windows, GameController,
 * GameManager and Player. The loading windows are also opened without a boot, where one SliderUI
 * value must move both bars alike.
 */
#include <gtest/gtest.h>

#include "BootWindowsWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "run/GameController.h"
#include "run/Player.h"
#include "data/LanguagesManager.h"
#include "engine/ui/Image.h"
#include "engine/render/Camera.h"
#include "run/CameraManager.h"
#include "services/AdsManager.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "screens/DownloadWnd.h"
#include "screens/GuideWnd.h"
#include "screens/IngameWnd.h"
#include "screens/PauseWnd.h"
#include "screens/PrepareWnd.h"
#include "screens/ShopWnd.h"
#include "screens/ScreenBinding.h"
#include "screens/SettingWnd.h"
#include "screens/SongListWnd.h"
#include "screens/StartUpWnd.h"
#include "screens/UIResourceBar.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

engine::GameObject* Child(engine::GameObject* wnd, const char* name) { return screens::FindOptional(wnd, name); }

// The marker stands for a missing child or label, so a comparison fails with a readable text.
std::string TextOf(engine::GameObject* wnd, const char* name) {
    auto* t = screens::FirstText(Child(wnd, name));
    return t ? t->GetText() : "<no text>";
}

// Width of the bar's fill. Real widths run from 0 to 810, so -1 can only mean that the child was
// not found.
float FillWidth(engine::GameObject* wnd) {
    auto* fill = Child(wnd, "Fill");
    return fill ? fill->GetComponent<engine::ui::RectTransform>()->SizeDelta().x : -1.f;
}

// Horizontal place of the figure that travels along the bar. It moves between -400 and 400, so -1
// is a possible place in general, but none of the expected values below equals it.
float FigureX(engine::GameObject* wnd) {
    auto* fig = Child(wnd, "XiaoRen");
    return fig ? fig->GetTransform()->LocalPosition().x : -1.f;
}

class BootToHome : public ::testing::Test {
protected:
    // Boots until the first song is loaded and the home window stands; the start-up bar's
    // fill is sampled on the way.
    void Boot() {
        // The ASSERT macros need a function returning void, and a failed one leaves only Boot, not
        // the test that called it.
        ASSERT_TRUE(world.engine->Scenes().LoadScene("Boot"));
        world.Frames(1);
        ASSERT_TRUE(StartUpWnd::Live()) << world.LogTail(20);
        sawStartUp = true;
        // Three things have to hold together: the home window is open, the scene exists and its
        // loading is over. The window alone would not be enough, because the tests go on to read
        // the song and the runner. The limit of 60 seconds is in stepped time.
        ASSERT_TRUE(world.StepUntil(
            [this] {
                // Live is asked first because GetOrCreate could build a new start-up window once
                // the real one has closed. Sampling comes before the end condition, so the last
                // frame is recorded too if the bar is still there.
                if (StartUpWnd::Live()) fills.push_back(FillWidth(StartUpWnd::GetOrCreate()->WndObject()));
                return PrepareWnd::Live() && GameScene::Find() && !GameScene::Find()->IsLoading();
            },
            60.f))
            << "boot did not reach the home window:\n" << world.LogTail(40);
        world.Frames(2);
    }
    // Call this only while the home window is open; GetOrCreate could otherwise make a new one and
    // hide that it had closed.
    engine::GameObject* Home() { return PrepareWnd::GetOrCreate()->WndObject(); }
    const SongData* Song() { return GameManager::GetOrCreate()->GetCurrentSongData(); }

    screenstest::BootWindowsWorld world;
    bool sawStartUp = false;
    std::vector<float> fills;
};

}  // namespace

TEST_F(BootToHome, StartUpBarFillsThenTheHomeOpensOnTheSongWithTheGuide) {
    Boot();
    ASSERT_FALSE(fills.empty());
    // Equal neighbours count as sorted, so the bar may stand still for some frames but may not
    // shrink.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "the bar never goes back";
    EXPECT_GT(fills.back(), 0.f);
    // 810 is the width of a full bar, the same figure the value 1 gives in the bar cases below.
    EXPECT_LE(fills.back(), 810.f);
    EXPECT_FALSE(StartUpWnd::Live()) << "the start-up bar closes with the first song";
    EXPECT_FALSE(DownloadWnd::Live()) << "the first load shows no loading window";

    ASSERT_TRUE(Song());
    EXPECT_EQ(TextOf(Home(), "SongNameTxt"), Song()->Name);
    // First start: no song list or reward yet, and the guide over the home window.
    EXPECT_FALSE(Child(Home(), "SonglistBtn")->ActiveSelf());
    EXPECT_FALSE(Child(Home(), "RewardAD")->ActiveSelf());
    EXPECT_FALSE(Child(Home(), "ShieldAdsBtn")->ActiveSelf());
    // Visible buttons are checked in the hierarchy, which also needs their parents to be on;
    // hidden ones are checked by their own switch.
    EXPECT_TRUE(Child(Home(), "ShopBtn")->ActiveInHierarchy());
    EXPECT_TRUE(GuideWnd::Live());
    UIRoot* root = UIRoot::Find();
    ASSERT_TRUE(root && root->ResourceBar());
    EXPECT_TRUE(root->ResourceBar()->SelfObject()->ActiveInHierarchy());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

TEST_F(BootToHome, TouchOnTheGuideStartsTheRun) {
    Boot();
    ASSERT_TRUE(GuideWnd::Live());
    // Read before the tap, so the change seen after it can only come from starting the run.
    EXPECT_TRUE(MyDataManager::IsFirstStart());
    // The home window's start button lies under the guide: the guide takes the touch.
    auto home = world.Locate("PrepareWnd/StartBtn");
    ASSERT_TRUE(home);
    // The tap names only the guide's button, yet the home window below has to close and the run
    // has to begin as well.
    ASSERT_TRUE(world.Tap("GuideWnd/StartBtn"));
    world.Frames(3);
    EXPECT_FALSE(GuideWnd::Live());
    EXPECT_FALSE(PrepareWnd::Live());
    EXPECT_FALSE(MyDataManager::IsFirstStart()) << "the first start ends with the first run";
    ASSERT_TRUE(GameController::Find());
    EXPECT_TRUE(GameController::Find()->IsPlay());
}

TEST_F(BootToHome, LaterStartHasNoGuideAndStartReactsToTheFingerGoingDown) {
    // Written before Boot, since the home window decides about the guide as it comes up;
    // afterwards the guide would already be open.
    Prefs::SetFlag("my_is_first_start", false);
    Boot();
    EXPECT_FALSE(GuideWnd::Live());
    EXPECT_TRUE(Child(Home(), "SonglistBtn")->ActiveInHierarchy());
    EXPECT_TRUE(Child(Home(), "RewardAD")->ActiveInHierarchy());
    for (const char* button : {"PrepareWnd/StartBtn", "PrepareWnd/SonglistBtn", "PrepareWnd/ShopBtn", "PrepareWnd/Setting",
                               "PrepareWnd/RewardAD"}) {
        auto where = world.Locate(button);
        ASSERT_TRUE(where) << button;
        EXPECT_TRUE(where->hittable) << button;
        // Nothing but backgrounds under the notch.
        EXPECT_LE(where->screenPosition.y, 1920.f - 120.f - 80.f) << button;
    }
    ASSERT_TRUE(world.Tap("PrepareWnd/SonglistBtn"));
    ASSERT_TRUE(SongListWnd::Live()) << "the song list covers the home window";
    // The list covers the home window, so it has to be gone before the next tap can reach the shop
    // button.
    SongListWnd::GetOrCreate()->Close();
    world.Frames(1);
    ASSERT_TRUE(world.Tap("PrepareWnd/ShopBtn"));
    EXPECT_TRUE(ShopWnd::Live());
    ASSERT_TRUE(world.Tap("ShopWnd/CloseButton"));
    world.Frames(1);
    EXPECT_FALSE(ShopWnd::Live());
    EXPECT_TRUE(world.others.empty());
    // The settings window is the screens' own: it opens over the home window and closes again.
    ASSERT_TRUE(world.Tap("PrepareWnd/Setting"));
    world.Frames(1);
    ASSERT_TRUE(SettingWnd::Live());
    ASSERT_TRUE(world.Tap("SettingWnd/CloseButton"));
    world.Frames(1);
    EXPECT_FALSE(SettingWnd::Live());

    auto where = world.Locate("PrepareWnd/StartBtn");
    // Pressed without a release, because Tap would send both and could not show which of them
    // starts the run.
    world.engine->GetInput().PointerDown(0, where->screenPosition);
    world.Frames(4);
    EXPECT_FALSE(PrepareWnd::Live()) << "the start begins on the finger going down";
    ASSERT_TRUE(GameController::Find());
    EXPECT_TRUE(GameController::Find()->IsPlay());
    // Releases the same pointer, so the input is not left with a finger down.
    world.engine->GetInput().PointerUp(0, where->screenPosition);
    world.Frames(1);
}

TEST_F(BootToHome, PauseShowsTheSongAndItsStartButtonResumes) {
    Prefs::SetFlag("my_is_first_start", false);
    Boot();
    ASSERT_TRUE(world.Tap("PrepareWnd/StartBtn"));
    // The runner gets a second of real running, so that standing still after the pause means
    // something.
    world.Steps(1.f);
    GameController* controller = GameController::Find();
    ASSERT_TRUE(controller && controller->IsPlay());
    GameManager::GetOrCreate()->GamePause();
    world.Frames(2);
    ASSERT_TRUE(PauseWnd::Live());
    EXPECT_FALSE(controller->IsPlay());
    EXPECT_EQ(TextOf(PauseWnd::GetOrCreate()->WndObject(), "SongNameTxt"), Song()->Name);
    // Taken once the pause is in force and used twice: the runner must still be here half a second
    // later, and must be past it after resuming.
    const float z = controller->RunnerZ();
    world.Steps(0.5f);
    EXPECT_FLOAT_EQ(controller->RunnerZ(), z) << "a paused run stands";
    ASSERT_TRUE(world.Tap("PauseWnd/StartBtn"));
    // No frame is stepped after the tap, so closing the window and resuming the run must be
    // complete when Tap returns.
    EXPECT_FALSE(PauseWnd::Live());
    EXPECT_FALSE(GameManager::GetOrCreate()->PauseGame);
    EXPECT_TRUE(controller->IsPlay());
    world.Steps(0.5f);
    EXPECT_GT(controller->RunnerZ(), z);
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- the bars on their own

struct BarCase {
    // Progress from 0 to 1, as handed to SliderUI::UpdateSlider.
    float value;
    // Expected fill width, the value times 810: 0.35 gives 283.5.
    float fill;
    // Expected x of the figure, the value times 800 minus 400: 0.35 gives -120, left of the
    // middle.
    float figure;
    // Expected label, the value in whole percent.
    const char* percent;
};

class LoadingWindowsTest : public ::testing::TestWithParam<BarCase> {
protected:
    screenstest::BootWindowsWorld world;
};

TEST_P(LoadingWindowsTest, OneValueMovesBothBars) {
    const BarCase c = GetParam();
    ASSERT_TRUE(OpenWnd<StartUpWnd>());
    ASSERT_TRUE(OpenWnd<DownloadWnd>());
    // One static call has to reach both open windows; neither is addressed directly.
    SliderUI::UpdateSlider(c.value);
    for (engine::GameObject* wnd : {StartUpWnd::GetOrCreate()->WndObject(), DownloadWnd::GetOrCreate()->WndObject()}) {
        EXPECT_FLOAT_EQ(FillWidth(wnd), c.fill) << wnd->Name();
        EXPECT_FLOAT_EQ(FigureX(wnd), c.figure) << wnd->Name();
        EXPECT_EQ(TextOf(wnd, "Percent"), c.percent) << wnd->Name();
    }
    // Closes both at once, with no frame needed before they stop being live.
    SliderUI::CloseSliderUI();
    EXPECT_FALSE(StartUpWnd::Live());
    EXPECT_FALSE(DownloadWnd::Live());
    EXPECT_EQ(world.MissingChildren(), std::vector<std::string>{});
}

// The two ends fix the range, and 0.35 shows that the bar moves evenly between them.
INSTANTIATE_TEST_SUITE_P(Values, LoadingWindowsTest,
                         ::testing::Values(BarCase{0.f, 0.f, -400.f, "0%"}, BarCase{0.35f, 283.5f, -120.f, "35%"},
                                           BarCase{1.f, 810.f, 400.f, "100%"}));

TEST(DownloadWndTest, BackButtonHiddenUntilTheLoaderShowsIt) {
    screenstest::BootWindowsWorld world;
    ASSERT_TRUE(OpenWnd<DownloadWnd>());
    world.Frames(1);
    // The button can be located from the start; what changes is whether a touch reaches it.
    EXPECT_FALSE(world.Locate("DownloadWnd/BackBtn")->hittable);
    // Uses the callback in RunScreens, the route by which code outside the window shows the
    // button.
    RunScreens::Instance().setBackBtnActive(true);
    world.Frames(1);
    auto where = world.Locate("DownloadWnd/BackBtn");
    ASSERT_TRUE(where);
    EXPECT_TRUE(where->hittable);
    EXPECT_LE(where->screenPosition.y, 1920.f - 120.f - 80.f);
}

TEST(StartUpWndTest, BackgroundStretchedOnlyOnTablets) {
    // A 9:16 phone keeps the background at 1080 wide and unshifted, while a 3:4 tablet gets the
    // full 1536 and a shift of 57 downwards.
    struct Case {
        int w, h;
        float width;
        float y;
    } cases[] = {{1080, 1920, 1080.f, 0.f}, {1536, 2048, 1536.f, -57.f}};
    for (const Case& c : cases) {
        // Each screen size gets its own world, so no window from the previous case survives.
        screenstest::BootWindowsWorld world;
        // Set before the window opens, because the background is fitted to the size found then.
        world.engine->GetInput().SetScreen(c.w, c.h, 160.f);
        ASSERT_TRUE(OpenWnd<StartUpWnd>());
        auto* bg = Child(StartUpWnd::GetOrCreate()->WndObject(), "Bg")->GetComponent<engine::ui::RectTransform>();
        EXPECT_FLOAT_EQ(bg->SizeDelta().x, c.width) << c.w;
        EXPECT_FLOAT_EQ(bg->AnchoredPosition().y, c.y) << c.w;
    }
}

// The home window's advertisement button: a completed advertisement gives the runner the
// money of its third level threshold plus 100 and the button goes; one not completed
// changes nothing.
TEST_F(BootToHome, AdvertisementRewardGivesExtraStartingMoneyOnce) {
    Prefs::SetFlag("my_is_first_start", false);
    Boot();
    GameController* controller = GameController::Find();
    ASSERT_TRUE(controller);
    Player* player = Player::Current();
    ASSERT_NE(player, nullptr);
    AdsManager* ads = AdsManager::GetOrCreate();
    ASSERT_NE(ads, nullptr);
    const int before = player->GetMoney();
    // Levels are counted from 0 here, so index 2 is the third threshold.
    const int bonus = player->GetLevelMoney(2) + 100;
    // Makes sure the threshold itself adds something; with a zero there, the sum could not tell it
    // from the plain 100.
    ASSERT_GT(bonus, 100);

    ASSERT_TRUE(world.Tap("PrepareWnd/RewardAD"));
    // The test calls the advertisement callbacks itself. A close without a preceding reward counts
    // as not completed, so the money stays and the button remains for the second try.
    ads->RewardedVideoAdDidClose();  // closed before the reward was given
    world.Frames(2);
    EXPECT_EQ(player->GetMoney(), before);
    EXPECT_TRUE(Child(Home(), "RewardAD")->ActiveInHierarchy());

    ASSERT_TRUE(world.Tap("PrepareWnd/RewardAD"));
    // The reward comes first and the close after it, the order of a completed advertisement. The
    // following second leaves time for the payment and for the button to disappear.
    ads->RewardedVideoAdDidGiven("");
    ads->RewardedVideoAdDidClose();
    world.Steps(1.f);
    EXPECT_EQ(player->GetMoney(), before + bonus);
    EXPECT_FALSE(Child(Home(), "RewardAD")->ActiveInHierarchy()) << "once per opening of the home window";
}

// The in-run display over a real run: the level badge's name, colour and pop, the
// cannot-afford text, the magnet timer and the car marker.
TEST_F(BootToHome, InRunDisplayFollowsTheRunnersLevelMagnetAndCar) {
    Prefs::SetFlag("my_is_first_start", false);
    Boot();
    // Fixes the language, so the names on the badge and those looked up below come from the same
    // table.
    LanguagesManager::Instance().Initialize("Languages", "English");
    ASSERT_TRUE(world.Tap("PrepareWnd/StartBtn"));
    world.Frames(5);
    ASSERT_TRUE(IngameWnd::Live());
    GameController* controller = GameController::Find();
    Player* player = Player::Current();
    ASSERT_NE(player, nullptr);
    engine::GameObject* wnd = IngameWnd::GetOrCreate()->WndObject();
    auto* name = screens::FindComponent<engine::ui::Text>(wnd, "LevelName");
    ASSERT_NE(name, nullptr);
    engine::Transform* nameTr = name->GetGameObject()->GetTransform();

    // Up to level 3: the name and colour of that level, popping in from nothing.
    player->SetLevel(3);
    world.Frames(1);
    // The expected text is looked up by its key, so a changed translation does not break the test.
    EXPECT_EQ(name->GetText(), LanguagesManager::Instance().Name("rich"));
    // The green part alone is enough to tell the two levels apart: 0.7803 here against 0.5137 for
    // level 2.
    EXPECT_NEAR(name->GetColor().g, 0.7803f, 1e-3);
    EXPECT_LT(nameTr->LocalScale().x, 1.f) << "the pop starts from nothing";
    // The pop is caught in three phases: below full size after one frame, above 1.5 a tenth of a
    // second later, and back at 1 after it settles.
    world.Steps(0.1f);
    EXPECT_GT(nameTr->LocalScale().x, 1.5f) << "and overshoots";
    world.Steps(1.2f);
    EXPECT_NEAR(nameTr->LocalScale().x, 1.f, 1e-3);
    // Down to level 2: the new name without a pop.
    player->SetLevel(2);
    world.Frames(1);
    EXPECT_EQ(name->GetText(), LanguagesManager::Instance().Name("decent"));
    EXPECT_NEAR(name->GetColor().g, 0.5137f, 1e-3);
    // At this same moment on the way up the scale was still below 1; here it is already 1, so no
    // pop was started.
    EXPECT_NEAR(nameTr->LocalScale().x, 1.f, 1e-3);

    // Cannot afford a hair shop: the fourth text panel shows, once.
    IngameWnd::GetOrCreate()->ShowHairInfo();
    EXPECT_TRUE(IngameWnd::GetOrCreate()->Panel(3)->ActiveSelf());
    world.Steps(3.f);
    EXPECT_FALSE(IngameWnd::GetOrCreate()->Panel(3)->ActiveSelf()) << "it hides itself";

    // The magnet timer shows while the magnet works, its fill running down.
    IMagnet* magnet = controller->m_MF.get();
    ASSERT_NE(magnet, nullptr);
    engine::GameObject* timer = screens::Find(wnd, "MagnetObj");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->ActiveSelf());
    magnet->MagnetStart();
    world.Frames(2);
    EXPECT_TRUE(timer->ActiveSelf());
    auto* fill = screens::FindComponent<engine::ui::Image>(timer, "Magnet2");
    ASSERT_NE(fill, nullptr);
    // Taken while the magnet already works; the test asks only that the fill shrinks, not how
    // fast.
    const float early = fill->FillAmount();
    world.Steps(1.f);
    EXPECT_LT(fill->FillAmount(), early);
    // Stopped by hand before it runs out, so the timer must follow the magnet and not a countdown
    // of its own.
    magnet->MagnetStop();
    world.Frames(1);
    EXPECT_FALSE(timer->ActiveSelf());

    // The car marker: shown while a car is pointed at, smaller the further the car.
    auto* marker = IngameWnd::GetOrCreate()->CarMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
    // A bare object is enough, since the marker's scale is worked out from its position.
    engine::GameObject* car = engine::GameObject::Create("OfferedCar");
    auto* camera = CameraManager::Instance().GetCamera();
    ASSERT_NE(camera, nullptr);
    const float cameraZ = camera->GetGameObject()->GetTransform()->Position().z;
    // Puts the car 50 in front of the camera, 20 beyond the 30 that the distance formula takes
    // off.
    car->GetTransform()->SetPosition({0.f, 0.f, cameraZ + 30.f + 20.f});
    IngameWnd::GetOrCreate()->ShowCarUI(car);
    world.Frames(1);
    EXPECT_TRUE(marker->GetGameObject()->ActiveSelf());
    // The run goes on during the frame, so the camera is read again and the distance worked out
    // from its new place. Had it not moved, d would be 20 and the scale 20 / 40 * 0.4 + 0.6 = 0.8.
    // The scale falls from 1 at d = 0 to 0.6 at d = 40, so the tolerance of 0.02 allows for a
    // distance off by 2.
    const float nowCameraZ = camera->GetGameObject()->GetTransform()->Position().z;
    const float d = cameraZ + 50.f - nowCameraZ - 30.f;
    EXPECT_NEAR(marker->LocalScale().x, (40.f - d) / 40.f * 0.4f + 0.6f, 0.02f);
    // Passing null takes the offer back, and the marker hides on the next frame.
    IngameWnd::GetOrCreate()->ShowCarUI(nullptr);
    world.Frames(1);
    EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
}
