#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/FrameUniforms.h"
#include "engine/backend/sdl/GlHandle.h"
#include "engine/backend/sdl/ShaderProgram.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
class Mesh;
}

namespace engine::gl {

struct GpuMesh;

// One submesh of one object with the material it draws with.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    GpuMesh* gpu = nullptr;
    uint32_t indexStart = 0, indexCount = 0;
    const Material* material = nullptr;
    // Non-null when the renderer's block overrides more than the colour: such draws
    // do not share a batch.
    const MaterialPropertyBlock* block = nullptr;
    Mat4 model{1.f};
    Color tint;  // material colour times the block's colour
};

// Draws meshes sorted by material and mesh, every run of equal (material, mesh, submesh)
// as one instanced call with per-instance matrix and tint.
class MeshPass {
public:
    MeshPass();

    bool Valid() const { return program_.Valid(); }
    // Draws `draws` (reordered in place when `sortByState`, else kept in order, e.g. back
    // to front for transparent meshes).
    void Draw(std::vector<MeshDraw>& draws, bool sortByState, const ViewUniforms& view, const LightUniforms& light,
              const FogUniforms& fog, GLuint whiteTexture);

    int DrawCalls() const { return drawCalls_; }
    int Instances() const { return instances_; }
    void ResetCounters() { drawCalls_ = instances_ = 0; }

private:
    void ApplyMaterial(const MeshDraw& draw, GLuint whiteTexture);
    void BindInstances(size_t firstInstance);

    ShaderProgram program_;
    Buffer instanceBuffer_;
    std::vector<float> instanceData_;
    int drawCalls_ = 0;
    int instances_ = 0;
};

// 0 unlit, 1 lit, 2 toon for a material's shader name.
int LightingMode(const Material& material);
// The effective value of a property: the block's if set, else the material's.
Color EffectiveColor(const Material& material, const MaterialPropertyBlock* block, const char* name,
                     const Color& fallback);

}  // namespace engine::gl
