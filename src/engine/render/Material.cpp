/*
 * Stores typed shader inputs by name, builds materials from JSON and hands out shared ones by
 * name. A library request goes through the cache, then the known shader names, then a JSON file,
 * and ends at the Lit material if all of these fail; the result is cached under the requested
 * name. Changes to properties and changes to a material's shader, queue or keywords raise two
 * separate counters, whose sum is the material's version. As library materials are shared, a
 * change to one shows up for every holder, and Clone() is the way to get a separate copy.
 */
#include "engine/render/Material.h"

#include <array>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

// ---- shader names ----

namespace shader {

namespace {
constexpr std::array<const char*, 10> kKnown = {kUnlit,   kLit,     kToon, kTransparent, kUI,
                                               kSprite, kParticle, kText, kSkybox,      kEdgeMotionBlur};
}

// Matching is exact and case-sensitive: "Lit" is known, "lit" is not.
bool IsKnown(std::string_view name) {
    for (const char* known : kKnown)
        if (name == known) return true;
    return false;
}

int DefaultRenderQueue(std::string_view name) {
    if (name == kSkybox) return render_queue::kBackground;
    if (name == kTransparent || name == kUI || name == kSprite || name == kParticle || name == kText)
        return render_queue::kTransparent;
    return render_queue::kGeometry;
}

}  // namespace shader

// ---- ShaderProperties ----

namespace {
// Gives null both for a missing name and for a value of another kind, since std::get_if returns
// null when the variant holds a different type. The getters rely on this to treat the two cases
// alike.
template <class V>
const V* Lookup(const std::map<std::string, ShaderValue>& values, const std::string& name) {
    auto it = values.find(name);
    return it == values.end() ? nullptr : std::get_if<V>(&it->second);
}
}  // namespace

void ShaderProperties::Set(const std::string& name, ShaderValue value) {
    values_[name] = std::move(value);
    // Raised even when the new value equals the old one, so setting a property every frame also
    // changes the version every frame.
    ++version_;
}

Color ShaderProperties::GetColor(const std::string& name, const Color& fallback) const {
    const Color* v = Lookup<Color>(values_, name);
    return v ? *v : fallback;
}
float ShaderProperties::GetFloat(const std::string& name, float fallback) const {
    const float* v = Lookup<float>(values_, name);
    return v ? *v : fallback;
}
int ShaderProperties::GetInt(const std::string& name, int fallback) const {
    const int* v = Lookup<int>(values_, name);
    return v ? *v : fallback;
}
Vec4 ShaderProperties::GetVector(const std::string& name, const Vec4& fallback) const {
    const Vec4* v = Lookup<Vec4>(values_, name);
    return v ? *v : fallback;
}
std::shared_ptr<Texture> ShaderProperties::GetTexture(const std::string& name) const {
    const auto* v = Lookup<std::shared_ptr<Texture>>(values_, name);
    // A stored null texture and a missing one look the same here; HasTexture() tells them apart.
    return v ? *v : nullptr;
}

bool ShaderProperties::Remove(const std::string& name) {
    // The version stays put when nothing was removed, so a needless call does not look like a
    // change.
    if (values_.erase(name) == 0) return false;
    ++version_;
    return true;
}

void ShaderProperties::Clear() {
    if (values_.empty()) return;
    values_.clear();
    ++version_;
}

// ---- Material ----

Material::Material(std::string shaderName, std::string name) : name_(std::move(name)) {
    // Needs name_ to be set already, because the warning for an unknown shader quotes it.
    SetShader(std::move(shaderName));
    // Reads shader_ rather than the parameter, which has been moved from by now.
    if (name_.empty()) name_ = shader_;
}

void Material::SetShader(std::string shaderName) {
    if (!shader::IsKnown(shaderName))
        Log::Warning("Material \"" + name_ + "\": unknown shader \"" + shaderName + "\" (drawn as Unlit)");
    shader_ = std::move(shaderName);
    Touch();
}

// Any negative override selects the shader's default. For a Sprite material, -1 gives 3000 and an
// override of 2450 gives 2450.
int Material::RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader::DefaultRenderQueue(shader_); }

