#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// How a label is set; edit through Text::EditSettings so mesh and layout follow.
struct TextStyle {
    std::string font;
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

// A label: measured and laid out by the text service, drawn as one quad per glyph.
// Right-to-left scripts are shaped and ordered by the text layer.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const TextStyle& Style() const { return style_; }
    TextStyle& EditStyle();

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // The layout behind the current mesh (lines, truncation, the size best fit chose).
    const TextLayout& CurrentLayout();
    std::string TextureKey() const override;
    void MarkDirtyIfStale() override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    TextLayoutSettings Settings(Vec2 box) const;
    std::string text_;
    TextStyle style_;
    TextLayout layout_;
};

}  // namespace engine::ui
