/*
 * Teaches the component registry to read and write the JSON fields of meshes, sprites, text,
 * particles, trails, lines and cameras. Each group registers a type under its JSON name, then
 * attaches fields to the builder it gets back, as accessor pairs, member pointers or a pair of
 * read and write callbacks. The renderer types first receive a common set of material, sorting and
 * shadow fields. The callbacks run later than the registration, so they carry copies of the names,
 * tables and accessors they need. A read callback reports bad input through its context with the
 * field's name, and several write callbacks return null for a value that is not set.
 */
#include "engine/render/RenderComponents.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// A field reached through an accessor returning a reference (module structs, members).
template <class V, class T, class Access>
void Bind(ComponentTypeBuilder<T>& b, const std::string& name, Access access) {
    // Both callbacks outlive this call, so access and name are captured by copy. There is one
    // accessor for both directions and it takes a mutable component, so the write side casts const
    // away to reach the same field. An accessor should therefore do nothing except return its
    // reference.
    b.Custom(
        name, [access, name](T& t, const Json& j, FieldReadContext& ctx) { FieldCodec<V>::Read(j, access(t), ctx, name); },
        [access](const T& t, const FieldWriteContext& ctx) { return FieldCodec<V>::Write(access(const_cast<T&>(t)), ctx); });
}

// Enumerations written by name; integers are accepted too.
template <class E>
using EnumNames = std::vector<std::pair<E, const char*>>;

// The table, get and set are copied into the callbacks. set must return void: the read lambda
// returns its result from inside the loops but reaches its end without a value. If two entries
// matched, the first in the table would win.
template <class E, class T, class Get, class Set>
void BindEnum(ComponentTypeBuilder<T>& b, const std::string& name, EnumNames<E> names, Get get, Set set) {
    b.Custom(
        name,
        [names, name, set](T& t, const Json& j, FieldReadContext& ctx) {
            // A number is accepted only when the table holds it. For "simulationSpace", 1 selects
            // World, while 5 matches nothing and fails with "no such value 5".
            if (j.is_number_integer()) {
                int v = j.get<int>();
                for (const auto& [value, text] : names)
                    if (static_cast<int>(value) == v) return set(t, value);
                ctx.Fail(name, "no such value " + std::to_string(v));
            }
            if (!j.is_string()) ctx.Fail(name, "expected a name");
            std::string s = j.get<std::string>();
            // Case is ignored, so "cone" selects Cone. When nothing matches, the error lists the
            // table in order: "Tiled" for "drawMode" ends with (expected Simple, Sliced).
            for (const auto& [value, text] : names)
                if (EqualsIgnoreCase(s, text)) return set(t, value);
            std::string allowed;
            for (const auto& [value, text] : names) allowed += std::string(allowed.empty() ? "" : ", ") + text;
            ctx.Fail(name, "unknown value \"" + s + "\" (expected " + allowed + ")");
        },
        [names, get](const T& t, const FieldWriteContext&) -> Json {
            // A value that has no entry is written as its number. The explicit Json return type is
            // needed because the two returns have different types, text and int.
            for (const auto& [value, text] : names)
                if (value == get(t)) return text;
            return static_cast<int>(get(t));
        });
}

// The conversion below needs a string, so this relies on Fail not returning. It also runs for each
// element of "materials", where a null element is an error, unlike a null for the whole field.
std::shared_ptr<Material> MaterialByName(const Json& j, FieldReadContext& ctx, std::string_view field) {
    if (!j.is_string()) ctx.Fail(field, "expected a material name");
    return MaterialLibrary::Instance().Get(j.get<std::string>());
}

// An empty slot yields an empty string instead of being skipped, so the materials after it keep
// their slot numbers when the array is written.
std::string MaterialName(const std::shared_ptr<Material>& m) {
    if (!m) return {};
    return m->SourceName().empty() ? m->Name() : m->SourceName();
}

