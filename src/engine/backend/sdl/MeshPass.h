#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/FrameUniforms.h"
#include "engine/backend/sdl/GlHandle.h"
#include "engine/backend/sdl/ShaderProgram.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture;
}

namespace engine::gl {

struct GpuMesh;

// What a draw sets in the mesh program apart from its colour, from the material with the
// renderer's block over it. Draws with equal surfaces of the same submesh share one
// instanced call, whichever material copy or block they come from: a tinted copy of a
// material differs only in the colour, which goes per instance.
struct Surface {
    int lighting = 0;  // LightingMode
    Color shadeColor;
    float steps = 3.f;
    float gloss = 0.f;
    Vec4 mainTexST{1.f, 1.f, 0.f, 0.f};  // texture tiling xy and offset zw
    const Texture* texture = nullptr;  // null draws white
    friend bool operator==(const Surface&, const Surface&) = default;
};
Surface SurfaceOf(const Material& material, const MaterialPropertyBlock* block);
// A strict order on surfaces, so equal ones sort next to each other.
bool SurfaceBefore(const Surface& a, const Surface& b);

// One submesh of one object with the surface it draws with.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    GpuMesh* gpu = nullptr;
    uint32_t indexStart = 0, indexCount = 0;
    Surface surface;
    Mat4 model{1.f};
    Color tint;  // material colour times the block's colour
    float distance = 0.f;  // squared, from the eye to the object's origin (opaque ordering)
};

// Draws meshes sorted by surface and mesh, every run of equal (surface, mesh, submesh) as
// one instanced call with per-instance matrix and tint.
class MeshPass {
public:
    MeshPass();

    bool Valid() const { return programs_[kFirstVariant].Valid(); }
    // Draws `draws` (reordered in place when `sortByState`: batched, nearest batch first;
    // else kept in order, e.g. back to front for transparent meshes).
    void Draw(std::vector<MeshDraw>& draws, bool sortByState, const ViewUniforms& view, const LightUniforms& light,
              const FogUniforms& fog, GLuint whiteTexture);

    int DrawCalls() const { return drawCalls_; }
    int Instances() const { return instances_; }
    void ResetCounters() { drawCalls_ = instances_ = 0; }

private:
    struct Batch {
        size_t first, count;
        float nearest;
    };
    static constexpr int kLightingModes = 3, kFogModes = 4;
    static constexpr size_t kFirstVariant = 4;  // lit without fog, built up front

    void SortFrontToBack(std::vector<MeshDraw>& draws, const Vec3& eye);
    // The program variant for a lighting mode and fog mode, built on first use.
    ShaderProgram& Variant(int lighting, int fogMode);
    void ApplySurface(ShaderProgram& program, const Surface& surface, GLuint whiteTexture);
    void BindInstances(size_t firstInstance);

    std::array<ShaderProgram, kLightingModes * kFogModes> programs_;
    std::array<bool, kLightingModes * kFogModes> built_{};
    Buffer instanceBuffer_;
    std::vector<float> instanceData_;
    std::vector<Batch> batches_;
    std::vector<MeshDraw> ordered_;
    int drawCalls_ = 0;
    int instances_ = 0;
};

// 0 unlit, 1 lit, 2 toon for a material's shader name.
int LightingMode(const Material& material);
// The effective value of a property: the block's if set, else the material's.
Color EffectiveColor(const Material& material, const MaterialPropertyBlock* block, const char* name,
                     const Color& fallback);

}  // namespace engine::gl
