/*
 * Tests how fonts are found, chosen and turned into bitmaps, using the fonts installed on a Linux
 * system. A name may be a family, a path, a file name or a stem; a style then selects a real face
 * or marks the regular one for synthesis. When a character is missing from the preferred font, a
 * fallback chain for its script supplies another. Temporary folders with one or two copied fonts
 * limit what the library can see, and a LogCapture made beforehand counts the messages. The file
 * names and families expected here must be installed for the tests to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "TextTestUtil.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextEngine.h"

namespace engine {
namespace {

using test::kDejaVuSans;
using test::kSystemFonts;
using test::LogCapture;
using test::TempDir;

TEST(FontLibrary, DefaultSearchPathsIncludeProjectFontsAndSystemFonts) {
    const auto paths = FontLibrary::DefaultSearchPaths();
    ASSERT_FALSE(paths.empty());
    // The project's folder must come first because earlier search paths win when a family exists
    // in several places.
    EXPECT_EQ(paths.front(), std::filesystem::path(GAME_ASSETS_DIR) / "Fonts");
    EXPECT_NE(std::find(paths.begin(), paths.end(), std::filesystem::path("/usr/share/fonts")), paths.end());
}

TEST(FontLibrary, FindsFamilyAndPicksTheRegularFace) {
    FontLibrary lib({kSystemFonts});
    const Font* f = lib.Find("DejaVu Sans");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(f->Path().filename(), "DejaVuSans.ttf");  // not ExtraLight, Condensed or Bold
    EXPECT_FALSE(f->IsBold());
    EXPECT_FALSE(f->IsItalic());
    EXPECT_GT(f->Metrics().ascent, 0.5f);
    EXPECT_GT(f->Metrics().lineHeight, f->Metrics().ascent);
    // Case, spaces and dashes do not matter.
    EXPECT_EQ(lib.Find("dejavu-sans"), f);
}

TEST(FontLibrary, FindsStyledFaces) {
    FontLibrary lib({kSystemFonts});
    FontFace bold = lib.FindFace("DejaVu Sans", FontStyle::Bold);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold.font->Path().filename(), "DejaVuSans-Bold.ttf");
    // A real bold file was found, so the flag must stay off; otherwise the glyphs would be
    // thickened a second time.
    EXPECT_FALSE(bold.syntheticBold);

    FontFace italic = lib.FindFace("DejaVu Sans", FontStyle::Italic);
    ASSERT_TRUE(italic);
    EXPECT_EQ(italic.font->Path().filename(), "DejaVuSans-Oblique.ttf");
    EXPECT_FALSE(italic.syntheticItalic);

    // Both styles at once must give the single bold italic file, not one style from a file and the
    // other faked.
    FontFace both = lib.FindFace("Noto Sans", FontStyle::BoldAndItalic);
    ASSERT_TRUE(both);
    EXPECT_EQ(both.font->Path().filename(), "NotoSans-BoldItalic.ttf");

    // From a font to its family's bold face.
    const Font* regular = lib.Find("Noto Sans");
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(lib.StyledFace(*regular, FontStyle::Bold).font->Path().filename(), "NotoSans-Bold.ttf");
}

TEST(FontLibrary, SynthesisesStylesTheFamilyLacks) {
    FontLibrary lib({kSystemFonts});
    // Noto Sans Arabic ships Regular and Bold only: italic is faked.
    FontFace italic = lib.FindFace("Noto Sans Arabic", FontStyle::Italic);
    ASSERT_TRUE(italic);
    // The family is kept even though it has no italic. Switching to another family for the style
    // could lose the Arabic glyphs.
    EXPECT_EQ(italic.font->FamilyName(), "Noto Sans Arabic");
    EXPECT_TRUE(italic.syntheticItalic);
    EXPECT_FALSE(italic.syntheticBold);
    // DejaVu Math TeX Gyre has a single face: bold is faked.
    FontFace bold = lib.FindFace("DejaVu Math TeX Gyre", FontStyle::Bold);
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold.syntheticBold);
}

TEST(FontLibrary, FindsByPathFileNameAndStem) {
    FontLibrary lib({kSystemFonts});
    const Font* byPath = lib.Find(kDejaVuSans.string());
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(lib.Find("DejaVuSans.ttf"), byPath);
    // Path, file name and direct load all end at one Font object, so pointers can be compared and
    // used as cache keys.
    EXPECT_EQ(lib.LoadFile(kDejaVuSans), byPath);  // loaded once

    const Font* stem = lib.Find("DejaVuSans-Bold");
    ASSERT_NE(stem, nullptr);
    EXPECT_TRUE(stem->IsBold());

    const Font* noto = lib.Find("NotoSans-Regular.ttf");
    ASSERT_NE(noto, nullptr);
    EXPECT_EQ(noto->FamilyName(), "Noto Sans");
}

TEST(FontLibrary, FindsFacesInsideCollections) {
    LogCapture log;
    FontLibrary lib({kSystemFonts});
    const Font* jp = lib.Find("Noto Sans CJK JP");
    const Font* kr = lib.Find("Noto Sans CJK KR");
    ASSERT_NE(jp, nullptr);
    ASSERT_NE(kr, nullptr);
    // A collection is one file with several faces, so the path alone does not identify a font; the
    // face index tells them apart.
    EXPECT_EQ(jp->Path(), kr->Path());
    EXPECT_NE(jp->FaceIndex(), kr->FaceIndex());
    EXPECT_EQ(kr->FamilyName(), "Noto Sans CJK KR");
    EXPECT_TRUE(jp->HasGlyph(U'世'));
    // A family prefix finds the first matching face.
    const Font* any = lib.Find("Noto Sans CJK");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->FamilyName().rfind("Noto Sans CJK", 0), 0u);
    // The two full names above log no warning, so the single one comes from the prefix lookup.
    EXPECT_EQ(log.Count(TextLogLevel::Warning), 1);  // says which family it took
}

TEST(FontLibrary, FallbackFindsTheFirstFontWithTheGlyph) {
    FontLibrary lib({kSystemFonts});
    const Font* dejavu = lib.Find("DejaVu Sans");
    ASSERT_NE(dejavu, nullptr);
    // If DejaVu Sans had this character, the call below would return it and no fallback would be
    // tested.
    ASSERT_FALSE(dejavu->HasGlyph(U'世'));
    FontFace cjk = lib.FontFor(U'世', TextScript::Han, FontFace{dejavu}, FontStyle::Normal);
    ASSERT_TRUE(cjk);
    EXPECT_EQ(cjk.font->FamilyName(), "Noto Sans CJK SC");

    // A glyph the preferred font has stays with it.
    EXPECT_EQ(lib.FontFor(U'ж', TextScript::Cyrillic, FontFace{dejavu}, FontStyle::Normal).font, dejavu);
    // Without a preferred font the script's chain decides.
    EXPECT_EQ(lib.FontFor(U'س', TextScript::Arabic, {}, FontStyle::Normal).font->FamilyName(), "Noto Sans Arabic");
    // Even a wrong script hint finds the glyph through the other chains.
    EXPECT_TRUE(lib.FontFor(U'界', TextScript::Latin, FontFace{dejavu}, FontStyle::Normal).font->HasGlyph(U'界'));
}

TEST(FontLibrary, FallbackChainsAreConfigurable) {
    FontLibrary lib({kSystemFonts});
    EXPECT_EQ(lib.FallbackChain(TextScript::Arabic).front(), "Noto Sans Arabic");
    lib.SetFallbackChain(TextScript::Han, {"Noto Serif CJK SC"});
    // The empty preferred face leaves the choice to the chain just set.
    FontFace f = lib.FontFor(U'世', TextScript::Han, {}, FontStyle::Normal);
    ASSERT_TRUE(f);
    EXPECT_EQ(f.font->FamilyName(), "Noto Serif CJK SC");
}

TEST(FontLibrary, MissingFontIsLoggedAndReturnsNull) {
    LogCapture log;
    FontLibrary lib({kSystemFonts});
    EXPECT_EQ(lib.Find("No Such Font Family"), nullptr);
    EXPECT_TRUE(log.HasError("No Such Font Family"));
    EXPECT_EQ(lib.LoadFile("/nonexistent/Missing.ttf"), nullptr);
    EXPECT_TRUE(log.HasError("/nonexistent/Missing.ttf"));

    // FaceOrDefault falls back to the default font and says so, once.
    const int errorsBefore = log.Count(TextLogLevel::Error);
    FontFace f = lib.FaceOrDefault("Another Missing Font", FontStyle::Normal);
    ASSERT_TRUE(f);
    EXPECT_EQ(f.font->FamilyName(), "DejaVu Sans");
    // Repeats the same request; the count must rise by one in total, not by one per call.
    lib.FaceOrDefault("Another Missing Font", FontStyle::Normal);
    EXPECT_EQ(log.Count(TextLogLevel::Error), errorsBefore + 1);
}

TEST(FontLibrary, MissingSearchPathDoesNotCrash) {
    LogCapture log;
    FontLibrary lib({"/nonexistent/fonts/folder"});
    EXPECT_TRUE(lib.FontFiles().empty());
    EXPECT_EQ(lib.DefaultFont(), nullptr);
    // A FontFace without a font tests as false, which is how callers notice that nothing was
    // found.
    EXPECT_FALSE(lib.FindFace("DejaVu Sans"));
    EXPECT_FALSE(lib.FontFor(U'A', TextScript::Latin, {}, FontStyle::Normal));
    EXPECT_TRUE(log.HasError("no font files"));

    // Text still lays out (nothing to draw) without crashing.
    TextEngineOptions nowhere;
    nowhere.fontSearchPaths = {"/nonexistent/fonts/folder"};
    TextEngine engine(nowhere);
    TextLayoutSettings s;
    s.size = {100, 100};
    TextLayout layout = engine.Layout("Hello سلام 世界", s);
    EXPECT_TRUE(layout.quads.empty());
    // The line is still counted although none of its characters produced a quad.
    EXPECT_EQ(layout.LineCount(), 1u);
}

TEST(FontLibrary, FallsBackToWhateverFontIsFound) {
    LogCapture log;
    TempDir dir("text-fonts-serif");
    // The copy gets a new file name, so finding "DejaVu Serif" shows that the family is read from
    // the font's own data.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", dir.Path() / "Serif.ttf");
    FontLibrary lib({dir.Path()});
    const Font* def = lib.DefaultFont();
    ASSERT_NE(def, nullptr);  // none of the Latin chain exists: the only font there is used
    EXPECT_EQ(def->FamilyName(), "DejaVu Serif");
    FontFace f = lib.FaceOrDefault("DejaVu Sans", FontStyle::Normal);
    // A request for a family that is not there ends at the same default font, and the error names
    // the family that was asked for.
    EXPECT_EQ(f.font, def);
    EXPECT_TRUE(log.HasError("DejaVu Sans"));
}

TEST(FontLibrary, CloseFamilyNamesAreUsedWithAWarning) {
    LogCapture log;
    TempDir dir("text-fonts-mono");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", dir.Path() / "Mono.ttf");
    FontLibrary lib({dir.Path()});
    // The requested name is a prefix of the one family present. That is close enough to use, but
    // it costs a warning, since the text will look different.
    const Font* f = lib.Find("DejaVu Sans");  // only "DejaVu Sans Mono" exists
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FamilyName(), "DejaVu Sans Mono");
    EXPECT_EQ(log.Count(TextLogLevel::Warning), 1);
}

TEST(FontLibrary, BrokenFontFilesAreSkipped) {
    LogCapture log;
    TempDir dir("text-fonts-broken");
    {
        // The inner block closes the stream, so the bytes are written out before the library opens
        // the file.
        std::ofstream bad(dir.Path() / "Broken.ttf", std::ios::binary);
        bad << "this is not a font";
    }
    std::filesystem::copy_file(kDejaVuSans, dir.Path() / "Good.ttf");
    FontLibrary lib({dir.Path()});
    // Both files are listed, the broken one included; it is turned down when it is looked up, and
    // the good one beside it still loads.
    EXPECT_EQ(lib.FontFiles().size(), 2u);
    EXPECT_EQ(lib.Find("Broken.ttf"), nullptr);
    EXPECT_TRUE(log.HasError("Broken.ttf"));
    const Font* good = lib.Find("DejaVu Sans");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Path().filename(), "Good.ttf");
}

TEST(FontLibrary, EarlierSearchPathsWinAndPathsCanChange) {
    LogCapture log;
    TempDir dir("text-fonts-shipped");
    std::filesystem::copy_file("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", dir.Path() / "NotoSans-Regular.ttf");
    // Noto Sans exists in both folders, so the parent path shows which one was taken.
    FontLibrary lib({dir.Path(), kSystemFonts});
    const Font* shipped = lib.Find("Noto Sans");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->Path().parent_path(), dir.Path());

    FontLibrary later({"/nonexistent"});
    // This miss comes first on purpose: had the library kept it after the new path was added, the
    // lookup below would still give null.
    EXPECT_EQ(later.Find("DejaVu Sans"), nullptr);
    later.AddSearchPath(kSystemFonts);
    EXPECT_NE(later.Find("DejaVu Sans"), nullptr);  // a miss is forgotten after a rescan
}

TEST(FontLibrary, RasterisesGlyphs) {
    FontLibrary lib({kSystemFonts});
    const Font* f = lib.Find("DejaVu Sans");
    ASSERT_NE(f, nullptr);
    GlyphBitmap bm;
    // The two flags ask for synthetic bold and synthetic italic; both are off here to get a plain
    // bitmap to compare with.
    ASSERT_TRUE(f->Rasterize(f->GlyphIndex(U'H'), 32, false, false, bm));
    EXPECT_GT(bm.width, 10);
    EXPECT_GT(bm.height, 15);
    EXPECT_GT(bm.top, 15);  // cap height above the baseline
    // One byte per pixel and no padding between rows, so the width is also the stride.
    EXPECT_EQ(bm.pixels.size(), static_cast<std::size_t>(bm.width * bm.height));
    // At least one pixel in a stem of the H should be close to full coverage, which is 255.
    EXPECT_GT(*std::max_element(bm.pixels.begin(), bm.pixels.end()), 200);

    GlyphBitmap bold;
    ASSERT_TRUE(f->Rasterize(f->GlyphIndex(U'H'), 32, true, false, bold));
    // Thickening the strokes, and slanting them below, both need more columns than the plain
    // glyph.
    EXPECT_GT(bold.width, bm.width);
    GlyphBitmap italic;
    ASSERT_TRUE(f->Rasterize(f->GlyphIndex(U'H'), 32, false, true, italic));
    EXPECT_GT(italic.width, bm.width);

    GlyphBitmap space;
    // A blank glyph is a success with an empty bitmap, so a width of 0 must not be taken for a
    // failure.
    ASSERT_TRUE(f->Rasterize(f->GlyphIndex(U' '), 32, false, false, space));
    EXPECT_EQ(space.width, 0);
}

}  // namespace
}  // namespace engine
