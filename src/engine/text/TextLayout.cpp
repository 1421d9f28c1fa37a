/*
 * Places shaped text in a box and produces lines, quads and measurements. LayoutShapedText picks a
 * font size, using BreakLines and Fits for trial sizes when best fit is on, then breaks the lines
 * at the final size, drops those that do not fit if truncation is set, and positions glyphs line
 * by line. Texture coordinates are filled in by a last pass. Scratch buffers are per thread and
 * keep their memory between calls.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextShaper.h"

namespace engine {
namespace {

// Slack for float sums, so text that fills the box exactly is not wrapped or rejected by a
// rounding error.
constexpr float kEpsilon = 1e-3f;

// Cluster ranges are half-open and index the paragraph's clusters. Width and drawing stop at
// clusterEnd, while source byte ranges run to clusterEndFull.
struct LineBreak {
    std::uint32_t paragraph = 0;
    std::uint32_t clusterBegin = 0;
    std::uint32_t clusterEnd = 0;      // trailing whitespace trimmed
    std::uint32_t clusterEndFull = 0;  // including it
    float width = 0;
    float scale = 0;                   // largest font size on the line
};

// Reused by the best-fit trials, so BreakLines resets every field before it starts.
struct Breaks {
    std::vector<LineBreak> lines;
    bool forced = false;  // a word had to be split
    float maxWidth = 0;
    float totalHeight = 0;
    float unwrappedWidth = 0;
};

struct Context {
    const ShapedText& shaped;
    const TextLayoutSettings& settings;
    FontMetrics metrics;
    float lineSpacing = 1;
    float boxW = 0, boxH = 0;
    bool wrap = false;
};

// A span's own size is given relative to the base font size and follows best fit. With a base of
// 20 and a trial size of 10, <size=40> is drawn at 40 * (10 / 20) = 20.
float ClusterScale(const ShapedText& st, const ShapedCluster& c, float size, float baseSize) {
    const TextSpanStyle& span = st.spans[c.span];
    return span.size > 0 ? span.size * (size / baseSize) : size;
}

float LineBoxHeight(const Context& ctx, float scale) { return ctx.metrics.lineHeight * scale * ctx.lineSpacing; }

// Greedy line breaking, one paragraph at a time. A line ends after the last permitted break; if it
// has none, the word is split before the cluster that would overflow, and forced records this.
void BreakLines(const Context& ctx, float size, Breaks& out) {
    out.lines.clear();
    out.forced = false;
    out.maxWidth = 0;
    out.totalHeight = 0;
    out.unwrappedWidth = 0;
    const float baseSize = ctx.settings.fontSize > 0 ? ctx.settings.fontSize : size;
    const float maxWidth = ctx.boxW;
    thread_local std::vector<float> widths;
    thread_local std::vector<float> scales;
    for (std::uint32_t p = 0; p < ctx.shaped.paragraphs.size(); ++p) {
        const ShapedParagraph& para = ctx.shaped.paragraphs[p];
        const auto& cs = para.clusters;
        const auto n = static_cast<std::uint32_t>(cs.size());
        widths.resize(n);
        scales.resize(n);
        float total = 0, totalTrimmed = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            scales[i] = ClusterScale(ctx.shaped, cs[i], size, baseSize);
            widths[i] = cs[i].advance * scales[i];
            total += widths[i];
            // Remembers the total up to the last visible cluster, so trailing spaces do not widen
            // the preferred width.
            if (!cs[i].whitespace) totalTrimmed = total;
        }
        out.unwrappedWidth = std::max(out.unwrappedWidth, totalTrimmed);

        // Records clusters [a, b) as one line and adds it to the totals. Trailing whitespace can
        // still raise the line's scale, but it does not count in the width.
        auto emit = [&](std::uint32_t a, std::uint32_t b) {
            LineBreak lb;
            lb.paragraph = p;
            lb.clusterBegin = a;
            lb.clusterEndFull = b;
            std::uint32_t e = b;
            while (e > a && cs[e - 1].whitespace) --e;
            lb.clusterEnd = e;
            lb.scale = 0;
            for (std::uint32_t i = a; i < b; ++i) lb.scale = std::max(lb.scale, scales[i]);
            for (std::uint32_t i = a; i < e; ++i) lb.width += widths[i];
            // An empty paragraph has no clusters to take a scale from, so it gets the height of a
            // line at the normal size.
            if (lb.scale <= 0) lb.scale = size;
            out.maxWidth = std::max(out.maxWidth, lb.width);
            out.totalHeight += LineBoxHeight(ctx, lb.scale);
            out.lines.push_back(lb);
        };

        if (n == 0) {
            emit(0, 0);
            continue;
        }
        std::uint32_t lineStart = 0;
        std::int64_t lastBreak = -1;
        float width = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            // Whitespace does not start a new line, so spaces may hang past the edge. The i >
            // lineStart test keeps at least one cluster on a line, which ensures progress in a
            // very narrow box. With clusters 2 wide and a box of 10, "aa bb cc" wraps at the first
            // c: the width is 12 with the hanging space, and the first line is trimmed to 10.
            if (ctx.wrap && i > lineStart && !cs[i].whitespace && width + widths[i] > maxWidth + kEpsilon) {
                // lastBreak may belong to a line already emitted, so it counts only from lineStart
                // on.
                if (lastBreak >= static_cast<std::int64_t>(lineStart) && lastBreak < static_cast<std::int64_t>(i)) {
                    emit(lineStart, static_cast<std::uint32_t>(lastBreak + 1));
                    lineStart = static_cast<std::uint32_t>(lastBreak + 1);
                } else {
                    emit(lineStart, i);
                    out.forced = true;
                    lineStart = i;
                }
                width = 0;
                // Clusters after the break move to the new line, so their widths are added up
                // again.
                for (std::uint32_t k = lineStart; k < i; ++k) width += widths[k];
            }
            width += widths[i];
            if (cs[i].breakAfter) lastBreak = i;
        }
        emit(lineStart, n);
    }
}

// A box side of 0 sets no limit. A split word counts as a failure, which makes best fit prefer a
// smaller size.
bool Fits(const Context& ctx, const Breaks& b) {
    if (b.forced) return false;
    if (ctx.boxW > 0 && b.maxWidth > ctx.boxW + kEpsilon) return false;
    if (ctx.boxH > 0 && b.totalHeight > ctx.boxH + kEpsilon) return false;
    return true;
}

}  // namespace

void TextLayout::Clear() {
    quads.clear();
    lines.clear();
    preferredWidth = preferredHeight = 0;
    fontSize = 0;
    totalLineCount = 0;
    truncated = false;
    overflowsWidth = false;
    splitWords = false;
    bounds = {};
    // The atlas counts generations upward from 1, so a layout left at 0 does not match any of
    // them. Measured layouts keep this value.
    atlasGeneration = 0;
}

// Positions are in layout units with y growing downward; pixelsPerUnit affects only rasterising
// and snapping. A null glyphs gives lines and sizes without quads.
void LayoutShapedText(const ShapedText& shaped, const TextLayoutSettings& settings, GlyphCache* glyphs,
                      TextLayout& out) {
    out.Clear();
    Context ctx{shaped, settings, FontMetrics{}};
    if (shaped.primary) ctx.metrics = shaped.primary->Metrics();
    ctx.lineSpacing = std::max(0.f, settings.lineSpacing);
    ctx.boxW = std::max(0.f, settings.size.x);
    ctx.boxH = std::max(0.f, settings.size.y);
    ctx.wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && ctx.boxW > 0;
    const float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1.f;

    thread_local Breaks breaks;
    float size = std::max(0.f, settings.fontSize);
    if (settings.bestFit) {
        // Whole sizes only, with the limits accepted in either order: 10.2 and 39.5 become 11 and
        // 39. If no whole number lies between them, as with 12.5 and 12.5, the lower bound is used
        // for both.
        int lo = static_cast<int>(std::ceil(std::max(1.f, std::min(settings.bestFitMinSize, settings.bestFitMaxSize))));
        int hi = static_cast<int>(std::floor(std::max(settings.bestFitMinSize, settings.bestFitMaxSize)));
        if (hi < lo) hi = lo;
        int best = lo;
        BreakLines(ctx, static_cast<float>(hi), breaks);
        if (Fits(ctx, breaks)) {
            best = hi;
        } else {
            // Binary search, assuming that a size below a fitting one also fits. For 10 to 40 with
            // 17 the largest that fits, it tries 24, 16, 20, 18 and 17. If nothing fits, best
            // stays at lo.
            int a = lo, b = hi - 1;  // largest fitting size in [a, b]
            while (a <= b) {
                const int mid = (a + b) / 2;
                BreakLines(ctx, static_cast<float>(mid), breaks);
                if (Fits(ctx, breaks)) {
                    best = mid;
                    a = mid + 1;
                } else {
                    b = mid - 1;
                }
            }
        }
        size = static_cast<float>(best);
    }
    // Runs again because the last trial may have been a size that failed.
    BreakLines(ctx, size, breaks);
    out.fontSize = size;
    out.preferredWidth = breaks.unwrappedWidth;
    out.preferredHeight = breaks.totalHeight;
    out.totalLineCount = static_cast<std::uint32_t>(breaks.lines.size());
    out.splitWords = breaks.forced;

    // Visible lines.
    std::size_t visible = breaks.lines.size();
    float contentHeight = breaks.totalHeight;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && ctx.boxH > 0) {
        float h = 0;
        visible = 0;
        for (const LineBreak& lb : breaks.lines) {
            const float lh = LineBoxHeight(ctx, lb.scale);
            if (h + lh > ctx.boxH + kEpsilon) break;
            h += lh;
            ++visible;
        }
        contentHeight = h;
        out.truncated = visible < breaks.lines.size();
    }

    float top = 0;
    switch (VerticalOf(settings.alignment)) {
        case VerticalAlignment::Upper: top = 0; break;
        // Content taller than the box gives a negative top, so it sticks out equally above and
        // below.
        case VerticalAlignment::Middle: top = (ctx.boxH - contentHeight) * 0.5f; break;
        case VerticalAlignment::Lower: top = ctx.boxH - contentHeight; break;
    }

    thread_local std::vector<std::uint32_t> order;
    thread_local std::vector<PixelRect> atlasRects;
    // Runs parallel to out.quads, holding the pixel rectangles until the last pass needs them.
    atlasRects.clear();
    const float baseSize = settings.fontSize > 0 ? settings.fontSize : size;
    const FontMetrics& m = ctx.metrics;
    out.lines.reserve(visible);

    for (std::size_t li = 0; li < visible; ++li) {
        const LineBreak& lb = breaks.lines[li];
        const ShapedParagraph& para = shaped.paragraphs[lb.paragraph];
        const float boxHeight = LineBoxHeight(ctx, lb.scale);
        const float glyphHeight = (m.ascent + m.descent) * lb.scale;
        // Centres the ascent-plus-descent span in the line box. With ascent 0.8, descent 0.2, line
        // height 1.2, spacing 1 and scale 20, the box is 24, the glyph span 20, and the baseline
        // lies 2 + 16 = 18 below top.
        const float baseline = top + (boxHeight - glyphHeight) * 0.5f + m.ascent * lb.scale;

        HorizontalAlignment h = HorizontalOf(settings.alignment);
        if (para.rightToLeft && settings.mirrorAlignmentForRightToLeft) {
            if (h == HorizontalAlignment::Left) h = HorizontalAlignment::Right;
            else if (h == HorizontalAlignment::Right) h = HorizontalAlignment::Left;
        }
        float x = 0;
        // lb.width leaves out trailing spaces, so they do not shift centred or right-aligned text.
        if (h == HorizontalAlignment::Center) x = (ctx.boxW - lb.width) * 0.5f;
        else if (h == HorizontalAlignment::Right) x = ctx.boxW - lb.width;
        if (ctx.boxW > 0 && lb.width > ctx.boxW + kEpsilon) out.overflowsWidth = true;

        TextLine line;
        line.rect = {x, top, x + lb.width, top + boxHeight};
        line.baseline = baseline;
        line.width = lb.width;
        line.rightToLeft = para.rightToLeft;
        line.firstQuad = static_cast<std::uint32_t>(out.quads.size());
        const auto& cs = para.clusters;
        // An index past the last character maps to the end of the source, which gives the final
        // line its end.
        auto byteOfChar = [&](std::uint32_t c) {
            return c < shaped.byteOffsets.size() ? shaped.byteOffsets[c] : shaped.sourceBytes;
        };
        line.byteBegin = lb.clusterBegin < cs.size() ? byteOfChar(cs[lb.clusterBegin].charBegin) : byteOfChar(para.charBegin);
        line.byteEnd = lb.clusterEndFull < cs.size() ? byteOfChar(cs[lb.clusterEndFull].charBegin) : byteOfChar(para.charEnd);

        if (glyphs && lb.clusterEnd > lb.clusterBegin) {
            // Reordering is done per line, after breaking, because the visual order depends on
            // which glyphs share the line.
            TextShaper::VisualOrder(para, cs[lb.clusterBegin].glyphBegin, cs[lb.clusterEnd - 1].glyphEnd, order);
            float pen = x;
            for (std::uint32_t g : order) {
                const ShapedGlyph& glyph = para.glyphs[g];
                const ShapedCluster& cluster = cs[glyph.cluster];
                const float scale = ClusterScale(shaped, cluster, size, baseSize);
                if (glyph.face) {
                    // Only the bitmap size is rounded: scale 12.4 at 2 pixels per unit asks for 25
                    // pixels. Advances keep the exact scale, so quads stay in step with the widths
                    // from BreakLines.
                    const int pixelSize = std::max(1, static_cast<int>(std::lround(scale * ppu)));
                    const CachedGlyph& cg = glyphs->Get(glyph.face, glyph.glyphIndex, pixelSize);
                    // A glyph without a bitmap, such as a space, gets no quad but still advances
                    // the pen below.
                    if (cg.page >= 0) {
                        float ox = (pen + glyph.offsetX * scale) * ppu;
                        float oy = (baseline - glyph.offsetY * scale) * ppu;
                        if (settings.pixelSnap) {
                            // Snaps the glyph origin in pixels: 10.3 units at 2 pixels per unit is
                            // 20.6, drawn at 21, or 10.5 units. The pen itself is not rounded, so
                            // errors do not add up along the line.
                            ox = std::round(ox);
                            oy = std::round(oy);
                        }
                        TextQuad q;
                        q.rect.xMin = (ox + static_cast<float>(cg.left)) / ppu;
                        q.rect.yMin = (oy - static_cast<float>(cg.top)) / ppu;
                        q.rect.xMax = q.rect.xMin + static_cast<float>(cg.rect.w) / ppu;
                        q.rect.yMax = q.rect.yMin + static_cast<float>(cg.rect.h) / ppu;
                        q.page = cg.page;
                        const TextSpanStyle& span = shaped.spans[cluster.span];
                        q.color = settings.color;
                        if (span.hasColor) {
                            q.color = span.color;
                            // The overall alpha still applies to coloured spans, so fading the
                            // whole text fades them too: 0.5 and 0.5 give 0.25.
                            q.color.a *= settings.color.a;
                        }
                        q.sourceByte = byteOfChar(cluster.charBegin);
                        q.line = static_cast<std::uint32_t>(li);
                        out.quads.push_back(q);
                        atlasRects.push_back(cg.rect);
                    }
                }
                pen += glyph.advance * scale;
            }
        }
        line.quadCount = static_cast<std::uint32_t>(out.quads.size()) - line.firstQuad;
        if (li == 0) {
            out.bounds = line.rect;
        } else {
            out.bounds.xMin = std::min(out.bounds.xMin, line.rect.xMin);
            out.bounds.yMin = std::min(out.bounds.yMin, line.rect.yMin);
            out.bounds.xMax = std::max(out.bounds.xMax, line.rect.xMax);
            out.bounds.yMax = std::max(out.bounds.yMax, line.rect.yMax);
        }
        out.lines.push_back(line);
        top += boxHeight;
    }

    // UVs last: the atlas may have grown while the glyphs above were added.
    if (glyphs) {
        GlyphAtlas& atlas = glyphs->Atlas();
        for (std::size_t i = 0; i < out.quads.size(); ++i) {
            TextQuad& q = out.quads[i];
            const AtlasPage& page = atlas.Page(q.page);
            const float iw = 1.f / static_cast<float>(page.width), ih = 1.f / static_cast<float>(page.height);
            const PixelRect& r = atlasRects[i];
            // A rectangle at x = 64 starts at u = 0.25 on a page 256 wide, but at 0.125 once the
            // page is 512 wide.
            q.uv = {r.x * iw, r.y * ih, (r.x + r.w) * iw, (r.y + r.h) * ih};
        }
        // Read after the last glyph was added, so it matches the page sizes used for these
        // coordinates.
        out.atlasGeneration = atlas.Generation();
    }
}

}  // namespace engine
