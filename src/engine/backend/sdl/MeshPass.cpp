/*
 * Draws lists of submeshes with as few GL calls as their order allows. SurfaceOf reduces a
 * material and its property block to comparable values, and Draw optionally sorts the list, packs
 * one matrix and tint per draw into a shared buffer, then issues one instanced call per run of
 * matching neighbours. Instance i in that buffer is always draws[i], so sorting has to come before
 * packing. Shader programs come from a table indexed by lighting and fog mode and filled on
 * demand.
 */
#include "engine/backend/sdl/MeshPass.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GpuAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::gl {

namespace {
// Draw packs this layout and BindInstances describes it to GL, so the two must change together:
// floats 0 to 15 are the matrix, 16 to 19 the tint, 80 bytes in all.
constexpr size_t kFloatsPerInstance = 20;  // mat4 + tint

// Matrix, tint and distance are left out because they may differ between the instances of one
// call.
bool SameBatch(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && a.indexStart == b.indexStart && a.indexCount == b.indexCount && a.surface == b.surface;
}

float PickFloat(const Material& m, const MaterialPropertyBlock* block, const char* name, float fallback) {
    return block && block->HasFloat(name) ? block->GetFloat(name, fallback) : m.GetFloat(name, fallback);
}
int PickInt(const Material& m, const MaterialPropertyBlock* block, const char* name, int fallback) {
    return block && block->HasInt(name) ? block->GetInt(name, fallback) : m.GetInt(name, fallback);
}
}  // namespace

// Transparent materials are lit like kLit ones, and a shader name not listed here falls back to
// unlit.
int LightingMode(const Material& material) {
    const std::string& s = material.Shader();
    if (s == shader::kLit || s == shader::kTransparent) return 1;
    if (s == shader::kToon) return 2;
    return 0;
}

Color EffectiveColor(const Material& material, const MaterialPropertyBlock* block, const char* name,
                     const Color& fallback) {
    return block && block->HasColor(name) ? block->GetColor(name, fallback) : material.GetColor(name, fallback);
}

Surface SurfaceOf(const Material& m, const MaterialPropertyBlock* block) {
    Surface s;
    s.lighting = LightingMode(m);
    s.shadeColor = EffectiveColor(m, block, "_ShadeColor", Color(0.55f, 0.55f, 0.65f, 1.f));
    // The step count may be stored as a float or an int. A float above zero wins; otherwise the
    // int is read, with 3 as the default, so a material that sets neither gets 3 steps.
    s.steps = PickFloat(m, block, "_Steps", 0.f);
    if (s.steps <= 0.f) s.steps = static_cast<float>(PickInt(m, block, "_Steps", 3));
    s.gloss = PickFloat(m, block, "_Glossiness", 0.f);
    s.mainTexST = m.GetVector("_MainTex_ST", Vec4(1.f, 1.f, 0.f, 0.f));
    std::shared_ptr<Texture> texture =
        block && block->HasTexture(kMainTexProperty) ? block->GetTexture(kMainTexProperty) : m.MainTexture();
    // The material or block keeps the texture alive for the frame.
    s.texture = texture.get();
    return s;
}

// The key has to cover every field that operator== compares. If one were missing, two surfaces
// differing only there would be unequal yet unordered, and the sort could no longer gather equal
// ones. Textures compare by address, so their order carries no meaning.
bool SurfaceBefore(const Surface& a, const Surface& b) {
    auto key = [](const Surface& s) {
        return std::tie(s.lighting, s.texture, s.steps, s.gloss, s.shadeColor.r, s.shadeColor.g, s.shadeColor.b,
                        s.shadeColor.a, s.mainTexST.x, s.mainTexST.y, s.mainTexST.z, s.mainTexST.w);
    };
    return key(a) < key(b);
}

// Lit without fog lands at index 1 * 4 + 0 = 4, which is kFirstVariant, the program Valid() tests.
// A change to kFogModes or to this call must keep the two in step.
MeshPass::MeshPass() : instanceBuffer_(MakeBuffer()) { Variant(1, 0); }

ShaderProgram& MeshPass::Variant(int lighting, int fogMode) {
    lighting = std::clamp(lighting, 0, kLightingModes - 1);
    fogMode = std::clamp(fogMode, 0, kFogModes - 1);
    size_t index = static_cast<size_t>(lighting * kFogModes + fogMode);
    if (!built_[index]) {
        // Marked before the result is known, so a variant that fails to build is not compiled
        // again on each draw.
        built_[index] = true;
        std::string fragment = "#define LIGHTING " + std::to_string(lighting) + "\n#define FOG " +
                               std::to_string(fogMode) + "\n" + shaders::kMeshFragment;
        programs_[index] = ShaderProgram::Build("mesh", shaders::kMeshVertex, fragment);
    }
    return programs_[index];
}

