// Layout costs of the text layer, measured without a window.
//
//   engine_text_bench --benchmark_filter=Paragraph
//
// "Cached" means the glyphs are already in the atlas (the steady state of a running game);
// the shape cache is on unless the name says otherwise.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/TextEngine.h"

namespace {

using namespace engine;

// Fonts come from the machine's own folder, so glyphs, quad counts and times depend on what is
// installed; figures from two machines compare well only when their fonts match.
TextEngineOptions SystemFonts() {
    TextEngineOptions o;
    o.fontSearchPaths = {"/usr/share/fonts"};
    return o;
}

// 200 characters of Latin prose.
const std::string kParagraph =
    "The music runner keeps the beat: every coin you grab on the downbeat doubles, every missed "
    "door costs a life. Tap left or right to change lanes, swipe up to jump the walls, hold to slide under bars.";

// The shared box for the paragraph benchmarks: 320 wide makes the text wrap over several lines.
// Changing a value here shifts the figures of all of them together, while BestFit overrides the
// height and adds a size range.
TextLayoutSettings ParagraphSettings() {
    TextLayoutSettings s;
    s.fontSize = 18;
    s.size = {320, 400};
    s.alignment = TextAnchor::UpperLeft;
    return s;
}

void BM_Paragraph200_CachedGlyphs(benchmark::State& state) {
    // The engine is local, and the library may call this function several times while it settles
    // on an iteration count, so each call has to warm its own caches before the loop.
    TextEngine engine(SystemFonts());
    const TextLayoutSettings s = ParagraphSettings();
    TextLayout layout;
    engine.Layout(kParagraph, s, layout);  // warm: shape cache and atlas
    for (auto _ : state) {
        engine.Layout(kParagraph, s, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
    // size() counts bytes, which equals characters here because the paragraph is plain ASCII.
    state.counters["chars"] = static_cast<double>(kParagraph.size());
    // The counters describe the last layout; the input never changes, so it stands for all
    // iterations.
    state.counters["quads"] = static_cast<double>(layout.quads.size());
    state.counters["lines"] = static_cast<double>(layout.LineCount());
}
BENCHMARK(BM_Paragraph200_CachedGlyphs);

void BM_Paragraph200_CachedGlyphs_NoShapeCache(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    engine.SetShapeCacheCapacity(0);  // shape with HarfBuzz + FriBidi every time
    const TextLayoutSettings s = ParagraphSettings();
    TextLayout layout;
    // With no shape cache to fill, this call still brings the glyphs into the atlas, so the loop
    // pays for shaping and layout but not for rasterising.
    engine.Layout(kParagraph, s, layout);
    for (auto _ : state) {
        engine.Layout(kParagraph, s, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
}
BENCHMARK(BM_Paragraph200_CachedGlyphs_NoShapeCache);

void BM_Paragraph200_BestFit(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    TextLayoutSettings s = ParagraphSettings();
    // The box shrinks from 400 to 120 high while sizes up to 40 are allowed. Three lines of 40
    // would already fill it, far too few for 200 characters, so the upper limit cannot be the
    // answer and a smaller size has to be found.
    s.size = {320, 120};
    s.bestFit = true;
    s.bestFitMinSize = 8;
    s.bestFitMaxSize = 40;
    TextLayout layout;
    engine.Layout(kParagraph, s, layout);
    for (auto _ : state) {
        engine.Layout(kParagraph, s, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
    // Reports the size the fit settled on, which shows whether two runs did the same work: with
    // other fonts the text may fit at another size.
    state.counters["size"] = layout.fontSize;
}
BENCHMARK(BM_Paragraph200_BestFit);

void BM_Paragraph200_Measure(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    const TextLayoutSettings s = ParagraphSettings();
    // Warms the engine with a full layout whose result is dropped; the loop then asks for
    // measurements alone.
    engine.Layout(kParagraph, s);
    for (auto _ : state) benchmark::DoNotOptimize(engine.Measure(kParagraph, s).preferredHeight);
}
BENCHMARK(BM_Paragraph200_Measure);

std::vector<std::string> Labels() {
    const char* words[] = {"Score", "Coins", "Best", "Combo", "Lives", "Level", "Play", "Retry", "Shop", "Songs"};
    std::vector<std::string> labels;
    // The word repeats every ten labels but the number does not, so all 100 strings differ: label
    // 0 is "Score: 0", label 11 is "Coins: 1507" and label 99 is "Songs: 13563".
    for (int i = 0; i < 100; ++i) labels.push_back(std::string(words[i % 10]) + ": " + std::to_string(i * 137));
    return labels;
}

// 100 short HUD/menu labels, each in its own box (a screen's worth of UI).
void BM_Labels100_CachedGlyphs(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    const auto labels = Labels();
    TextLayoutSettings s;
    s.fontSize = 16;
    s.size = {160, 24};
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout layout;
    // One untimed pass over all labels, since warming with a single one would leave the others'
    // digits and letters to be rasterised inside the loop.
    for (const auto& l : labels) engine.Layout(l, s, layout);
    std::size_t quads = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter reported after the loop is the quads of one
        // screen of labels and not a sum that grows with the iteration count.
        quads = 0;
        for (const auto& l : labels) {
            engine.Layout(l, s, layout);
            quads += layout.quads.size();
        }
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = static_cast<double>(quads);
    // An item is one label, so the rate reads as labels per second.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Labels100_CachedGlyphs);

void BM_Labels100_CachedGlyphs_NoShapeCache(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    // Capacity 0 is the one difference in setup from BM_Labels100_CachedGlyphs; keep the settings
    // of the two alike, or their gap no longer shows what the shape cache saves.
    engine.SetShapeCacheCapacity(0);
    const auto labels = Labels();
    TextLayoutSettings s;
    s.fontSize = 16;
    s.size = {160, 24};
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout layout;
    for (const auto& l : labels) engine.Layout(l, s, layout);
    for (auto _ : state) {
        for (const auto& l : labels) engine.Layout(l, s, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Labels100_CachedGlyphs_NoShapeCache);

// Mixed scripts with bidi: Arabic, Cyrillic and CJK fallback in one string.
void BM_MixedScripts_NoShapeCache(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    engine.SetShapeCacheCapacity(0);
    const std::string text = "Score 1200 — Очки — النقاط ١٢٠٠ — 得分 — スコア";
    TextLayoutSettings s;
    s.fontSize = 18;
    s.size = {300, 100};
    TextLayout layout;
    // Loads the glyphs of all the scripts beforehand, so the loop measures shaping, bidi and font
    // fallback rather than rasterising.
    engine.Layout(text, s, layout);
    for (auto _ : state) {
        engine.Layout(text, s, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
}
BENCHMARK(BM_MixedScripts_NoShapeCache);

// First use: shaping and rasterising into an empty atlas.
void BM_Paragraph200_ColdAtlas(benchmark::State& state) {
    TextEngine engine(SystemFonts());
    const TextLayoutSettings s = ParagraphSettings();
    TextLayout layout;
    // Takes one-time set-up on first use out of the timing; the glyphs and shapes it leaves behind
    // are dropped again at the top of the loop.
    engine.Layout(kParagraph, s, layout);
    for (auto _ : state) {
        engine.ClearAtlas();
        // Both caches have to go: with the atlas alone cleared, the shaping could still be
        // answered from the cache. The two clears are themselves part of the measured time.
        engine.ClearShapeCache();
        engine.Layout(kParagraph, s, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
}
BENCHMARK(BM_Paragraph200_ColdAtlas);

}  // namespace
