/*
 * Runs strings through the text engine's Layout and Measure and compares the resulting lines,
 * quads, sizes and flags. Most expected positions are built from widths and line heights measured
 * with the same engine, so few figures depend on the exact font. Layout also places glyphs in the
 * engine's atlas, and a layout's UVs go stale once an atlas page grows, while Measure leaves the
 * atlas alone. Coordinates run y down from the top left of the box. GoogleTest builds a new
 * fixture for each test, so atlas contents do not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestUtil.h"
#include "engine/text/TextEngine.h"

namespace engine {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    // Limited to the system fonts so that a user's own fonts cannot change the measured widths.
    TextEngine engine{test::SystemFontsOnly()};

    // A zero in the box leaves that axis unconstrained: with the default {0, 0} text neither wraps
    // nor gets cut, and {w, 0} wraps at w with any number of lines.
    TextLayoutSettings Settings(float size = 20, Vec2 box = {0, 0}) {
        TextLayoutSettings s;
        s.font = "DejaVu Sans";
        s.fontSize = size;
        s.size = box;
        return s;
    }
    // Measured with no box, so this is the unwrapped width even for text with spaces. Tests use it
    // to derive box sizes and expected line widths.
    float Width(std::string_view text, float size = 20) { return engine.Measure(text, Settings(size)).preferredWidth; }
    float LineHeight(float size = 20) { return engine.Measure("A", Settings(size)).preferredHeight; }
};

TEST_F(LayoutTest, SingleLineBasics) {
    TextLayout l = engine.Layout("Hello", Settings());
    ASSERT_EQ(l.LineCount(), 1u);
    EXPECT_EQ(l.quads.size(), 5u);
    EXPECT_FLOAT_EQ(l.fontSize, 20.f);
    // Loose bounds on purpose: five glyphs at size 20 would be 100 units at one em each, so 40 to
    // 70 means an average of 0.4 to 0.7 em.
    EXPECT_GT(l.preferredWidth, 40.f);
    EXPECT_LT(l.preferredWidth, 70.f);
    const Font* f = engine.Fonts().Find("DejaVu Sans");
    // Font metrics are in em units, so the size in layout units is the metric times the font size.
    EXPECT_NEAR(l.preferredHeight, f->Metrics().lineHeight * 20.f, 1e-3f);
    const TextLine& line = l.lines[0];
    EXPECT_FLOAT_EQ(line.rect.xMin, 0.f);
    EXPECT_FLOAT_EQ(line.rect.yMin, 0.f);
    EXPECT_NEAR(line.baseline, f->Metrics().ascent * 20.f, 1e-3f);
    EXPECT_EQ(line.byteBegin, 0u);
    EXPECT_EQ(line.byteEnd, 5u);
    // y down: glyphs sit above the baseline, so their tops are at smaller y.
    for (const TextQuad& q : l.quads) {
        EXPECT_LT(q.rect.yMin, line.baseline);
        // "Hello" has no descenders, so the bottoms end at the baseline, give or take one unit.
        EXPECT_LE(q.rect.yMax, line.baseline + 1.f);
        EXPECT_EQ(q.page, 0);
        EXPECT_EQ(q.color, Color::White());
    }
    // Left to right, in source order.
    for (std::size_t i = 1; i < l.quads.size(); ++i) {
        EXPECT_GT(l.quads[i].rect.xMin, l.quads[i - 1].rect.xMin);
        // Holds because the text is ASCII: one byte and one quad per character.
        EXPECT_EQ(l.quads[i].sourceByte, i);
    }
}

// UVs are fractions of the page, so UV width times page width gives texels, and rect width times
// pixelsPerUnit gives pixels. The two must agree, or glyphs would be resampled when drawn: at 2
// pixels per unit a quad 9 units wide has to cover 18 texels. The text mixes Latin, Cyrillic and
// Han to take in glyphs from more than one script.
TEST_F(LayoutTest, QuadsMatchTheirAtlasRegions) {
    for (float ppu : {1.f, 2.f}) {
        TextLayoutSettings s = Settings(18);
        s.pixelsPerUnit = ppu;
        TextLayout l = engine.Layout("Quads ж 世", s);
        ASSERT_FALSE(l.quads.empty());
        for (const TextQuad& q : l.quads) {
            // Looked up after Layout has returned, because adding glyphs can change the page size
            // that the UVs are relative to.
            const AtlasPage& page = engine.Atlas().Page(q.page);
            EXPECT_GE(q.uv.xMin, 0.f);
            EXPECT_LE(q.uv.xMax, 1.f);
            EXPECT_GE(q.uv.yMin, 0.f);
            EXPECT_LE(q.uv.yMax, 1.f);
            EXPECT_NEAR(q.uv.Width() * page.width, q.rect.Width() * ppu, 1e-3f);
            EXPECT_NEAR(q.uv.Height() * page.height, q.rect.Height() * ppu, 1e-3f);
        }
        EXPECT_TRUE(engine.IsCurrent(l));
    }
    // The same text at 2 pixels per unit is as big in layout units, with twice the pixels.
    TextLayoutSettings one = Settings(18), two = Settings(18);
    two.pixelsPerUnit = 2;
    TextLayout a = engine.Layout("H", one), b = engine.Layout("H", two);
    // Glyph bitmaps have whole pixels, which are 1 unit here and half a unit at density 2, so the
    // heights may differ by a rounding step. The preferred width has no such slack and must not
    // depend on the density.
    EXPECT_NEAR(a.quads[0].rect.Height(), b.quads[0].rect.Height(), 1.0f);
    EXPECT_NEAR(a.preferredWidth, b.preferredWidth, 1e-3f);
}

TEST_F(LayoutTest, WordWrapAtWidth) {
    const float two = Width("aaa bbb");
    ASSERT_GT(two, 0.f);
    // One unit more than "aaa bbb" needs: two words fit, a third does not.
    TextLayout l = engine.Layout("aaa bbb ccc ddd", Settings(20, {two + 1, 0}));
    ASSERT_EQ(l.LineCount(), 2u);
    // The trailing space belongs to the line's byte range but not to its width.
    EXPECT_NEAR(l.lines[0].width, two, 1e-3f);
    EXPECT_NEAR(l.lines[1].width, Width("ccc ddd"), 1e-3f);
    EXPECT_EQ(l.lines[0].byteBegin, 0u);
    EXPECT_EQ(l.lines[0].byteEnd, 8u);  // "aaa bbb " (the space hangs at the end)
    EXPECT_EQ(l.lines[1].byteBegin, 8u);
    EXPECT_EQ(l.lines[1].byteEnd, 15u);
    // Spaces produce no quads, so the first line has six for its six letters, and the second
    // line's range starts at index 6 of the shared quad list.
    EXPECT_EQ(l.lines[0].quadCount, 6u);
    EXPECT_EQ(l.lines[1].firstQuad, 6u);
    EXPECT_GT(l.lines[1].baseline, l.lines[0].baseline);  // y down
    EXPECT_NEAR(l.lines[1].rect.yMin, l.lines[0].rect.yMax, 1e-4f);
    EXPECT_NEAR(l.preferredHeight, 2 * LineHeight(), 1e-3f);
    EXPECT_NEAR(l.preferredWidth, Width("aaa bbb ccc ddd"), 1e-3f);  // unwrapped
    EXPECT_FALSE(l.overflowsWidth);
    EXPECT_FALSE(l.splitWords);
    // The box is two + 1 wide, so this lets a glyph's edge reach one unit past it.
    for (const TextQuad& q : l.quads) EXPECT_LE(q.rect.xMax, two + 2);

    // Narrower: one word per line.
    const float widest = std::max({Width("aaa"), Width("bbb"), Width("ccc"), Width("ddd")});
    // Wide enough for any single word, too narrow for two.
    TextLayout narrow = engine.Layout("aaa bbb ccc ddd", Settings(20, {widest + 1, 0}));
    EXPECT_EQ(narrow.LineCount(), 4u);
}

TEST_F(LayoutTest, NewlinesLongWordsAndOverflow) {
    // The empty line between the two adjacent newlines counts as well.
    EXPECT_EQ(engine.Layout("one\ntwo\n\nfour", Settings()).LineCount(), 4u);

    const std::string word(30, 'w');
    // A word without break opportunities has to be split between letters. At most five fit on a
    // line, so thirty need six lines or more, and splitWords reports that a word was cut.
    TextLayout split = engine.Layout(word, Settings(20, {Width("wwwww"), 0}));
    EXPECT_GT(split.LineCount(), 4u);
    EXPECT_TRUE(split.splitWords);
    for (const TextLine& line : split.lines) EXPECT_LE(line.width, Width("wwwww") + 1e-3f);

    TextLayoutSettings s = Settings(20, {50, 0});
    // Overflow stops the wrapping, yet the box width is still compared, so overflowsWidth is set.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout over = engine.Layout("this text does not wrap", s);
    EXPECT_EQ(over.LineCount(), 1u);
    EXPECT_TRUE(over.overflowsWidth);
    EXPECT_GT(over.lines[0].width, 50.f);
}

TEST_F(LayoutTest, VerticalTruncationAndOverflow) {
    const float lh = LineHeight();
    // Room for two and a half lines: two whole lines fit and the third would need 3 * lh.
    TextLayoutSettings s = Settings(20, {200, lh * 2.5f});
    TextLayout t = engine.Layout("a\nb\nc", s);
    // LineCount covers the lines that were kept, totalLineCount also those cut off. Quads exist
    // for kept lines only, hence two below.
    EXPECT_EQ(t.LineCount(), 2u);
    EXPECT_EQ(t.totalLineCount, 3u);
    EXPECT_TRUE(t.truncated);
    EXPECT_EQ(t.quads.size(), 2u);
    EXPECT_NEAR(t.preferredHeight, 3 * lh, 1e-3f);  // preferred counts every line

    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout o = engine.Layout("a\nb\nc", s);
    EXPECT_EQ(o.LineCount(), 3u);
    EXPECT_FALSE(o.truncated);
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout m = engine.Layout("a\nb\nc", s);
    // The free space is negative, 2.5 - 3 = -0.5 lines, and half of it goes above: the first line
    // starts a quarter of a line over the top of the box.
    EXPECT_NEAR(m.lines[0].rect.yMin, (lh * 2.5f - 3 * lh) / 2, 1e-3f);  // overflows both ways
}

TEST_F(LayoutTest, AlignmentOffsets) {
    const float w = Width("Hello"), h = LineHeight();
    const Vec2 box{300, 100};
    // Expected top left corner of the line. The free space is 300 - w across and 100 - h down, and
    // the anchor takes none, half or all of it on each axis.
    struct Case {
        TextAnchor anchor;
        float x, y;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::UpperCenter, (300 - w) / 2, 0},
        {TextAnchor::UpperRight, 300 - w, 0},
        {TextAnchor::MiddleLeft, 0, (100 - h) / 2},
        {TextAnchor::MiddleCenter, (300 - w) / 2, (100 - h) / 2},
        {TextAnchor::MiddleRight, 300 - w, (100 - h) / 2},
        {TextAnchor::LowerLeft, 0, 100 - h},
        {TextAnchor::LowerCenter, (300 - w) / 2, 100 - h},
        {TextAnchor::LowerRight, 300 - w, 100 - h},
    };
    TextLayoutSettings s = Settings(20, box);
    // Uses the default alignment, which has to act as UpperLeft for the quad offsets below to
    // equal x and y.
    const TextLayout reference = engine.Layout("Hello", s);
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayout l = engine.Layout("Hello", s);
        ASSERT_EQ(l.LineCount(), 1u);
        // The anchor's number in the message tells which case of the table failed.
        EXPECT_NEAR(l.lines[0].rect.xMin, c.x, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.lines[0].rect.yMin, c.y, 1e-3f) << static_cast<int>(c.anchor);
        ASSERT_EQ(l.quads.size(), reference.quads.size());
        // Quads move with the line (within a pixel of snapping).
        EXPECT_NEAR(l.quads[0].rect.xMin - reference.quads[0].rect.xMin, c.x, 1.0f);
        EXPECT_NEAR(l.quads[0].rect.yMin - reference.quads[0].rect.yMin, c.y, 1.0f);
    }
    // Lines of different widths align each on its own.
    s.alignment = TextAnchor::UpperRight;
    TextLayout two = engine.Layout("Hello\nHi", s);
    EXPECT_NEAR(two.lines[0].rect.xMax, 300, 1e-3f);
    EXPECT_NEAR(two.lines[1].rect.xMax, 300, 1e-3f);
}

TEST_F(LayoutTest, RightToLeftParagraphsAlignToTheRight) {
    // Built without Settings(), so the font keeps its default instead of being DejaVu Sans.
    TextLayoutSettings s;
    s.fontSize = 20;
    s.size = {300, 50};
    TextLayout l = engine.Layout("سلام", s);
    ASSERT_EQ(l.LineCount(), 1u);
    EXPECT_TRUE(l.lines[0].rightToLeft);
    EXPECT_NEAR(l.lines[0].rect.xMax, 300, 1e-3f);  // "Left" is the start of the line
    // Visual order: the first letter is the rightmost glyph.
    ASSERT_FALSE(l.quads.empty());
    // Found by source byte, so the check does not rely on the order in which quads are stored.
    auto first = std::find_if(l.quads.begin(), l.quads.end(), [](const TextQuad& q) { return q.sourceByte == 0; });
    ASSERT_NE(first, l.quads.end());
    for (const TextQuad& q : l.quads) EXPECT_LE(q.rect.xMin, first->rect.xMin);

    s.mirrorAlignmentForRightToLeft = false;
    // With mirroring off, left means the physical left edge, even for a right-to-left line.
    EXPECT_NEAR(engine.Layout("سلام", s).lines[0].rect.xMin, 0, 1e-3f);

    // A mixed text keeps each paragraph's own direction.
    s.mirrorAlignmentForRightToLeft = true;
    TextLayout mixed = engine.Layout("Hello\nسلام", s);
    ASSERT_EQ(mixed.LineCount(), 2u);
    EXPECT_NEAR(mixed.lines[0].rect.xMin, 0, 1e-3f);
    EXPECT_NEAR(mixed.lines[1].rect.xMax, 300, 1e-3f);

    // Wrapped Arabic: the first words are on the first line, right-aligned.
    s.size = {120, 0};
    // Breaking has to follow reading order. If it went by visual position, the first line would
    // hold the end of the sentence and not start at byte 0.
    TextLayout wrapped = engine.Layout("مرحبا بالعالم هذه جملة عربية", s);
    EXPECT_GT(wrapped.LineCount(), 1u);
    for (const TextLine& line : wrapped.lines) EXPECT_NEAR(line.rect.xMax, 120, 1e-3f);
    EXPECT_EQ(wrapped.lines[0].byteBegin, 0u);
}

// Best fit picks a size within the minimum and maximum at which the text stays inside the box
// without cutting lines or splitting words. It is checked from both sides: the chosen size fits,
// and one unit more does not.
TEST_F(LayoutTest, BestFitShrinksUntilItFits) {
    const std::string text = "Best fit shrinks the font size until the whole text fits inside its box";
    TextLayoutSettings s = Settings(20, {200, 60});
    s.bestFit = true;
    s.bestFitMinSize = 6;
    s.bestFitMaxSize = 60;
    TextLayout l = engine.Layout(text, s);
    EXPECT_GE(l.fontSize, 6.f);
    EXPECT_LT(l.fontSize, 60.f);
    EXPECT_FALSE(l.truncated);
    EXPECT_FALSE(l.splitWords);
    EXPECT_LE(l.preferredHeight, 60.f + 1e-3f);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 200.f + 1e-3f);

    // One size larger does not fit.
    TextLayoutSettings bigger = Settings(l.fontSize + 1, {200, 60});
    TextLayout next = engine.Measure(text, bigger);
    // Measured at a fixed size, where any one of three signs means it does not fit: too tall, a
    // word split, or a line too wide. preferredHeight counts every line, so truncation cannot hide
    // the excess.
    EXPECT_TRUE(next.preferredHeight > 60.f || next.splitWords || next.overflowsWidth);

    // A smaller box gives a smaller size; a roomy one the maximum.
    s.size = {100, 60};
    EXPECT_LT(engine.Layout(text, s).fontSize, l.fontSize);
    s.size = {4000, 4000};
    EXPECT_FLOAT_EQ(engine.Layout(text, s).fontSize, 60.f);
    // Impossible: the minimum.
    s.size = {10, 5};
    // The minimum is returned although the text does not fit at that size either, so a caller
    // cannot take best fit as a promise that nothing overflows.
    EXPECT_FLOAT_EQ(engine.Layout(text, s).fontSize, 6.f);
}

TEST_F(LayoutTest, ColoursStylesAndRichText) {
    TextLayoutSettings s = Settings();
    s.color = Color(1, 0, 0, 0.5f);
    TextLayout plain = engine.Layout("ab", s);
    for (const TextQuad& q : plain.quads) EXPECT_EQ(q.color, s.color);

    TextLayout rich = engine.Layout("<color=#00ff00>a</color>b", s);
    // Tags take up source bytes but give no quads.
    ASSERT_EQ(rich.quads.size(), 2u);
    EXPECT_EQ(rich.quads[0].color, Color(0, 1, 0, 0.5f));  // the layout's alpha still applies
    EXPECT_EQ(rich.quads[1].color, s.color);
    // Offsets count the tags: 15 bytes of opening tag, 1 for the a and 8 of closing tag put the b
    // at 24.
    EXPECT_EQ(rich.quads[1].sourceByte, 24u);

    s.richText = false;
    // With rich text off, all eight characters of the markup are drawn.
    EXPECT_EQ(engine.Layout("<b>x</b>", s).quads.size(), 8u);
    s.richText = true;
    EXPECT_EQ(engine.Layout("<b>x</b>", s).quads.size(), 1u);

    TextLayoutSettings bold = Settings();
    bold.style = FontStyle::Bold;
    // Bold widens the text whether it comes from the settings or from a tag.
    EXPECT_GT(engine.Measure("Hello", bold).preferredWidth, Width("Hello"));
    EXPECT_GT(engine.Measure("<b>Hello</b>", Settings()).preferredWidth, Width("Hello"));

    TextLayout sized = engine.Layout("a<size=40>b</size>", Settings());
    ASSERT_EQ(sized.quads.size(), 2u);
    // The b has twice the size and an ascender besides, so 1.5 leaves plenty of margin.
    EXPECT_GT(sized.quads[1].rect.Height(), sized.quads[0].rect.Height() * 1.5f);
    EXPECT_NEAR(sized.preferredHeight, LineHeight(40), 1e-3f);  // the line grows for the big glyph

    TextLayoutSettings italic = Settings();
    italic.font = "Noto Sans Arabic";  // no italic face: synthesised
    italic.style = FontStyle::Italic;
    EXPECT_FALSE(engine.Layout("سلام", italic).quads.empty());
}

TEST_F(LayoutTest, LineSpacing) {
    TextLayoutSettings s = Settings();
    // Height of both lines together at the default spacing. With a line height of 23 this is 46;
    // spacing 2 must then give 92 in total and baselines 46 apart, which is why single serves in
    // both checks.
    const float single = engine.Measure("a\nb", s).preferredHeight;
    s.lineSpacing = 2;
    TextLayout l = engine.Measure("a\nb", s);
    EXPECT_NEAR(l.preferredHeight, 2 * single, 1e-3f);
    EXPECT_NEAR(l.lines[1].baseline - l.lines[0].baseline, single, 1e-3f);
}

TEST_F(LayoutTest, MeasureDoesNotTouchTheAtlas) {
    const auto version = engine.Atlas().Version();
    TextLayout m = engine.Measure("Measured only 世界", Settings(20, {100, 0}));
    // Measure fills in lines and sizes but leaves the quads empty, since those need atlas
    // positions.
    EXPECT_TRUE(m.quads.empty());
    EXPECT_GT(m.LineCount(), 1u);
    EXPECT_EQ(engine.Atlas().Version(), version);
    // Zero pages holds because nothing else has laid out text with this fixture's engine.
    EXPECT_EQ(engine.Atlas().PageCount(), 0);
}

TEST_F(LayoutTest, EmptyText) {
    // Empty text still gives one line of full height and no width, so lines[0] exists.
    TextLayout l = engine.Layout("", Settings());
    EXPECT_TRUE(l.quads.empty());
    EXPECT_EQ(l.LineCount(), 1u);
    EXPECT_FLOAT_EQ(l.preferredWidth, 0.f);
    EXPECT_NEAR(l.preferredHeight, LineHeight(), 1e-3f);
}

TEST_F(LayoutTest, AtlasGrowthMakesOldLayoutsStale) {
    TextEngineOptions options = test::SystemFontsOnly();
    options.atlas.initialPageSize = 64;
    // A separate engine, because the page has to start small enough to be outgrown.
    TextEngine small(options);
    TextLayoutSettings s = Settings(12);
    TextLayout first = small.Layout("A", s);
    ASSERT_TRUE(small.IsCurrent(first));
    s.fontSize = 64;
    // Called for its effect on the atlas; glyphs of size 64 do not all fit on a 64 pixel page.
    small.Layout("Growing the atlas with big glyphs", s);
    EXPECT_GT(small.Atlas().Page(0).width, 64);
    // The UVs in first are fractions of the old page size and would now point at the wrong texels,
    // so the text must be laid out again.
    EXPECT_FALSE(small.IsCurrent(first));
    TextLayout again = small.Layout("A", Settings(12));
    EXPECT_TRUE(small.IsCurrent(again));
    // For instance, a glyph 8 texels wide spans 8 / 64 = 0.125 of the small page but 8 / 128 =
    // 0.0625 after one doubling.
    EXPECT_LT(again.quads[0].uv.Width(), first.quads[0].uv.Width());  // same pixels, bigger page
}

}  // namespace
}  // namespace engine
