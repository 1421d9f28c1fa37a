#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/EngineSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

// Shader names the renderer maps to its GL programs. Properties they read:
//   Unlit        _Color, _MainTex                       opaque, no lighting
//   Lit          _Color, _MainTex, _Glossiness           diffuse + ambient + fog
//   Toon         _Color, _MainTex, _ShadeColor, _Steps   banded lighting
//   Transparent  _Color, _MainTex                       alpha blended, lit
//   UI           _Color, _MainTex                       screen-space, alpha blended
//   Sprite       _Color, _MainTex                       world-space sprites, alpha blended
//   Particle     _Color, _MainTex                       additive-ish blended, vertex colour
//   Text         _Color, _MainTex (glyph atlas)         alpha from the atlas
//   Skybox       _Color (top), _HorizonColor, _BottomColor  gradient sky
//   EdgeMotionBlur  _BlurStrength                    image effect (Graphics::Blit): blurs outward
//                                                    from the centre, more toward the edges
// An unknown name is kept (with a warning) and drawn by the renderer as Unlit.
namespace shader {
inline constexpr const char* kUnlit = "Unlit";
inline constexpr const char* kLit = "Lit";
inline constexpr const char* kToon = "Toon";
inline constexpr const char* kTransparent = "Transparent";
inline constexpr const char* kUI = "UI";
inline constexpr const char* kSprite = "Sprite";
inline constexpr const char* kParticle = "Particle";
inline constexpr const char* kText = "Text";
inline constexpr const char* kSkybox = "Skybox";
inline constexpr const char* kEdgeMotionBlur = "EdgeMotionBlur";
bool IsKnown(std::string_view name);
// The queue a shader draws in unless the material overrides it.
int DefaultRenderQueue(std::string_view name);
}  // namespace shader

// Draw order buckets; lower draws first.
namespace render_queue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace render_queue

// Conventional property names.
inline constexpr const char* kColorProperty = "_Color";
inline constexpr const char* kMainTexProperty = "_MainTex";

using ShaderValue = std::variant<Color, float, int, Vec4, std::shared_ptr<Texture>>;

// Named shader inputs. A name holds one value of one kind; setting another kind replaces
// it. Getting a missing name (or the wrong kind) gives the fallback.
class ShaderProperties {
public:
    void SetColor(const std::string& name, const Color& value) { Set(name, value); }
    void SetFloat(const std::string& name, float value) { Set(name, value); }
    void SetInt(const std::string& name, int value) { Set(name, value); }
    void SetVector(const std::string& name, const Vec4& value) { Set(name, value); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }

    Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    Vec4 GetVector(const std::string& name, const Vec4& fallback = Vec4(0.f)) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    bool HasColor(const std::string& name) const { return Holds<Color>(name); }
    bool HasFloat(const std::string& name) const { return Holds<float>(name); }
    bool HasInt(const std::string& name) const { return Holds<int>(name); }
    bool HasVector(const std::string& name) const { return Holds<Vec4>(name); }
    bool HasTexture(const std::string& name) const { return Holds<std::shared_ptr<Texture>>(name); }
    bool Remove(const std::string& name);
    void Clear();
    bool Empty() const { return values_.empty(); }

    // Sorted by name, so uploads and comparisons are stable.
    const std::map<std::string, ShaderValue>& Values() const { return values_; }
    uint64_t Version() const { return version_; }

private:
    void Set(const std::string& name, ShaderValue value);
    template <class V>
    bool Holds(const std::string& name) const {
        auto it = values_.find(name);
        return it != values_.end() && std::holds_alternative<V>(it->second);
    }

    std::map<std::string, ShaderValue> values_;
    uint64_t version_ = 1;
};

// A shader name plus its property values. Shared by every renderer that references it;
// MeshRenderer::GetMaterial() gives a renderer its own copy.
class Material : public ShaderProperties {
public:
    explicit Material(std::string shaderName = shader::kLit, std::string name = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shaderName);

    // The library name this material was made from ("Lit", "Road"); copies keep it, so
    // templates can write an instance back as its source.
    const std::string& SourceName() const { return sourceName_; }
    void SetSourceName(std::string name) { sourceName_ = std::move(name); }

    // -1 means the shader's default queue.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; Touch(); }

    Color MainColor() const { return GetColor(kColorProperty); }
    void SetMainColor(const Color& c) { SetColor(kColorProperty, c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexProperty); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTexProperty, std::move(t)); }

    // Shader variant switches ("_ALPHABLEND_ON"); the renderer picks blending from the
    // shader and queue, the keywords record the variant a material asks for.
    void EnableKeyword(const std::string& keyword) {
        if (keywords_.insert(keyword).second) Touch();
    }
    void DisableKeyword(const std::string& keyword) {
        if (keywords_.erase(keyword) > 0) Touch();
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.contains(keyword); }

    // Properties plus shader, queue and keyword changes.
    uint64_t Version() const { return ShaderProperties::Version() + ownVersion_; }

    // "<name> (Instance)" with the same values.
    std::shared_ptr<Material> Clone() const;

    // From { "shader": "Lit", "renderQueue": 2000, "colors": {"_Color": "#FFCC00"},
    //        "floats": {...}, "ints": {...}, "vectors": {"_Offset": [0,1,0,0]},
    //        "textures": {"_MainTex": "UI/Icons/coin"} }; a texture may also be
    //        {"path": "Textures/water", "wrap": "repeat"}. Bad entries are logged and skipped.
    static std::shared_ptr<Material> FromJson(const Json& json, const std::string& name);

private:
    void Touch() { ++ownVersion_; }

    std::string shader_;
    std::string name_;
    std::string sourceName_;
    int renderQueue_ = -1;
    std::set<std::string> keywords_;
    uint64_t ownVersion_ = 0;
};

// Per-renderer overrides applied over the materials at draw time, without copying them.
class MaterialPropertyBlock : public ShaderProperties {};

// Shared materials by name, per engine. A shader name ("Lit", "Unlit", ...) gives a
// default material of that shader; other names load "Materials/<name>.json". An unknown
// name logs an error and gives the default Lit material.
class MaterialLibrary final : public EngineSystem {
public:
    static MaterialLibrary& Instance();  // of the running engine

    std::shared_ptr<Material> Get(const std::string& name);
    std::shared_ptr<Material> Find(const std::string& name) const;  // no loading, no error
    void Add(const std::string& name, std::shared_ptr<Material> material);
    std::shared_ptr<Material> Default();  // "Lit", white
    void Clear() { materials_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace engine
