#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuSlot.h"

namespace engine {

struct Vertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
    Color color = Color::White();
};

// A run of the index buffer drawn with one material (material slot = submesh index).
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangle mesh data the renderer uploads. Triangles are lists of three indices.
//
// Winding: in world coordinates cross(b - a, c - a) points against the face normal, so
// through Camera::ViewMatrix() (which mirrors z into OpenGL's right-handed view space)
// front faces come out counter-clockwise on screen: glFrontFace(GL_CCW) + back-face culling.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    size_t VertexCount() const { return vertices_.size(); }
    size_t IndexCount() const { return indices_.size(); }
    size_t TriangleCount() const { return indices_.size() / 3; }

    // Replaces the data. Out-of-range indices or a count not a multiple of three are
    // logged and the index data dropped (nothing drawn rather than a GPU fault).
    // Without explicit submeshes the whole index buffer is one submesh.
    void SetVertices(std::vector<Vertex> vertices);
    void SetIndices(std::vector<uint32_t> indices);
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    void Clear();

    // Colours every vertex (primitives authored in JSON tinted per vertex).
    void SetColor(const Color& color);
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }

    // Bumped on every change: the renderer re-uploads when it differs from its copy.
    uint64_t Version() const { return version_; }

    std::shared_ptr<Mesh> Clone() const;

    mutable GpuSlot gpu;

private:
    void Changed();
    bool IndicesValid(const std::vector<uint32_t>& indices) const;

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

// Procedural shapes, centred on the origin, in metres:
//   Box       1 x 1 x 1, 24 vertices (hard edges)
//   Plane     10 x 10 in XZ facing +Y, 10 x 10 cells
//   Quad      1 x 1 in XY facing -Z (seen by a camera looking along +Z)
//   Cylinder  height 2 along Y, radius 0.5
//   Sphere    radius 0.5
//   Capsule   height 2 along Y (hemispheres included), radius 0.5
//   Cone      height 1 along Y (apex at +0.5), base radius 0.5
enum class PrimitiveType { Box, Plane, Quad, Cylinder, Sphere, Capsule, Cone };

class PrimitiveMeshes {
public:
    static constexpr int kRoundSegments = 24;  // around Y for round shapes
    static constexpr int kSphereRings = 16;    // pole to pole

    // Shared, built once. Game code must not modify these; use Clone() for a private copy.
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    // By name, case-insensitive ("Box" or "Cube", "Plane", ...); null and an error otherwise.
    static std::shared_ptr<Mesh> Get(std::string_view name);
    static bool TryParse(std::string_view name, PrimitiveType& out);
    static const char* NameOf(PrimitiveType type);
    // A fresh mesh, not cached.
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
};

}  // namespace engine
