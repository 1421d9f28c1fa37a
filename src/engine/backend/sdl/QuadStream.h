#pragma once

#include <vector>

#include "engine/backend/sdl/FrameUniforms.h"
#include "engine/backend/sdl/GlHandle.h"
#include "engine/backend/sdl/ShaderProgram.h"

namespace engine::gl {

enum class BlendMode { Alpha, Additive };

struct QuadVertex {
    Vec3 position{0.f};
    Vec2 uv{0.f};
    Color color;
};

// How a run of streamed triangles is drawn. Consecutive runs with equal state merge.
struct QuadState {
    GLuint texture = 0;
    bool coverage = false;  // alpha atlas (text)
    BlendMode blend = BlendMode::Alpha;
    bool fog = true;
    bool alphaClip = false;  // drop see-through texels (stencil mask shapes)
    friend bool operator==(const QuadState&, const QuadState&) = default;
};

// Geometry made on the CPU every frame (sprites, text, particles, trails, UI), kept in
// submission order and drawn with as few calls as the state changes allow.
class QuadStream {
public:
    QuadStream();

    bool Valid() const { return program_.Valid(); }
    // Starts a pass: the matrices and fog the following runs use.
    void Begin(const Mat4& viewProjection, const Mat4& view, const FogUniforms& fog);
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const QuadState& state, const QuadVertex& bl, const QuadVertex& tl, const QuadVertex& tr,
                 const QuadVertex& br);
    void AddTriangles(const QuadState& state, const QuadVertex* vertices, size_t vertexCount, const uint32_t* indices,
                      size_t indexCount);
    // The same for flat screen-space geometry covering at most `cover` (the UI): it joins an
    // earlier run of its state when nothing added since that run overlaps it, so neighbours
    // that do not overlap batch across other states and the picture stays the same.
    void AddCovering(const QuadState& state, const Rect& cover, const QuadVertex* vertices, size_t vertexCount,
                     const uint32_t* indices, size_t indexCount);
    // Draws everything added since the last flush. Returns the draw calls made.
    int Flush();
    // Changes the scissor between runs (UI masks); a flush happens first.
    void SetScissor(bool on, int x, int y, int w, int h);

    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Run {
        QuadState state;
        std::vector<uint32_t> indices;
        Rect cover;          // what the run's covering geometry spans
        bool pinned = false;  // holds geometry without a cover: nothing moves past it
    };
    Run& RunFor(const QuadState& state);
    Run& CoveringRunFor(const QuadState& state, const Rect& cover);
    Run& NewRun(const QuadState& state);
    void Append(Run& run, const QuadVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount);

    ShaderProgram program_;
    VertexArray vao_;
    Buffer vertexBuffer_;
    Buffer indexBuffer_;
    std::vector<QuadVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;  // the first runCount_ are this flush's; the rest keep their capacity
    size_t runCount_ = 0;
    Mat4 viewProjection_{1.f};
    Mat4 view_{1.f};
    FogUniforms fog_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
