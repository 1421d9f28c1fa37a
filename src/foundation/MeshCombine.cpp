/*
 * Merges the meshes at and below an object into one mesh, with one sub-mesh per source filter, and
 * puts it in place of the children. On Start the component adds an empty filter, has the manager
 * build or look up the mesh and its materials, hands them to the filter and a new renderer, then
 * destroys the children. The manager keeps results by name, so objects with the same name share
 * one mesh.
 */
#include "foundation/MeshCombine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// Appends `source` moved by `toLocal` as one more sub-mesh of the combined data.
void AppendMesh(const engine::Mesh& source, const engine::Mat4& toLocal, std::vector<engine::Vertex>& vertices,
                std::vector<uint32_t>& indices, std::vector<engine::SubMesh>& subMeshes) {
    // Source indices count from their own mesh's first vertex, so they are shifted by the vertices
    // already present: after 24 vertices, index 2 becomes 26.
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. It
    // can change their length, so each is normalised below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toLocal)));
    for (engine::Vertex v : source.Vertices()) {
        v.position = engine::Vec3(toLocal * engine::Vec4(v.position, 1.f));
        engine::Vec3 n = normalMatrix * v.normal;
        float length = glm::length(n);
        // A normal that comes out with zero length keeps its source value, which avoids a division
        // by zero.
        if (length > 0.f) v.normal = n / length;
        vertices.push_back(v);
    }
    engine::SubMesh sub;
    sub.indexStart = static_cast<uint32_t>(indices.size());
    sub.indexCount = static_cast<uint32_t>(source.IndexCount());
    for (uint32_t index : source.Indices()) indices.push_back(base + index);
    subMeshes.push_back(sub);
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshCombineManager::CreateMesh(const std::string& Name, Materials& matlst,
                                                             engine::GameObject& obj) {
    // The name alone decides a hit and obj is not examined, so objects that share a name need the
    // same child meshes and layout.
    if (auto cached = m_MeshDict.find(Name); cached != m_MeshDict.end()) {
        matlst = m_MaterialDict[Name];
        return cached->second;
    }
    const engine::Mat4 worldToLocal = obj.GetTransform()->WorldToLocalMatrix();
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<engine::SubMesh> subMeshes;
    for (engine::MeshFilter* filter : obj.GetComponentsInChildren<engine::MeshFilter>()) {
        std::shared_ptr<engine::Mesh> source = filter->SharedMesh();
        if (!source) continue;  // also obj's own, still empty filter
        // Goes from the source's local space to the world and then into obj's local space, so the
        // result lines up when drawn with obj's transform.
        AppendMesh(*source, worldToLocal * filter->GetTransform()->LocalToWorldMatrix(), vertices, indices, subMeshes);
    }

    Materials materials;
    for (engine::Renderer* renderer : obj.GetComponentsInChildren<engine::Renderer>()) {
        for (const auto& material : renderer->SharedMaterials()) {
            // Skips empty slots and lists a material shared by several renderers once, in order of
            // first appearance.
            if (material && std::find(materials.begin(), materials.end(), material) == materials.end())
                materials.push_back(material);
        }
    }

    auto combined = std::make_shared<engine::Mesh>(Name);
    combined->Set(std::move(vertices), std::move(indices));
    combined->SetSubMeshes(std::move(subMeshes));
    combined->RecalculateBounds();
    m_MeshDict[Name] = combined;
    // The cache takes its copy before the next line moves the list out to the caller.
    m_MaterialDict[Name] = materials;
    matlst = std::move(materials);
    return combined;
}

void MeshCombine::Start() {
    engine::GameObject* self = GetGameObject();
    auto* filter = self->AddComponent<engine::MeshFilter>();
    MeshCombineManager::Materials materials;
    filter->SetSharedMesh(MeshCombineManager::Instance().CreateMesh(CombineName, materials, *self));
    self->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
    // Children go last because CreateMesh reads their meshes and materials. Counting down keeps
    // the remaining indices valid even if a child leaves the list at once.
    for (size_t i = self->ChildCount(); i-- > 0;) engine::GameObject::Destroy(self->Child(i));
}

}  // namespace game
