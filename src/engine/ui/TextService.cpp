/*
 * Supplies the services behind TextServices: a default that forwards to a TextEngine built on
 * demand, and a simple one that works out lines and quads by arithmetic alone. Both Current and
 * Install go through one shared slot, which Current fills when it is empty. In the simple service,
 * Layout and Measure share Run, which wraps the text into byte ranges, derives the preferred size,
 * drops lines that do not fit the height and places the rest by alignment.
 */
#include "engine/ui/TextService.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/TextEngine.h"

namespace engine::ui {

namespace {

class EngineTextService final : public ITextService {
public:
    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) override {
        return Engine().Layout(text, settings);
    }
    TextLayout Measure(std::string_view text, const TextLayoutSettings& settings) override {
        return Engine().Measure(text, settings);
    }

    // Without an engine this service has laid out nothing that could have gone stale, and the
    // check does not build one just to answer.
    bool IsCurrent(const TextLayout& layout) const override { return !engine_ || engine_->IsCurrent(layout); }

private:
    // Built on first use: scanning the system fonts is not free.
    TextEngine& Engine() {
        if (!engine_) engine_ = std::make_unique<TextEngine>();
        return *engine_;
    }
    std::unique_ptr<TextEngine> engine_;
};

std::unique_ptr<ITextService>& Slot() {
    static std::unique_ptr<ITextService> service;
    return service;
}

size_t CodepointCount(std::string_view s) {
    // Skips UTF-8 continuation bytes, whose top two bits are 10, so a two-byte letter counts once.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

ITextService& TextServices::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<EngineTextService>();
    return *slot;
}

// The previous service is destroyed here, so a reference obtained earlier from Current must not be
// used afterwards.
void TextServices::Install(std::unique_ptr<ITextService> service) { Slot() = std::move(service); }

TextLayout SimpleTextService::Layout(std::string_view text, const TextLayoutSettings& settings) {
    return Run(text, settings, true);
}
TextLayout SimpleTextService::Measure(std::string_view text, const TextLayoutSettings& settings) {
    return Run(text, settings, false);
}

TextLayout SimpleTextService::Run(std::string_view text, const TextLayoutSettings& settings, bool quads) const {
    TextLayout out;
    float size = settings.fontSize > 0 ? settings.fontSize : 14.f;
    float advance = size * 0.5f, lineHeight = size * 1.2f * settings.lineSpacing;
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && settings.size.x > 0;
    // At size 20 the advance is 10, so a box 95 wide holds 9 characters. The minimum of 1 keeps
    // the wrap loop moving when the box is narrower than one character.
    size_t perLine = wrap ? std::max<size_t>(1, static_cast<size_t>(settings.size.x / advance)) : SIZE_MAX;

    // Greedy word wrap over byte ranges.
    struct Line {
        size_t begin, end, chars;
    };
    std::vector<Line> lines;
    float widest = 0;
    size_t paragraphStart = 0;
    // The comparison includes the end, so empty text yields one empty line and a trailing newline
    // adds one.
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        // Taken from the whole paragraph before wrapping, so preferredWidth is the width at which
        // no line needs to wrap.
        widest = std::max(widest, static_cast<float>(CodepointCount(paragraph)) * advance);
        size_t lineStart = 0;
        do {
            size_t take = paragraph.size() - lineStart;
            if (CodepointCount(paragraph.substr(lineStart)) > perLine) {
                size_t cut = lineStart, chars = 0;
                // Moves cut forward by whole characters, so a forced break does not split a UTF-8
                // sequence.
                while (cut < paragraph.size() && chars < perLine) {
                    ++cut;
                    while (cut < paragraph.size() && (static_cast<unsigned char>(paragraph[cut]) & 0xC0) == 0x80) ++cut;
                    ++chars;
                }
                // The search includes the byte at cut, so a word ending exactly at the limit stays
                // whole. With perLine 5, "hello world" breaks at its space, while "abcdefgh" has
                // none and is cut after "abcde".
                size_t space = paragraph.rfind(' ', cut);
                take = (space != std::string_view::npos && space > lineStart ? space : cut) - lineStart;
            }
            std::string_view piece = paragraph.substr(lineStart, take);
            while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
            // Offsets are shifted to index the full text, not the paragraph. Trailing spaces are
            // left out, so they do not affect alignment.
            lines.push_back({paragraphStart + lineStart, paragraphStart + lineStart + piece.size(), CodepointCount(piece)});
            lineStart += take;
            while (lineStart < paragraph.size() && paragraph[lineStart] == ' ') ++lineStart;
        } while (lineStart < paragraph.size());
        paragraphStart = paragraphEnd + 1;
    }

