#include <gtest/gtest.h>

#include "TextTestUtil.h"
#include "engine/text/ArabicFixer.h"
#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::u32string Fixed(std::string_view s, const ArabicFixerOptions& o = {}) { return utf8::Decode(ArabicFixer::Fix(s, o)); }

TEST(ArabicFixer, JoinsLettersAndReversesToDisplayOrder) {
    // سلام: seen (initial), lam + alef (final lam-alef ligature), meem (isolated), shown right to left.
    EXPECT_EQ(Fixed("سلام"), U"\uFEE1\uFEFC\uFEB3");
    // مرحبا: meem initial, reh final, hah initial, beh medial, alef final.
    EXPECT_EQ(Fixed("مرحبا"), U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    // Every Arabic letter became a presentation form.
    for (char32_t c : Fixed("مرحبا بالعالم")) EXPECT_TRUE(c == U' ' || (c >= 0xFB50 && c <= 0xFEFF)) << std::hex << static_cast<std::uint32_t>(c);
}

TEST(ArabicFixer, KeepsLatinAndNumbersLeftToRight) {
    EXPECT_EQ(Fixed("Hello سلام"), U"Hello \uFEE1\uFEFC\uFEB3");
    // Right-to-left line with a number: the digits stay in order, to the left of the word.
    EXPECT_EQ(Fixed("سلام 123"), U"123 \uFEE1\uFEFC\uFEB3");
    // Brackets are mirrored inside right-to-left text.
    EXPECT_EQ(Fixed("(سلام)"), U"(\uFEE1\uFEFC\uFEB3)");
    EXPECT_EQ(ArabicFixer::Fix("plain text"), "plain text");
    EXPECT_EQ(ArabicFixer::Fix(""), "");
}

TEST(ArabicFixer, HandlesLinesAndOptions) {
    EXPECT_EQ(Fixed("سلام\nسلام"), U"\uFEE1\uFEFC\uFEB3\n\uFEE1\uFEFC\uFEB3");
    ArabicFixerOptions o;
    o.useHinduNumbers = true;
    EXPECT_EQ(Fixed("سلام 12", o), U"\u0661\u0662 \uFEE1\uFEFC\uFEB3");
    o = {};
    o.keepTashkeel = false;
    const std::u32string withHarakat = Fixed("سَلام");
    EXPECT_EQ(Fixed("سَلام", o), U"\uFEE1\uFEFC\uFEB3");
    EXPECT_NE(withHarakat, Fixed("سَلام", o));
}

TEST(ArabicFixer, FixedTextDrawsLikeShapedText) {
    TextEngine engine(test::SystemFontsOnly());
    TextLayoutSettings s;
    s.font = "Noto Sans Arabic";
    s.fontSize = 24;
    s.size = {400, 0};
    s.alignment = TextAnchor::UpperCenter;  // the shaped text is RTL, the fixed one LTR: center them both
    const std::string text = "مرحبا بالعالم";
    TextLayout shaped = engine.Layout(text, s);
    s.direction = TextDirection::Visual;  // already in display order
    TextLayout fixed = engine.Layout(ArabicFixer::Fix(text), s);
    ASSERT_EQ(fixed.quads.size(), shaped.quads.size());
    EXPECT_NEAR(fixed.preferredWidth, shaped.preferredWidth, shaped.preferredWidth * 0.02f);
    for (std::size_t i = 0; i < shaped.quads.size(); ++i)
        EXPECT_NEAR(fixed.quads[i].rect.xMin, shaped.quads[i].rect.xMin, 2.0f) << i;
}

}  // namespace
}  // namespace engine
