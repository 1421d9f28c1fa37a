/*
 * Copies meshes and textures into GL objects on demand and keeps each copy on the asset it came
 * from, next to the version last uploaded. Both Upload functions take the same path: a copy that
 * is current and has the asset's version is returned as it is, a missing or outdated object is
 * created anew, and otherwise the existing object is refilled. The GL context must be current, and
 * a call that uploads changes the bindings.
 */
#include "engine/backend/sdl/GpuAssets.h"

#include <cstddef>

#include "engine/backend/sdl/ShaderProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::gl {

namespace {

struct GpuTexture {
    TextureObject texture;
};

}  // namespace

GpuMesh* Upload(const Mesh& mesh) {
    if (mesh.IndexCount() == 0 || mesh.VertexCount() == 0) return nullptr;
    auto* gpu = static_cast<GpuMesh*>(mesh.gpu.data.get());
    // The vertex array stands for the whole set: if it is no longer current, the buffers are made
    // again along with it.
    bool fresh = !gpu || !gpu->vao.IsCurrent();
    if (!fresh && mesh.gpu.uploadedVersion == mesh.Version()) return gpu;
    if (fresh) {
        auto made = std::make_shared<GpuMesh>();
        made->vao = MakeVertexArray();
        made->vertices = MakeBuffer();
        made->indices = MakeBuffer();
        gpu = made.get();
        mesh.gpu.data = std::move(made);
        glBindVertexArray(gpu->vao.Get());
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.Get());
        constexpr GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(attrib::kPosition);
        glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(attrib::kNormal);
        glVertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(attrib::kUv);
        glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(attrib::kColor);
        glVertexAttribPointer(attrib::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        // The index buffer binding is recorded in the vertex array, so the refill path gets it
        // back by binding that array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Get());
    } else {
        glBindVertexArray(gpu->vao.Get());
    }
    // Unlike the index buffer, GL_ARRAY_BUFFER is not part of the vertex array, so it is bound
    // again on both paths.
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.VertexCount() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.IndexCount() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    gpu->indexCount = static_cast<GLsizei>(mesh.IndexCount());
    // Unbinding keeps a later index buffer bind elsewhere from replacing this mesh's own.
    glBindVertexArray(0);
    mesh.gpu.uploadedVersion = mesh.Version();
    return gpu;
}

void ApplySampling(bool linear, bool mipmaps, GLenum wrap) {
    GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    // Only the min filter can use mipmaps; GL accepts just GL_NEAREST or GL_LINEAR for
    // magnification.
    GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
}

GLuint Upload(const engine::Texture& texture) {
    auto* gpu = static_cast<GpuTexture*>(texture.gpu.data.get());
    bool fresh = !gpu || !gpu->texture.IsCurrent();
    if (!fresh && texture.gpu.uploadedVersion == texture.Version()) return gpu->texture.Get();
    if (fresh) {
        auto made = std::make_shared<GpuTexture>();
        made->texture = MakeTexture();
        gpu = made.get();
        texture.gpu.data = std::move(made);
    }
    glBindTexture(GL_TEXTURE_2D, gpu->texture.Get());
    // Unpack alignment is context state that other uploads may change. RGBA8 rows are multiples of
    // 4 bytes, so 4 means no padding: a row 3 pixels wide takes 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    GLenum wrap = texture.Wrap() == WrapMode::Repeat   ? GL_REPEAT
                  : texture.Wrap() == WrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                       : GL_CLAMP_TO_EDGE;
    // Runs after the new level 0 is in place, since the smaller levels are computed from it. A
    // mipmap min filter needs the full chain to sample.
    if (texture.Mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampling(texture.Filter() != FilterMode::Point, texture.Mipmaps(), wrap);
    texture.gpu.uploadedVersion = texture.Version();
    return gpu->texture.Get();
}

}  // namespace engine::gl
