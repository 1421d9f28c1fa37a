/*
 * Turns component fields into JSON and back, and keeps the process-wide table of component types.
 * Loading goes from ReadFields to the reader stored for each key and on to a FieldCodec; a value
 * of the wrong shape ends in Fail, which throws TemplateError, so the code after a check needs no
 * error path. Object references wait in the read context until RunFixups is given the finished
 * root. Saving runs the other way through WriteFields, with PathOf producing paths that
 * ResolveObjectPath can follow.
 */
#include "engine/core/ComponentRegistry.h"

#include <cctype>
#include <cstdio>

namespace engine {

// Builds "file: where.field: problem", for example "a.json: Door.speed: expected a number"; an
// empty field leaves out the ".field" part.
void FieldReadContext::Fail(std::string_view field, std::string_view problem) const {
    std::string message = file_ + ": " + where_;
    if (!field.empty()) message += "." + std::string(field);
    message += ": " + std::string(problem);
    throw TemplateError(message);
}

void FieldReadContext::RunFixups(GameObject& root) {
    // The list is emptied before the first call, so a fixup that adds another does not change the
    // vector being walked; the added one waits for the next RunFixups.
    auto fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& f : fixups) f(root);
}

std::string FieldWriteContext::PathOf(const GameObject* object) const {
    if (!object || !root) return {};
    if (object == root) return ".";
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o && o != root; o = o->Parent()) chain.push_back(o);
    // The walk ends at root or at the top of some other hierarchy. Only in the first case is the
    // last link a direct child of root.
    if (chain.empty() || chain.back()->Parent() != root) return {};
    std::string path;
    // The chain was gathered from the object upward, so it is read backwards: Hand, Arm becomes
    // "Arm/Hand", without root's own name.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

GameObject* ResolveObjectPath(GameObject& root, std::string_view path) {
    if (path == "." || path.empty()) return &root;
    Transform* t = root.GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

namespace {
template <int N>
void ReadFloats(const Json& j, float (&out)[N], FieldReadContext& ctx, std::string_view f, const char* what) {
    // The length must match exactly. Callers pass a local array, so a failure partway leaves their
    // output value untouched.
    if (!j.is_array() || j.size() != N) ctx.Fail(f, std::string("expected ") + what);
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) ctx.Fail(f, std::string("expected ") + what);
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
}
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, FieldReadContext& ctx, std::string_view f) {
    float v[2];
    ReadFloats(j, v, ctx, f, "an array of 2 numbers");
    out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, FieldReadContext& ctx, std::string_view f) {
    float v[3];
    ReadFloats(j, v, ctx, f, "an array of 3 numbers");
    out = {v[0], v[1], v[2]};
}

void FieldCodec<Vec4>::Read(const Json& j, Vec4& out, FieldReadContext& ctx, std::string_view f) {
    float v[4];
    ReadFloats(j, v, ctx, f, "an array of 4 numbers");
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Quat>::Read(const Json& j, Quat& out, FieldReadContext& ctx, std::string_view f) {
    float v[3];
    ReadFloats(j, v, ctx, f, "an array of 3 Euler angles in degrees");
    out = math::FromEuler({v[0], v[1], v[2]});
}

Json FieldCodec<Quat>::Write(const Quat& q, const FieldWriteContext&) {
    Vec3 e = math::ToEuler(q);
    return Json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::Read(const Json& j, Color& out, FieldReadContext& ctx, std::string_view f) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [&](size_t at) -> float {
            unsigned value = 0;
            if (std::sscanf(s.c_str() + at, "%2x", &value) != 1) ctx.Fail(f, "bad colour \"" + s + "\"");
            return static_cast<float>(value) / 255.f;
        };
        if (s.size() != 7 && s.size() != 9) ctx.Fail(f, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        if (s[0] != '#') ctx.Fail(f, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        // sscanf with %2x would take "1G" as 1, so the digits are checked before any conversion.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) ctx.Fail(f, "bad colour \"" + s + "\"");
        // "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because there is no fourth
        // pair.
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail(f, "expected a colour [r, g, b(, a)] or \"#RRGGBB\"");
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail(f, "expected a colour [r, g, b(, a)]");
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Store(std::unique_ptr<ComponentType> type) {
    // The ComponentType lives on the heap, so this reference holds after ownership moves into
    // byName_ and when the maps rehash. A C++ type stored under two names is found by type under
    // the later one.
    ComponentType& ref = *type;
    byType_[type->type] = type.get();
    byName_[type->name] = std::move(type);
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::ReadFields(const ComponentType& type, Component& component, const Json& entry,
                                   FieldReadContext& ctx) const {
    if (!entry.is_object()) ctx.Fail("", "a component entry must be an object");
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) ctx.Fail("enabled", "expected true or false");
            component.SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        // A misspelt key stops the load instead of being ignored. Fields missing from the entry
        // keep the values the component already has.
        if (!field) ctx.Fail(key, "unknown field of " + type.name);
        field->read(component, value, ctx);
    }
}

Json ComponentRegistry::WriteFields(const ComponentType& type, const Component& component, const FieldWriteContext& ctx) const {
    Json entry = Json::object();
    entry["type"] = type.name;
    // Written only when false; ReadFields leaves the flag alone when the key is absent.
    if (!component.Enabled()) entry["enabled"] = false;
    for (const auto& f : type.fields) entry[f.name] = f.write(component, ctx);
    return entry;
}

void RegisterCoreComponents() {
    auto& registry = ComponentRegistry::Instance();
    // A later engine keeps the existing entry, so ComponentType pointers already handed out for it
    // stay valid.
    if (registry.Find("Transform")) return;
    registry.Register<Transform>("Transform");
}

}  // namespace engine
