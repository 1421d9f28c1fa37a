#include "engine/backend/sdl/QuadStream.h"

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
    Flush();
    viewProjection_ = viewProjection;
    view_ = view;
    fog_ = fog;
}

QuadStream::Run& QuadStream::RunFor(const QuadState& state) {
    if (runs_.empty() || !(runs_.back().state == state)) runs_.push_back({state, indices_.size(), 0});
    return runs_.back();
}

void QuadStream::AddQuad(const QuadState& state, const QuadVertex& bl, const QuadVertex& tl, const QuadVertex& tr,
                         const QuadVertex& br) {
    Run& run = RunFor(state);
    auto start = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {bl, tl, tr, br});
    indices_.insert(indices_.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    run.indexCount += 6;
}

void QuadStream::AddTriangles(const QuadState& state, const QuadVertex* vertices, size_t vertexCount,
                              const uint32_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    Run& run = RunFor(state);
    auto start = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        // Indices past the vertices would read garbage on the GPU.
        uint32_t index = indices[i] < vertexCount ? indices[i] : 0;
        indices_.push_back(start + index);
    }
    run.indexCount += indexCount;
}

int QuadStream::Flush() {
    if (runs_.empty()) return 0;
    int calls = 0;
    if (program_.Valid()) {
        program_.Use();
        program_.Set("u_viewProj", viewProjection_);
        program_.Set("u_view", view_);
        program_.Set("u_mainTex", 0);
        program_.Set("u_color", Color::White());
        glBindVertexArray(vao_.Get());
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                     indices_.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        const QuadState* last = nullptr;
        for (const Run& run : runs_) {
            if (run.indexCount == 0) continue;
            const QuadState& s = run.state;
            if (!last || last->blend != s.blend)
                glBlendFunc(GL_SRC_ALPHA, s.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            if (!last || last->texture != s.texture) glBindTexture(GL_TEXTURE_2D, s.texture);
            if (!last || last->coverage != s.coverage) program_.Set("u_coverage", s.coverage ? 1 : 0);
            if (!last || last->alphaClip != s.alphaClip) program_.Set("u_alphaClip", s.alphaClip ? 0.01f : -1.f);
            if (!last || last->fog != s.fog) {
                FogUniforms fog = fog_;
                if (!s.fog) fog.mode = 0;
                fog.Apply(program_);
            }
            last = &s;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(run.firstIndex * sizeof(uint32_t)));
            ++calls;
        }
        glBindVertexArray(0);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    drawCalls_ += calls;
    return calls;
}

void QuadStream::SetScissor(bool on, int x, int y, int w, int h) {
    Flush();
    if (on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine::gl
