/*
 * Builds small object trees, lets the combining component run for a frame and checks the mesh, the
 * materials and the children left behind. The helpers use one-triangle parts at known offsets, so
 * the place of each vertex in the combined mesh can be worked out by hand. Results are shared by
 * combine name, so tests use names of their own except where reuse is what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FoundationEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/MeshCombine.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A one-triangle mesh, so positions are easy to follow.
std::shared_ptr<engine::Mesh> Triangle() {
    auto mesh = std::make_shared<engine::Mesh>("Tri");
    std::vector<engine::Vertex> vertices(3);
    vertices[0].position = {0, 0, 0};
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    mesh->Set(std::move(vertices), {0, 1, 2});
    return mesh;
}

GameObject* AddPart(GameObject* parent, const char* name, Vec3 at, std::shared_ptr<engine::Mesh> mesh,
                    std::shared_ptr<engine::Material> material) {
    GameObject* part = GameObject::Create(name, parent->GetTransform());
    part->GetTransform()->SetLocalPosition(at);
    auto* filter = part->AddComponent<engine::MeshFilter>();
    // A null mesh leaves the filter without one, while the part still gets a renderer and a
    // material; this is how the empty part is made.
    if (mesh) filter->SetSharedMesh(std::move(mesh));
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return part;
}

struct Scene {
    GameObject* root = nullptr;
    game::MeshCombine* combine = nullptr;
    std::shared_ptr<engine::Material> stone = std::make_shared<engine::Material>(engine::shader::kLit, "Stone");
    std::shared_ptr<engine::Material> wood = std::make_shared<engine::Material>(engine::shader::kLit, "Wood");
};

// Three meshes (two sharing one material) and one empty filter under a moved, scaled root.
Scene MakeScene(const std::string& combineName) {
    Scene scene;
    scene.root = GameObject::Create("Wall");
    // The root is moved and scaled so that a result in world space would differ from one in local
    // space.
    scene.root->GetTransform()->SetPosition({100, 0, 0});
    scene.root->GetTransform()->SetLocalScale(Vec3(2.f));
    AddPart(scene.root, "A", {1, 0, 0}, Triangle(), scene.stone);
    AddPart(scene.root, "B", {0, 2, 0}, Triangle(), scene.stone);
    AddPart(scene.root, "Empty", {0, 0, 0}, nullptr, scene.stone);
    GameObject* c = AddPart(scene.root, "C", {0, 0, 3}, Triangle(), scene.wood);
    c->GetTransform()->SetLocalScale(Vec3(0.5f));
    scene.combine = scene.root->AddComponent<game::MeshCombine>();
    // The name must be set before the next frame, since the combining takes place in that frame
    // and looks up the result by this name.
    scene.combine->CombineName = combineName;
    return scene;
}

TEST(MeshCombineTest, ChildrenBecomeSubMeshesInTheObjectsOwnSpace) {
    foundationtest::TestEngine engine;
    Scene scene = MakeScene("wall-combine-space");
    engine.Frames(1);

    // The root was given neither a filter nor a renderer, so finding both here shows that the
    // component added them.
    auto* filter = scene.root->GetComponent<engine::MeshFilter>();
    auto* renderer = scene.root->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    std::shared_ptr<engine::Mesh> mesh = filter->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "wall-combine-space");
    ASSERT_EQ(mesh->SubMeshes().size(), 3u);  // the empty filter is skipped
    EXPECT_EQ(mesh->VertexCount(), 9u);
    for (size_t i = 0; i < 3; ++i) {
        // Sub-meshes follow the order of the children, with three indices for each triangle.
        EXPECT_EQ(mesh->SubMeshes()[i].indexStart, 3 * i);
        EXPECT_EQ(mesh->SubMeshes()[i].indexCount, 3u);
    }
    // Each part's own indices 0, 1, 2 are raised by the number of vertices before it, so B uses 3
    // to 5 and C uses 6 to 8.
    EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // Local placement under the root, whatever the root's own world placement.
    struct Case {
        size_t vertex;
        Vec3 position;
    };
    // Vertex 5 is the third corner of B, (0, 1, 0) moved by (0, 2, 0). Vertex 7 is the second
    // corner of C, halved to 0.5 by its scale and moved by 3 along z. In world space, vertex 1
    // would lie at x = 100 + 2 * 2 = 104 instead of 2.
    const Case cases[] = {{0, {1, 0, 0}}, {1, {2, 0, 0}}, {5, {0, 3, 0}}, {6, {0, 0, 3}}, {7, {0.5f, 0, 3}}};
    for (const Case& c : cases) {
        const Vec3& p = mesh->Vertices()[c.vertex].position;
        EXPECT_NEAR(glm::distance(p, c.position), 0.f, 1e-4f) << "vertex " << c.vertex;
    }

    // Two materials for three sub-meshes: the shared one is listed once.
    EXPECT_EQ(renderer->SharedMaterials(),
              (std::vector<std::shared_ptr<engine::Material>>{scene.stone, scene.wood}));
    // The source parts are removed once they are combined, so they are not drawn a second time.
    EXPECT_EQ(scene.root->ChildCount(), 0u);
}

TEST(MeshCombineTest, TheSameNameReusesTheFirstResult) {
    foundationtest::TestEngine engine;
    Scene first = MakeScene("wall-combine-shared");
    // The first object has to be combined in a frame of its own before the second exists, so it is
    // certain which of them supplies the shared result.
    engine.Frames(1);

    GameObject* other = GameObject::Create("Other");
    auto glass = std::make_shared<engine::Material>(engine::shader::kTransparent, "Glass");
    AddPart(other, "Only", {5, 5, 5}, Triangle(), glass);
    // The second object has a different part and material under the same name. It still receives
    // the first object's mesh and materials, and its glass material appears nowhere in the result.
    other->AddComponent<game::MeshCombine>()->CombineName = "wall-combine-shared";
    engine.Frames(1);

    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->SharedMesh(),
              first.root->GetComponent<engine::MeshFilter>()->SharedMesh());
    EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->SharedMaterials(),
              (std::vector<std::shared_ptr<engine::Material>>{first.stone, first.wood}));
    EXPECT_EQ(other->ChildCount(), 0u);  // its own children go all the same
}

TEST(MeshCombineManagerTest, NothingToCombineGivesAnEmptyMesh) {
    foundationtest::TestEngine engine;
    GameObject* bare = GameObject::Create("Bare");
    // The list starts with one entry on purpose: the call replaces its content, so an empty list
    // afterwards shows that old entries do not survive.
    game::MeshCombineManager::Materials materials{std::make_shared<engine::Material>()};
    auto mesh = game::MeshCombineManager::Instance().CreateMesh("bare-combine", materials, *bare);
    // Even without any parts the result is a real mesh with no vertices, not a null pointer.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 0u);
    EXPECT_TRUE(materials.empty());
}

}  // namespace
