/*
 * Turns logical-order text into shaped, display-order text for renderers that do no shaping. Fix
 * cuts the text into lines and FixLine runs each through FriBidi: character types, embedding
 * levels, joining, shaping, then reordering. Each stage reads what the earlier ones produced, so
 * their order is fixed.
 */
#include "engine/text/ArabicFixer.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Appends the fixed line to out. The line must come without its newline, since Fix puts that back
// itself.
void FixLine(std::u32string_view line, const ArabicFixerOptions& options, std::u32string& out) {
    std::vector<FriBidiChar> str;
    str.reserve(line.size());
    for (char32_t c : line) {
        if (!options.keepTashkeel && IsTashkeel(c)) continue;
        // Done before the bidi types are read, because these digits have a different type from
        // ASCII ones. '7' becomes U+0667.
        if (options.useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        str.push_back(static_cast<FriBidiChar>(c));
    }
    const auto len = static_cast<FriBidiStrIndex>(str.size());
    // Also reached when the line held nothing but dropped marks.
    if (len == 0) return;

    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = options.direction == TextDirection::LeftToRight    ? FRIBIDI_PAR_LTR
                          : options.direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                            : FRIBIDI_PAR_ON;
    // Visual text is already in display order, so it leaves with only the mark and digit options
    // applied.
    if (options.direction == TextDirection::Visual) {
        for (FriBidiChar c : str) out.push_back(static_cast<char32_t>(c));
        return;
    }
    // Zero means failure, and the line is then passed on unshaped. On success base holds the
    // resolved direction, which is how Auto reaches the reordering step below.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
        for (FriBidiChar c : str) out.push_back(static_cast<char32_t>(c));
        return;
    }
    fribidi_get_joining_types(str.data(), len, joining.data());
    // Refines the joining types in place into the form each letter takes between its neighbours,
    // which fribidi_shape then reads.
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // Presentation forms, lam-alef ligatures, mirrored brackets in right-to-left runs.
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, types.data(), len, 0, base,
                             levels.data(), str.data(), nullptr) == 0) {
        // Reordering failed (out of memory): keep the shaped letters in logical order.
    }
    // Lam followed by alef leaves shaping as one ligature and one filler, so two code points in
    // give one out.
    for (FriBidiChar c : str) {
        if (c == 0xFEFF) continue;  // the slot a lam-alef ligature left behind
        out.push_back(static_cast<char32_t>(c));
    }
}

}  // namespace

std::u32string ArabicFixer::Fix(std::u32string_view text, const ArabicFixerOptions& options) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view line = text.substr(start, end - start);
        // The carriage return of a "\r\n" ending is held back so that reordering cannot move it
        // away from the newline.
        bool cr = !line.empty() && line.back() == U'\r';
        if (cr) line.remove_suffix(1);
        FixLine(line, options, out);
        if (cr) out.push_back(U'\r');
        // The last line has no newline to copy. Text that ends in a newline takes one more pass
        // with an empty line, which adds nothing.
        if (end == text.size()) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return out;
}

// Decodes to code points first, because FriBidi works on whole characters and not on UTF-8 bytes.
std::string ArabicFixer::Fix(std::string_view utf8, const ArabicFixerOptions& options) {
    return utf8::Encode(Fix(utf8::Decode(utf8), options));
}

std::string ArabicFixer::Fix(std::string_view utf8) { return Fix(utf8, ArabicFixerOptions{}); }

}  // namespace engine
