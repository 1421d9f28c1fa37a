/*
 * Connects font lookup, shaping, the glyph cache and layout, and keeps recently shaped strings.
 * Both Layout and Measure call Shape first and pass its result to LayoutShapedText; Measure gives
 * no glyph cache, so it creates no quads.
 */
#include "engine/text/TextEngine.h"

#include <list>
#include <string>
#include <unordered_map>

namespace engine {

// A list in order of use, with a map for lookup. The map's keys are views of the strings inside
// the list entries, so an entry must stay at its address while it is indexed; list nodes do.
struct TextEngine::Impl {
    struct Entry {
        std::string key;
        ShapedText shaped;
    };
    std::size_t capacity = 512;
    std::list<Entry> lru;  // front = most recent
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index;
    ShapedText uncached;
    std::string keyScratch;

    void Evict() {
        while (lru.size() > capacity) {
            // The index goes first, because its key views the string that pop_back destroys.
            index.erase(lru.back().key);
            lru.pop_back();
        }
    }
};

TextEngine::TextEngine(TextEngineOptions options)
    : fonts_(std::move(options.fontSearchPaths)),
      shaper_(fonts_),
      atlas_(options.atlas),
      glyphs_(atlas_),
      impl_(std::make_unique<Impl>()) {
    impl_->capacity = options.shapeCacheCapacity;
}

TextEngine::~TextEngine() = default;

// The returned reference is short-lived: a later call may evict the entry, and with capacity 0 it
// overwrites the single uncached result.
const ShapedText& TextEngine::Shape(std::string_view text, const TextLayoutSettings& settings) {
    // No font name, or a name that is not found (logged once): per-script fallback fonts.
    const Font* font = settings.fontOverride;
    if (!font && !settings.font.empty()) font = fonts_.Find(settings.font, FontStyle::Normal);

    ShapeOptions options;
    options.font = font;
    options.style = settings.style;
    options.richText = settings.richText;
    options.direction = settings.direction;
    options.language = settings.language;

    if (impl_->capacity == 0) {
        impl_->uncached = shaper_.Shape(text, options);
        return impl_->uncached;
    }

    std::string& key = impl_->keyScratch;
    key.clear();
    key.append(text);
    key.push_back('\0');
    // The font revision is part of the key, so entries made under an earlier revision no longer
    // match. Font size is left out, since shaped advances are scaled only during layout.
    const std::uint32_t header[] = {font ? font->Id() : kInvalidFontId, fonts_.Revision(),
                                    static_cast<std::uint32_t>(settings.style),
                                    static_cast<std::uint32_t>(settings.richText),
                                    static_cast<std::uint32_t>(settings.direction)};
    key.append(reinterpret_cast<const char*>(header), sizeof(header));
    key.append(settings.language);

    if (auto it = impl_->index.find(key); it != impl_->index.end()) {
        // splice relinks the node without copying, so the stored iterator stays valid.
        impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second);
        return it->second->shaped;
    }
    impl_->lru.push_front(Impl::Entry{key, shaper_.Shape(text, options)});
    // The view must come from the stored entry, not from keyScratch, which the next call rewrites.
    impl_->index.emplace(impl_->lru.front().key, impl_->lru.begin());
    impl_->Evict();
    return impl_->lru.front().shaped;
}

void TextEngine::Layout(std::string_view text, const TextLayoutSettings& settings, TextLayout& out) {
    const ShapedText& shaped = Shape(text, settings);
    LayoutShapedText(shaped, settings, &glyphs_, out);
}

TextLayout TextEngine::Layout(std::string_view text, const TextLayoutSettings& settings) {
    TextLayout out;
    Layout(text, settings, out);
    return out;
}

TextLayout TextEngine::Measure(std::string_view text, const TextLayoutSettings& settings) {
    TextLayout out;
    LayoutShapedText(Shape(text, settings), settings, nullptr, out);
    return out;
}

void TextEngine::ClearShapeCache() {
    impl_->index.clear();
    impl_->lru.clear();
}

void TextEngine::SetShapeCacheCapacity(std::size_t capacity) {
    impl_->capacity = capacity;
    impl_->Evict();
}

std::size_t TextEngine::ShapeCacheSize() const { return impl_->lru.size(); }

}  // namespace engine