std::shared_ptr<Material> Material::Clone() const {
    // The copy constructor brings along keywords, queue, source name and both version counters, so
    // the clone starts at the same Version() as its source. Textures are held by shared_ptr, so
    // both materials point to the same ones.
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

// Returns null only when the root is not an object. Other mistakes are logged and cost just the
// entry concerned, so the caller still gets a usable material.
std::shared_ptr<Material> Material::FromJson(const Json& json, const std::string& name) {
    if (!json.is_object()) {
        Log::Error("Material \"" + name + "\": expected a JSON object");
        return nullptr;
    }
    std::string shaderName = shader::kLit;
    if (json.contains("shader")) {
        if (json["shader"].is_string()) shaderName = json["shader"].get<std::string>();
        else Log::Error("Material \"" + name + "\": \"shader\" must be a string; using Lit");
    }
    auto material = std::make_shared<Material>(shaderName, name);
    material->SetSourceName(name);
    if (json.contains("renderQueue")) {
        if (json["renderQueue"].is_number_integer()) material->SetRenderQueue(json["renderQueue"].get<int>());
        else Log::Error("Material \"" + name + "\": \"renderQueue\" must be an integer");
    }
    // Each section is read through the template codecs so colours accept "#RRGGBB" too.
    auto section = [&](const char* key, auto apply) {
        if (!json.contains(key)) return;
        if (!json[key].is_object()) {
            Log::Error("Material \"" + name + "\": \"" + key + "\" must be an object");
            return;
        }
        for (const auto& [property, value] : json[key].items()) {
            FieldReadContext ctx("Materials/" + name, key);
            // The try block sits inside the loop so that one bad entry does not stop the rest of
            // its section. The callbacks read before they set, so an entry whose codec throws
            // leaves its property unset.
            try {
                apply(property, value, ctx);
            } catch (const TemplateError& e) {
                Log::Error(std::string("Material \"") + name + "\": " + e.what());
            }
        }
    };
    section("colors", [&](const std::string& p, const Json& v, FieldReadContext& ctx) {
        Color c;
        FieldCodec<Color>::Read(v, c, ctx, p);
        material->SetColor(p, c);
    });
    section("floats", [&](const std::string& p, const Json& v, FieldReadContext& ctx) {
        float f = 0;
        FieldCodec<float>::Read(v, f, ctx, p);
        material->SetFloat(p, f);
    });
    section("ints", [&](const std::string& p, const Json& v, FieldReadContext& ctx) {
        int i = 0;
        FieldCodec<int>::Read(v, i, ctx, p);
        material->SetInt(p, i);
    });
    section("vectors", [&](const std::string& p, const Json& v, FieldReadContext& ctx) {
        Vec4 vec{0.f};
        FieldCodec<Vec4>::Read(v, vec, ctx, p);
        material->SetVector(p, vec);
    });
    section("textures", [&](const std::string& p, const Json& v, FieldReadContext& ctx) {
        // A path, or {"path": ..., "wrap": "repeat"} for a texture that tiles or scrolls.
        std::string path, wrap;
        if (v.is_object()) {
            FieldCodec<std::string>::Read(v.value("path", Json()), path, ctx, p + ".path");
            if (v.contains("wrap")) FieldCodec<std::string>::Read(v["wrap"], wrap, ctx, p + ".wrap");
        } else {
            FieldCodec<std::string>::Read(v, path, ctx, p);
        }
        // Stays empty when no wrap is given or the word is unknown, and the texture then keeps the
        // wrap it has.
        std::optional<WrapMode> mode;
        if (wrap == "repeat") mode = WrapMode::Repeat;
        else if (wrap == "clamp") mode = WrapMode::Clamp;
        else if (wrap == "mirror") mode = WrapMode::Mirror;
        else if (!wrap.empty()) Log::Error("Material \"" + name + "\": " + p + ".wrap \"" + wrap + "\" is not repeat, clamp or mirror");
        auto texture = TextureLibrary::Instance().Get(path);
        if (!texture) return;
        // The wrap belongs to the texture, shared by every material that names it.
        if (mode && texture->Wrap() != *mode) texture->SetWrap(*mode);
        material->SetTexture(p, texture);
    });
    for (const auto& [key, value] : json.items())
        if (key != "shader" && key != "renderQueue" && key != "colors" && key != "floats" && key != "ints" &&
            key != "vectors" && key != "textures")
            Log::Warning("Material \"" + name + "\": unknown key \"" + key + "\" ignored");
    return material;
}

// ---- MaterialLibrary ----

MaterialLibrary& MaterialLibrary::Instance() { return Engine::Instance().GetOrAddSystem<MaterialLibrary>(); }

std::shared_ptr<Material> MaterialLibrary::Find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

void MaterialLibrary::Add(const std::string& name, std::shared_ptr<Material> material) {
    if (!material) {
        Log::Error("MaterialLibrary: null material for \"" + name + "\"");
        return;
    }
    // Only fills a gap: a clone added under a new name keeps the source name it was copied with.
    if (material->SourceName().empty()) material->SetSourceName(name);
    // Replaces an earlier entry of that name. Whoever holds the old material keeps it alive and
    // does not switch to the new one.
    materials_[name] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Default() { return Get(shader::kLit); }

// Does not return null: each failing path below ends in a Lit material.
std::shared_ptr<Material> MaterialLibrary::Get(const std::string& name) {
    if (auto found = Find(name)) return found;
    std::shared_ptr<Material> material;
    // Tested before the file, so a JSON file named after a shader is not loaded through here.
    if (shader::IsKnown(name)) {
        material = std::make_shared<Material>(name, name);
        // MainColor() would answer white anyway, but setting it makes _Color present in Values()
        // and HasColor().
        material->SetMainColor(Color::White());
    } else if (auto text = Resources::LoadText("Materials/" + name)) {
        // With exceptions turned off, a syntax error comes back as a discarded value, which leaves
        // the material null for the fallback below.
        Json json = Json::parse(*text, nullptr, false);
        if (json.is_discarded()) Log::Error("Materials/" + name + ".json: not valid JSON");
        else material = Material::FromJson(json, name);
    } else {
        Log::Error("MaterialLibrary: no material \"" + name + "\" (not a shader name, no Materials/" + name +
                   ".json); using Lit");
    }
    // Default() itself calls Get("Lit"), so the Lit case builds its material directly instead of
    // recursing.
    if (!material) {
        // Cached under the bad name too, so the error is reported once.
        material = name == shader::kLit ? std::make_shared<Material>() : Default();
    }
    // The fallback is the shared Lit object, not a copy, so it keeps its own source name rather
    // than taking on the bad one.
    material->SetSourceName(material->SourceName().empty() ? name : material->SourceName());
    materials_[name] = material;
    return material;
}

}  // namespace engine
