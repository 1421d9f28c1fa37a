/*
 * Creates GL names inside owning handles and keeps the token that ties each handle to its context.
 * Begin must come before the Make functions: a handle made without a token counts as expired, so
 * it would never delete its name or pass IsCurrent.
 */
#include "engine/backend/sdl/GlHandle.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {
// The renderer drives one context at a time from the main thread.
std::shared_ptr<const int>& Token() {
    static std::shared_ptr<const int> token;
    return token;
}
}  // namespace

std::shared_ptr<const int> ContextToken::Current() { return Token(); }
void ContextToken::Begin() {
    static int nextId = 1;
    Token() = std::make_shared<const int>(nextId++);
}
void ContextToken::End() { Token().reset(); }

Buffer MakeBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return Buffer(n);
}
VertexArray MakeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return VertexArray(n);
}
TextureObject MakeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return TextureObject(n);
}
Framebuffer MakeFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return Framebuffer(n);
}
Renderbuffer MakeRenderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return Renderbuffer(n);
}

int CheckErrors(const char* where) {
    int count = 0;
    // Each glGetError call returns one error, hence the loop; the cap of 16 ends it if the call
    // keeps failing, as it can without a current context.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && count < 16; e = glGetError()) {
        ++count;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        Log::Error(std::string("GL error ") + code + " at " + where);
    }
    return count;
}

}  // namespace engine::gl
