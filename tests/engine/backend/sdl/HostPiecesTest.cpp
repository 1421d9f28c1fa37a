// Window-free parts of the backend: key mapping, pointer coordinates, frame pacing,
// 9-slice stops, image codecs and the file-drop hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/EventPump.h"
#include "engine/backend/sdl/FileDrops.h"
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/backend/sdl/WorldQuads.h"
#include "engine/core/Log.h"
#include "GlTestSupport.h"

namespace {

using engine::KeyCode;

// Pairs the ends of the letter, digit and function-key ranges with keys that need a rule of their
// own: keypad Enter folds into Return, and Caps Lock, which has no engine key here, must come back
// as None.
TEST(KeyMapping, SdlKeysBecomeEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode expected;
    } cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},         {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_F1, KeyCode::F1},       {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},   {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sdl::KeyFromSdl(c.sdl), c.expected) << SDL_GetKeyName(c.sdl);
}

// A window point maps to the centre of the area it covers, scaled to drawable pixels, with y
// flipped. In the last row (270 + 0.5) * 2 = 541 across, and 1920 - (480 + 0.5) * 2 = 959 up.
TEST(PointerCoordinates, WindowPointsBecomeBottomUpDrawablePixels) {
    struct Case {
        int x, y, ww, wh, dw, dh;
        engine::Vec2 expected;
    } cases[] = {
        {0, 0, 540, 960, 540, 960, {0.5f, 959.5f}},        // top-left pixel
        {539, 959, 540, 960, 540, 960, {539.5f, 0.5f}},    // bottom-right pixel
        {0, 0, 540, 960, 1080, 1920, {1.f, 1919.f}},       // high-DPI: two pixels per point
        {270, 480, 540, 960, 1080, 1920, {541.f, 959.f}},
    };
    for (const Case& c : cases) {
        engine::Vec2 p = engine::sdl::ToScreen(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(FramePacer, DeadlinesFollowTheTargetAndRestartAfterAStall) {
    using namespace std::chrono;
    engine::sdl::FramePacer pacer;
    pacer.SetTargetFrameRate(30);
    // A made-up time point replaces reading the clock, so the result does not depend on how fast
    // the test runs.
    auto t0 = engine::sdl::FramePacer::Clock::time_point{} + seconds(100);
    // The first argument is the previous deadline and the second is the current time. Being 5 ms
    // into the frame does not move the result, which stays one period (33.3 ms) after t0.
    auto next = pacer.NextDeadline(t0, t0 + milliseconds(5));
    EXPECT_NEAR(duration<double>(next - t0).count(), 1.0 / 30, 1e-6);
    // Half a second late: no burst of catch-up frames, one period from now.
    auto late = t0 + milliseconds(500);
    // The regular deadline, t0 + 33.3 ms, has long passed at t0 + 500 ms, so the schedule restarts
    // from now and gives about t0 + 533.3 ms.
    auto after = pacer.NextDeadline(t0, late);
    EXPECT_NEAR(duration<double>(after - late).count(), 1.0 / 30, 1e-6);
    // A negative rate falls back to 60 instead of producing a negative period.
    pacer.SetTargetFrameRate(-1);
    EXPECT_EQ(pacer.TargetFrameRate(), 60);
}

TEST(SliceStops, BordersKeepTheirSizeAndShrinkWhenTheyWouldCross) {
    // On a span of 10 with borders 1 and 2, the inner stops are 0 + 1 = 1 and 10 - 2 = 8. The
    // texture stops come from their own borders: 0.25 and 1 - 0.25 = 0.75.
    auto wide = engine::gl::MakeSliceStops(0.f, 10.f, 1.f, 2.f, 0.f, 1.f, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(wide.position[1], 1.f);
    EXPECT_FLOAT_EQ(wide.position[2], 8.f);
    EXPECT_FLOAT_EQ(wide.uv[1], 0.25f);
    EXPECT_FLOAT_EQ(wide.uv[2], 0.75f);
    // Borders of 1 + 2 = 3 do not fit in 1.5, so both are halved to 0.5 and 1. The inner stops
    // then meet at 0.5, leaving a middle of zero width.
    auto narrow = engine::gl::MakeSliceStops(0.f, 1.5f, 1.f, 2.f, 0.f, 1.f, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(narrow.position[1], 0.5f);
    EXPECT_FLOAT_EQ(narrow.position[2], 0.5f);
}

TEST(ImageCodec, PngRoundTripKeepsPixelsAndRowOrder) {
    engine::image::Rgba image{3, 2, {}};
    // Every pixel differs in red, green and alpha, so swapped rows or columns would break the
    // comparison. The partial alpha also shows up any change to colours or alpha on the way
    // through the file.
    for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(100 + i)});
    auto file = sdltest::TempFile("backend_sdl_roundtrip");
    ASSERT_TRUE(engine::image::WritePng(file, image, false));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto back = engine::image::Decode(bytes, file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    std::filesystem::remove(file);
}

TEST(ImageCodec, BadBytesAreLoggedAndRejected) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13}},
        {"truncated jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16}},
    };
    // The two truncated cases start the way real files of their format do and then stop, so
    // recognising the opening bytes is not enough to accept them.
    for (const Case& c : cases) {
        // A new capture per case starts the count at zero, so the check below means exactly one
        // error for each input.
        engine::LogCapture log;
        EXPECT_FALSE(engine::image::Decode(c.bytes, c.name)) << c.name;
        EXPECT_EQ(log.Count(engine::LogChannel::Error), 1u) << c.name;
    }
}

TEST(ImageCodec, WritingAnEmptyImageFailsCleanly) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::image::WritePng("/tmp/never.png", {}));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "no pixels"));
}

TEST(FileDrops, GoToTheInstalledHandlerOrAreLogged) {
    std::vector<std::filesystem::path> received;
    engine::sdl::FileDrops::SetHandler([&](const std::filesystem::path& p) { received.push_back(p); });
    engine::sdl::FileDrops::Report("/music/song.mp3");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "/music/song.mp3");
    // The installed lambda refers to the local vector, so it has to be removed before this test
    // returns; a later report would otherwise write to a dead object.
    engine::sdl::FileDrops::SetHandler(nullptr);
    engine::LogCapture log;
    engine::sdl::FileDrops::Report("/music/other.mp3");
    EXPECT_TRUE(log.Contains("other.mp3"));
}

}  // namespace
