/*
 * Turns a primitive name into the mesh a filter shows, clones that mesh the first time a private
 * copy is asked for, and gives the renderer its mesh and world bounds through the filter on the
 * same object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (mesh_ && !ownCopy_) {
        mesh_ = mesh_->Clone();
        ownCopy_ = true;
    }
    return mesh_;
}

bool MeshFilter::SetPrimitive(const std::string& name) {
    auto mesh = PrimitiveMeshes::Get(name);  // logs an unknown name
    mesh_ = mesh;
    // The mesh is the shared cached one, so the next GetMesh() has to clone it again.
    ownCopy_ = false;
    primitive_ = mesh ? name : std::string();
    return mesh != nullptr;
}

MeshFilter* MeshRenderer::Filter() const { return GetComponent<MeshFilter>(); }

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
    MeshFilter* filter = Filter();
    return filter ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    auto mesh = GetMesh();
    if (!mesh) return Renderer::WorldBounds();
    return mesh->GetBounds().Transformed(GetTransform()->LocalToWorldMatrix());
}

}  // namespace engine
