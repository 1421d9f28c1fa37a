#pragma once

#include <memory>
#include <string_view>

#include "engine/text/TextLayout.h"

namespace engine::ui {

// Where Text gets its measurements and glyph quads. The default uses the engine's text
// layer (shaping, bidi, best fit, atlas); tests and tools may install the simple one,
// which needs no fonts and gives exact, font-independent numbers.
class ITextService {
public:
    virtual ~ITextService() = default;
    virtual TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) = 0;
    virtual TextLayout Measure(std::string_view text, const TextLayoutSettings& settings) = 0;
    virtual std::string AtlasPageKey(int page) const { return "text-atlas/" + std::to_string(page); }
    // False when the layout's UVs predate a change of the glyph atlas (a page grew).
    virtual bool IsCurrent(const TextLayout& /*layout*/) const { return true; }
};

class TextServices {
public:
    static ITextService& Current();
    // Null restores the default.
    static void Install(std::unique_ptr<ITextService> service);
};

// Every character advances half the font size; lines are 1.2 sizes tall; words wrap at
// spaces. Quads carry zero UVs.
class SimpleTextService final : public ITextService {
public:
    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) override;
    TextLayout Measure(std::string_view text, const TextLayoutSettings& settings) override;

private:
    TextLayout Run(std::string_view text, const TextLayoutSettings& settings, bool quads) const;
};

}  // namespace engine::ui
