/*
 * Turns UTF-8 text into glyphs grouped by paragraph and cluster. Shape parses the markup, cuts the
 * text at newlines and passes each paragraph to ShapeParagraph, which settles bidi levels, then
 * scripts, fonts and break opportunities, and finally shapes the runs with HarfBuzz. Glyphs are
 * stored in logical order with metrics in ems, so lines can be chosen first and VisualOrder asked
 * for each line's drawing order afterwards. The HarfBuzz buffer and scratch vectors are reused
 * between calls, so one shaper must not serve two threads at once.
 */
#include "engine/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <array>

#include "engine/text/FontImpl.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

// The no-break spaces U+00A0, U+2007 and U+202F are left out on purpose of the ranges, so they do
// not count as spaces for wrapping or for a cluster's whitespace flag.
bool IsWhitespace(char32_t c) {
    return c == 0x20 || c == 0x09 || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200A) || c == 0x205F;
}

// Each of these ends a paragraph, so ShapeParagraph does not see them; Shape treats CR LF as a
// single break.
bool IsNewline(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C; }

// Hangul syllables lie outside these ranges, so Korean text wraps at its spaces and not between
// syllables.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||    // radicals, Kangxi
           (c >= 0x3000 && c <= 0x30FF) ||    // CJK punctuation, Hiragana, Katakana
           (c >= 0x31F0 && c <= 0x31FF) ||    // Katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||    // Ext A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||    // half/fullwidth forms
           (c >= 0x20000 && c <= 0x3FFFF);    // Ext B and later
}