// Fields every renderer has. "material" is read-only shorthand for a one-slot
// "materials", which is what gets written back.
template <class T>
void AddRendererFields(ComponentTypeBuilder<T>& b) {
    b.Custom(
        "material",
        [](T& r, const Json& j, FieldReadContext& ctx) {
            // Null leaves the current materials alone; it does not clear them. The write callback
            // gives null for this key, so reading that value back has no effect on what
            // "materials" holds.
            if (!j.is_null()) r.SetSharedMaterial(MaterialByName(j, ctx, "material"));
        },
        [](const T&, const FieldWriteContext&) { return Json(); });
    b.Custom(
        "materials",
        [](T& r, const Json& j, FieldReadContext& ctx) {
            if (j.is_null()) return;
            if (!j.is_array()) ctx.Fail("materials", "expected an array of material names");
            // The list is filled completely before it is handed over, so a bad element fails while
            // the renderer still has its old materials. Array order is slot order, and on a mesh
            // renderer slot i is drawn on submesh i. An empty array sets an empty list, whereas
            // null changes nothing.
            std::vector<std::shared_ptr<Material>> materials;
            for (const Json& e : j) materials.push_back(MaterialByName(e, ctx, "materials"));
            r.SetSharedMaterials(std::move(materials));
        },
        [](const T& r, const FieldWriteContext&) {
            Json a = Json::array();
            for (const auto& m : r.SharedMaterials()) a.push_back(MaterialName(m));
            return a;
        });
    // The type of b depends on T, so the template keyword is required for the compiler to read the
    // < as the start of template arguments. The accessors are members of the Renderer base, which
    // lets one set of pointers serve every renderer type.
    b.template Property<std::string>("sortingLayer", &Renderer::SortingLayerName, &Renderer::SetSortingLayerName);
    b.template Property<int>("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder);
    b.template Property<bool>("castShadows", &Renderer::CastShadows, &Renderer::SetCastShadows);
    b.template Property<bool>("receiveShadows", &Renderer::ReceiveShadows, &Renderer::SetReceiveShadows);
}

void RegisterMesh(ComponentRegistry& registry) {
    registry.Register<MeshFilter>("MeshFilter")
        .Custom(
            "mesh",
            [](MeshFilter& f, const Json& j, FieldReadContext& ctx) {
                if (j.is_null()) return f.SetSharedMesh(nullptr);
                if (!j.is_string()) ctx.Fail("mesh", "expected a primitive name");
                // An unknown name is logged, not failed, so reading carries on with a filter that
                // has no mesh. SetPrimitive has already dropped the previous mesh by then; this
                // message adds the file and the place in it.
                if (!f.SetPrimitive(j.get<std::string>()))
                    Log::Error(ctx.File() + ": " + ctx.Where() + ".mesh: unknown mesh, the object draws nothing");
            },
            [](const MeshFilter& f, const FieldWriteContext&) {
                // An empty primitive name is written as null, which the read side turns into a
                // filter without a mesh.
                return f.PrimitiveName().empty() ? Json() : Json(f.PrimitiveName());
            });

    auto b = registry.Register<MeshRenderer>("MeshRenderer");
    AddRendererFields(b);
    // Applied after the whole entry is read, so it tints whichever material "material" set.
    b.Custom(
        "color",
        [](MeshRenderer& r, const Json& j, FieldReadContext& ctx) {
            if (j.is_null()) return;
            Color c;
            FieldCodec<Color>::Read(j, c, ctx, "color");
            // The fixup runs after this callback has returned, so the local c is captured by
            // value. The component is captured by reference and must still exist when the fixup
            // runs. GetMaterial() supplies the renderer's own instance, so other users of the
            // shared material keep their colour.
            ctx.AddFixup([&r, c](GameObject&) { r.GetMaterial()->SetMainColor(c); });
        },
        [](const MeshRenderer& r, const FieldWriteContext& ctx) {
            // The instance test comes first, so SharedMaterial() is not dereferenced for a
            // renderer without an instance in slot 0. Null here means no tint of its own, and
            // reading null leaves the material as it was.
            if (!r.IsInstanceMaterial(0) || !r.SharedMaterial()->HasColor(kColorProperty)) return Json();
            return FieldCodec<Color>::Write(r.SharedMaterial()->MainColor(), ctx);
        });
}

void RegisterSprite(ComponentRegistry& registry) {
    auto b = registry.Register<SpriteRenderer>("SpriteRenderer");
    AddRendererFields(b);
    b.Custom(
        "sprite",
        [](SpriteRenderer& r, const Json& j, FieldReadContext& ctx) {
            // Null removes the sprite, unlike "material" and "color" on a mesh renderer, where
            // null changes nothing.
            if (j.is_null()) return r.SetSprite(nullptr);
            if (!j.is_string()) ctx.Fail("sprite", "expected a sprite name");
            r.SetSpriteByName(j.get<std::string>());
        },
        [](const SpriteRenderer& r, const FieldWriteContext&) {
            return r.GetSprite() ? Json(r.GetSprite()->name) : Json();
        });
    b.Property<Color>("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property<bool>("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX)
        .Property<bool>("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY)
        .Property<Vec2>("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize);
    // BindEnum calls get(t) and set(t, value) as plain functions, which a member pointer does not
    // support, so small lambdas wrap the accessors.
    BindEnum<SpriteDrawMode>(
        b, "drawMode", {{SpriteDrawMode::Simple, "Simple"}, {SpriteDrawMode::Sliced, "Sliced"}},
        [](const SpriteRenderer& r) { return r.DrawMode(); }, [](SpriteRenderer& r, SpriteDrawMode m) { r.SetDrawMode(m); });
}

void RegisterText(ComponentRegistry& registry) {
    auto b = registry.Register<TextMesh>("TextMesh");
    AddRendererFields(b);
    b.Property<std::string>("text", &TextMesh::Text, &TextMesh::SetText)
        .Property<std::string>("font", &TextMesh::FontName, &TextMesh::SetFontName)
        .Property<int>("fontSize", &TextMesh::FontSize, &TextMesh::SetFontSize)
        .Property<float>("characterSize", &TextMesh::CharacterSize, &TextMesh::SetCharacterSize)
        .Property<float>("lineSpacing", &TextMesh::LineSpacing, &TextMesh::SetLineSpacing)
        .Property<Color>("color", &TextMesh::GetColor, &TextMesh::SetColor)
        .Property<bool>("richText", &TextMesh::RichText, &TextMesh::SetRichText);
    BindEnum<TextAlignment>(
        b, "alignment", {{TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}},
        [](const TextMesh& t) { return t.Alignment(); }, [](TextMesh& t, TextAlignment a) { t.SetAlignment(a); });
    BindEnum<TextAnchor>(b, "anchor",
                         {{TextAnchor::UpperLeft, "UpperLeft"},
                          {TextAnchor::UpperCenter, "UpperCenter"},
                          {TextAnchor::UpperRight, "UpperRight"},
                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                          {TextAnchor::MiddleCenter, "MiddleCenter"},
                          {TextAnchor::MiddleRight, "MiddleRight"},
                          {TextAnchor::LowerLeft, "LowerLeft"},
                          {TextAnchor::LowerCenter, "LowerCenter"},
                          {TextAnchor::LowerRight, "LowerRight"}},
                         [](const TextMesh& t) { return t.Anchor(); }, [](TextMesh& t, TextAnchor a) { t.SetAnchor(a); });
}

}  // namespace

// The specialization sits between two anonymous namespaces because it has to be declared in a
// namespace that encloses the primary template. It must also come before RegisterParticles, which
// binds a vector of bursts.
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const Json& j, ParticleBurst& out, FieldReadContext& ctx, std::string_view f) {
        if (!j.is_object()) ctx.Fail(f, "expected {\"time\": s, \"count\": n, \"cycles\": n, \"interval\": s}");
        // Resetting first gives absent keys the struct's defaults, not whatever the element held
        // before. {"time": 0, "count": 30} becomes one firing of 30 particles, with cycles 1 and
        // interval 0.01. Errors inside a burst are reported under the name of the whole field.
        out = {};
        if (j.contains("time")) FieldCodec<float>::Read(j["time"], out.time, ctx, f);
        if (j.contains("count")) FieldCodec<int>::Read(j["count"], out.count, ctx, f);
        if (j.contains("cycles")) FieldCodec<int>::Read(j["cycles"], out.cycles, ctx, f);
        if (j.contains("interval")) FieldCodec<float>::Read(j["interval"], out.interval, ctx, f);
    }
    static Json Write(const ParticleBurst& b, const FieldWriteContext&) {
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // so this writes the same four keys that Read looks up.
        return Json{{"time", b.time}, {"count", b.count}, {"cycles", b.cycles}, {"interval", b.interval}};
    }
};

