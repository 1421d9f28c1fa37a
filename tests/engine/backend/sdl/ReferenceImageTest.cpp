// The reference scene (primitives, fog, sky, a sprite, text in three scripts, a canvas with
// a sliced panel, a filled bar, a scroll list and a stencil-masked child) against a
// committed picture. Set GAME_UPDATE_REFERENCE=1 to rewrite the picture after an intended
// change; the rendered frame is always left in the temp folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GlTestSupport.h"
#include "engine/backend/sdl/SampleScenes.h"
#include "engine/core/Resources.h"

namespace {

const std::filesystem::path kReference = std::filesystem::path(GAME_TEST_FIXTURES) / "render" / "reference_scene.png";

// Per-channel slack for Mesa and FreeType versions, and the share of pixels (glyph and
// polygon edges) allowed beyond it.
constexpr int kChannelTolerance = 24;
constexpr double kOutlierShare = 0.005;

struct Difference {
    double outlierShare = 0.0;
    double meanAbsolute = 0.0;
};

Difference Compare(const engine::image::Rgba& a, const engine::image::Rgba& b) {
    Difference d;
    size_t pixels = static_cast<size_t>(a.width) * a.height, outliers = 0;
    double sum = 0.0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int delta = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            worst = std::max(worst, delta);
            sum += delta;
        }
        if (worst > kChannelTolerance) ++outliers;
    }
    d.outlierShare = static_cast<double>(outliers) / static_cast<double>(pixels);
    d.meanAbsolute = sum / static_cast<double>(pixels * 3);
    return d;
}

TEST(ReferenceImage, TestSceneMatchesTheCommittedPicture) {
    sdltest::GlWorld world;
    OPEN_GL_WORLD_OR_SKIP(world);
    engine::samples::BuildReferenceWorld();
    engine::samples::BuildReferenceCanvas();
    engine::image::Rgba frame = world.Frames(4);
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    auto actual = sdltest::TempFile("reference_scene_actual");
    engine::image::WritePng(actual, frame);

    const char* update = std::getenv("GAME_UPDATE_REFERENCE");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(kReference.parent_path());
        ASSERT_TRUE(engine::image::WritePng(kReference, frame));
        GTEST_SKIP() << "reference rewritten: " << kReference;
    }
    auto bytes = engine::ReadBinaryFile(kReference);
    ASSERT_TRUE(bytes) << "no reference picture at " << kReference << " (GAME_UPDATE_REFERENCE=1 makes one)";
    auto expected = engine::image::Decode(*bytes, kReference.string());
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, frame.width);
    ASSERT_EQ(expected->height, frame.height);
    Difference d = Compare(frame, *expected);
    EXPECT_LE(d.outlierShare, kOutlierShare) << "rendered frame: " << actual;
    EXPECT_LE(d.meanAbsolute, 2.0) << "rendered frame: " << actual;
    // Kept only when it is needed to see what went wrong.
    if (!::testing::Test::HasFailure()) std::filesystem::remove(actual);
}

}  // namespace
