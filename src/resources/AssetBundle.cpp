/*
 * Turns a JSON index into four maps of shared assets and hands them out by name and kind.
 * FromBytes parses the bytes, then walks the sections one by one, builds each entry and logs those
 * it has to leave out; textures pass through Base64 and the installed image decoder on the way.
 * LoadAsset picks the map by type, after checking the live_ flag that Unload clears. Assets are
 * held by shared_ptr, so a caller's copy outlives the bundle's own reference.
 */
#include "resources/AssetBundle.h"

#include "engine/core/Crypto.h"
#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "foundation/EngineLog.h"
#include "resources/ResourceHooks.h"

namespace game {

std::shared_ptr<engine::Texture> DecodeImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    const auto& decode = ResourceHooks::Instance().decodeImage;
    if (!decode) {
        EngineLog::Error("(Res) no image decoder installed; cannot decode " + name);
        return nullptr;
    }
    // Empty input gives null without a log line of its own; FromBytes then reports the texture
    // through Skip.
    if (bytes.empty()) return nullptr;
    return decode(bytes, name);
}

namespace {

// The section `key` when it is an object; a present section of another kind is logged.
engine::Json* Section(engine::Json& root, const char* key, const std::string& bundle) {
    // The result points into root, so it is valid only while the caller keeps root. It is not
    // const because FromBytes moves the templates out through it.
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_object()) {
        EngineLog::Error("(Res) bundle " + bundle + ": \"" + key + "\" must be an object; skipped");
        return nullptr;
    }
    return &*it;
}

void Skip(const std::string& bundle, const char* section, const std::string& asset, const std::string& why) {
    EngineLog::Error("(Res) bundle " + bundle + ": " + section + " \"" + asset + "\" " + why + "; skipped");
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(const std::vector<uint8_t>& bytes, std::string name,
                                                    std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<AssetBundle> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("empty bundle");
    // The last argument turns parser exceptions off: malformed text comes back as a discarded
    // value, which the next test catches.
    engine::Json root = engine::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a bundle index (a JSON object)");

    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = std::move(name);
    // The parameter has been moved from by now, so messages and template labels use the stored
    // name through this reference.
    const std::string& id = bundle->name_;
    if (engine::Json* templates = Section(root, "templates", id)) {
        for (auto it = templates->begin(); it != templates->end(); ++it) {
            // Moving the value out below leaves the key intact. The key also goes into the
            // template's label: bundle "cars" and asset "Car/Taxi" give "cars:Car/Taxi".
            const std::string& asset = it.key();
            engine::Json& value = it.value();
            if (!value.is_object()) {
                Skip(id, "template", asset, "is not an object");
                continue;
            }
            // Moved, not copied: a copy recurses once per nesting level of the JSON.
            bundle->templates_[asset] =
                std::make_shared<const engine::ObjectTemplate>(asset, id + ":" + asset, std::move(value));
        }
    }
    if (const engine::Json* texts = Section(root, "texts", id)) {
        for (const auto& [asset, value] : texts->items()) {
            if (!value.is_string()) {
                Skip(id, "text", asset, "is not a string");
                continue;
            }
            bundle->texts_[asset] = std::make_shared<const std::string>(value.get<std::string>());
        }
    }
    if (const engine::Json* materials = Section(root, "materials", id)) {
        for (const auto& [asset, value] : materials->items()) {
            // Only a non-null material is stored, so a name found in the map has an asset behind
            // it; the textures below keep the same rule.
            if (auto material = engine::Material::FromJson(value, asset)) bundle->materials_[asset] = std::move(material);
            else Skip(id, "material", asset, "is not a material");
        }
    }
    if (const engine::Json* textures = Section(root, "textures", id)) {
        for (const auto& [asset, value] : textures->items()) {
            std::vector<uint8_t> file;
            // The type test has to come first: get<std::string> on a number or an object would
            // throw out of FromBytes and lose the whole bundle instead of one texture.
            if (!value.is_string() || !engine::Base64Decode(value.get<std::string>(), file)) {
                Skip(id, "texture", asset, "is not Base64 text");
                continue;
            }
            if (auto texture = DecodeImage(file, asset)) bundle->textures_[asset] = std::move(texture);
            else Skip(id, "texture", asset, "cannot be decoded");
        }
    }
    return bundle;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    live_ = false;
    // Without the flag the maps keep their references although LoadAsset now refuses; a later call
    // with true still releases them.
    if (!unloadAllLoadedObjects) return;
    templates_.clear();
    texts_.clear();
    textures_.clear();
    materials_.clear();
}

BundleAsset AssetBundle::LoadAsset(const std::string& assetName, BundleAssetType type) const {
    if (!live_) {
        EngineLog::Error("(Res) bundle " + name_ + " is unloaded; no asset " + assetName);
        return {};
    }
    // One generic lambda serves all four maps, since each map's value type is its own alternative
    // of the variant. An unknown name gives monostate and no log line, unlike a request to an
    // unloaded bundle.
    auto find = [&assetName](const auto& map) -> BundleAsset {
        auto it = map.find(assetName);
        if (it == map.end()) return {};
        return it->second;
    };
    switch (type) {
        case BundleAssetType::Template: return find(templates_);
        case BundleAssetType::Text: return find(texts_);
        case BundleAssetType::Texture: return find(textures_);
        case BundleAssetType::Material: return find(materials_);
    }
    // Reached only by a type value outside the enumerators.
    return {};
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    // Names come section by section, in no fixed order within one. A name used in two sections
    // appears twice, and after Unload(true) the list is empty.
    auto add = [&names](const auto& map) {
        for (const auto& entry : map) names.push_back(entry.first);
    };
    add(templates_);
    add(texts_);
    add(textures_);
    add(materials_);
    return names;
}

}  // namespace game