// Expects the mesh's vertex array to be bound, since that is where the attribute setup is
// recorded. It must be repeated for each run, because the array still holds the offsets of the
// last run it drew.
void MeshPass::BindInstances(size_t firstInstance) {
    // No base-instance draws in GL ES 3.0: point the instance attributes at the run instead.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
    constexpr GLsizei stride = sizeof(float) * kFloatsPerInstance;
    // A byte offset: for a run starting at instance 3 it is 3 * 80 = 240, so matrix column 2 is
    // read from 272 and the tint from 304.
    size_t base = firstInstance * stride;
    for (GLuint column = 0; column < 4; ++column) {
        GLuint slot = attrib::kInstanceModel + column;
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + sizeof(float) * 4 * column));
        // Advances once per instance; the default of 0 would advance with each vertex.
        glVertexAttribDivisor(slot, 1);
    }
    glEnableVertexAttribArray(attrib::kInstanceColor);
    glVertexAttribPointer(attrib::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + sizeof(float) * 16));
    glVertexAttribDivisor(attrib::kInstanceColor, 1);
}

void MeshPass::ApplySurface(ShaderProgram& program, const Surface& surface, GLuint whiteTexture) {
    program.Set("u_shadeColor", surface.shadeColor);
    program.Set("u_steps", surface.steps);
    program.Set("u_gloss", surface.gloss);
    program.Set("u_mainTexST", surface.mainTexST);
    GLuint texture = surface.texture ? Upload(*surface.texture) : 0;
    program.Set("u_textured", texture ? 1 : 0);
    // Bound even after Upload, which returns early without binding when the texture is up to date.
    // Without a texture, the white one keeps the sampler valid.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
}

void MeshPass::SortFrontToBack(std::vector<MeshDraw>& draws, const Vec3& eye) {
    for (MeshDraw& d : draws) {
        // Column 3 of the matrix is the object's translation. The distance stays squared, which
        // gives the same order without a root.
        Vec3 offset = Vec3(d.model[3]) - eye;
        d.distance = glm::dot(offset, offset);
    }
    std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // Surface, mesh and index range come first so that draws SameBatch accepts end up
        // adjacent. Distance only breaks ties, which leaves the nearest instance at the front of
        // each run.
        if (!(a.surface == b.surface)) return SurfaceBefore(a.surface, b.surface);
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.indexStart != b.indexStart) return a.indexStart < b.indexStart;
        if (a.indexCount != b.indexCount) return a.indexCount < b.indexCount;
        return a.distance < b.distance;
    });
    // Batches by their nearest instance, so nearer things fill the depth buffer first and
    // the rasteriser skips what they hide.
    batches_.clear();
    for (size_t i = 0; i < draws.size();) {
        size_t end = i + 1;
        while (end < draws.size() && SameBatch(draws[i], draws[end])) ++end;
        batches_.push_back({i, end - i, draws[i].distance});
        i = end;
    }
    // A batch moves as a whole: with squared distances 4 and 100 in one batch and 9 in another,
    // the order is 4, 100, 9.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    ordered_.clear();
    for (const Batch& b : batches_)
        ordered_.insert(ordered_.end(), draws.begin() + static_cast<std::ptrdiff_t>(b.first),
                        draws.begin() + static_cast<std::ptrdiff_t>(b.first + b.count));
    // Swapping lets both vectors keep their storage for the next frame.
    draws.swap(ordered_);
}

void MeshPass::Draw(std::vector<MeshDraw>& draws, bool sortByState, const ViewUniforms& view,
                    const LightUniforms& light, const FogUniforms& fog, GLuint whiteTexture) {
    if (draws.empty() || !Valid()) return;
    if (sortByState) SortFrontToBack(draws, view.position);
    instanceData_.resize(draws.size() * kFloatsPerInstance);
    for (size_t i = 0; i < draws.size(); ++i) {
        float* out = instanceData_.data() + i * kFloatsPerInstance;
        std::copy_n(glm::value_ptr(draws[i].model), 16, out);
        const Color& c = draws[i].tint;
        out[16] = c.r;
        out[17] = c.g;
        out[18] = c.b;
        out[19] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);

    glActiveTexture(GL_TEXTURE0);

    ShaderProgram* current = nullptr;
    // Points into `draws`, which must not be resized or reordered during the loop.
    const Surface* bound = nullptr;
    size_t i = 0;
    while (i < draws.size()) {
        size_t end = i + 1;
        while (end < draws.size() && SameBatch(draws[i], draws[end])) ++end;
        const MeshDraw& d = draws[i];
        ShaderProgram& program = Variant(d.surface.lighting, fog.mode);
        // A run whose variant failed to build is skipped and not counted.
        if (!program.Valid()) {
            i = end;
            continue;
        }
        if (&program != current) {
            program.Use();
            program.Set("u_viewProj", view.viewProjection);
            program.Set("u_view", view.view);
            program.Set("u_mainTex", 0);
            program.Set("u_lightDir", light.direction);
            program.Set("u_lightColor", light.color);
            program.Set("u_ambient", light.ambient);
            fog.Apply(program);
            current = &program;
            // Uniform values belong to a program, so after a switch the surface has to be applied
            // again even if it is unchanged.
            bound = nullptr;
        }
        if (!bound || !(*bound == d.surface)) {
            ApplySurface(program, d.surface, whiteTexture);
            bound = &d.surface;
        }
        glBindVertexArray(d.gpu->vao.Get());
        BindInstances(i);
        // GL wants the start as a byte offset: indexStart 6 becomes 24.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(d.indexStart * sizeof(uint32_t)),
                                static_cast<GLsizei>(end - i));
        ++drawCalls_;
        instances_ += static_cast<int>(end - i);
        i = end;
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
