/*
 * Mirrors the glyph atlas into GL textures, one per page at the same index. Sync uploads what
 * changed and then clears that page's dirty state, so it has to run before drawing with the names
 * that Page returns. Page only looks up, giving 0 for an index without a texture.
 */
#include "engine/backend/sdl/AtlasTextures.h"

#include "engine/backend/sdl/GlyphText.h"

namespace engine::gl {

void AtlasTextures::Sync(GlyphText& text) {
    int count = text.PageCount();
    if (static_cast<int>(pages_.size()) > count) pages_.resize(static_cast<size_t>(count));  // atlas cleared
    // Rows are one byte per pixel with no padding; under the default alignment of 4, a 30-pixel
    // row would be read as 32 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < count; ++i) {
        AtlasPageView page = text.Page(i);
        // A texture from an earlier context is unusable, so its page is uploaded whole even when
        // not dirty.
        bool fresh = i >= static_cast<int>(pages_.size()) || !pages_[static_cast<size_t>(i)].IsCurrent();
        if (!fresh && !page.dirty) continue;
        if (i >= static_cast<int>(pages_.size())) pages_.resize(static_cast<size_t>(i) + 1);
        TextureObject& t = pages_[static_cast<size_t>(i)];
        if (fresh) t = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, t.Get());
        if (fresh || page.resized) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else if (page.dirtyW > 0 && page.dirtyH > 0) {
            // Only the changed rows and columns, read out of the whole page.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, page.width);
            glTexSubImage2D(GL_TEXTURE_2D, 0, page.dirtyX, page.dirtyY, page.dirtyW, page.dirtyH, GL_RED,
                            GL_UNSIGNED_BYTE, page.pixels + page.dirtyY * page.width + page.dirtyX);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        text.ClearDirty(i);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

GLuint AtlasTextures::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return 0;
    return pages_[static_cast<size_t>(index)].Get();
}

}  // namespace engine::gl
