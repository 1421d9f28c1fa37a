/*
 * Checks mesh data without starting the engine: the built-in primitives, the cache that shares
 * them, index validation, and the bounds of a transformed box. One parameterised body applies the
 * same geometric rules to every listed primitive, so a new shape needs only a row with its counts
 * and half sizes. The engine's triangles are clockwise seen from outside in right-handed terms, so
 * cross products point against the normals.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    size_t vertices;
    size_t indices;
    // Half sizes from the centre, so a box of side 1 has 0.5.
    Vec3 extents;
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, CountsBoundsNormalsAndWinding) {
    const PrimitiveCase& c = GetParam();
    auto mesh = PrimitiveMeshes::Build(c.type);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), c.vertices);
    EXPECT_EQ(mesh->IndexCount(), c.indices);
    ASSERT_EQ(mesh->SubMeshes().size(), 1u);
    // The single submesh must cover the whole index list, or part of the shape would be left out
    // when drawn by submesh.
    EXPECT_EQ(mesh->SubMeshes()[0].indexCount, c.indices);
    EXPECT_NEAR(glm::length(mesh->GetBounds().center), 0.f, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().extents.x, c.extents.x, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().extents.y, c.extents.y, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().extents.z, c.extents.z, 1e-5f);

    for (const Vertex& v : mesh->Vertices()) {
        // ASSERT stops at the first bad vertex instead of repeating the same failure hundreds of
        // times.
        ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        ASSERT_GE(v.uv.x, -1e-6f);
        ASSERT_LE(v.uv.x, 1.f + 1e-6f);
    }
    // Every triangle has area and faces the engine's way: cross(b-a, c-a) against the normals.
    const auto& vs = mesh->Vertices();
    const auto& is = mesh->Indices();
    for (size_t i = 0; i < is.size(); i += 3) {
        const Vertex &a = vs[is[i]], &b = vs[is[i + 1]], &d = vs[is[i + 2]];
        // Its length is twice the triangle's area, so near zero means collapsed corners, an easy
        // slip at the pole of a sphere.
        Vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle " << i / 3;
        // Adding the three normals makes the test work on curved surfaces too, where the corners
        // of one triangle have different normals.
        ASSERT_LT(glm::dot(cross, a.normal + b.normal + d.normal), 0.f) << "triangle " << i / 3 << " faces inward";
    }
}

// The box needs 6 faces x 4 = 24 vertices, because corners cannot be shared between faces with
// different normals. The plane's 121 vertices fit an 11 x 11 grid, and its 600 indices fit 10 x 10
// cells of 6.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, 24, 36, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Plane, 121, 600, {5.f, 0.f, 5.f}},
                                           PrimitiveCase{PrimitiveType::Quad, 4, 6, {0.5f, 0.5f, 0.f}},
                                           PrimitiveCase{PrimitiveType::Cylinder, 100, 288, {0.5f, 1.f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Sphere, 425, 2160, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Capsule, 450, 2304, {0.5f, 1.f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Cone, 74, 144, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(PrimitiveMeshes::NameOf(info.param.type)); });

TEST(PrimitiveCache, SharesByNameCaseInsensitivelyAndRejectsUnknown) {
    // Pointer equality shows that both lookups return one shared mesh; Cube is another name for
    // the box.
    EXPECT_EQ(PrimitiveMeshes::Get("box"), PrimitiveMeshes::Get(PrimitiveType::Box));
    EXPECT_EQ(PrimitiveMeshes::Get("Cube"), PrimitiveMeshes::Get("BOX"));
    EXPECT_NE(PrimitiveMeshes::Get("Sphere"), PrimitiveMeshes::Get("Capsule"));
    LogCapture log;
    EXPECT_EQ(PrimitiveMeshes::Get("Teapot"), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Teapot"));
}

TEST(MeshData, BadIndicesAreDroppedAndVersionTracksChanges) {
    Mesh mesh("Tri");
    mesh.SetVertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}});
    uint64_t v0 = mesh.Version();
    LogCapture log;
    // Three vertices allow indices 0 to 2. One bad index discards the whole list, not just the 7.
    mesh.SetIndices({0, 1, 7});
    EXPECT_EQ(mesh.IndexCount(), 0u);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "out of range"));
    // Two indices do not form a triangle, so this list is refused as well.
    mesh.SetIndices({0, 1});
    EXPECT_EQ(mesh.IndexCount(), 0u);
    mesh.SetIndices({0, 2, 1});
    EXPECT_EQ(mesh.IndexCount(), 3u);
    EXPECT_GT(mesh.Version(), v0);
    mesh.RecalculateNormals();
    // With the order 0, 2, 1 the plain cross product is (0, 1, 0) x (1, 0, 0) = (0, 0, -1); the
    // normal is its opposite.
    EXPECT_NEAR(mesh.Vertices()[0].normal.z, 1.f, 1e-6f) << "normal follows the winding convention";
    EXPECT_EQ(mesh.GetBounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));

    auto copy = mesh.Clone();
    copy->SetColor(Color::Black());
    EXPECT_EQ(mesh.Vertices()[0].color, Color::White()) << "a clone does not share vertices";
}

TEST(BoundsMath, TransformedBoxCoversRotatedCorners) {
    Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // Read from right to left: the box turns about its own centre first and then moves, so the
    // centre ends at x = 10.
    Mat4 m = glm::translate(Mat4(1.f), Vec3(10, 0, 0)) * glm::mat4_cast(math::FromEuler({0, 45, 0}));
    Bounds b = unit.Transformed(m);
    EXPECT_NEAR(b.center.x, 10.f, 1e-5f);
    // Turned by 45 degrees, the half width becomes 0.5 * cos(45) + 0.5 * sin(45), about 0.707; y
    // is the axis of rotation and keeps 0.5.
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

}  // namespace
