#pragma once

// Pre-shapes Arabic for code that wants a finished string: the result holds Arabic
// presentation forms (the joined initial / medial / final / isolated letter shapes and the
// lam-alef ligatures, U+FB50..U+FEFF) in DISPLAY order, left to right, so a renderer that
// draws code points one after another from left to right shows correct Arabic.
//
// Uses FriBidi: bidi levels (Unicode bidi algorithm), Arabic joining, presentation-form
// shaping with ligatures, mirroring of brackets, then reordering of each line. Latin words and
// numbers inside Arabic keep their left-to-right order. Each '\n'-separated line is handled
// on its own and the newlines are kept.
//
// To draw the result with this text layer, lay it out with TextDirection::Visual (it is
// already in display order; letting the bidi algorithm run again would reverse it back).
// TextLayout itself does not need this: it shapes Arabic with HarfBuzz from the logical
// string.

#include <string>
#include <string_view>

#include "engine/text/TextTypes.h"

namespace engine {

struct ArabicFixerOptions {
    bool keepTashkeel = true;        // false drops the harakat (U+064B..U+065F, U+0670)
    bool useHinduNumbers = false;    // 0-9 become U+0660..U+0669
    // Auto: from the first strong character of each line; RightToLeft suits Arabic UI text.
    TextDirection direction = TextDirection::Auto;
};

class ArabicFixer {
public:
    static std::string Fix(std::string_view utf8);
    static std::string Fix(std::string_view utf8, const ArabicFixerOptions& options);
    static std::u32string Fix(std::u32string_view text, const ArabicFixerOptions& options);
};

}  // namespace engine
