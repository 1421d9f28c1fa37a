#pragma once

#include <cstdint>
#include <memory>

#include "engine/backend/sdl/GlHandle.h"

namespace engine {
class Mesh;
class Texture;
}

namespace engine::gl {

// A mesh's vertex and index buffers, kept in Mesh::gpu.
struct GpuMesh {
    VertexArray vao;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
};

// Uploads (or re-uploads after a change or a new context) and returns the GPU copy.
// Null for a mesh without triangles.
GpuMesh* Upload(const Mesh& mesh);

// The GL texture of a Texture, uploaded on first use and after changes.
GLuint Upload(const Texture& texture);

// Sets min/mag filter and wrap of the bound 2D texture.
void ApplySampling(bool linear, bool mipmaps, GLenum wrap);

}  // namespace engine::gl
