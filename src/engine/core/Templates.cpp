/*
 * Turns JSON object descriptions into GameObject hierarchies and back, and puts finished
 * hierarchies into the scene. A build is detached: NodeBuilder walks the nodes depth first, fills
 * components through one shared read context, and runs the fixups once the tree is complete;
 * Templates::Place then links and activates the result. TemplateLibrary keeps parsed templates and
 * failure messages by path, and test-builds a file before handing it out. Copying a live object
 * takes the same road, serialized to JSON and built again. Errors travel as TemplateError up to
 * Load or Instantiate, which turn them into a message and null.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Depth starts at 0 and a reference is refused once it reaches 16, so 16 nested references pass
// and the 17th fails. This is also what ends a template that includes itself.
constexpr int kMaxTemplateDepth = 16;
// Levels of objects in one built hierarchy, nested templates included: building, activating
// and destroying walk it recursively, so a deeper file would overflow the stack.
constexpr int kMaxObjectLevels = 64;

std::string DescribeParseError(const std::string& text, const nlohmann::json::parse_error& e) {
    size_t line = 1, column = 1;
    // The clamp matters for input that ends too early, where the reported position can lie past
    // the last character.
    size_t end = std::min(static_cast<size_t>(e.byte == 0 ? 0 : e.byte - 1), text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string what = e.what();
    // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line ...".
    auto colon = what.find(": ");
    // Everything up to the first ": " is dropped because it repeats the position; if there is no
    // such separator the detail is left out.
    return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
           (colon != std::string::npos ? " (" + what.substr(colon + 2) + ")" : "");
}

// Builds the nodes of one template file. A nested template goes back through
// TemplateBuilder::Build and so gets its own builder, which keeps its error locations and fixups
// apart from those of the file that uses it.
class NodeBuilder {
public:
    explicit NodeBuilder(std::string file) : ctx_(std::move(file), "") {}

    // Fixups wait until the whole tree exists, so a field may refer to an object that comes later
    // in the file.
    std::unique_ptr<GameObject> BuildRoot(const Json& node, int depth, int level) {
        auto root = BuildNode(node, "", depth, level);
        ctx_.RunFixups(*root);
        return root;
    }

private:
    // The two counters grow separately: depth by one for each template reference, level by one for
    // each step down to a child. The checks rely on Fail throwing, as the code after them uses the
    // values without testing again.
    std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& parentWhere, int depth, int level) {
        // The root is level 0, so levels 0 to 63 are built and 64 is refused. The error is placed
        // at the parent, since this node's own name has not been read yet.
        if (level >= kMaxObjectLevels) {
            ctx_.SetWhere(parentWhere.empty() ? "root" : parentWhere);
            ctx_.Fail("children", "objects nested too deep (more than " + std::to_string(kMaxObjectLevels) + " levels)");
        }
        if (!node.is_object()) {
            ctx_.SetWhere(parentWhere.empty() ? "root" : parentWhere);
            ctx_.Fail("", "an object node must be a JSON object");
        }
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            ctx_.SetWhere(parentWhere.empty() ? "root" : parentWhere);
            if (!it->is_string()) ctx_.Fail("name", "expected a string");
            name = it->get<std::string>();
        }
        // Gives error paths such as "Door/Lamp/Bulb".
        std::string where = parentWhere.empty() ? name : parentWhere + "/" + name;
        ctx_.SetWhere(where);

        std::unique_ptr<GameObject> object;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) ctx_.Fail("template", "expected a template path");
            if (depth >= kMaxTemplateDepth) ctx_.Fail("template", "templates nested too deep (a template that includes itself?)");
            std::string error;
            // The shared pointer must live until the nested build ends, because the build reads
            // the JSON it owns.
            auto nested = Engine::Instance().TemplateCache().Load(it->get<std::string>(), &error);
            if (!nested) ctx_.Fail("template", error);
            try {
                // The nested root takes the place of this node rather than sitting below it, so
                // level is passed on unchanged while depth grows.
                object = TemplateBuilder::Build(nested->Root(), nested->File(), depth + 1, level);
            } catch (const TemplateError& e) {
                // A template fine on its own can be too deep where it is used: the outermost
                // file is named too.
                if (depth > 0) throw;
                ctx_.Fail("template", e.what());
            }
            // Without a name of its own the instance keeps the one from the template.
            if (node.contains("name")) object->SetName(name);
        } else {
            object = std::make_unique<GameObject>(name);
        }

        // Runs after the nested template is built, so these values override the template's. An
        // unknown key is an error, which brings a misspelled one to light instead of dropping it.
        for (const auto& [key, value] : node.items()) {
            ctx_.SetWhere(where);
            if (key == "name" || key == "template" || key == "components" || key == "children") continue;
            if (key == "active") {
                if (!value.is_boolean()) ctx_.Fail(key, "expected true or false");
                object->SetActive(value.get<bool>());
            } else if (key == "layer") {
                // A number written as 3.0 is refused too, since the parser stores it as a float.
                if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31)
                    ctx_.Fail(key, "expected an integer 0..31");
                object->SetLayer(value.get<int>());
            } else if (key == "tag") {
                if (!value.is_string()) ctx_.Fail(key, "expected a string");
                object->SetTag(value.get<std::string>());
            } else if (key == "position") {
                Vec3 v;
                FieldCodec<Vec3>::Read(value, v, ctx_, key);
                object->GetTransform()->SetLocalPosition(v);
            } else if (key == "rotation") {
                Quat q;
                FieldCodec<Quat>::Read(value, q, ctx_, key);
                object->GetTransform()->SetLocalRotation(q);
            } else if (key == "scale") {
                Vec3 v;
                FieldCodec<Vec3>::Read(value, v, ctx_, key);
                object->GetTransform()->SetLocalScale(v);
            } else {
                ctx_.Fail(key, "unknown key");
            }
        }

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) ctx_.Fail("components", "expected an array");
            for (size_t i = 0; i < it->size(); ++i) AddComponent(*object, (*it)[i], where, i);
        }
        if (auto it = node.find("children"); it != node.end()) {
            // Building the components moved the error location to the last component slot, so it
            // is set back to this object.
            ctx_.SetWhere(where);
            if (!it->is_array()) ctx_.Fail("children", "expected an array");
            for (const auto& childNode : *it) {
                // Children are appended after those the nested template brought along. They are
                // not matched by name: a child called "Lamp" next to the template's own "Lamp"
                // becomes a second object.
                auto child = BuildNode(childNode, where, depth, level + 1);
                TemplateBuilder::Adopt(*object, std::move(child));
            }
        }
        return object;
    }

    // Errors name the slot, such as "Door.components[0]", and once the type is known
    // "Door.components[0] (BoxCollider)".
    void AddComponent(GameObject& object, const Json& entry, const std::string& where, size_t index) {
        std::string slot = where + ".components[" + std::to_string(index) + "]";
        ctx_.SetWhere(slot);
        if (!entry.is_object()) ctx_.Fail("", "a component entry must be an object");
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) ctx_.Fail("type", "missing component type name");
        std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) ctx_.Fail("type", "unknown component type \"" + typeName + "\"");
        ctx_.SetWhere(slot + " (" + typeName + ")");
        // An instance of a nested template may set fields of a component it already has.
        Component* component = nullptr;
        // Compares the exact dynamic type, so a component of a derived class does not count as a
        // match.
        for (const auto& c : object.Components())
            if (std::type_index(typeid(*c)) == type->type) component = c.get();
        if (!component) component = object.AddComponent(typeName);
        if (!component) ctx_.Fail("type", "cannot add component \"" + typeName + "\"");
        ComponentRegistry::Instance().ReadFields(*type, *component, entry, ctx_);
    }

    // Shared by all nodes of the file: it holds the location used in error messages, which must be
    // set before a check can fail, and the fixups that BuildRoot runs.
    FieldReadContext ctx_;
};

// The inverse of BuildNode, so each key written here must be one that BuildNode accepts; a new key
// has to be added in both places.
Json SerializeNode(const GameObject& object, const FieldWriteContext& ctx) {
    Json node = Json::object();
    node["name"] = object.Name();
    // Active, layer and tag are left out at these defaults, which must equal what a new GameObject
    // starts with or a copy would differ from its original.
    if (!object.ActiveSelf()) node["active"] = false;
    if (object.Layer() != 0) node["layer"] = object.Layer();
    if (object.Tag() != "Untagged") node["tag"] = object.Tag();
    const Transform* t = object.GetTransform();
    node["position"] = FieldCodec<Vec3>::Write(t->LocalPosition(), ctx);
    node["rotation"] = FieldCodec<Quat>::Write(t->LocalRotation(), ctx);
    node["scale"] = FieldCodec<Vec3>::Write(t->LocalScale(), ctx);
    Json components = Json::array();
    for (const auto& c : object.Components()) {
        if (c->IsDestroyPending()) continue;
        const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*c)));
        // Components of unregistered types are left out without a message, so a copy does not have
        // them.
        if (!type) continue;
        // The Transform is already covered by position, rotation and scale above.
        if (type->name == "Transform") continue;
        components.push_back(ComponentRegistry::Instance().WriteFields(*type, *c, ctx));
    }
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : object.Children())
        if (!child->IsDestroyPending()) children.push_back(SerializeNode(*child, ctx));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

std::unique_ptr<GameObject> TemplateBuilder::Build(const Json& node, const std::string& file, int depth, int level) {
    NodeBuilder builder(file);
    return builder.BuildRoot(node, depth, level);
}

// Keeps the rule that a child has a parent and no scene pointer, while a root has a scene and no
// parent. It only links; Place does the dirty marking and activation afterwards.
void TemplateBuilder::Adopt(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    child->scene_ = nullptr;
    parent.children_.push_back(std::move(child));
}

Json TemplateBuilder::Serialize(const GameObject& object) {
    // The context keeps pointing at the topmost object through the whole recursion.
    FieldWriteContext ctx{&object};
    return SerializeNode(object, ctx);
}

// ---- library ----

std::shared_ptr<const ObjectTemplate> TemplateLibrary::Load(std::string_view path, std::string* error) {
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // A failure is remembered, so a missing or broken file is not read again until Add registers
    // that path or Clear empties both maps.
    if (auto it = failed_.find(key); it != failed_.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    auto fail = [&](std::string message) -> std::shared_ptr<const ObjectTemplate> {
        failed_[key] = message;
        if (error) *error = message;
        return nullptr;
    };
    auto file = Resources::Locate(path, {".json"});
    if (!file) return fail("template \"" + key + "\" not found");
    auto text = ReadTextFile(*file);
    if (!text) return fail(file->string() + ": cannot be read");
    Json root;
    try {
        root = Json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        return fail(file->string() + ": " + DescribeParseError(*text, e));
    }
    auto result = std::make_shared<ObjectTemplate>(key, file->string(), std::move(root));
    // Caching before the check lets a nested reference to this path find it (and the depth
    // limit stop a cycle); a failed check removes it again.
    cache_[key] = result;
    // The result is thrown away: this build only shows that the fields can be read and the nested
    // templates load, so a bad file is reported here and not at its first use.
    try {
        TemplateBuilder::Build(result->Root(), result->File());
    } catch (const TemplateError& e) {
        cache_.erase(key);
        return fail(e.what());
    }
    return result;
}

// Does a full Load, so a file that is present but broken counts as not existing, and the first
// call pays for parsing and the test build.
bool TemplateLibrary::Exists(std::string_view path) { return Load(path) != nullptr; }

// Replaces any template under this path; holders of the old one keep it alive. No test build is
// made, so mistakes in the JSON show up when it is instantiated.
void TemplateLibrary::Add(const std::string& path, Json root) {
    failed_.erase(path);
    cache_[path] = std::make_shared<ObjectTemplate>(path, "<" + path + ">", std::move(root));
}

// ---- instantiate ----

GameObject* Templates::Place(std::unique_ptr<GameObject> object, Transform* parent) {
    // Link, mark dirty, then activate: the order lets life calls see the final hierarchy and
    // placement. Without a parent there must be an active scene, whose root list takes ownership.
    GameObject* raw = object.get();
    GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    if (parentObject) {
        TemplateBuilder::Adopt(*parentObject, std::move(object));
    } else {
        Scene* scene = Engine::Instance().Scenes().GetActiveScene();
        raw->parent_ = nullptr;
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    raw->GetTransform()->MarkDirty();
    // For a root the loaded state of its scene stands in for an active parent.
    bool parentActive = parentObject ? parentObject->ActiveInHierarchy() : raw->scene_->IsLoaded();
    raw->UpdateActiveInHierarchy(parentActive);
    return raw;
}

GameObject* Templates::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    std::unique_ptr<GameObject> object;
    try {
        object = TemplateBuilder::Build(objectTemplate.Root(), objectTemplate.File());
    } catch (const TemplateError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    // Renamed before Place, so that life calls already see "Door(Clone)".
    object->SetName(object->Name() + "(Clone)");
    return Place(std::move(object), parent);
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    std::string error;
    auto t = Engine::Instance().TemplateCache().Load(path, &error);
    if (!t) {
        Log::Error("cannot instantiate: " + error);
        return nullptr;
    }
    return Instantiate(*t, parent);
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent, const Vec3& localPosition,
                                   const Quat& localRotation) {
    std::string error;
    auto t = Engine::Instance().TemplateCache().Load(path, &error);
    if (!t) {
        Log::Error("cannot instantiate: " + error);
        return nullptr;
    }
    std::unique_ptr<GameObject> object;
    try {
        object = TemplateBuilder::Build(t->Root(), t->File());
    } catch (const TemplateError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    object->SetName(object->Name() + "(Clone)");
    // Set before Place, so activation never sees the template's own position and rotation; the
    // scale stays the template's.
    object->GetTransform()->SetLocalPosition(localPosition);
    object->GetTransform()->SetLocalRotation(localRotation);
    return Place(std::move(object), parent);
}

// The copy holds only what SerializeNode writes. With the original at world x 5 and local x 1, a
// copy under an unrotated, unscaled parent at x 10 lands at 11, or with worldPositionStays gets
// local x -5 and stays at 5. Scale is copied as the local value in both cases.
GameObject* Templates::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Json node = TemplateBuilder::Serialize(original);
    std::unique_ptr<GameObject> object;
    try {
        object = TemplateBuilder::Build(node, "<copy of " + original.Name() + ">");
    } catch (const TemplateError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    object->SetName(original.Name() + "(Clone)");
    bool active = object->ActiveSelf();
    // Switched off so that Place activates nothing before the world placement is corrected; the
    // saved state is put back at the end, and an inactive original gives an inactive copy.
    object->SetActive(false);
    GameObject* placed = Place(std::move(object), parent);
    if (worldPositionStays) {
        placed->GetTransform()->SetPosition(original.GetTransform()->Position());
        placed->GetTransform()->SetRotation(original.GetTransform()->Rotation());
    }
    placed->SetActive(active);
    return placed;
}

bool Templates::Exists(std::string_view path) { return Engine::Instance().TemplateCache().Exists(path); }

}  // namespace engine
