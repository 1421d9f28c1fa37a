/*
 * Checks small timing, logging, input and screen helpers on an engine whose time moves only when a
 * test steps it, so results that depend on time come out as exact numbers. A test sets up
 * components, preferences or pointer state first, runs the frames that should react, and then
 * reads what came out through a callback, a captured log or the material. The frame rate writer
 * sits in a shared instance, so its fixture installs it before each test and removes it
 * afterwards. The loading sweep is recorded by one helper and judged by two tests, at a fast and a
 * slow speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FoundationEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ClickManger.h"
#include "foundation/ControlHelper.h"
#include "foundation/GoldFingerManager.h"
#include "foundation/GraphicExtensions.h"
#include "foundation/LogCapture.h"
#include "foundation/PerformanceTest.h"
#include "foundation/ShowFPS.h"
#include "foundation/Stopwatch.h"
#include "foundation/Utils.h"

namespace {

using engine::GameObject;

TEST(StopwatchTest, CountsWholeSecondsOfRealTime) {
    struct Case {
        float start, read;
        int64_t milliseconds;
    };
    const Case cases[] = {{1.9f, 2.1f, 1000}, {0.2f, 0.9f, 0}, {3.0f, 5.5f, 2000}, {0.5f, 4.99f, 4000}};
    for (const Case& c : cases) {
        foundationtest::TestEngine engine;
        // The clock is moved to the start time before Start, so the watch begins at a fraction of
        // a second instead of at zero.
        engine.Engine().Step(c.start);
        game::Stopwatch watch;
        watch.Start();
        engine.Engine().Step(c.read - c.start);
        EXPECT_EQ(watch.ElapsedMilliseconds(), c.milliseconds) << c.start << " to " << c.read;
        watch.Stop();
        EXPECT_EQ(watch.ElapsedMilliseconds(), c.milliseconds) << "Stop changes nothing";
    }
}

// Collects what ShowFPS writes, and removes the writer again.
class ShowFPSTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The writer captures this fixture, so it must be gone before the fixture is destroyed;
        // TearDown runs ahead of the destruction of the members.
        game::FrameRateText::Instance().Install([this](const std::string& text) { written.push_back(text); });
    }
    void TearDown() override { game::FrameRateText::Instance().Install(nullptr); }

    foundationtest::TestEngine engine;
    std::vector<std::string> written;
};

TEST_F(ShowFPSTest, WritesTheRateEveryHalfSecondWhileTheSwitchIsOn) {
    game::GoldFingerManager::GetOrCreate()->setShowFps(true);
    auto* fps = GameObject::Create("Fps")->AddComponent<game::ShowFPS>();
    // Started at 0.125 s; the frame of the start counts. Exactly 0.5 s later is not yet past,
    // so the measurements come at 0.75 s (6 frames in 0.625 s) and 1.375 s (5 in 0.625 s).
    engine.Frames(11, 0.125f);
    EXPECT_EQ(written, (std::vector<std::string>{"9.60", "8.00"}));
    EXPECT_FLOAT_EQ(fps->Fps(), 8.f);
}

TEST_F(ShowFPSTest, MeasuresButWritesNothingWhileTheSwitchIsOff) {
    game::GoldFingerManager::GetOrCreate()->setShowFps(false);
    auto* fps = GameObject::Create("Fps")->AddComponent<game::ShowFPS>();
    // The interval is changed before the first frame, so the first measurement already uses it.
    fps->f_UpdateInterval = 0.25f;
    // Started at 0.0625 s, the component passes 0.25 s only at 0.375 s, because 0.3125 s is
    // exactly the interval. That makes 6 frames in 0.3125 s, or 19.2. The eighth frame ends at 0.5
    // s, too early for a second measurement.
    engine.Frames(8, 0.0625f);
    EXPECT_TRUE(written.empty());
    EXPECT_FLOAT_EQ(fps->Fps(), 6.f / 0.3125f);
}

TEST_F(ShowFPSTest, StartCopiesTheStoredMinimumFrameRate) {
    engine.Engine().Preferences().SetInt("FPSMin", 41);
    // Clearing the field first shows that the 41 read later was put there by Start and is not left
    // from earlier use.
    game::GoldFingerManager::GetOrCreate()->fpsMin = 0;
    GameObject::Create("Fps")->AddComponent<game::ShowFPS>();
    engine.Frames(1);
    EXPECT_EQ(game::GoldFingerManager::GetOrCreate()->fpsMin, 41);
}

TEST(FrameRateTextTest, WithoutAWriterFindsTheTextByName) {
    foundationtest::TestEngine engine;
    GameObject* item = GameObject::Create(std::string(game::FrameRateText::kObjectName));
    item->AddComponent<engine::ui::RectTransform>();
    // The text component sits on a child, not on the named object itself, so the lookup has to
    // search below the object it finds.
    GameObject* label = GameObject::Create("Label", item->GetTransform());
    label->AddComponent<engine::ui::RectTransform>();
    auto* text = label->AddComponent<engine::ui::Text>();
    EXPECT_TRUE(game::FrameRateText::Instance().Write("59.94"));
    EXPECT_EQ(text->GetText(), "59.94");
    // Immediate destruction matters: no frame runs before the next Write, which must already find
    // no text and report false.
    GameObject::DestroyImmediate(item);
    EXPECT_FALSE(game::FrameRateText::Instance().Write("60.00"));
}

// Stands in for a drawing backend's immediate drawer: reports where each mesh goes.
class CountingDrawer final : public engine::ImmediateDrawer {
public:
    explicit CountingDrawer(std::function<void(const engine::Vec3&)> onDraw) : onDraw_(std::move(onDraw)) {}
    void DrawMeshNow(const engine::Mesh&, const engine::Material&, const engine::Mat4& matrix) override {
        // Column 3 of a glm matrix holds the translation, so this passes on the position at which
        // the mesh is drawn.
        onDraw_(engine::Vec3(matrix[3]));
    }

private:
    std::function<void(const engine::Vec3&)> onDraw_;
};

TEST(PerformanceTestTest, StartRunsTheWholeTestAndLogsTheAverages) {
    foundationtest::TestEngine engine;
    game::LogCapture log;
    GameObject* host = GameObject::Create("Camera");
    auto* test = host->AddComponent<game::PerformanceTest>();
    test->mesh = engine::PrimitiveMeshes::Get(engine::PrimitiveType::Quad);
    test->mat = std::make_shared<engine::Material>();
    int draws = 0;
    CountingDrawer drawer([&](const engine::Vec3& at) {
        ++draws;
        EXPECT_EQ(at, engine::Vec3(0.f, 0.f, -10000.f));
    });
    // The drawer has to be in place before the frame, because the drawing happens inside Start
    // during that frame.
    engine::Graphics::DrawerScope drawing(drawer);
    engine.Frames(1);
    // State 2 is the finished state. All rounds ran within a single frame, so the engine clock
    // never moved between them and the logged time is 0.
    EXPECT_EQ(test->State(), 2);
    EXPECT_EQ(draws, 11 * game::PerformanceTest::kDrawsPerRound);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Performance test begin----------------",
                                                      "Performance test draw mesh time(MS): 0, draw times: 8800"}));
    test->OnPostRender();  // later renders find it done
    EXPECT_EQ(draws, 11 * game::PerformanceTest::kDrawsPerRound);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Stepped by hand a second of real time apart: each round adds the time since the single
// start, so eleven rounds sum 1 + 2 + ... + 11 seconds, logged divided by ten.
TEST(PerformanceTestTest, StepsThroughItsStatesAndSumsTheTimeSinceTheStart) {
    foundationtest::TestEngine engine;
    game::LogCapture log;
    GameObject* host = GameObject::Create("Camera");
    host->SetActive(false);  // no Start: the steps are made here
    auto* test = host->AddComponent<game::PerformanceTest>();
    struct Stage {
        const char* what;
        int steps, state;
        size_t lines;
    };
    // Steps are counts of further calls, while state and lines are totals expected after them. One
    // starting call, ten measuring calls and an eleventh that logs make twelve calls; three more
    // must change nothing.
    const Stage stages[] = {
        {"the starting step", 1, 1, 1},
        {"ten rounds keep measuring", 10, 1, 1},
        {"the eleventh round logs", 1, 2, 2},
        {"done: later steps do nothing", 3, 2, 2},
    };
    for (const Stage& stage : stages) {
        for (int i = 0; i < stage.steps; ++i) {
            test->OnPostRender();
            // Time advances after the call, so the start is taken at 0 s and the first round sees
            // 1 s, the eleventh 11 s. The sum is 66 s, and 66000 ms divided by ten gives the
            // logged 6600.
            engine.Engine().Step(1.f);
        }
        EXPECT_EQ(test->State(), stage.state) << stage.what;
        EXPECT_EQ(log.Lines().size(), stage.lines) << stage.what;
    }
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Performance test begin----------------",
                                                      "Performance test draw mesh time(MS): 6600, draw times: 8800"}));
}

TEST(ClickMangerTest, RaisesOnceInTheFrameThePointerGoesDown) {
    foundationtest::TestEngine engine;
    game::ClickManger* clicks = game::ClickManger::GetOrCreate();
    int raised = 0;
    auto id = clicks->PointDownEvent.AddListener([&] { ++raised; });
    engine.Frames(1);
    EXPECT_EQ(raised, 0);
    // Input is queued before the frame that should see it. The count rises in that frame only,
    // although the pointer stays down in the next.
    engine.Engine().GetInput().PointerDown(0, {10.f, 10.f});
    engine.Frames(1);
    EXPECT_EQ(raised, 1);
    engine.Frames(1);  // still held
    EXPECT_EQ(raised, 1);
    // The pointer is released and a frame is run so that the later PointerDown is a new press.
    // Without that, an unchanged count would not prove that the listener is gone.
    engine.Engine().GetInput().PointerUp(0, {10.f, 10.f});
    engine.Frames(1);
    clicks->PointDownEvent.RemoveListener(id);
    EXPECT_FALSE(clicks->PointDownEvent.HasListeners());
    engine.Engine().GetInput().PointerDown(0, {10.f, 10.f});
    engine.Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST(PointDownEventTest, AHandlerMayLeaveWhileItRuns) {
    decltype(game::ClickManger::PointDownEvent) event;
    std::vector<int> calls;
    // The variable exists before the handler and is captured by reference, since the id is known
    // only after AddListener returns; the handler reads it later, when the event is raised.
    engine::ui::UIEvent<>::ListenerId first = 0;
    first = event.AddListener([&] {
        calls.push_back(1);
        event.RemoveListener(first);
    });
    event.AddListener([&] { calls.push_back(2); });
    event.Invoke();
    event.Invoke();
    // In the first round the handler removes itself and the second one must still be called, not
    // skipped, giving 1, 2. The second round reaches only the remaining handler and adds another
    // 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(GraphicExtensionsTest, SetAlphaKeepsTheColourAndSetColorReplacesIt) {
    foundationtest::TestEngine engine;
    GameObject* object = GameObject::Create("Icon");
    object->AddComponent<engine::ui::RectTransform>();
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
    game::GraphicExtensions::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    game::GraphicExtensions::SetColor(*image, {1.f, 0.f, 0.f, 0.5f});
    EXPECT_EQ(image->GetColor(), engine::Color(1.f, 0.f, 0.f, 0.5f));
}

TEST(IsPadTest, ReadsTheCurrentScreen) {
    foundationtest::TestEngine engine;
    struct Case {
        int width, height;
        bool pad;
    };
    // The same screen is no pad as 1080x1920 but is one as 1920x1080, so the answer depends on
    // orientation. One engine serves all cases, which also shows that the screen is read anew on
    // each call.
    const Case cases[] = {{1080, 1920, false}, {1536, 2048, true}, {600, 1000, false}, {1920, 1080, true}};
    for (const Case& c : cases) {
        engine.Engine().GetInput().SetScreen(c.width, c.height, 160.f);
        EXPECT_EQ(game::Utils::IsPad(), c.pad) << c.width << "x" << c.height;
    }
}

// Runs the loading sweep on a host object and records the material after each frame.
struct Sweep {
    std::vector<float> offsets;
    std::vector<int> reverses;
};

Sweep RunLoadingTexture(float speed, int frames) {
    foundationtest::TestEngine engine;
    auto material = std::make_shared<engine::Material>();
    auto* host = GameObject::Create("Loading")->AddComponent<game::ControlHelper>();
    host->DoCoroutine(game::Utils::LoadingTexture(material, speed));
    Sweep sweep;
    for (int i = 0; i < frames; ++i) {
        // The values are read before the frame is run, so entry 0 shows what starting the routine
        // already set, and entry i the state after i frames. The fallback 99 lies outside the
        // expected values and would expose a property that was never written.
        sweep.offsets.push_back(material->GetFloat("_Offset", 99.f));
        sweep.reverses.push_back(material->GetInt("_Reverse", 99));
        engine.Frames(1);
    }
    return sweep;
}

TEST(LoadingTextureTest, SweepsFromStartToEndAndFlipsReverse) {
    Sweep sweep = RunLoadingTexture(0.25f, 11);
    // Each step adds 0.25 from -0.3 up to 0.45. The next sum, 0.7, is past the end, so that step
    // goes back to -0.3 and flips the reverse value instead of showing 0.7.
    const float offsets[] = {-0.3f, -0.05f, 0.2f, 0.45f, -0.3f, -0.05f, 0.2f, 0.45f, -0.3f, -0.05f, 0.2f};
    const int reverses[] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < sweep.offsets.size(); ++i) {
        EXPECT_NEAR(sweep.offsets[i], offsets[i], 1e-5f) << "step " << i;
        EXPECT_EQ(sweep.reverses[i], reverses[i]) << "step " << i;
    }
}

TEST(LoadingTextureTest, SlowSweepFlipsInTheStepThatPassesTheEnd) {
    Sweep sweep = RunLoadingTexture(0.03f, 40);
    EXPECT_NEAR(sweep.offsets[1], -0.27f, 1e-5f);
    EXPECT_NEAR(sweep.offsets[2], -0.24f, 1e-5f);
    // Looks for the first entry with a changed reverse value. The assertion after the loop stops
    // the test if none is found, which keeps the indexing below within the vector.
    size_t flip = 1;
    while (flip < sweep.reverses.size() && sweep.reverses[flip] == 0) ++flip;
    ASSERT_LT(flip, sweep.reverses.size());
    EXPECT_NEAR(sweep.offsets[flip], -0.3f, 1e-5f);
    // The last offset before the flip may equal the end but not exceed it, while one more step of
    // 0.03 would. Together the two checks pin the flip to the step that passes the end.
    EXPECT_LE(sweep.offsets[flip - 1], game::Utils::kLoadingEndOffset);
    EXPECT_GT(sweep.offsets[flip - 1] + 0.03f, game::Utils::kLoadingEndOffset);
    // Thirty steps of 0.03 from -0.3 come to about 0.6. Rounding in the repeated float sum can
    // move the flip by one step, so both 30 and 31 are accepted.
    EXPECT_GE(flip, 30u);
    EXPECT_LE(flip, 31u);
}

TEST(LoadingTextureTest, NoMaterialEndsAtOnce) {
    foundationtest::TestEngine engine;
    auto* host = GameObject::Create("Loading")->AddComponent<game::ControlHelper>();
    // No frame is run here: with a null material the routine must finish while it is being
    // started, so the handle is already idle.
    engine::RoutineHandle handle = host->StartRoutine(game::Utils::LoadingTexture(nullptr, 0.03f));
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
