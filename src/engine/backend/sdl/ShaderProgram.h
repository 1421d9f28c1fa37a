#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backend/sdl/GlHandle.h"
#include "engine/core/Math.h"

namespace engine::gl {

// A linked vertex + fragment program with its uniform locations cached by name.
// Sources are written against GLSL ES 3.00; the desktop prelude only swaps the version
// line, so the same bodies build on a phone.
class ShaderProgram {
public:
    // An invalid program (logged) when a stage fails to compile or the link fails.
    static ShaderProgram Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

    bool Valid() const { return static_cast<bool>(program_); }
    void Use() const { glUseProgram(program_.Get()); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, const Vec3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, const Vec4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, const Color& c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
    void Set(const char* uniform, const Mat4& m);

private:
    Program program_;
    std::unordered_map<std::string, GLint> locations_;
};

// The fixed attribute slots every program agrees on.
namespace attrib {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kUv = 2;
inline constexpr GLuint kColor = 3;
inline constexpr GLuint kInstanceModel = 4;  // four slots: 4..7
inline constexpr GLuint kInstanceColor = 8;
}  // namespace attrib

// Program sources.
namespace shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBlitVertex;
extern const char* const kBlitFragment;
extern const char* const kEdgeMotionBlurFragment;
}  // namespace shaders

}  // namespace engine::gl
