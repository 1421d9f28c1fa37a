#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {
class Material;
class ObjectTemplate;
class Texture;
}  // namespace engine

namespace game {

enum class BundleAssetType { Template, Text, Texture, Material };

// One asset taken from a bundle; monostate when there is none.
using BundleAsset = std::variant<std::monostate, std::shared_ptr<const engine::ObjectTemplate>,
                                 std::shared_ptr<const std::string>, std::shared_ptr<engine::Texture>,
                                 std::shared_ptr<engine::Material>>;

// A set of named assets delivered as one file. This build has no engine bundle format, so
// a bundle is a JSON index:
//   { "templates": { "Car/Taxi": { ...object template... } },
//     "texts":     { "readme": "plain text" },
//     "materials": { "5": { "shader": "Lit", "colors": { "_Color": "#FFCC00" } } },
//     "textures":  { "icon": "<Base64 of a PNG or JPEG file>" } }
// Every section is optional; names are unique within a section only.
class AssetBundle {
public:
    // Null, with the reason in `error`, for bytes that are not such an index. A bad entry
    // is logged and left out, so one broken asset does not lose the rest.
    static std::shared_ptr<AssetBundle> FromBytes(const std::vector<uint8_t>& bytes, std::string name,
                                                  std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    // False once unloaded: the bundle then gives no assets.
    bool IsLive() const { return live_; }
    // Assets already handed out stay usable; with unloadAllLoadedObjects the bundle also
    // drops its own references, so they go once the callers let go.
    void Unload(bool unloadAllLoadedObjects);

    BundleAsset LoadAsset(const std::string& assetName, BundleAssetType type) const;
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) const {
        BundleAsset asset = LoadAsset(assetName, TypeOf<T>());
        if (auto* typed = std::get_if<std::shared_ptr<T>>(&asset)) return *typed;
        return nullptr;
    }
    std::vector<std::string> GetAllAssetNames() const;

private:
    template <class T>
    static constexpr BundleAssetType TypeOf() {
        if constexpr (std::is_same_v<T, const engine::ObjectTemplate>) return BundleAssetType::Template;
        else if constexpr (std::is_same_v<T, const std::string>) return BundleAssetType::Text;
        else if constexpr (std::is_same_v<T, engine::Texture>) return BundleAssetType::Texture;
        else {
            static_assert(std::is_same_v<T, engine::Material>,
                          "bundles hold const ObjectTemplate, const std::string, Texture or Material");
            return BundleAssetType::Material;
        }
    }

    std::string name_;
    bool live_ = true;
    std::unordered_map<std::string, std::shared_ptr<const engine::ObjectTemplate>> templates_;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> texts_;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<engine::Material>> materials_;
};
using AssetBundlePtr = std::shared_ptr<AssetBundle>;

// The image decoder the platform installed (ResourceHooks), or null with a logged error.
std::shared_ptr<engine::Texture> DecodeImage(const std::vector<uint8_t>& bytes, const std::string& name);

}  // namespace game
