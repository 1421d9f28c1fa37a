/*
 * Turns pairs of GLSL bodies into linked programs and holds the bodies for meshes, quads, the sky
 * and full-screen passes. Build compiles both stages behind a common prelude, binds attributes to
 * fixed slots and links; a failure is logged and comes back as a program that is not Valid. The
 * Set overloads find their uniform through Location's cache and write to whichever program GL has
 * in use, so Use has to come first.
 */
#include "engine/backend/sdl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

// Desktop GL 3.3 accepts precision qualifiers as no-ops, so one body serves both.
constexpr const char* kDesktopPrelude = "#version 330 core\n";
constexpr const char* kPrecision = "precision mediump float;\nprecision highp int;\n";

// The version line must come first in GLSL, so bodies carry none of their own. A failed compile
// returns an empty Shader, which Build tests for.
Shader Compile(GLenum stage, std::string_view name, std::string_view body) {
    std::string source = std::string(kDesktopPrelude) + kPrecision + std::string(body);
    Shader shader(glCreateShader(stage));
    // Points into source, which only has to live until glShaderSource returns, as GL copies the
    // text. The null length makes GL read up to the terminating zero.
    const char* text = source.c_str();
    glShaderSource(shader.Get(), 1, &text, nullptr);
    glCompileShader(shader.Get());
    GLint ok = 0;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader.Get(), GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so a driver that reports an empty log still leaves a
        // terminated string to print.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader.Get(), length, nullptr, log.data());
        Log::Error("shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log.data());
        return {};
    }
    return shader;
}

}  // namespace

ShaderProgram ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    ShaderProgram result;
    Shader vs = Compile(GL_VERTEX_SHADER, name, vertexBody);
    Shader fs = Compile(GL_FRAGMENT_SHADER, name, fragmentBody);
    // Checked only after both stages have been compiled, so one run logs the errors of both.
    if (!vs || !fs) return result;
    Program program(glCreateProgram());
    glAttachShader(program.Get(), vs.Get());
    glAttachShader(program.Get(), fs.Get());
    // Fixed slots, so vertex arrays work with every program.
    glBindAttribLocation(program.Get(), attrib::kPosition, "a_position");
    // Bindings take effect at the next link, so they all precede glLinkProgram. Names a program
    // does not declare are ignored, which lets one list serve every source.
    glBindAttribLocation(program.Get(), attrib::kNormal, "a_normal");
    glBindAttribLocation(program.Get(), attrib::kUv, "a_uv");
    glBindAttribLocation(program.Get(), attrib::kColor, "a_color");
    // A mat4 attribute takes one slot per column, here 4 to 7, so the tint cannot start before 8.
    glBindAttribLocation(program.Get(), attrib::kInstanceModel, "a_model");
    glBindAttribLocation(program.Get(), attrib::kInstanceColor, "a_tint");
    glLinkProgram(program.Get());
    GLint ok = 0;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    // The linked program keeps its own executable; detaching lets GL free the shader objects once
    // they are deleted.
    glDetachShader(program.Get(), vs.Get());
    glDetachShader(program.Get(), fs.Get());
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(program.Get(), sizeof log, nullptr, log);
        Log::Error("shader " + std::string(name) + " does not link: " + log);
        return result;
    }
    result.program_ = std::move(program);
    return result;
}

// A uniform the program lacks, or one the compiler dropped as unused, gives -1. That is cached
// too, and glUniform calls ignore it, so callers may set uniforms that a variant does not use. The
// cache stays right because program_ is not linked again after Build.
GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = glGetUniformLocation(program_.Get(), uniform);
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, const Mat4& m) {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

namespace shaders {

// Meshes: one vertex stage for the unlit, lit and toon variants, drawn instanced so that
// every object sharing a mesh and surface is one draw call.
const char* const kMeshVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
in mat4 a_model;
in vec4 a_tint;
uniform mat4 u_viewProj;
uniform mat4 u_view;
uniform vec4 u_mainTexST;   // tiling xy, offset zw
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_normal = normalize(transpose(inverse(mat3(a_model))) * a_normal);
    v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
    v_color = a_color * a_tint;
    v_distance = length((u_view * world).xyz);
    gl_Position = u_viewProj * world;
}
)";

// Built once per lighting mode and fog mode (LIGHTING 0 unlit, 1 lit, 2 toon; FOG 0 off,
// 1 linear, 2 exp, 3 exp2, defined in front of the body): a software rasteriser runs every
// branch of a shader for every pixel, so each variant holds only its own.
const char* const kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform sampler2D u_mainTex;
uniform int u_textured;      // 0: no texture, white (the lookup is skipped)
uniform vec3 u_lightDir;     // towards the light, world space
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_shadeColor;
uniform float u_steps;
uniform float u_gloss;
uniform vec3 u_fogParams;    // start, end, density
uniform vec3 u_fogColor;
out vec4 o_color;

