#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace game {

// Combined meshes by combine name, built once and kept for the rest of the process.
class MeshCombineManager : public Singleton<MeshCombineManager> {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

    // The combined mesh of obj's descendants in obj's local space, one sub-mesh per source
    // mesh, and their materials (each once, first seen first). A cached name returns the
    // cached result whatever obj is.
    std::shared_ptr<engine::Mesh> CreateMesh(const std::string& Name, Materials& matlst, engine::GameObject& obj);

private:
    std::map<std::string, std::shared_ptr<engine::Mesh>> m_MeshDict;
    std::map<std::string, Materials> m_MaterialDict;
};

// Replaces its children by one mesh shared by every object with the same CombineName.
class MeshCombine : public engine::Component {
public:
    void Start() override;

    std::string CombineName;
};

}  // namespace game
