/*
 * Collects coloured, textured triangles on the CPU and draws them with one call per run of equal
 * state. Begin sets the camera and fog, the Add functions append vertices to one shared list and
 * indices to a run, and Flush uploads everything and draws the runs in order. AddQuad and
 * AddTriangles extend only the newest run, while AddCovering may join an older one when nothing in
 * between overlaps it. Flush sets the blend function but not GL_BLEND itself, which is left to the
 * caller.
 */
#include "engine/backend/sdl/QuadStream.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

QuadStream::QuadStream()
    : program_(ShaderProgram::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment)),
      vao_(MakeVertexArray()),
      vertexBuffer_(MakeBuffer()),
      indexBuffer_(MakeBuffer()) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    constexpr GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(attrib::kUv);
    glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(attrib::kColor);
    glVertexAttribPointer(attrib::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Get());
    glBindVertexArray(0);
}

void QuadStream::Begin(const Mat4& viewProjection, const Mat4& view, const FogUniforms& fog) {
    // What is already queued was meant for the old matrices and fog, so it is drawn before they
    // are replaced.
    Flush();
    viewProjection_ = viewProjection;
    view_ = view;
    fog_ = fog;
}

namespace {
// How many runs back covering geometry looks for one of its state.
constexpr size_t kCoveringLookBack = 32;

// Strict comparisons, so rectangles that only share an edge do not overlap: 0 to 10 and 10 to 20
// may still be reordered.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// The bounding box also takes in the gap between the two: x 0 to 10 and 30 to 40 give 0 to 40.
// That can cost a merge but never hides an overlap.
Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}
}  // namespace

QuadStream::Run& QuadStream::NewRun(const QuadState& state) {
    // Entries past runCount_ are left over from earlier flushes and reused with their index
    // storage. Growing the vector may move the runs, so a returned reference holds only until the
    // next NewRun.
    if (runCount_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[runCount_++];
    run.state = state;
    run.indices.clear();
    run.cover = {};
    run.pinned = false;
    return run;
}

QuadStream::Run& QuadStream::RunFor(const QuadState& state) {
    Run& run = runCount_ > 0 && runs_[runCount_ - 1].state == state ? runs_[runCount_ - 1] : NewRun(state);
    // The area of this geometry is unknown, so the run is pinned: later covering geometry may join
    // it, but not move back past it.
    run.pinned = true;
    return run;
}

QuadStream::Run& QuadStream::CoveringRunFor(const QuadState& state, const Rect& cover) {
    // Back over the runs it does not overlap, to the nearest of its state.
    for (size_t back = 1; back <= runCount_ && back <= kCoveringLookBack; ++back) {
        Run& run = runs_[runCount_ - back];
        // State is tested before pinning and overlap because joining a run appends after its
        // content, which keeps the drawing order. Say state A covers x 0 to 10 and a later B
        // covers 20 to 30: new A geometry at 40 to 50 passes B and joins A, but at 25 to 35 it
        // overlaps B and starts a new run.
        if (run.state == state) {
            run.cover = run.indices.empty() ? cover : Union(run.cover, cover);
            return run;
        }
        if (run.pinned || Overlap(run.cover, cover)) break;
    }
    Run& run = NewRun(state);
    run.cover = cover;
    return run;
}

void QuadStream::Append(Run& run, const QuadVertex* vertices, size_t vertexCount, const uint32_t* indices,
                        size_t indexCount) {
    // Callers number their vertices from 0, so indices are shifted by what is already queued.
    // After 8 vertices, a quad's 0 1 2 2 3 0 becomes 8 9 10 10 11 8.
    auto start = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        // Indices past the vertices would read garbage on the GPU.
        uint32_t index = indices[i] < vertexCount ? indices[i] : 0;
        run.indices.push_back(start + index);
    }
}

void QuadStream::AddQuad(const QuadState& state, const QuadVertex& bl, const QuadVertex& tl, const QuadVertex& tr,
                         const QuadVertex& br) {
    // Two triangles sharing the bottom-left to top-right diagonal; the numbers follow the order of
    // `corners` below.
    static constexpr uint32_t kQuad[] = {0, 1, 2, 2, 3, 0};
    const QuadVertex corners[] = {bl, tl, tr, br};
    Append(RunFor(state), corners, 4, kQuad, 6);
}

void QuadStream::AddTriangles(const QuadState& state, const QuadVertex* vertices, size_t vertexCount,
                              const uint32_t* indices, size_t indexCount) {
    // Returning before RunFor keeps empty geometry from opening or pinning a run.
    if (vertexCount == 0 || indexCount == 0) return;
    Append(RunFor(state), vertices, vertexCount, indices, indexCount);
}

void QuadStream::AddCovering(const QuadState& state, const Rect& cover, const QuadVertex* vertices,
                             size_t vertexCount, const uint32_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    Append(CoveringRunFor(state, cover), vertices, vertexCount, indices, indexCount);
}

int QuadStream::Flush() {
    if (runCount_ == 0) return 0;
    int calls = 0;
    // Without a working program nothing is drawn, but the queue is still emptied below so it
    // cannot grow from frame to frame.
    if (program_.Valid()) {
        // The runs' indices one after the other, in run order.
        indices_.clear();
        for (size_t r = 0; r < runCount_; ++r) indices_.insert(indices_.end(), runs_[r].indices.begin(), runs_[r].indices.end());
        program_.Use();
        program_.Set("u_viewProj", viewProjection_);
        program_.Set("u_view", view_);
        program_.Set("u_mainTex", 0);
        program_.Set("u_color", Color::White());
        // Also selects the index buffer, which the constructor recorded in this vertex array; the
        // index upload below relies on it.
        glBindVertexArray(vao_.Get());
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                     indices_.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        // Null for the first run, which therefore sets every state, as other passes may have
        // changed it since the last flush. Later runs set only what differs.
        const QuadState* last = nullptr;
        size_t firstIndex = 0;
        for (size_t r = 0; r < runCount_; ++r) {
            const Run& run = runs_[r];
            size_t indexCount = run.indices.size();
            if (indexCount == 0) continue;
            const QuadState& s = run.state;
            if (!last || last->blend != s.blend)
                glBlendFunc(GL_SRC_ALPHA, s.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            if (!last || last->texture != s.texture) glBindTexture(GL_TEXTURE_2D, s.texture);
            if (!last || last->coverage != s.coverage) program_.Set("u_coverage", s.coverage ? 1 : 0);
            if (!last || last->alphaClip != s.alphaClip) program_.Set("u_alphaClip", s.alphaClip ? 0.01f : -1.f);
            if (!last || last->fog != s.fog) {
                // Works on a copy, so turning fog off for one run leaves the frame's fog intact
                // for the next.
                FogUniforms fog = fog_;
                if (!s.fog) fog.mode = 0;
                fog.Apply(program_);
            }
            last = &s;
            // Counts through the joined index list in bytes: after a first run of 6 indices, the
            // second starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
            firstIndex += indexCount;
            ++calls;
        }
        glBindVertexArray(0);
        // Puts back ordinary alpha blending, so an additive last run does not affect what is drawn
        // next.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    vertices_.clear();
    // Only the count is reset; the runs keep their storage for the next batch.
    runCount_ = 0;
    drawCalls_ += calls;
    return calls;
}

void QuadStream::SetScissor(bool on, int x, int y, int w, int h) {
    // The scissor applies when GL draws, so quads queued under the old rectangle must go out
    // before it changes.
    Flush();
    if (on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine::gl
