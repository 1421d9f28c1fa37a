/*
 * Checks the steps that come before layout: UTF-8 decoding, rich text parsing, and shaping into
 * glyphs with font fallback, joining, direction and break opportunities. Shape returns paragraphs
 * whose clusters tie glyphs to ranges of code points, and ShapeLine returns the glyphs of one line
 * directly. Direction tests turn the stored glyphs into screen order through VisualOrder and
 * compare character indices. The shaper works on the fixture's font library, while the RichText
 * and Utf8 tests need no fonts.
 */
#include <gtest/gtest.h>

#include "TextTestUtil.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

class ShaperTest : public ::testing::Test {
protected:
    // Declared before the shaper, which is constructed from it; members are initialised in
    // declaration order.
    FontLibrary fonts{{test::kSystemFonts}};
    TextShaper shaper{fonts};

    ShapeOptions With(const char* family) {
        ShapeOptions o;
        o.font = fonts.Find(family);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing font is
        // recorded as a failure and the options go back with a null font.
        EXPECT_NE(o.font, nullptr) << family;
        return o;
    }
    // Code point index of the first character of each visually ordered glyph of a one-paragraph text.
    std::vector<std::uint32_t> VisualChars(const ShapedText& t) {
        const ShapedParagraph& p = t.paragraphs.at(0);
        std::vector<std::uint32_t> order, chars;
        // VisualOrder yields glyph indices from left to right. Each is mapped through its cluster
        // to a character, so a ligature shows up once, under its first character.
        TextShaper::VisualOrder(p, 0, static_cast<std::uint32_t>(p.glyphs.size()), order);
        for (auto g : order) chars.push_back(p.clusters[p.glyphs[g].cluster].charBegin);
        return chars;
    }
};

TEST_F(ShaperTest, Latin) {
    ShapeOptions o = With("DejaVu Sans");
    auto glyphs = shaper.ShapeLine("Hello", o);
    ASSERT_EQ(glyphs.size(), 5u);
    const char32_t text[] = U"Hello";
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(glyphs[i].face.font, o.font);
        // Latin letters map one to one to the font's own glyphs, with no substitution.
        EXPECT_EQ(glyphs[i].glyphIndex, o.font->GlyphIndex(text[i]));
        // Advances are in em units, independent of any font size.
        EXPECT_GT(glyphs[i].advance, 0.2f);
        EXPECT_LT(glyphs[i].advance, 1.0f);
        // Bidi levels: even runs left to right, odd runs right to left.
        EXPECT_EQ(glyphs[i].level, 0);
    }
    ShapedText t = shaper.Shape("Hello", o);
    EXPECT_FALSE(t.paragraphs[0].rightToLeft);
    EXPECT_EQ(VisualChars(t), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(ShaperTest, Cyrillic) {
    ShapeOptions o;  // no explicit font: the Latin/Cyrillic chain (DejaVu Sans first)
    auto glyphs = shaper.ShapeLine("Привет", o);
    ASSERT_EQ(glyphs.size(), 6u);
    const std::u32string text = U"Привет";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        ASSERT_NE(glyphs[i].face.font, nullptr);
        EXPECT_EQ(glyphs[i].face.font->FamilyName(), "DejaVu Sans");
        // Compared against the face that was actually chosen, as a glyph index means nothing in
        // another font.
        EXPECT_EQ(glyphs[i].glyphIndex, glyphs[i].face.font->GlyphIndex(text[i]));
        EXPECT_NE(glyphs[i].glyphIndex, 0u);
    }
}

