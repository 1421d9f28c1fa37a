#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// An object template: a hierarchy with component values, read from a JSON file.
//
//   { "name": "Door", "active": true, "layer": 0, "tag": "Untagged",
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//     "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1,2,1] } ],
//     "children": [ { "name": "Text", ... }, { "template": "Item/Lamp", "name": "Lamp" } ] }
//
// A child with "template" is an instance of another template; its own "name", "active",
// placement, "components" and "children" are applied on top.
class ObjectTemplate {
public:
    ObjectTemplate(std::string path, std::string file, Json root) : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    const Json& Root() const { return root_; }

private:
    std::string path_;
    std::string file_;
    Json root_;
};

// Builds object hierarchies from template JSON. Objects are built detached, references
// resolved, and only then placed, so Awake sees the whole hierarchy.
class TemplateBuilder {
public:
    // Throws TemplateError naming the file and field. `depth` counts nested template references,
    // `level` the object levels above `node` (both are limited).
    static std::unique_ptr<GameObject> Build(const Json& node, const std::string& file, int depth = 0, int level = 0);
    static Json Serialize(const GameObject& object);
    // Appends a detached child to a detached or placed parent without life calls.
    static void Adopt(GameObject& parent, std::unique_ptr<GameObject> child);
};

// Built-in templates by path ("Item/Money", "UI/Window/HomeWnd"), cached after first use.
class TemplateLibrary {
public:
    // Null, with the reason in `error`, for a missing or bad template.
    std::shared_ptr<const ObjectTemplate> Load(std::string_view path, std::string* error = nullptr);
    bool Exists(std::string_view path);
    // Registers a template made in code (tests, generated content).
    void Add(const std::string& path, Json root);
    void Clear() { cache_.clear(); failed_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> cache_;
    std::unordered_map<std::string, std::string> failed_;
};

// The instantiate calls game code uses. They log and return null on failure.
class Templates {
public:
    // Under `parent` (or the active scene's root) at the template's own local placement.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, Transform* parent, const Vec3& localPosition,
                                   const Quat& localRotation);
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    // A copy of a live object (its registered fields), named "<name>(Clone)".
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static bool Exists(std::string_view path);

    // Places a detached hierarchy under a parent (or the active scene) and activates it.
    static GameObject* Place(std::unique_ptr<GameObject> object, Transform* parent);
};

}  // namespace engine