// Kinsoku: characters that may not start a line...
bool NoBreakBefore(char32_t c) {
    // Consulted only when one of the two neighbours is CJK, so the ASCII entries serve mixed text:
    // no break is allowed between a Han character and a following '!'.
    static constexpr char32_t kList[] = {
        U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'%', 0x00BB, 0x2019, 0x201D, 0x2026,
        0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B,
        0x301E, 0x301F, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
        0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE,
        0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B,
        0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64,
    };
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

// ...and characters that may not end one.
bool NoBreakAfter(char32_t c) {
    static constexpr char32_t kList[] = {
        U'(', U'[', U'{', 0x00AB, 0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014,
        0x3016, 0x3018, 0x301A, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,
    };
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

bool IsMarkCategory(hb_unicode_general_category_t gc) {
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

bool IsLetter(hb_unicode_funcs_t* unicode, char32_t c) {
    switch (hb_unicode_general_category(unicode, c)) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: return true;
        default: return false;
    }
}

// Zero-width joiners, bidi controls, variation selectors: they belong to the neighbour's font.
bool IsInvisibleFormat(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x034F ||
           c == 0x061C || c < 0x20;
}

// Han characters are shared between languages, so the rest of the paragraph decides: one Hiragana
// letter anywhere makes its Han characters Japanese. Kana is tested before Hangul and wins when
// both occur.
TextScript ToTextScript(hb_script_t s, bool hasKana, bool hasHangul) {
    switch (s) {
        case HB_SCRIPT_LATIN: return TextScript::Latin;
        case HB_SCRIPT_CYRILLIC: return TextScript::Cyrillic;
        case HB_SCRIPT_GREEK: return TextScript::Greek;
        case HB_SCRIPT_ARABIC: return TextScript::Arabic;
        case HB_SCRIPT_HEBREW: return TextScript::Hebrew;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA: return TextScript::Japanese;
        case HB_SCRIPT_HANGUL: return TextScript::Hangul;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_BOPOMOFO:
            if (hasKana) return TextScript::Japanese;
            if (hasHangul) return TextScript::Hangul;
            return TextScript::Han;
        default: return TextScript::Other;
    }
}

}  // namespace

struct TextShaper::Impl {
    hb_buffer_t* buffer = hb_buffer_create();
    // Borrowed from HarfBuzz, which owns it; the destructor therefore releases only the buffer.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();

    // Scratch, reused between calls.
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<hb_script_t> scripts;
    std::vector<FontFace> faces;
    std::vector<std::uint8_t> breakAfter;
    // The paragraph as HarfBuzz gets it, with tabs turned into spaces one for one, so indexes
    // match the original text.
    std::vector<std::uint32_t> shapeText;
    std::vector<std::uint32_t> glyphChar;  // per glyph: paragraph-relative char of its cluster

    ~Impl() { hb_buffer_destroy(buffer); }

    // Fills the direction, glyphs and clusters of `para`, whose charBegin and charEnd must already
    // be set. The scratch arrays are indexed relative to the paragraph, spanOfChar by position in
    // the whole text, and baseFaces by FontStyle value.
    void ShapeParagraph(FontLibrary& lib, const ShapeOptions& options, ShapedText& out,
                        const std::vector<std::uint16_t>& spanOfChar, const std::array<FontFace, 4>& baseFaces,
                        ShapedParagraph& para);
};

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
TextShaper::~TextShaper() = default;

void TextShaper::Impl::ShapeParagraph(FontLibrary& lib, const ShapeOptions& options, ShapedText& out,
                                      const std::vector<std::uint16_t>& spanOfChar,
                                      const std::array<FontFace, 4>& baseFaces, ShapedParagraph& para) {
    const std::uint32_t n = para.charEnd - para.charBegin;
    // A blank line gets no glyphs or clusters. With no characters to judge by, it is right-to-left
    // only when the options demand it.
    if (n == 0) {
        para.rightToLeft = options.direction == TextDirection::RightToLeft;
        return;
    }
    const char32_t* text = out.text.data() + para.charBegin;

    // Bidi levels.
    levels.assign(n, 0);
    // Visual leaves every level at 0, so all runs are shaped left to right and VisualOrder moves
    // nothing.
    if (options.direction == TextDirection::Visual) {
        para.rightToLeft = false;
    } else {
        types.resize(n);
        brackets.resize(n);
        const auto* fb = reinterpret_cast<const FriBidiChar*>(text);
        fribidi_get_bidi_types(fb, static_cast<FriBidiStrIndex>(n), types.data());
        fribidi_get_bracket_types(fb, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
        // FRIBIDI_PAR_ON lets FriBidi derive the direction from the text. The call below writes
        // the resolved direction back into `base`, which is why rightToLeft is read only
        // afterwards.
        FriBidiParType base = options.direction == TextDirection::LeftToRight    ? FRIBIDI_PAR_LTR
                              : options.direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                                : FRIBIDI_PAR_ON;
        // FriBidi returns the highest level plus one, so 0 means failure; the paragraph is then
        // laid out as plain left-to-right text.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                                levels.data()) == 0) {
            std::fill(levels.begin(), levels.end(), 0);
            base = FRIBIDI_PAR_LTR;
        }
        para.rightToLeft = FRIBIDI_IS_RTL(base);
    }

    // Scripts: Common and Inherited take the script of the text before them (or after, at the start).
    scripts.resize(n);
    bool hasKana = false, hasHangul = false;
    // The whole paragraph is scanned before any font is chosen, because kana may come after the
    // Han characters it decides for.
    for (std::uint32_t i = 0; i < n; ++i) {
        scripts[i] = hb_unicode_script(unicode, text[i]);
        hasKana |= scripts[i] == HB_SCRIPT_HIRAGANA || scripts[i] == HB_SCRIPT_KATAKANA;
        hasHangul |= scripts[i] == HB_SCRIPT_HANGUL;
    }
    // Remembers which characters had no script of their own, since the loop below overwrites
    // `scripts` and the font step still needs to know.
    std::vector<bool> wasCommon(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    // Without this step punctuation would split runs. In "(ab, cd" the comma and space take Latin
    // from 'b', and the opening bracket is filled in backwards once 'a' is reached.
    for (std::uint32_t i = 0; i < n; ++i) {
        const bool common = scripts[i] == HB_SCRIPT_COMMON || scripts[i] == HB_SCRIPT_INHERITED ||
                            scripts[i] == HB_SCRIPT_UNKNOWN;
        wasCommon[i] = common;
        if (common) {
            if (last != HB_SCRIPT_INVALID) scripts[i] = last;
        } else {
            if (last == HB_SCRIPT_INVALID)
                for (std::uint32_t j = 0; j < i; ++j) scripts[j] = scripts[i];
            last = scripts[i];
        }
    }
    // Text with no real script at all, such as "123", is treated as Latin.
    if (last == HB_SCRIPT_INVALID) std::fill(scripts.begin(), scripts.end(), HB_SCRIPT_LATIN);

    // Fonts.
    faces.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const TextSpanStyle& span = out.spans[spanOfChar[para.charBegin + i]];
        // Span styles add to the style of the whole text: a bold span in italic text becomes bold
        // italic, and a span cannot switch a style off.
        const FontStyle style = MakeFontStyle(HasBold(options.style) || span.bold, HasItalic(options.style) || span.italic);
        const FontFace& preferred = baseFaces[static_cast<std::size_t>(style)];
        char32_t cp = text[i] == '\t' ? U' ' : text[i];
        const bool sameStyleAsPrevious =
            i > 0 && out.spans[spanOfChar[para.charBegin + i - 1]].bold == span.bold &&
            out.spans[spanOfChar[para.charBegin + i - 1]].italic == span.italic;
        // Marks, digits and punctuation stay in the previous character's font when it has the
        // glyph, so an accent is shaped with its base letter and runs are not cut needlessly.
        // Invisible characters stay without that check. The bold and italic flags must match
        // because a face belongs to one style.
        if (sameStyleAsPrevious && faces[i - 1]) {
            const auto gc = hb_unicode_general_category(unicode, cp);
            if (IsInvisibleFormat(cp) || ((IsMarkCategory(gc) || wasCommon[i]) && faces[i - 1].font->HasGlyph(cp))) {
                faces[i] = faces[i - 1];
                continue;
            }
        }
        faces[i] = lib.FontFor(cp, ToTextScript(scripts[i], hasKana, hasHangul), preferred, style);
    }
    // Leading invisible characters take the font of what follows them.
    for (std::uint32_t i = n; i-- > 1;)
        if (IsInvisibleFormat(text[i - 1]) && faces[i]) faces[i - 1] = faces[i];

    // Line break opportunities (after the char).
    breakAfter.assign(n, 0);
    // Stops before the last character, whose flag stays 0: the paragraph's end is not a wrap
    // opportunity.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const char32_t c = text[i], next = text[i + 1];
        bool ok = false;
        // Only the last of several spaces allows a break: in "a  b" the flag is set at index 2,
        // not 1, so the spaces stay together at the end of the line.
        if (IsWhitespace(c)) ok = !IsWhitespace(next);
        else if (c == 0x200B) ok = true;
        else if ((c == U'-' || c == 0x2010 || c == 0x2013 || c == 0x2014) && i > 0)
            ok = IsLetter(unicode, text[i - 1]) && IsLetter(unicode, next);  // "well-known", not "-5" or "1-2"
        else if ((IsCjk(c) || IsCjk(next)) && !IsWhitespace(next))
            ok = !NoBreakBefore(next) && !NoBreakAfter(c);
        breakAfter[i] = ok ? 1 : 0;
    }

    // Runs: same bidi level, script and font.
    shapeText.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) shapeText[i] = text[i] == '\t' ? U' ' : static_cast<std::uint32_t>(text[i]);
    // No language unless asked: shaping must not depend on the machine's locale.
    const hb_language_t language =
        options.language.empty() ? HB_LANGUAGE_INVALID
                                 : hb_language_from_string(options.language.c_str(), static_cast<int>(options.language.size()));
    para.glyphs.clear();
    glyphChar.clear();
    std::uint32_t runStart = 0;
    while (runStart < n) {
        // Extends the run while level, script and face all match. Two Latin letters followed by
        // two Hebrew ones in a left-to-right paragraph have levels 0 0 1 1 and give two runs.
        std::uint32_t runEnd = runStart + 1;
        while (runEnd < n && levels[runEnd] == levels[runStart] && scripts[runEnd] == scripts[runStart] &&
               faces[runEnd] == faces[runStart])
            ++runEnd;
        const FontFace face = faces[runStart];
        const bool rtl = (levels[runStart] & 1) != 0;
        const std::size_t firstGlyph = para.glyphs.size();
        if (face) {
            Font::Impl& fi = face.font->GetImpl();
            hb_buffer_clear_contents(buffer);
            // The full paragraph is passed with the run as a range, so HarfBuzz sees the
            // neighbouring characters and can join Arabic letters across a run boundary. Cluster
            // values are then paragraph indexes, which the glyph loop relies on.
            hb_buffer_add_codepoints(buffer, shapeText.data(), static_cast<int>(n), runStart,
                                     static_cast<int>(runEnd - runStart));
            hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, scripts[runStart]);
            hb_buffer_set_language(buffer, language);
            // Keeps cluster values monotone and a base letter together with its marks, so the
            // clusters built later are contiguous and do not split a grapheme.
            hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
            unsigned flags = HB_BUFFER_FLAG_DEFAULT;
            // Only the runs that touch the paragraph's ends are marked as beginning or end of
            // text.
            if (runStart == 0) flags |= HB_BUFFER_FLAG_BOT;
            if (runEnd == n) flags |= HB_BUFFER_FLAG_EOT;
            hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
            hb_shape(fi.hbFont, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
            // Turns font units into ems, which makes the result independent of font size: 512
            // units at 1024 per em is 0.5, or 7 layout units at size 14.
            const float invUpem = 1.0f / static_cast<float>(fi.metrics.unitsPerEm);
            for (unsigned g = 0; g < count; ++g) {
                ShapedGlyph sg;
                sg.face = face;
                sg.glyphIndex = infos[g].codepoint;
                sg.advance = static_cast<float>(pos[g].x_advance) * invUpem;
                // Zero-advance glyphs such as combining marks are not widened, as that would push
                // the following text away from the base letter.
                if (face.syntheticBold && sg.advance != 0) sg.advance += kSyntheticBoldAdvanceEm;
                sg.offsetX = static_cast<float>(pos[g].x_offset) * invUpem;
                sg.offsetY = static_cast<float>(pos[g].y_offset) * invUpem;
                sg.level = levels[runStart];
                std::uint32_t c = std::min<std::uint32_t>(infos[g].cluster, n - 1);
                // A tab was shaped as a space and is made four spaces wide, including any
                // synthetic bold widening: a 0.25 em space gives a 1 em tab.
                if (text[c] == '\t') sg.advance *= 4;
                para.glyphs.push_back(sg);
                glyphChar.push_back(c);
            }
        }
        if (para.glyphs.size() == firstGlyph) {
            // No font at all (or nothing came out): keep a zero-width glyph so the cluster exists.
            ShapedGlyph sg;
            sg.face = face;
            sg.level = levels[runStart];
            // One glyph per character, added in logical order already, so this branch skips the
            // reversal used for right-to-left runs.
            for (std::uint32_t c = runStart; c < runEnd; ++c) {
                para.glyphs.push_back(sg);
                glyphChar.push_back(c);
            }
        } else if (rtl) {
            // HarfBuzz returns right-to-left runs in visual order. Reversing them restores logical
            // order, so character indexes ascend through the paragraph as the cluster step
            // expects; glyphChar must be reversed in step with the glyphs.
            std::reverse(para.glyphs.begin() + static_cast<std::ptrdiff_t>(firstGlyph), para.glyphs.end());
            std::reverse(glyphChar.begin() + static_cast<std::ptrdiff_t>(firstGlyph), glyphChar.end());
        }
        runStart = runEnd;
    }

    // Clusters.
    para.clusters.clear();
    // Neighbouring glyphs that come from the same character index form one cluster, such as a
    // letter and its separately drawn accent.
    for (std::uint32_t g = 0; g < para.glyphs.size();) {
        std::uint32_t e = g + 1;
        while (e < para.glyphs.size() && glyphChar[e] == glyphChar[g]) ++e;
        ShapedCluster cl;
        cl.glyphBegin = g;
        cl.glyphEnd = e;
        cl.charBegin = glyphChar[g];
        para.clusters.push_back(cl);
        g = e;
    }
    for (std::size_t k = 0; k < para.clusters.size(); ++k) {
        ShapedCluster& cl = para.clusters[k];
        // A cluster runs up to the start of the next one, which covers characters merged into a
        // ligature. If "ffi" in "office" becomes one glyph, its cluster starts at 1, the next at
        // 4, and all three letters belong to it.
        std::uint32_t end = k + 1 < para.clusters.size() ? para.clusters[k + 1].charBegin : n;
        if (end <= cl.charBegin) end = cl.charBegin + 1;  // defensive: never empty
        cl.charEnd = end;
        cl.whitespace = true;
        for (std::uint32_t c = cl.charBegin; c < std::min(end, n); ++c) cl.whitespace &= IsWhitespace(text[c]);
        // Only the flag of the last character counts, since a line cannot break inside a cluster.
        cl.breakAfter = breakAfter[std::min(end, n) - 1] != 0;
        // Runs are not split where only a span's colour changes, so a ligature may cover two
        // spans; the first character's span then applies to all of it.
        cl.span = spanOfChar[para.charBegin + cl.charBegin];
        for (std::uint32_t g = cl.glyphBegin; g < cl.glyphEnd; ++g) {
            cl.advance += para.glyphs[g].advance;
            para.glyphs[g].cluster = static_cast<std::uint32_t>(k);
        }
        // Converted to whole-text indexes last, because the lines above index paragraph-relative
        // arrays. The next cluster is still relative when its charBegin is read as this one's end.
        cl.charBegin += para.charBegin;
        cl.charEnd = std::min(cl.charEnd, n) + para.charBegin;
    }
}

