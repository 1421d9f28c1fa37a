/*
 * Checks a clip's sample storage: creating one from interleaved samples or as silence of a given
 * frame count, then reading and writing at an offset. Offsets count frames, not floats, and both
 * reads and writes wrap past the end of the clip. A refused creation gives a null clip and one
 * logged error, while a refused read or write returns false.
 */
#include "engine/audio/AudioClip.h"

#include "AudioTestUtil.h"

using namespace engine;
using namespace audiotest;

TEST(AudioClip, CreateFromSamples) {
    std::vector<float> samples = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    auto clip = AudioClip::Create("beep", samples, 2, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 48000);
    // Samples counts frames, not floats: 6 floats over 2 channels make 3 frames.
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_EQ(clip->TotalSamples(), 6u);
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 48000);
    std::vector<float> out(6);
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, samples);
}

TEST(AudioClip, CreateSilentThenSetData) {
    // The int64_t argument picks the form of Create that takes a frame count instead of sample
    // values.
    auto clip = AudioClip::Create("buffer", std::int64_t{4}, 1, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 4);
    // Prefilled with 9 so that the zeros checked next must have come from the clip.
    std::vector<float> out(4, 9.0f);
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));

    const std::vector<float> in = {1, 2};
    ASSERT_TRUE(clip->SetData(in, 1));
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{0, 1, 2, 0}));
}

TEST(AudioClip, GetAndSetDataWrapAroundTheEnd) {
    auto clip = AudioClip::Create("ring", std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7}, 2, 8000);  // 4 frames
    ASSERT_NE(clip, nullptr);
    std::vector<float> out(6);
    ASSERT_TRUE(clip->GetData(out, 3));  // frame 3, then wraps to frames 0 and 1
    EXPECT_EQ(out, (std::vector<float>{6, 7, 0, 1, 2, 3}));

    const std::vector<float> in = {10, 11, 12, 13};
    // 10 and 11 land in floats 6 and 7, then 12 and 13 wrap to floats 0 and 1.
    ASSERT_TRUE(clip->SetData(in, 3));  // frame 3 and frame 0
    std::vector<float> all(8);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{12, 13, 2, 3, 4, 5, 10, 11}));
}

TEST(AudioClip, RejectsBadArguments) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("c0", std::vector<float>{0}, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("c9", std::vector<float>(9), 9, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("f0", std::vector<float>{0}, 1, 0), nullptr);
    // Three floats do not divide into whole stereo frames.
    EXPECT_EQ(AudioClip::Create("odd", std::vector<float>{0, 0, 0}, 2, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("neg", std::int64_t{-1}, 1, 44100), nullptr);
    EXPECT_EQ(log.errors.size(), 5u);

    auto clip = AudioClip::Create("ok", std::vector<float>{0, 0}, 1, 44100);
    std::vector<float> out(2);
    // The clip has 2 frames, so offset 2 is already out of range: a read may run past the end but
    // not start there.
    EXPECT_FALSE(clip->GetData(out, 2));
    EXPECT_FALSE(clip->GetData(out, -1));
    EXPECT_FALSE(clip->SetData(out, 5));
    auto empty = AudioClip::Create("empty", std::vector<float>{}, 1, 44100);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0.0);
    // With no frames, even offset 0 is out of range.
    EXPECT_FALSE(empty->GetData(out, 0));
}
