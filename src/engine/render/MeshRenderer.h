#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Which mesh an object shows. Templates name a primitive: {"type": "MeshFilter", "mesh": "Box"}.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); ownCopy_ = false; }
    // This filter's own copy (made on first call) for per-object vertex edits.
    std::shared_ptr<Mesh> GetMesh();
    // A primitive by name ("Box", "Sphere" ...); an unknown name logs and leaves no mesh.
    bool SetPrimitive(const std::string& name);
    // The primitive name the mesh came from, "" for other meshes.
    const std::string& PrimitiveName() const { return primitive_; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::string primitive_;
    bool ownCopy_ = false;
};

// Draws the MeshFilter's mesh on the same object, submesh i with material slot i
// (the last material repeats when there are fewer materials than submeshes).
//   {"type": "MeshRenderer", "material": "Lit", "color": "#FFCC00"}
//   {"type": "MeshRenderer", "materials": ["Road", "Toon"], "sortingOrder": 2}
// "color" gives the renderer an instance of its first material with that _Color.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    MeshFilter* Filter() const;
    std::shared_ptr<Mesh> GetMesh() const;  // null without a filter or mesh
    Bounds WorldBounds() const override;
};

}  // namespace engine