ShapedText TextShaper::Shape(std::string_view utf8, const ShapeOptions& options) {
    ShapedText out;
    ParsedText parsed = ParseRichText(utf8, options.richText);
    out.text = std::move(parsed.text);
    out.byteOffsets = std::move(parsed.byteOffsets);
    out.spans = std::move(parsed.spans);
    out.sourceBytes = static_cast<std::uint32_t>(utf8.size());
    // Only recorded in the result: the default font does not enter baseFaces, which stays empty
    // when no font was given.
    out.primary = options.font ? options.font : fonts_.DefaultFont();

    // An explicit font is tried first for every character; without one each character goes
    // straight to its script's fallback chain.
    std::array<FontFace, 4> baseFaces{};
    if (options.font)
        for (int s = 0; s < 4; ++s) baseFaces[s] = fonts_.StyledFace(*options.font, static_cast<FontStyle>(s));

    // Paragraphs.
    const auto n = static_cast<std::uint32_t>(out.text.size());
    std::uint32_t start = 0;
    // The extra step at i == n closes the final paragraph, so an empty string still yields one
    // empty paragraph and "a\n" yields [0, 1) and [2, 2).
    for (std::uint32_t i = 0; i <= n; ++i) {
        if (i < n && !IsNewline(out.text[i])) continue;
        ShapedParagraph para;
        para.charBegin = start;
        para.charEnd = i;
        out.paragraphs.push_back(std::move(para));
        // Skips the LF of a CR LF pair, which would otherwise add an empty paragraph; charEnd is
        // already set, so neither character is included.
        if (i < n && out.text[i] == '\r' && i + 1 < n && out.text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    for (auto& para : out.paragraphs) impl_->ShapeParagraph(fonts_, options, out, parsed.spanOfChar, baseFaces, para);
    return out;
}

// Returns the first paragraph only, unwrapped and in left-to-right drawing order; text after a
// newline is shaped but not returned.
std::vector<ShapedGlyph> TextShaper::ShapeLine(std::string_view utf8, const ShapeOptions& options) {
    ShapedText shaped = Shape(utf8, options);
    std::vector<ShapedGlyph> result;
    if (shaped.paragraphs.empty()) return result;
    const ShapedParagraph& para = shaped.paragraphs.front();
    std::vector<std::uint32_t> order;
    VisualOrder(para, 0, static_cast<std::uint32_t>(para.glyphs.size()), order);
    result.reserve(order.size());
    for (std::uint32_t g : order) result.push_back(para.glyphs[g]);
    return result;
}

// Fills `order` with the glyph indexes of [glyphBegin, glyphEnd) from left to right. Call it for
// each line after wrapping, as reordering a whole paragraph first would put the wrong words on a
// line. An empty range gives an empty `order`.
void TextShaper::VisualOrder(const ShapedParagraph& para, std::uint32_t glyphBegin, std::uint32_t glyphEnd,
                             std::vector<std::uint32_t>& order) {
    order.clear();
    if (glyphEnd <= glyphBegin) return;
    std::uint8_t maxLevel = 0, minLevel = 255;
    for (std::uint32_t g = glyphBegin; g < glyphEnd; ++g) {
        order.push_back(g);
        maxLevel = std::max(maxLevel, para.glyphs[g].level);
        minLevel = std::min(minLevel, para.glyphs[g].level);
    }
    // Reversal stops at the lowest odd level, so a range that is wholly level 0 gets 1 here and
    // the loop does not run.
    const std::uint8_t lowestOdd = (minLevel & 1) ? minLevel : static_cast<std::uint8_t>(minLevel + 1);
    // Reverses every stretch at or above each level, highest first. For levels 1 1 2 2 1, level 2
    // gives 0 1 3 2 4 and level 1 then gives 4 2 3 1 0: the line reads right to left while the
    // number in glyphs 2 and 3 keeps its own order.
    for (int level = maxLevel; level >= lowestOdd; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            // Levels are looked up through order[i] because earlier passes have already moved
            // glyphs.
            if (para.glyphs[order[i]].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && para.glyphs[order[j]].level >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace engine
