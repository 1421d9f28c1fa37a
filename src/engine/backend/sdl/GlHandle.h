#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <utility>

namespace engine::gl {

// Set while a GL context is current for the renderer. GPU copies kept in asset slots
// (meshes, textures) may outlive the context; they only delete their names while the
// context that made them is still alive, and re-upload when the context changed.
class ContextToken {
public:
    static std::shared_ptr<const int> Current();
    // A new id for a new context; the previous token dies.
    static void Begin();
    static void End();
};

// A GL name with its delete call: moves, never copies, deletes once.
template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint name) : name_(name), context_(ContextToken::Current()) {}
    ~Handle() { Reset(); }
    Handle(Handle&& o) noexcept : name_(std::exchange(o.name_, 0)), context_(std::move(o.context_)) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            Reset();
            name_ = std::exchange(o.name_, 0);
            context_ = std::move(o.context_);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0 && !context_.expired()) Delete(name_);
        name_ = 0;
        context_.reset();
    }
    // True when made in the context that is current now.
    bool IsCurrent() const {
        auto now = ContextToken::Current();
        return name_ != 0 && now && context_.lock() == now;
    }

private:
    GLuint name_ = 0;
    std::weak_ptr<const int> context_;
};

namespace detail {
inline void DeleteBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void DeleteVertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void DeleteTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void DeleteFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void DeleteRenderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void DeleteProgram(GLuint n) { glDeleteProgram(n); }
inline void DeleteShader(GLuint n) { glDeleteShader(n); }
}  // namespace detail

using Buffer = Handle<detail::DeleteBuffer>;
using VertexArray = Handle<detail::DeleteVertexArray>;
using TextureObject = Handle<detail::DeleteTexture>;
using Framebuffer = Handle<detail::DeleteFramebuffer>;
using Renderbuffer = Handle<detail::DeleteRenderbuffer>;
using Program = Handle<detail::DeleteProgram>;
using Shader = Handle<detail::DeleteShader>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
TextureObject MakeTexture();
Framebuffer MakeFramebuffer();
Renderbuffer MakeRenderbuffer();

// Logs every pending GL error with `where`; returns how many there were.
int CheckErrors(const char* where);

}  // namespace engine::gl
