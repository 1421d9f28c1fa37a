/*
 * Checks the text size settings and estimates the box the text fills without laying out glyphs.
 * Both setters replace a bad value before raising version_. WorldBounds transforms the estimate,
 * which is built on LineHeight.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void TextMesh::SetFontSize(int size) {
    if (size < 0) {
        Log::Error("TextMesh: font size " + std::to_string(size) + " is negative; using the default");
        size = 0;
    }
    fontSize_ = size;
    ++version_;
}

void TextMesh::SetCharacterSize(float size) {
    // Written as a negation so that NaN is rejected too.
    if (!(size > 0.f)) {
        Log::Error("TextMesh: character size must be positive; using 1");
        size = 1.f;
    }
    characterSize_ = size;
    ++version_;
}

float TextMesh::LineHeight() const {
    int size = fontSize_ > 0 ? fontSize_ : kDefaultFontSize;
    return static_cast<float>(size) * characterSize_ * 0.1f;
}

Bounds TextMesh::EstimatedLocalBounds() const {
    // Count code points per line (UTF-8 continuation bytes do not start a character).
    size_t lines = 1, column = 0, widest = 0;
    for (unsigned char c : text_) {
        if (c == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((c & 0xC0) != 0x80) widest = std::max(widest, ++column);
    }
    float height = LineHeight();
    float w = static_cast<float>(widest) * height * 0.5f;
    float h = height + static_cast<float>(lines - 1) * height * lineSpacing_;
    // The column is a % 3 and the row a / 3. With default sizes, lines of 2 and 3 characters give
    // w = 3 * 1.3 * 0.5 = 1.95 and h = 2.6, so an anchor value of 4 puts left at -0.975 and top at
    // 1.3.
    int a = static_cast<int>(anchor_);
    float left = (a % 3 == 0) ? 0.f : (a % 3 == 1 ? -w * 0.5f : -w);
    float top = (a / 3 == 0) ? 0.f : (a / 3 == 1 ? h * 0.5f : h);
    return Bounds::FromMinMax({left, top - h, 0.f}, {left + w, top, 0.f});
}

Bounds TextMesh::WorldBounds() const { return EstimatedLocalBounds().Transformed(GetTransform()->LocalToWorldMatrix()); }

}  // namespace engine