    out.fontSize = size;
    out.preferredWidth = widest;
    // Counts all wrapped lines, including those truncated below, so the caller learns the height
    // the full text needs.
    out.preferredHeight = static_cast<float>(lines.size()) * lineHeight;
    out.totalLineCount = static_cast<uint32_t>(lines.size());
    float boxW = settings.size.x, boxH = settings.size.y;
    size_t visible = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && boxH > 0) {
        // Only whole lines are kept, and a box lower than one line shows none. The small addition
        // stops rounding from losing a line that fits exactly.
        visible = std::min(visible, static_cast<size_t>(boxH / lineHeight + 1e-4f));
        out.truncated = visible < lines.size();
    }
    float blockHeight = static_cast<float>(visible) * lineHeight;
    float top = 0;
    VerticalAlignment v = VerticalOf(settings.alignment);
    // In a box 100 high, two visible lines of 24 start at 26 for Middle and at 52 for Lower.
    if (boxH > 0 && v == VerticalAlignment::Middle) top = (boxH - blockHeight) * 0.5f;
    if (boxH > 0 && v == VerticalAlignment::Lower) top = boxH - blockHeight;
    for (size_t i = 0; i < visible; ++i) {
        const Line& l = lines[i];
        float width = static_cast<float>(l.chars) * advance;
        float x = 0;
        HorizontalAlignment h = HorizontalOf(settings.alignment);
        if (boxW > 0 && h == HorizontalAlignment::Center) x = (boxW - width) * 0.5f;
        if (boxW > 0 && h == HorizontalAlignment::Right) x = boxW - width;
        if (boxW > 0 && width > boxW) out.overflowsWidth = true;
        TextLine line;
        line.rect = {x, top, x + width, top + lineHeight};
        line.baseline = top + size;
        line.width = width;
        line.firstQuad = static_cast<uint32_t>(out.quads.size());
        line.byteBegin = static_cast<uint32_t>(l.begin);
        line.byteEnd = static_cast<uint32_t>(l.end);
        if (quads) {
            float cx = x;
            for (size_t b = l.begin; b < l.end; ++b) {
                // Continuation bytes neither add a quad nor advance, giving one cell per
                // character. A space advances without a quad.
                if ((static_cast<unsigned char>(text[b]) & 0xC0) == 0x80) continue;
                if (text[b] != ' ') {
                    TextQuad q;
                    q.rect = {cx, top, cx + advance, top + size};
                    q.color = settings.color;
                    q.sourceByte = static_cast<uint32_t>(b);
                    q.line = static_cast<uint32_t>(i);
                    out.quads.push_back(q);
                }
                cx += advance;
            }
        }
        // Zero when only measuring, and for an empty line.
        line.quadCount = static_cast<uint32_t>(out.quads.size()) - line.firstQuad;
        out.lines.push_back(line);
        out.bounds = i == 0 ? line.rect
                            : TextRect{std::min(out.bounds.xMin, line.rect.xMin), out.bounds.yMin,
                                       std::max(out.bounds.xMax, line.rect.xMax), line.rect.yMax};
        top += lineHeight;
    }
    return out;
}

}  // namespace engine::ui
