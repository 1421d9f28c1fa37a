/*
 * Holds indexed triangle geometry and generates the built-in shapes. The index setters check
 * against the vertices present and drop the whole list if one entry is bad, so a mesh ends up with
 * no triangles rather than with ones pointing outside its vertices; vertices must therefore be set
 * before indices. Shape functions collect vertices and triangles in a builder, which fixes the
 * winding and passes both lists to Mesh::Set. Lookup by name parses the name to a type and returns
 * a mesh from a mutex-guarded cache, shared by everyone who asks, while Build() makes a new one
 * each time.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"

namespace engine {

// ---- Mesh ----

void Mesh::Changed() { ++version_; }

// Stops at the first bad index. An empty list is valid, as 0 is a multiple of 3.
bool Mesh::IndicesValid(const std::vector<uint32_t>& indices) const {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh \"" + name_ + "\": index count " + std::to_string(indices.size()) + " is not a multiple of 3");
        return false;
    }
    for (uint32_t i : indices)
        if (i >= vertices_.size()) {
            Log::Error("Mesh \"" + name_ + "\": index " + std::to_string(i) + " out of range (" +
                       std::to_string(vertices_.size()) + " vertices)");
            return false;
        }
    return true;
}

void Mesh::SetVertices(std::vector<Vertex> vertices) {
    vertices_ = std::move(vertices);
    // The old indices survive if they still fit the new vertices. Otherwise the submeshes go too,
    // since they are ranges into the index list.
    if (!indices_.empty() && !IndicesValid(indices_)) {
        indices_.clear();
        subMeshes_.clear();
    }
    RecalculateBounds();
    Changed();
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    if (!IndicesValid(indices)) indices.clear();
    indices_ = std::move(indices);
    // Any earlier submesh split is lost here, so SetSubMeshes() has to come after this call. A
    // rejected list leaves one submesh of 0 indices.
    subMeshes_ = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
    Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    for (const SubMesh& s : subMeshes)
        if (s.indexStart + s.indexCount > indices_.size() || s.indexCount % 3 != 0) {
            Log::Error("Mesh \"" + name_ + "\": submesh outside the index buffer; keeping one submesh");
            // One bad range discards the whole split. The assignment replaces the vector being
            // looped over, so the break must follow at once.
            subMeshes = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
            break;
        }
    subMeshes_ = std::move(subMeshes);
    Changed();
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    // Vertices go in first because SetIndices() checks against them. It also raises the version,
    // so the whole replacement counts as one change.
    indices_.clear();
    SetIndices(std::move(indices));
    RecalculateBounds();
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = {};
    Changed();
}

void Mesh::SetColor(const Color& color) {
    for (Vertex& v : vertices_) v.color = color;
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3(0.f));
    // Written as i + 2 < size because size - 2 would wrap round for an empty list.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vec3& a = vertices_[indices_[i]].position;
        const Vec3& b = vertices_[indices_[i + 1]].position;
        const Vec3& c = vertices_[indices_[i + 2]].position;
        // Area-weighted; the minus follows the winding convention (see the header).
        Vec3 n = -glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sums[indices_[i + k]] += n;
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        float len = glm::length(sums[i]);
        // Vertices used by no triangle, or whose face normals cancel out, get straight up instead
        // of a division by zero.
        vertices_[i].normal = len > 1e-12f ? sums[i] / len : Vec3(0, 1, 0);
    }
    Changed();
}

// Does not raise the version itself; the setters that call it do.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices_[0].position, hi = lo;
    for (const Vertex& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Copies the geometry and the name but not the version count.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(name_);
    copy->vertices_ = vertices_;
    copy->indices_ = indices_;
    copy->subMeshes_ = subMeshes_;
    copy->bounds_ = bounds_;
    return copy;
}

// ---- primitives ----

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Collects one shape. Finish() moves both lists out, so a builder serves for a single mesh.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
        vertices.push_back({p, n, uv, Color::White()});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Any order in; the triangle is flipped to the engine's winding against its normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3& pa = vertices[a].position;
        Vec3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        Vec3 cross = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
        // The cross product has to point against the normals. Corners (-0.5,-0.5), (0.5,-0.5),
        // (0.5,0.5) with normal (0,0,-1) give a cross product of (0,0,1) and a summed normal of
        // (0,0,-3); the dot product is -3, so the order stays.
        if (glm::dot(cross, n) > 0.f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners must follow the outline in either direction, because the quad is split along the
    // line from a to c.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->Set(std::move(vertices), std::move(indices));
        return mesh;
    }
};

std::shared_ptr<Mesh> MakeBox() {
    Builder b;
    const std::array<Vec3, 6> normals = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                         Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    // Each face has its own four vertices, 24 in all, because a corner shared by three faces could
    // hold only one normal.
    for (const Vec3& n : normals) {
        // For the top and bottom the cross product with the Y axis would be zero, so X is used.
        // For n = (1,0,0), u is (0,0,-1) and v is (0,1,0), which keeps the texture upright on the
        // sides.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
        Vec3 v = glm::cross(n, u);
        Vec3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.QuadFace(i0, i1, i2, i3);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MakePlane() {
    constexpr int kCells = 10;
    constexpr float kSize = 10.f;
    Builder b;
    // 10 cells need 11 vertices each way, 121 in total; <= adds the closing row and column.
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
            b.Add({(u - 0.5f) * kSize, 0.f, (v - 0.5f) * kSize}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // The cell at x = 2, z = 1 starts at 1 * 11 + 2 = 13, and its other corners are 14, 25
            // and 24.
            uint32_t i = static_cast<uint32_t>(z * (kCells + 1) + x);
            b.QuadFace(i, i + 1, i + kCells + 2, i + kCells + 1);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    Vec3 n(0, 0, -1);
    uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.QuadFace(i0, i1, i2, i3);
    return b.Finish("Quad");
}

// Rings of a sphere of radius 0.5 from the top pole down; with `stretch` the lower
// half is moved down and the upper up by it, with the equator ring doubled (capsule).
std::shared_ptr<Mesh> MakeRoundBody(const char* name, float stretch) {
    constexpr int S = PrimitiveMeshes::kRoundSegments;
    constexpr int R = PrimitiveMeshes::kSphereRings;
    const bool capsule = stretch > 0.f;
    // 0.5 for the sphere and 1 for a stretch of 0.5, so that v below runs from 0 at the bottom to
    // 1 at the top.
    const float halfHeight = 0.5f + stretch;
    Builder b;
    int ringCount = 0;
    auto addRing = [&](int r, float yOffset) {
        float theta = kPi * static_cast<float>(r) / R;
        float y = std::cos(theta) * 0.5f;
        float ringRadius = std::sin(theta);
        // The first vertex of the ring is repeated at the end with u = 1. Without it the last
        // segment would run the texture backwards from near 1 to 0.
        for (int s = 0; s <= S; ++s) {
            float phi = 2.f * kPi * static_cast<float>(s) / S;
            Vec3 n(ringRadius * std::cos(phi), std::cos(theta), ringRadius * std::sin(phi));
            if (r == 0 || r == R) n = Vec3(0, r == 0 ? 1.f : -1.f, 0);  // exact poles
            Vec3 p(n.x * 0.5f, y + yOffset, n.z * 0.5f);
            float v = (p.y + halfHeight) / (2.f * halfHeight);
            b.Add(p, glm::normalize(n), {static_cast<float>(s) / S, v});
        }
        ++ringCount;
    };
    for (int r = 0; r <= R; ++r) {
        if (capsule && r == R / 2) {
            // The quads between these two copies form the straight wall, 2 * stretch long: 1 unit
            // for a stretch of 0.5, which makes the capsule 2 units tall.
            addRing(r, stretch);
            addRing(r, -stretch);
        } else {
            addRing(r, capsule ? (r < R / 2 ? stretch : -stretch) : 0.f);
        }
    }
    for (int row = 0; row < ringCount - 1; ++row)
        for (int s = 0; s < S; ++s) {
            // A ring has S + 1 vertices, so c lies directly below a in the next ring.
            uint32_t a = static_cast<uint32_t>(row * (S + 1) + s), c = a + S + 1;
            // All vertices of a pole ring share one position, so a quad there would include a
            // triangle of zero area. The first and last rows therefore add one triangle per
            // segment.
            if (row == 0) b.Triangle(a, c, c + 1);
            else if (row == ringCount - 2) b.Triangle(a, c, a + 1);
            else b.QuadFace(a, c, c + 1, a + 1);
        }
    return b.Finish(name);
}

// The cap has its own rim vertices with a flat normal, which keeps the edge against the side
// sharp.
void AddCap(Builder& b, float y, float radius, bool up) {
    constexpr int S = PrimitiveMeshes::kRoundSegments;
    Vec3 n(0, up ? 1.f : -1.f, 0);
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s < S; ++s) {
        float phi = 2.f * kPi * static_cast<float>(s) / S;
        float cx = std::cos(phi), cz = std::sin(phi);
        b.Add({cx * radius, y, cz * radius}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
    }
    // The modulo joins the last segment to the first rim vertex. No repeated seam vertex is
    // needed, as the texture lies flat across the disc.
    for (int s = 0; s < S; ++s)
        b.Triangle(centre, centre + 1 + static_cast<uint32_t>(s), centre + 1 + static_cast<uint32_t>((s + 1) % S));
}

std::shared_ptr<Mesh> MakeCylinder() {
    constexpr int S = PrimitiveMeshes::kRoundSegments;
    constexpr float kRadius = 0.5f, kHalf = 1.f;
    Builder b;
    for (int s = 0; s <= S; ++s) {
        float phi = 2.f * kPi * static_cast<float>(s) / S;
        Vec3 n(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(s) / S;
        b.Add(n * kRadius + Vec3(0, -kHalf, 0), n, {u, 0});
        b.Add(n * kRadius + Vec3(0, kHalf, 0), n, {u, 1});
    }
    for (int s = 0; s < S; ++s) {
        // Vertices come in pairs, bottom then top. Segment 3 starts at 6 and uses 6 and 8 below, 9
        // and 7 above.
        uint32_t i = static_cast<uint32_t>(s * 2);
        b.QuadFace(i, i + 2, i + 3, i + 1);
    }
    AddCap(b, kHalf, kRadius, true);
    AddCap(b, -kHalf, kRadius, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakeCone() {
    constexpr int S = PrimitiveMeshes::kRoundSegments;
    constexpr float kRadius = 0.5f, kHeight = 1.f;
    Builder b;
    auto sideNormal = [](float phi) {
        // Perpendicular to the slope: from rim to apex the side goes kRadius inward and kHeight
        // up, and (-kRadius, kHeight) dotted with (kHeight, kRadius) is 0.
        return glm::normalize(Vec3(kHeight * std::cos(phi), kRadius, kHeight * std::sin(phi)));
    };
    for (int s = 0; s <= S; ++s) {
        float phi = 2.f * kPi * static_cast<float>(s) / S;
        b.Add({kRadius * std::cos(phi), -kHeight * 0.5f, kRadius * std::sin(phi)}, sideNormal(phi),
              {static_cast<float>(s) / S, 0});
    }
    // One apex vertex per segment, with the normal of the segment's middle, so shading
    // does not pinch to a single normal at the tip.
    for (int s = 0; s < S; ++s) {
        float phi = 2.f * kPi * (static_cast<float>(s) + 0.5f) / S;
        uint32_t apex = b.Add({0, kHeight * 0.5f, 0}, sideNormal(phi), {(static_cast<float>(s) + 0.5f) / S, 1});
        // The rim was added first, so s and s + 1 are its vertex indices directly.
        b.Triangle(static_cast<uint32_t>(s), static_cast<uint32_t>(s + 1), apex);
    }
    AddCap(b, -kHeight * 0.5f, kRadius, false);
    return b.Finish("Cone");
}

struct PrimitiveName {
    PrimitiveType type;
    const char* name;
};
// Order matters for Box: NameOf() takes the first match, so "Cube" parses to Box and is written
// back as "Box".
constexpr std::array<PrimitiveName, 8> kPrimitiveNames = {{{PrimitiveType::Box, "Box"},
                                                           {PrimitiveType::Box, "Cube"},
                                                           {PrimitiveType::Plane, "Plane"},
                                                           {PrimitiveType::Quad, "Quad"},
                                                           {PrimitiveType::Cylinder, "Cylinder"},
                                                           {PrimitiveType::Sphere, "Sphere"},
                                                           {PrimitiveType::Capsule, "Capsule"},
                                                           {PrimitiveType::Cone, "Cone"}}};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return MakeBox();
        case PrimitiveType::Plane: return MakePlane();
        case PrimitiveType::Quad: return MakeQuad();
        case PrimitiveType::Cylinder: return MakeCylinder();
        case PrimitiveType::Sphere: return MakeRoundBody("Sphere", 0.f);
        case PrimitiveType::Capsule: return MakeRoundBody("Capsule", 0.5f);
        case PrimitiveType::Cone: return MakeCone();
    }
    // Reached only for a value outside the enumerators listed above.
    return MakeBox();
}

std::shared_ptr<Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
    // Immutable shared geometry, built on first use; the one process-wide cache here.
    static std::mutex mutex;
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    // Held while building too, so two threads asking for the same shape cannot both build it.
    std::lock_guard lock(mutex);
    // The enum value is the index, so the values have to stay within 0..6; a further type needs a
    // larger array.
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Build(type);
    return slot;
}

// Leaves `out` untouched when the name is unknown, so the result must be checked before `out` is
// used.
bool PrimitiveMeshes::TryParse(std::string_view name, PrimitiveType& out) {
    for (const auto& entry : kPrimitiveNames)
        if (EqualsIgnoreCase(entry.name, name)) {
            out = entry.type;
            return true;
        }
    return false;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Get(std::string_view name) {
    PrimitiveType type;
    if (!TryParse(name, type)) {
        Log::Error("Mesh: unknown primitive \"" + std::string(name) +
                   "\" (expected Box, Plane, Quad, Cylinder, Sphere, Capsule or Cone)");
        return nullptr;
    }
    return Get(type);
}

const char* PrimitiveMeshes::NameOf(PrimitiveType type) {
    for (const auto& entry : kPrimitiveNames)
        if (entry.type == type) return entry.name;
    return "Box";
}

}  // namespace engine