TEST_F(ShaperTest, ArabicLettersJoinAndRunRightToLeft) {
    ShapeOptions o = With("Noto Sans Arabic");
    const std::string word = "سلام";  // seen, lam, alef, meem
    ShapedText t = shaper.Shape(word, o);
    const ShapedParagraph& p = t.paragraphs.at(0);
    EXPECT_TRUE(p.rightToLeft);

    // Each letter shaped alone is its isolated form.
    std::vector<std::uint32_t> isolated;
    // ShapeLine takes UTF-8, so each code point is encoded again and shaped without neighbours to
    // join to.
    for (char32_t c : std::u32string(U"سلام")) {
        auto g = shaper.ShapeLine(utf8::Encode(std::u32string(1, c)), o);
        ASSERT_EQ(g.size(), 1u);
        isolated.push_back(g[0].glyphIndex);
    }
    // The joined word differs: initial seen, and lam + alef become a lam-alef ligature.
    std::vector<std::uint32_t> joinedLogical;
    for (const auto& g : p.glyphs) joinedLogical.push_back(g.glyphIndex);
    // A ligature also makes the joined list shorter, which counts as a difference here.
    EXPECT_NE(joinedLogical, isolated);
    // Finds the cluster whose half-open range holds the character and returns its first glyph. If
    // lam (1) and alef (2) share a ligature, both give the same glyph.
    auto glyphOfChar = [&](std::uint32_t ch) {
        for (const auto& c : p.clusters)
            if (c.charBegin <= ch && ch < c.charEnd) return p.glyphs[c.glyphBegin].glyphIndex;
        return 0u;
    };
    EXPECT_NE(glyphOfChar(0), isolated[0]) << "seen should take its initial form";
    EXPECT_NE(glyphOfChar(1), isolated[1]) << "lam should join (medial form or lam-alef ligature)";
    for (const auto& g : p.glyphs) {
        EXPECT_NE(g.glyphIndex, 0u);
        EXPECT_EQ(g.level % 2, 1);
    }

    // Visual order is right to left: the leftmost glyph is the last letter (meem).
    std::vector<std::uint32_t> chars = VisualChars(t);
    ASSERT_FALSE(chars.empty());
    EXPECT_EQ(chars.front(), 3u);
    EXPECT_EQ(chars.back(), 0u);
    // Read from the right, the indices must rise. This accepts 3, 1, 0 with a lam-alef ligature as
    // well as 3, 2, 1, 0 without one.
    EXPECT_TRUE(std::is_sorted(chars.rbegin(), chars.rend()));
}

// The tag splits the word after its first letter. Shaping each span by itself would lose the join
// there, so colour must not end a shaping run.
TEST_F(ShaperTest, ArabicJoinsAcrossColourSpans) {
    ShapeOptions o = With("Noto Sans Arabic");
    o.richText = true;
    ShapedText plain = shaper.Shape("سلام", o);
    ShapedText coloured = shaper.Shape("س<color=red>لام</color>", o);
    // Equal counts are required first, because the loop indexes both lists.
    ASSERT_EQ(plain.paragraphs[0].glyphs.size(), coloured.paragraphs[0].glyphs.size());
    for (std::size_t i = 0; i < plain.paragraphs[0].glyphs.size(); ++i)
        EXPECT_EQ(plain.paragraphs[0].glyphs[i].glyphIndex, coloured.paragraphs[0].glyphs[i].glyphIndex);
}