namespace {

void RegisterParticles(ComponentRegistry& registry) {
    using P = ParticleSystem;
    auto b = registry.Register<P>("ParticleSystem");
    AddRendererFields(b);
    // The explicit reference return type matters in these accessors: without it the lambda would
    // return a copy, and Read would have no field to fill. The value is stored as given; the
    // simulation treats a duration below 0.05 as 0.05.
    Bind<float>(b, "duration", [](P& p) -> float& { return p.main.duration; });
    Bind<bool>(b, "looping", [](P& p) -> bool& { return p.main.looping; });
    Bind<FloatRange>(b, "startDelay", [](P& p) -> FloatRange& { return p.main.startDelay; });
    Bind<FloatRange>(b, "startLifetime", [](P& p) -> FloatRange& { return p.main.startLifetime; });
    Bind<FloatRange>(b, "startSpeed", [](P& p) -> FloatRange& { return p.main.startSpeed; });
    Bind<FloatRange>(b, "startSize", [](P& p) -> FloatRange& { return p.main.startSize; });
    Bind<FloatRange>(b, "startRotation", [](P& p) -> FloatRange& { return p.main.startRotation; });
    Bind<ColorRange>(b, "startColor", [](P& p) -> ColorRange& { return p.main.startColor; });
    Bind<float>(b, "gravityModifier", [](P& p) -> float& { return p.main.gravityModifier; });
    Bind<float>(b, "simulationSpeed", [](P& p) -> float& { return p.main.simulationSpeed; });
    // This caps live particles, and a new one is dropped while the system is full. Zero or a
    // negative number means none are emitted.
    Bind<int>(b, "maxParticles", [](P& p) -> int& { return p.main.maxParticles; });
    Bind<bool>(b, "playOnAwake", [](P& p) -> bool& { return p.main.playOnAwake; });
    BindEnum<SimulationSpace>(
        b, "simulationSpace", {{SimulationSpace::Local, "Local"}, {SimulationSpace::World, "World"}},
        [](const P& p) { return p.main.simulationSpace; }, [](P& p, SimulationSpace s) { p.main.simulationSpace = s; });
    // The keys are flat, so "emission" is just the module's switch, and its rate and bursts are
    // sibling keys. Off stops both of those, while a direct Emit(count) call still works.
    Bind<bool>(b, "emission", [](P& p) -> bool& { return p.emission.enabled; });
    Bind<FloatRange>(b, "rateOverTime", [](P& p) -> FloatRange& { return p.emission.rateOverTime; });
    Bind<std::vector<ParticleBurst>>(b, "bursts", [](P& p) -> std::vector<ParticleBurst>& { return p.emission.bursts; });
    // This picks the shape but does not touch shape.enabled, which is true by default. Point
    // ignores "radius", and "angle" matters for Cone alone, where emission clamps it to 0 to 89
    // degrees.
    BindEnum<EmitShape>(b, "shape",
                        {{EmitShape::Point, "Point"},
                         {EmitShape::Sphere, "Sphere"},
                         {EmitShape::Hemisphere, "Hemisphere"},
                         {EmitShape::Cone, "Cone"},
                         {EmitShape::Box, "Box"}},
                        [](const P& p) { return p.shape.shape; }, [](P& p, EmitShape s) { p.shape.shape = s; });
    Bind<float>(b, "radius", [](P& p) -> float& { return p.shape.radius; });
    Bind<float>(b, "angle", [](P& p) -> float& { return p.shape.angle; });
    Bind<Vec3>(b, "boxSize", [](P& p) -> Vec3& { return p.shape.boxSize; });
    // Giving a gradient or curve switches its module on; null switches it off.
    b.Custom(
        "colorOverLifetime",
        [](P& p, const Json& j, FieldReadContext& ctx) {
            // Switching off leaves the stored gradient in place, but it is then written as null,
            // so it does not survive a save.
            p.colorOverLifetime.enabled = !j.is_null();
            if (!j.is_null()) FieldCodec<Gradient>::Read(j, p.colorOverLifetime.color, ctx, "colorOverLifetime");
        },
        [](const P& p, const FieldWriteContext& ctx) {
            return p.colorOverLifetime.enabled ? FieldCodec<Gradient>::Write(p.colorOverLifetime.color, ctx) : Json();
        });
    b.Custom(
        "sizeOverLifetime",
        [](P& p, const Json& j, FieldReadContext& ctx) {
            p.sizeOverLifetime.enabled = !j.is_null();
            if (!j.is_null()) FieldCodec<Curve>::Read(j, p.sizeOverLifetime.size, ctx, "sizeOverLifetime");
        },
        [](const P& p, const FieldWriteContext& ctx) {
            return p.sizeOverLifetime.enabled ? FieldCodec<Curve>::Write(p.sizeOverLifetime.size, ctx) : Json();
        });
    b.Custom(
        "seed",
        [](P& p, const Json& j, FieldReadContext& ctx) {
            // Read as 64 bits because the upper half of the uint32_t range does not fit an int.
            // The cast keeps the low 32 bits, so -1 becomes 4294967295, and that is the number
            // written back. Zero asks for a seed from the engine's generator.
            int64_t s = 0;
            FieldCodec<int64_t>::Read(j, s, ctx, "seed");
            p.seed = static_cast<uint32_t>(s);
        },
        [](const P& p, const FieldWriteContext&) { return Json(static_cast<int64_t>(p.seed)); });
}

void RegisterTrailAndLine(ComponentRegistry& registry) {
    auto t = registry.Register<TrailRenderer>("TrailRenderer");
    AddRendererFields(t);
    t.Property<float>("time", &TrailRenderer::Time, &TrailRenderer::SetTime)
        .Property<float>("startWidth", &TrailRenderer::StartWidth, &TrailRenderer::SetStartWidth)
        .Property<float>("endWidth", &TrailRenderer::EndWidth, &TrailRenderer::SetEndWidth)
        .Property<Gradient>("colorGradient", &TrailRenderer::ColorGradient, &TrailRenderer::SetColorGradient)
        .Property<float>("minVertexDistance", &TrailRenderer::MinVertexDistance, &TrailRenderer::SetMinVertexDistance)
        .Property<bool>("emitting", &TrailRenderer::Emitting, &TrailRenderer::SetEmitting);

    // The line's settings are public data members, so they are bound by member pointer, where the
    // trail above goes through getters and setters.
    auto l = registry.Register<LineRenderer>("LineRenderer");
    AddRendererFields(l);
    l.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

void RegisterCamera(ComponentRegistry& registry) {
    auto b = registry.Register<Camera>("Camera");
    b.Property<float>("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property<float>("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property<float>("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Property<bool>("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property<float>("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property<Color>("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property<float>("depth", &Camera::Depth, &Camera::SetDepth)
        .Property<int>("targetDisplay", &Camera::TargetDisplay, &Camera::SetTargetDisplay)
        .Property<bool>("supportsImageEffects", &Camera::SupportsImageEffects, &Camera::SetSupportsImageEffects);
    BindEnum<CameraClearFlags>(b, "clearFlags",
                               {{CameraClearFlags::Skybox, "Skybox"},
                                {CameraClearFlags::SolidColor, "SolidColor"},
                                {CameraClearFlags::DepthOnly, "DepthOnly"},
                                {CameraClearFlags::Nothing, "Nothing"}},
                               [](const Camera& c) { return c.ClearFlags(); },
                               [](Camera& c, CameraClearFlags f) { c.SetClearFlags(f); });
    b.Custom(
        "viewportRect",
        [](Camera& c, const Json& j, FieldReadContext& ctx) {
            // The four numbers are x, y, width and height, so z carries the width and w the
            // height: [0, 0.5, 1, 0.5] gives y 0.5, width 1 and height 0.5. The write side emits
            // the same order.
            Vec4 r{0.f};
            FieldCodec<Vec4>::Read(j, r, ctx, "viewportRect");
            c.SetViewportRect({r.x, r.y, r.z, r.w});
        },
        [](const Camera& c, const FieldWriteContext&) {
            const Rect& r = c.ViewportRect();
            return Json::array({r.x, r.y, r.width, r.height});
        });
    // A bit mask, or the names of the layers seen.
    b.Custom(
        "cullingMask",
        [](Camera& c, const Json& j, FieldReadContext& ctx) {
            // A mask with its top bit set is too large for an int, hence the 64-bit read. Masking
            // keeps the low 32 bits, so both -1 and 4294967295 select every layer. Saving always
            // writes the number, even if the mask was given as names.
            if (j.is_number_integer()) return c.SetCullingMask(static_cast<uint32_t>(j.get<int64_t>() & 0xFFFFFFFF));
            if (!j.is_array()) ctx.Fail("cullingMask", "expected a bit mask or an array of layer names");
            // Starting from zero means an empty array sees no layers. Naming a layer twice is
            // harmless, because its bit is simply set again.
            uint32_t mask = 0;
            for (const Json& e : j) {
                if (!e.is_string()) ctx.Fail("cullingMask", "expected layer names");
                int layer = LayerMask::NameToLayer(e.get<std::string>());
                // One unknown name fails the whole field, before the camera's mask has been
                // touched.
                if (layer < 0) ctx.Fail("cullingMask", "unknown layer \"" + e.get<std::string>() + "\"");
                mask |= LayerMask::Bit(layer);
            }
            c.SetCullingMask(mask);
        },
        [](const Camera& c, const FieldWriteContext&) { return Json(static_cast<int64_t>(c.CullingMask())); });
}

}  // namespace

// Has to run before any JSON that names these component types is read. The groups register
// different type names and do not use each other's results.
void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Instance();
    RegisterMesh(registry);
    RegisterSprite(registry);
    RegisterText(registry);
    RegisterParticles(registry);
    RegisterTrailAndLine(registry);
    RegisterCamera(registry);
}

}  // namespace engine
