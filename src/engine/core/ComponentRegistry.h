/*
 * Describes component types to the template loader: which names exist, how to create each type and
 * how to move each field between C++ and JSON. Register stores a ComponentType and returns a
 * builder, whose calls append FieldInfo entries that hide the concrete type behind std::function.
 * Those entries call the FieldCodec chosen at compile time by the field's C++ type. The read
 * context carries the error position and the postponed object references; after all fields of a
 * hierarchy are read, RunFixups must be called once with its root, or the references stay unset.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

// A template or scene file that cannot be used; the message names the file and field.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Passed to field readers while a hierarchy is built from JSON.
class FieldReadContext {
public:
    FieldReadContext(std::string file, std::string where) : file_(std::move(file)), where_(std::move(where)) {}
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    const std::string& File() const { return file_; }
    const std::string& Where() const { return where_; }
    // Changes the position used by later Fail calls; reference fixups already queued keep the
    // position they copied.
    void SetWhere(std::string where) { where_ = std::move(where); }
    // Object references are resolved once the whole hierarchy exists.
    void AddFixup(std::function<void(GameObject& root)> fixup) { fixups_.push_back(std::move(fixup)); }
    void RunFixups(GameObject& root);

private:
    std::string file_;
    std::string where_;
    std::vector<std::function<void(GameObject& root)>> fixups_;
};

// Passed to field writers; references inside `root` are written as relative paths.
struct FieldWriteContext {
    // Borrowed, not owned. While it is null PathOf returns "", so object references are written as
    // null.
    const GameObject* root = nullptr;
    std::string PathOf(const GameObject* object) const;  // "" when outside root or null
};

// Resolves a relative path ("" null, "." the root) under a root, case-insensitively.
GameObject* ResolveObjectPath(GameObject& root, std::string_view path);

// Declared without a body on purpose of the language rule: a field whose type has no
// specialisation below fails to compile instead of being skipped at run time.
template <class V, class Enable = void>
struct FieldCodec;

// CHECK is an expression over the parameter j and is evaluated inside Read. NAME must be a string
// literal, since it is joined to "expected " by literal concatenation.
#define ENGINE_SIMPLE_CODEC(TYPE, CHECK, NAME)                                                   \
    template <>                                                                                  \
    struct FieldCodec<TYPE> {                                                                    \
        static void Read(const Json& j, TYPE& out, FieldReadContext& ctx, std::string_view f) { \
            if (!(CHECK)) ctx.Fail(f, "expected " NAME);                                         \
            out = j.get<TYPE>();                                                                 \
        }                                                                                        \
        static Json Write(const TYPE& v, const FieldWriteContext&) { return v; }                \
    };
// The checks do not convert between kinds: 1 is no bool, and 2.0 is no integer because it is
// stored as floating point. The float and double codecs do accept an integer such as 2.
ENGINE_SIMPLE_CODEC(bool, j.is_boolean(), "true or false")
ENGINE_SIMPLE_CODEC(int, j.is_number_integer(), "an integer")
ENGINE_SIMPLE_CODEC(int64_t, j.is_number_integer(), "an integer")
ENGINE_SIMPLE_CODEC(float, j.is_number(), "a number")
ENGINE_SIMPLE_CODEC(double, j.is_number(), "a number")
ENGINE_SIMPLE_CODEC(std::string, j.is_string(), "a string")
#undef ENGINE_SIMPLE_CODEC

template <>
struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const Vec2& v, const FieldWriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const Vec3& v, const FieldWriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vec4> {
    static void Read(const Json& j, Vec4& out, FieldReadContext& ctx, std::string_view f);
    static Json Write(const Vec4& v, const FieldWriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    // Takes exactly three angles and converts them to a quaternion, so the stored value is not the
    // numbers from the file.
    static void Read(const Json& j, Quat& out, FieldReadContext& ctx, std::string_view f);
    // One rotation has several Euler triples, so the angles written can differ from those once
    // read and still mean the same rotation.
    static Json Write(const Quat& q, const FieldWriteContext&);
};
// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, FieldReadContext& ctx, std::string_view f);
    // Writes four numbers whatever form was read, so "#FF0000" comes back as [1, 0, 0, 1].
    static Json Write(const Color& c, const FieldWriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Enumerations are written as integers unless the type provides names.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Being a partial specialisation, this gives way to a full FieldCodec specialisation for one
    // enumeration, which is how a type can supply names instead of integers.
    static void Read(const Json& j, E& out, FieldReadContext& ctx, std::string_view f) {
        if (!j.is_number_integer()) ctx.Fail(f, "expected an integer");
        out = static_cast<E>(j.get<int>());
    }
    static Json Write(const E& v, const FieldWriteContext&) { return static_cast<int>(v); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const Json& j, std::vector<V>& out, FieldReadContext& ctx, std::string_view f) {
        if (!j.is_array()) ctx.Fail(f, "expected an array");
        out.clear();
        // Sized once, before any element is read. Ref elements queue fixups that hold the address
        // of out[i], so growing the vector step by step would leave those pointers behind on
        // reallocation.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Gives errors the element's index, as in "points[2]"; nested vectors add one index
            // per level, as in "grid[1][0]".
            std::string element = std::string(f) + "[" + std::to_string(i) + "]";
            FieldCodec<V>::Read(j[i], out[i], ctx, element);
        }
    }
    static Json Write(const std::vector<V>& v, const FieldWriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<V>::Write(e, ctx));
        return a;
    }
};

// References to objects of the same hierarchy are written as relative paths.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, FieldReadContext& ctx, std::string_view f) {
        // Null needs no hierarchy and takes effect at once. A path is only stored here, because
        // the object it names may not have been built yet.
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) ctx.Fail(f, "expected an object path");
        std::string path = j.get<std::string>();
        std::string field(f);
        // The fixup writes through this pointer later, so the Ref must stay at the same address
        // until RunFixups has run.
        Ref<T>* target = &out;
        // Copied because the context will have moved on to other components by the time the fixup
        // runs, and f is a view whose text may be gone by then.
        std::string file = ctx.File(), where = ctx.Where();
        ctx.AddFixup([target, path, field, file, where](GameObject& root) {
            GameObject* object = ResolveObjectPath(root, path);
            if (!object) throw TemplateError(file + ": " + where + "." + field + ": no object at path \"" + path + "\"");
            // A reference to a GameObject takes the object itself; for other types the path names
            // the object that carries the component, and a missing component is an error.
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = object;
            } else {
                T* component = object->GetComponent<T>();
                if (!component)
                    throw TemplateError(file + ": " + where + "." + field + ": object \"" + path +
                                        "\" lacks the referenced component");
                *target = component;
            }
        });
    }
    static Json Write(const Ref<T>& v, const FieldWriteContext& ctx) {
        const T* p = v.Get();
        if (!p) return nullptr;
        const GameObject* object;
        if constexpr (std::is_same_v<T, GameObject>) object = p;
        else object = p->GetGameObject();
        std::string path = ctx.PathOf(object);
        // A target outside root has no relative path, so the reference is written as null and is
        // empty after reading back.
        if (path.empty()) return nullptr;
        return path;
    }
};

// One serialisable field of a component type.
struct FieldInfo {
    std::string name;
    // Both functions cast the Component to the registered T without a run-time check, so pass only
    // components created for the same ComponentType.
    std::function<void(Component&, const Json&, FieldReadContext&)> read;
    std::function<Json(const Component&, const FieldWriteContext&)> write;
    std::type_index valueType = typeid(void);  // the C++ type read and written; void for custom fields
};

// A component type that templates can name.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    uint8_t callbackMask = 0;
    // Returns a new, default-constructed component that belongs to the caller and is not attached
    // to an object.
    std::function<std::unique_ptr<Component>()> create;
    // In order of registration, which is the order WriteFields visits them. FindField returns the
    // first match when a name occurs twice.
    std::vector<FieldInfo> fields;
    bool isTransform = false;

    const FieldInfo* FindField(std::string_view field) const;
};

// Adds fields to a ComponentType already held by the registry. Each call returns the builder, so
// they chain, as in Register<Door>("Door").Field("speed", &Door::speed). It keeps only a reference
// and is meant to be used at once, not stored.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        type_.fields.push_back({name,
                                [member, name](Component& c, const Json& j, FieldReadContext& ctx) {
                                    // The name is captured by value because the reader outlives
                                    // the Field call, and the codec needs it for error messages.
                                    FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx, name);
                                },
                                [member](const Component& c, const FieldWriteContext& ctx) {
                                    return FieldCodec<V>::Write(static_cast<const T&>(c).*member, ctx);
                                },
                                typeid(V)});
        return *this;
    }

    // Through a getter and a setter (the setter may have side effects, e.g. a mesh rebuild).
    template <class V, class G, class S>
    ComponentTypeBuilder& Property(std::string name, G getter, S setter) {
        type_.fields.push_back({name,
                                [setter, name](Component& c, const Json& j, FieldReadContext& ctx) {
                                    // V appears in no parameter, so callers must name it, as in
                                    // Property<float>("radius", &T::Radius, &T::SetRadius). The
                                    // value is read into a local first, so the setter does not run
                                    // when the codec throws.
                                    V value{};
                                    FieldCodec<V>::Read(j, value, ctx, name);
                                    (static_cast<T&>(c).*setter)(value);
                                },
                                [getter](const Component& c, const FieldWriteContext& ctx) {
                                    return FieldCodec<V>::Write((static_cast<const T&>(c).*getter)(), ctx);
                                },
                                typeid(V)});
        return *this;
    }

    // Fully custom reading and writing.
    ComponentTypeBuilder& Custom(std::string name, std::function<void(T&, const Json&, FieldReadContext&)> read,
                                 std::function<Json(const T&, const FieldWriteContext&)> write) {
        // The name is not passed to read, so a custom reader must give its own field name when it
        // calls Fail.
        type_.fields.push_back({name,
                                [read](Component& c, const Json& j, FieldReadContext& ctx) { read(static_cast<T&>(c), j, ctx); },
                                [write](const Component& c, const FieldWriteContext& ctx) {
                                    return write(static_cast<const T&>(c), ctx);
                                },
                                typeid(void)});
        return *this;
    }

private:
    ComponentType& type_;
};

// Maps type names written in templates to C++ factories and their fields.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registering a name again replaces the earlier entry (idempotent set-up code).
    template <class T>
    ComponentTypeBuilder<T> Register(const std::string& name) {
        // The field functions cast from Component to T, which only makes sense for derived types;
        // others are stopped at compile time.
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->type = typeid(T);
        type->callbackMask = Component::template CallbackMaskOf<T>();
        type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type->isTransform = std::is_base_of_v<Transform, T>;
        // Stored before any field is added. The builder then fills in the stored object, so the
        // type can already be found while its field list is still growing.
        ComponentType& ref = Store(std::move(type));
        return ComponentTypeBuilder<T>(ref);
    }

    // Both lookups return null for an unregistered type; the registry keeps ownership of the
    // result.
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;

    // Reads a component entry ({"type": ..., fields...}) into a component of that type.
    void ReadFields(const ComponentType& type, Component& component, const Json& entry, FieldReadContext& ctx) const;
    Json WriteFields(const ComponentType& type, const Component& component, const FieldWriteContext& ctx) const;

private:
    ComponentType& Store(std::unique_ptr<ComponentType> type);

    // Owns the types; byType_ holds plain pointers to the same objects, so both maps are filled
    // together in Store.
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

// The engine's own component types (Transform ...); called by the Engine constructor.
void RegisterCoreComponents();

}  // namespace engine