TEST_F(ShaperTest, MixedDirectionsReorderPerRun) {
    ShapeOptions o;
    // Left-to-right paragraph with an Arabic word: the word's letters reverse, the rest does not.
    ShapedText t = shaper.Shape("ab سلم cd", o);
    EXPECT_FALSE(t.paragraphs[0].rightToLeft);
    // The Arabic letters are characters 3 to 5 and come out as 5, 4, 3, while the Latin and the
    // spaces stay in place.
    EXPECT_EQ(VisualChars(t), (std::vector<std::uint32_t>{0, 1, 2, 5, 4, 3, 6, 7, 8}));

    // Right-to-left paragraph with a number: the digits keep their order, placed left of the word.
    ShapedText r = shaper.Shape("سلم 123", o);
    EXPECT_TRUE(r.paragraphs[0].rightToLeft);
    // Letters are 0 to 2, the space 3 and the digits 4 to 6. Digits form a left-to-right run
    // inside the right-to-left paragraph, so they lead from the left as 4, 5, 6.
    EXPECT_EQ(VisualChars(r), (std::vector<std::uint32_t>{4, 5, 6, 3, 2, 1, 0}));

    // Forcing the direction.
    o.direction = TextDirection::RightToLeft;
    // Latin letters alone would give a left-to-right paragraph, so this result can come only from
    // the option.
    EXPECT_TRUE(shaper.Shape("abc", o).paragraphs[0].rightToLeft);
    o.direction = TextDirection::Visual;
    ShapedText v = shaper.Shape("سلم", o);
    EXPECT_FALSE(v.paragraphs[0].rightToLeft);
    // Visual takes the characters as already in screen order, so even Arabic is not reversed.
    EXPECT_EQ(VisualChars(v), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_F(ShaperTest, CjkComesFromTheFallbackChain) {
    ShapeOptions o = With("DejaVu Sans");
    // A precondition: if DejaVu Sans had this glyph, no fallback would take place.
    ASSERT_FALSE(o.font->HasGlyph(U'世'));
    auto glyphs = shaper.ShapeLine("Hi 世界", o);
    ASSERT_EQ(glyphs.size(), 5u);
    // Fallback applies per character, so the Latin part stays in the requested font.
    EXPECT_EQ(glyphs[0].face.font, o.font);
    EXPECT_EQ(glyphs[3].face.font->FamilyName(), "Noto Sans CJK SC");
    EXPECT_EQ(glyphs[4].face.font->FamilyName(), "Noto Sans CJK SC");
    EXPECT_EQ(glyphs[3].glyphIndex, glyphs[3].face.font->GlyphIndex(U'世'));
    EXPECT_NEAR(glyphs[3].advance, 1.0f, 0.01f);  // ideographs are one em wide

    // Kana makes the paragraph Japanese: its Han comes from the JP face.
    auto jp = shaper.ShapeLine("日本語のテキスト", o);
    for (const auto& g : jp) EXPECT_EQ(g.face.font->FamilyName(), "Noto Sans CJK JP");
}

TEST_F(ShaperTest, EveryScriptOfAMixedStringFindsItsGlyphs) {
    ShapeOptions o;
    ShapedText t = shaper.Shape("Hello мир Ελλάδα سلام שלום 世界 한국어", o);
    ASSERT_EQ(t.paragraphs.size(), 1u);
    for (const auto& g : t.paragraphs[0].glyphs) {
        ASSERT_NE(g.face.font, nullptr);
        // Glyph index 0 is the font's missing glyph.
        EXPECT_NE(g.glyphIndex, 0u) << "missing glyph (tofu) from " << g.face.font->FamilyName();
    }
}

TEST_F(ShaperTest, ParagraphsClustersAndBreaks) {
    ShapeOptions o;
    ShapedText t = shaper.Shape("one two\nthree\r\n\nfour", o);
    // A carriage return with its line feed ends one paragraph, not two; the next line feed then
    // ends an empty one.
    ASSERT_EQ(t.paragraphs.size(), 4u);
    EXPECT_EQ(t.paragraphs[2].glyphs.size(), 0u);  // the empty line
    const ShapedParagraph& p = t.paragraphs[0];
    // Seven characters, one cluster each; the newline itself gets none.
    ASSERT_EQ(p.clusters.size(), 7u);
    EXPECT_TRUE(p.clusters[3].whitespace);
    // The break comes after the space, which keeps it on the line it ends.
    EXPECT_TRUE(p.clusters[3].breakAfter);
    EXPECT_FALSE(p.clusters[1].breakAfter);
    // Ideographs may break between each other, but not before a closing mark.
    ShapedText c = shaper.Shape("世界。好", o);
    const auto& cc = c.paragraphs[0].clusters;
    ASSERT_EQ(cc.size(), 4u);
    EXPECT_TRUE(cc[0].breakAfter);
    EXPECT_FALSE(cc[1].breakAfter);  // not before 。
    // After the closing mark a break is allowed again.
    EXPECT_TRUE(cc[2].breakAfter);
    // Byte offsets point into the source.
    ShapedText b = shaper.Shape("aж", o);
    // The offsets are where characters start: ж takes bytes 1 and 2, and there is no extra entry
    // for the end.
    EXPECT_EQ(b.byteOffsets, (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(ShaperTest, SyntheticBoldWidensAdvances) {
    auto regular = shaper.ShapeLine("abc", With("DejaVu Math TeX Gyre"));
    ShapeOptions fake = With("DejaVu Math TeX Gyre");
    fake.style = FontStyle::Bold;
    auto widened = shaper.ShapeLine("abc", fake);
    ASSERT_EQ(regular.size(), widened.size());
    // Confirms that this family has no bold face to pick, so the weight is imitated and the
    // advance grows by a fixed amount in em.
    EXPECT_TRUE(widened[0].face.syntheticBold);
    EXPECT_NEAR(widened[0].advance - regular[0].advance, kSyntheticBoldAdvanceEm, 1e-4f);
}

TEST(RichText, ParsesTagsIntoSpans) {
    ParsedText p = ParseRichText("a<b>b<i>c</i></b><color=#ff000080>d</color><size=30>e</size>", true);
    EXPECT_EQ(p.text, U"abcde");
    // One entry per visible character, each an index into spans.
    ASSERT_EQ(p.spanOfChar.size(), 5u);
    EXPECT_FALSE(p.spans[p.spanOfChar[0]].bold);
    EXPECT_TRUE(p.spans[p.spanOfChar[1]].bold);
    // Nested tags add up: c is inside both b and i.
    EXPECT_TRUE(p.spans[p.spanOfChar[2]].bold);
    EXPECT_TRUE(p.spans[p.spanOfChar[2]].italic);
    const TextSpanStyle& d = p.spans[p.spanOfChar[3]];
    EXPECT_TRUE(d.hasColor);
    EXPECT_FLOAT_EQ(d.color.r, 1.f);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(d.color.a, 128 / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(p.spans[p.spanOfChar[4]].size, 30.f);
    EXPECT_EQ(p.byteOffsets[1], 4u);  // after "a<b>"
}

TEST(RichText, KeepsUnknownOrBrokenTagsAsText) {
    EXPECT_EQ(ParseRichText("<u>x</u>", true).text, U"<u>x</u>");
    EXPECT_EQ(ParseRichText("a < b > c", true).text, U"a < b > c");
    // The opening tag is still consumed; only the close that does not match stays as text.
    EXPECT_EQ(ParseRichText("<b>x</i>", true).text, U"x</i>");         // mismatched close
    EXPECT_EQ(ParseRichText("<color=nope>x", true).text, U"<color=nope>x");
    EXPECT_EQ(ParseRichText("<b>bold</b>", false).text, U"<b>bold</b>");  // rich text off
    Color c;
    EXPECT_TRUE(ParseColorValue("red", c));
    EXPECT_TRUE(ParseColorValue("#0f0", c));
    // A short colour doubles each digit, so f becomes ff and green is 1. Red would have left green
    // at 0, so this reads the second call's result.
    EXPECT_FLOAT_EQ(c.g, 1.f);
    // Five digits match none of the accepted lengths.
    EXPECT_FALSE(ParseColorValue("#12345", c));
}

TEST(Utf8, DecodesAndEncodes) {
    std::vector<std::uint32_t> offsets;
    EXPECT_EQ(utf8::Decode("aж世😀", &offsets), U"aж世😀");
    // The characters take 1, 2, 3 and 4 bytes, so they start at 0, 1, 3 and 6.
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 1, 3, 6}));
    EXPECT_EQ(utf8::Encode(U"aж世😀"), "aж世😀");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The invalid byte becomes one replacement character and decoding goes on with the next
    // byte.
    EXPECT_EQ(utf8::Decode("a\xff" "b"), U"a\uFFFDb");
    // Two of three bytes of a sequence, replaced one by one.
    EXPECT_EQ(utf8::Decode("\xe4\xb8"), U"\uFFFD\uFFFD");  // truncated
}

}  // namespace
}  // namespace engine