float FogFactor(float d) {
#if FOG == 1
    return clamp((u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
#elif FOG == 2
    return clamp(exp(-u_fogParams.z * d), 0.0, 1.0);
#elif FOG == 3
    float x = u_fogParams.z * d;
    return clamp(exp(-x * x), 0.0, 1.0);
#else
    return 1.0;
#endif
}

void main() {
    vec4 base = v_color;
    if (u_textured != 0) base *= texture(u_mainTex, v_uv);
    vec3 rgb = base.rgb;
#if LIGHTING != 0
    float ndl = max(dot(normalize(v_normal), u_lightDir), 0.0);
#if LIGHTING == 2
    // Toon: a few hard bands between the shade colour and the full colour.
    float steps = max(u_steps, 1.0);
    float band = floor(ndl * steps + 0.5) / steps;
    rgb = base.rgb * mix(u_shadeColor.rgb, vec3(1.0), band) * clamp(u_ambient + u_lightColor, 0.0, 1.0);
#else
    rgb = base.rgb * (u_ambient + u_lightColor * ndl) + vec3(u_gloss * 0.15 * pow(ndl, 8.0));
#endif
#endif
    rgb = mix(u_fogColor, rgb, FogFactor(v_distance));
    o_color = vec4(rgb, base.a);
}
)";

// Everything built on the CPU each frame: sprites, text, particles, trails, UI.
const char* const kQuadVertex = R"(
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProj;
uniform mat4 u_view;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_distance = length((u_view * vec4(a_position, 1.0)).xyz);
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// In coverage mode the texture gives only alpha and the colour comes from the vertex and u_color.
// A discarded fragment leaves the stencil buffer untouched as well, so a mask can take the outline
// of its texture instead of its whole quad. In linear fog from 10 to 30, a distance of 20 gives f
// = 0.5, an even mix with the fog colour; a mode outside 1 to 3 leaves f at 1.
const char* const kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform int u_coverage;      // 1: the texture is an alpha atlas in .r
uniform float u_alphaClip;   // fragments at or below it are dropped (mask shapes)
uniform int u_fogMode;
uniform vec3 u_fogParams;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec4 t = texture(u_mainTex, v_uv);
    if (u_coverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = t * v_color * u_color;
    if (c.a <= u_alphaClip) discard;
    float f = 1.0;
    if (u_fogMode == 1) f = clamp((u_fogParams.y - v_distance) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
    else if (u_fogMode == 2) f = clamp(exp(-u_fogParams.z * v_distance), 0.0, 1.0);
    else if (u_fogMode == 3) { float x = u_fogParams.z * v_distance; f = clamp(exp(-x * x), 0.0, 1.0); }
    o_color = vec4(mix(u_fogColor, c.rgb, f), c.a);
}
)";

// A full-screen triangle from gl_VertexID; no vertex data.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = u_invViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = u_invViewProj * vec4(p, 1.0, 1.0);
    v_direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// After normalising, y runs from -1 straight down to 1 straight up. The exponent below 1 leaves
// the horizon colour quickly: y = 0.25 is already about 0.44 of the way to u_top. Splitting at
// zero keeps the base of pow non-negative, as GLSL leaves negative bases undefined.
const char* const kSkyFragment = R"(
in vec3 v_direction;
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
    float y = normalize(v_direction).y;
    vec4 c = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_bottom, pow(-y, 0.6));
    o_color = vec4(c.rgb, 1.0);
}
)";

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners land at (-1,-1), (3,-1)
// and (-1,3). That one triangle covers the screen, and v_uv runs from 0 to 1 across the visible
// part. It must be drawn with exactly three vertices.
const char* const kBlitVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The tint scales alpha too; all ones copies the source unchanged.
const char* const kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec4 u_tint;
out vec4 o_color;
void main() { o_color = texture(u_source, v_uv) * u_tint; }
)";

// Four taps back toward the centre, spaced by the cube of the distance from it: the middle
// of the picture stays sharp and the edges streak as if rushing past.
const char* const kEdgeMotionBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform float u_strength;
out vec4 o_color;
void main() {
    vec2 fromCentre = v_uv - vec2(0.5);
    vec2 tap = fromCentre * dot(fromCentre, fromCentre) * u_strength;
    vec4 sum = texture(u_source, v_uv);
    sum += texture(u_source, v_uv - tap);
    sum += texture(u_source, v_uv - 2.0 * tap);
    sum += texture(u_source, v_uv - 3.0 * tap);
    o_color = sum * 0.25;
}
)";

}  // namespace shaders

}  // namespace engine::gl
