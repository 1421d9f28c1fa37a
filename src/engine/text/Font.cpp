/*
 * Opens a font file in both FreeType and HarfBuzz and turns its glyphs into grey bitmaps. OpenFont
 * fills an Impl with the two handles, names, weight and metrics, then hands it to a Font that owns
 * it. FreeType serves glyph lookup and drawing, while the HarfBuzz font is set up in font units.
 * Rasterize changes the size and glyph slot of the shared FreeType face although it is const, so
 * calls on one Font must not overlap.
 */
#include "engine/text/Font.h"

#include <cstring>

#include "engine/text/FontImpl.h"  // ft2build.h first: the FT_*_H macros below come from it

#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H

namespace engine {

// Handles may be null when OpenFont gave up half way. The FreeType library must still be alive
// here, because FT_Done_Face needs it.
Font::Impl::~Impl() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
}

// Starts from the style flag and a normal width of 5, then prefers the OS/2 table. A table version
// of 0xFFFF marks a missing table, and values out of range leave the defaults standing.
void ReadWeightAndWidth(FT_Face face, int& weight, int& widthClass) {
    weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    widthClass = 5;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFFu) {
        if (os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) weight = os2->usWeightClass;
        if (os2->usWidthClass >= 1 && os2->usWidthClass <= 9) widthClass = os2->usWidthClass;
    }
}

// Returns null with error set on failure; impl then releases whatever was opened so far.
std::unique_ptr<Font> OpenFont(FT_Library library, const std::filesystem::path& path, int faceIndex,
                               FontId id, std::string& error) {
    auto impl = std::make_unique<Font::Impl>();
    if (FT_Error e = FT_New_Face(library, path.c_str(), faceIndex, &impl->face); e != 0) {
        // Keeps the destructor from closing a face that was never opened.
        impl->face = nullptr;
        error = "FreeType cannot open '" + path.string() + "' face " + std::to_string(faceIndex) +
                " (error " + std::to_string(e) + ")";
        return nullptr;
    }
    FT_Face face = impl->face;
    if (!FT_IS_SCALABLE(face)) {
        error = "'" + path.string() + "' is not a scalable (outline) font";
        return nullptr;
    }
    // GlyphIndex passes Unicode code points, so lookups depend on this charmap being the active
    // one.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    impl->blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!impl->blob) {
        error = "HarfBuzz cannot read '" + path.string() + "'";
        return nullptr;
    }
    // Uses the same face index as FreeType, so that glyph numbers mean the same in both libraries.
    impl->hbFace = hb_face_create(impl->blob, static_cast<unsigned>(faceIndex));
    impl->hbFont = hb_font_create(impl->hbFace);
    const int upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    // Makes HarfBuzz report positions in font units: with 2048 units per em, an advance of 1024 is
    // half an em. The fallback of 1000 also keeps the metric divisions below from dividing by
    // zero.
    hb_font_set_scale(impl->hbFont, upem, upem);

    impl->id = id;
    impl->path = path;
    impl->faceIndex = faceIndex;
    impl->family = face->family_name ? face->family_name : path.stem().string();
    impl->style = face->style_name ? face->style_name : "Regular";
    int widthClass = 5;
    ReadWeightAndWidth(face, impl->weight, widthClass);
    // Follows the weight and not the style flag, so a face of weight 600 counts as bold even
    // without the flag.
    impl->bold = impl->weight >= 600;
    impl->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;

    FontMetrics& m = impl->metrics;
    m.unitsPerEm = upem;
    float asc = static_cast<float>(face->ascender);
    // FreeType gives the descender as negative below the baseline; the sign is flipped so that
    // descent is a positive distance.
    float desc = static_cast<float>(-face->descender);
    float height = static_cast<float>(face->height);
    if (asc <= 0 && desc <= 0) {  // broken hhea: use the bounding box
        asc = static_cast<float>(face->bbox.yMax);
        desc = static_cast<float>(-face->bbox.yMin);
    }
    // Keeps lines from overlapping. With 2000 units per em, ascent 1900, descent 500 and height
    // 2000, the height rises to 2400 and lineHeight is 1.2.
    if (height < asc + desc) height = asc + desc;
    m.ascent = asc / upem;
    m.descent = desc / upem;
    m.lineHeight = height / upem;
    return std::make_unique<Font>(std::move(impl));
}

// The id is read through impl_, so impl_ has to be initialised first, which the member order in
// the class decides.
Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), id_(impl_->id) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
Font::~Font() = default;

const std::string& Font::FamilyName() const { return impl_->family; }
const std::string& Font::StyleName() const { return impl_->style; }
const std::filesystem::path& Font::Path() const { return impl_->path; }
int Font::FaceIndex() const { return impl_->faceIndex; }
bool Font::IsBold() const { return impl_->bold; }
bool Font::IsItalic() const { return impl_->italic; }
int Font::Weight() const { return impl_->weight; }
const FontMetrics& Font::Metrics() const { return impl_->metrics; }
int Font::GlyphCount() const { return static_cast<int>(impl_->face->num_glyphs); }

// Gives 0, the missing-glyph index, for a character the font does not have.
std::uint32_t Font::GlyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(codepoint));
}

// True with an empty bitmap means that there is nothing to draw, as for a space; false means that
// the size was invalid or FreeType failed.
bool Font::Rasterize(std::uint32_t glyphIndex, int pixelSize, bool syntheticBold,
                     bool syntheticItalic, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    if (pixelSize <= 0) return false;
    FT_Face face = impl_->face;
    // The size is remembered to skip repeated calls. Other code that resizes this face must update
    // currentPixelSize too, or glyphs come out at the wrong size.
    if (impl_->currentPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        impl_->currentPixelSize = pixelSize;
    }
    // Light hinting: vertical only, so the unhinted HarfBuzz advances still match.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Both synthetic styles alter the outline, so they have to be applied before
        // FT_Render_Glyph turns it into pixels.
        if (syntheticItalic) FT_GlyphSlot_Oblique(slot);
        if (syntheticBold) {
            // One twenty-fourth of the pixel size in 1/64 pixel units: size 48 gives 128, which is
            // 2 pixels.
            const FT_Pos strength = static_cast<FT_Pos>(pixelSize) * 64 / 24;  // 26.6
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
            // Keep the glyph's left edge where it was; the extra width goes to the right.
            FT_Outline_Translate(&slot->outline, strength / 2, 0);
        }
        if (slot->outline.n_points == 0) return true;  // space and other empty glyphs
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return true;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    const int pitch = bm.pitch;
    // Copied row by row because a FreeType row can be longer than the glyph is wide, while
    // out.pixels is packed tightly. A negative pitch means that the rows are stored bottom first,
    // so they are read from the end.
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* src =
            pitch >= 0 ? bm.buffer + y * pitch : bm.buffer + (out.height - 1 - y) * (-pitch);
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.width, src, out.width);
    }
    return true;
}

const char* ToString(TextScript script) {
    switch (script) {
        case TextScript::Latin: return "Latin";
        case TextScript::Cyrillic: return "Cyrillic";
        case TextScript::Greek: return "Greek";
        case TextScript::Arabic: return "Arabic";
        case TextScript::Hebrew: return "Hebrew";
        case TextScript::Han: return "Han";
        case TextScript::Japanese: return "Japanese";
        case TextScript::Hangul: return "Hangul";
        case TextScript::Other: return "Other";
        // Count is no real script; it shares the "?" result with values outside the enum.
        case TextScript::Count: break;
    }
    return "?";
}

}  // namespace engine
