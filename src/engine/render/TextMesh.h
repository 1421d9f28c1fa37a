#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text placed in the world (score pop-ups, signs), in the object's XY plane, anchored
// like laid-out text (TextAnchor of the text module).
// Size: a line is fontSize * characterSize / 10 world units tall (fontSize 0 means 13),
// so the default is 1.3 m. The renderer lays the glyphs out with the text module;
// EstimatedLocalBounds() is a layout-free guess (half a line height per character).
class TextMesh : public Renderer {
public:
    static constexpr int kDefaultFontSize = 13;

    TextMesh() : Renderer(RendererKind::Text) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); ++version_; }
    const std::string& FontName() const { return font_; }
    void SetFontName(std::string font) { font_ = std::move(font); ++version_; }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; ++version_; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; ++version_; }
    TextAnchor Anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; ++version_; }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; ++version_; }

    // World units per line, before the object's scale.
    float LineHeight() const;
    Bounds EstimatedLocalBounds() const;
    Bounds WorldBounds() const override;
    // Bumped when anything changing the layout changes.
    uint64_t Version() const { return version_; }

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 0;
    float characterSize_ = 1.f;
    float lineSpacing_ = 1.f;
    Color color_ = Color::White();
    TextAlignment alignment_ = TextAlignment::Left;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    uint64_t version_ = 1;
};

}  // namespace engine
