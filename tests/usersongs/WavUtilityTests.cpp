/*
 * Checks WavUtility in both directions: clips built in memory are turned into WAV bytes or files
 * and read back, and hand-built byte arrays are given to the reader directly. The byte arrays
 * cover what a round trip cannot, such as other bit depths, damaged headers and a false data size.
 * Refusals are checked twice, by the empty result and, for some, by the message that a LogCapture
 * collects. Only the folder test needs a game world, because it depends on the engine's root
 * folders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "foundation/LogCapture.h"
#include "support/GameTestWorld.h"
#include "usersongs/WavUtility.h"

namespace {

using game::WavUtility;

// Samples are interleaved by frame. Channel 0 peaks near 0.8, and any other channel is
// phase-shifted, inverted and half as loud, so a mix-up of channels shows in a sample comparison.
std::shared_ptr<engine::AudioClip> Sine(int channels, int frequency, int frames) {
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(f) * channels + c] = 0.8f * std::sin(0.05f * f + c) * (c == 0 ? 1.f : -0.5f);
    return engine::AudioClip::Create("sine", std::move(samples), channels, frequency);
}

// A canonical PCM file of raw sample bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, int32_t rate, uint16_t bits, std::vector<uint8_t> data,
                         int32_t claimedSize = -1) {
    // The bytes before the data total 44. A claimedSize of 0 or more changes only the size in the
    // data chunk, while the RIFF size still follows the real data; the default of -1 means the
    // true size.
    std::vector<uint8_t> out;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    auto u16 = [&](uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    auto i32 = [&](int32_t v) { for (int i = 0; i < 4; ++i) out.push_back((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF); };
    // 36 is the 44-byte header less the tag and size field that the RIFF size leaves out. Four
    // data bytes give 40 here and a 48-byte array.
    tag("RIFF"); i32(36 + static_cast<int32_t>(data.size())); tag("WAVE");
    tag("fmt "); i32(16); u16(format); u16(channels); i32(rate); i32(rate * channels * bits / 8);
    // Integer division: 16-bit mono gives 2 and 12-bit mono gives 1.
    u16(channels * bits / 8); u16(bits);
    tag("data"); i32(claimedSize >= 0 ? claimedSize : static_cast<int32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool Logged(const game::LogCapture& log, const std::string& fragment) {
    for (const std::string& text : log.Texts())
        if (text.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<float> Samples(const engine::AudioClip& clip) {
    // TotalSamples counts every channel, whereas Samples counts frames: a stereo clip of 500
    // frames needs room for 1000 floats.
    std::vector<float> out(clip.TotalSamples());
    clip.GetData(out, 0);
    return out;
}

TEST(WavUtility, AClipWrittenAndReadBackKeepsRateChannelsAndSamples) {
    for (int channels : {1, 2}) {
        auto clip = Sine(channels, 22050, 500);
        std::vector<uint8_t> bytes = WavUtility::FromAudioClip(*clip);
        // Two bytes per sample after the header, so 1044 bytes for mono and 2044 for stereo.
        ASSERT_EQ(bytes.size(), 44u + 2u * clip->TotalSamples());
        auto back = WavUtility::ToAudioClip(bytes, 0, "back");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Frequency(), 22050);
        EXPECT_EQ(back->Channels(), channels);
        EXPECT_EQ(back->Samples(), 500);
        std::vector<float> a = Samples(*clip), b = Samples(*back);
        // The margin is two 16-bit steps of 1/32768, which leaves room for the loss in going to 16
        // bits and back.
        for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1.f / 16384.f) << channels << " ch, sample " << i;
    }
}

TEST(WavUtility, HeaderFieldsOfAWrittenFile) {
    auto clip = Sine(2, 8000, 10);
    std::vector<uint8_t> b = WavUtility::FromAudioClip(*clip);
    auto i32 = [&](size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size omits its own first 8 bytes: 44 + 40 = 84 bytes in all, so 76 is stored.
    EXPECT_EQ(i32(4), static_cast<int>(b.size()) - 8);
    EXPECT_EQ(i32(24), 8000);
    EXPECT_EQ(i32(28), 8000 * 2 * 2);  // byte rate
    EXPECT_EQ(b[32], 4);               // block align
    EXPECT_EQ(b[34], 16);
    EXPECT_EQ(i32(40), 40);            // 10 frames x 2 channels x 2 bytes
}

TEST(WavUtility, ReadsEachPcmDepth) {
    struct Case {
        uint16_t bits;
        std::vector<uint8_t> data;
        std::vector<float> expected;
    };
    // 8-bit samples are unsigned around 128, so 255 reads as 127/128 and 0 as -1. The wider depths
    // are signed with the low byte first: 0x4000 is 16384, and 16384/32768 is 0.5.
    const Case cases[] = {
        {8, {128, 255, 0}, {0.f, 127.f / 128.f, -1.f}},
        {16, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        {24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
        {32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        auto clip = WavUtility::ToAudioClip(Wav(1, 1, 8000, c.bits, c.data), 0, "depth");
        ASSERT_TRUE(clip) << c.bits;
        std::vector<float> got = Samples(*clip);
        ASSERT_EQ(got.size(), c.expected.size()) << c.bits;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << c.bits << " bit, " << i;
    }
}

TEST(WavUtility, BrokenFilesAreRefusedWithoutACrash) {
    game::LogCapture log;
    std::vector<uint8_t> good = Wav(1, 1, 8000, 16, {1, 0, 2, 0});
    // Thirty bytes end inside the fmt chunk, before the bit depth at offset 34.
    EXPECT_FALSE(WavUtility::ToAudioClip(std::vector<uint8_t>(good.begin(), good.begin() + 30), 0, "short"));
    EXPECT_FALSE(WavUtility::ToAudioClip(Wav(1, 1, 8000, 12, {1, 2, 3}), 0, "12bit"));
    EXPECT_FALSE(WavUtility::ToAudioClip(Wav(1, 0, 8000, 16, {1, 2}), 0, "nochannels"));
    // Longer than a header, so the length alone gives no ground for refusal; the contents must.
    EXPECT_FALSE(WavUtility::ToAudioClip(std::vector<uint8_t>(64, 0), 0, "zeros"));
    EXPECT_TRUE(Logged(log, "12 bit depth is not supported."));
    // A data size larger than the file reads what is there.
    auto truncated = WavUtility::ToAudioClip(Wav(1, 1, 8000, 16, {0, 0x40, 0, 0x40}, 1000000), 0, "truncated");
    ASSERT_TRUE(truncated);
    // The four bytes present make two 16-bit mono samples, whatever the header claims.
    EXPECT_EQ(truncated->Samples(), 2);
    // BlockSize throws for 24 even though 24-bit data can be read, so a caller must not ask it
    // about that depth.
    EXPECT_THROW(WavUtility::BlockSize(24), game::WavFormatError);
    EXPECT_EQ(WavUtility::BlockSize(32), 4);
}

TEST(WavUtility, FormatCodeNames) {
    EXPECT_EQ(WavUtility::FormatCode(1), "PCM");
    EXPECT_EQ(WavUtility::FormatCode(65534), "WaveFormatExtensable");
    game::LogCapture log;
    // An unlisted code gives an empty name and a log message, not an exception.
    EXPECT_EQ(WavUtility::FormatCode(6), "");
    EXPECT_TRUE(log.Contains("Unknown wav code format:6"));
    // The low byte comes first: 0x00, 0x80 is -32768, which scales to exactly -1.
    EXPECT_FLOAT_EQ(WavUtility::bytesToFloat(0x00, 0x80), -1.f);
    EXPECT_FLOAT_EQ(WavUtility::bytesToFloat(0x00, 0x40), 0.5f);
}

TEST(WavUtility, FilesAreReadOnlyFromTheGamesOwnFolders) {
    testsupport::GameTestWorld world;
    const auto data = world.engine->Roots().persistentData;
    std::filesystem::create_directories(data);
    auto clip = Sine(1, 8000, 100);
    ASSERT_TRUE(WavUtility::WriteAudioClipToFile(*clip, data / "take.wav"));
    auto back = WavUtility::ToAudioClip(data / "take.wav");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), "wav");
    EXPECT_EQ(back->Samples(), 100);

    testsupport::TempDir outside("wav-outside");
    // Writing outside the game's folders succeeds, so the refusal to read below is about the place
    // and not about a missing file.
    ASSERT_TRUE(WavUtility::WriteAudioClipToFile(*clip, outside.Path() / "take.wav"));
    game::LogCapture log;
    EXPECT_FALSE(WavUtility::ToAudioClip(outside.Path() / "take.wav"));
    // This path begins with the allowed folder and then climbs out of it, so comparing prefixes of
    // the unresolved path would not be enough.
    EXPECT_FALSE(WavUtility::ToAudioClip(data / ".." / ".." / outside.Path().filename() / "take.wav"));
    EXPECT_TRUE(Logged(log, "only supports files"));
}

TEST(WavUtility, RawSamplesAndTheRawClip) {
    auto clip = Sine(1, 44100, 3);
    std::vector<uint8_t> raw = WavUtility::GetAudioByteArray(*clip);
    // Three mono samples of two bytes each, with no header.
    ASSERT_EQ(raw.size(), 6u);
    auto back = WavUtility::ConvertBytesToClip(raw, "raw");
    ASSERT_TRUE(back);
    // Raw bytes carry no rate and none is passed in, so the clip above is made at 44100 to match
    // what comes back.
    EXPECT_EQ(back->Frequency(), 44100);
    std::vector<float> a = Samples(*clip), b = Samples(*back);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1.f / 16384.f);
}

}  // namespace
