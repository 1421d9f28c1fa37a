#pragma once

#include <vector>

#include "engine/backend/sdl/GlHandle.h"

namespace engine::gl {

class GlyphText;

// GL copies of the glyph atlas pages (single-channel), refreshed from the dirty rectangles.
class AtlasTextures {
public:
    void Sync(GlyphText& text);
    GLuint Page(int index) const;

private:
    std::vector<TextureObject> pages_;
};

}  // namespace engine::gl
