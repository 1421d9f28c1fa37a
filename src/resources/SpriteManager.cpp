/*
 * Turns asset names into sprites, textures and materials, and puts the sprites on screen targets.
 * The setters reject a null target, search their atlas list through Find and hand the result to a
 * Show overload; what happens on a miss differs from setter to setter. A cover miss also starts a
 * load, whose answer is checked against pendingCovers_ before it is applied. The registration at
 * the end ties the lists to template fields. Awake builds the background table from two of those
 * lists, so they must be filled before it runs.
 */
#include "resources/SpriteManager.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "resources/ResourceManager.h"

namespace game {

namespace {

// Sprite looked up in the reward atlases when the requested icon is not there.
constexpr const char* kRewardFallback = "1000";

// UI images take their own sprite type, so each call converts the engine sprite into a new object.
// A null sprite is passed on as an empty pointer, which replaces whatever the image held.
void Show(engine::ui::Image& image, const std::shared_ptr<engine::Sprite>& sprite) {
    image.SetSprite(sprite ? std::make_shared<const engine::ui::Sprite>(engine::ui::SpriteRegistry::FromEngineSprite(*sprite))
                           : engine::ui::SpritePtr{});
}

void Show(engine::SpriteRenderer& renderer, const std::shared_ptr<engine::Sprite>& sprite) { renderer.SetSprite(sprite); }

// The name an editor list shows for an asset: its path's last segment.
std::string_view ObjectName(std::string_view path) {
    // "a/b/7" gives "7", and a path without a slash is returned whole. The result is a view into
    // the given path and must not outlive it.
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Null list entries are passed over. Of two assets with the same last segment, such as "a/7" and
// "b/7", the first in the list wins, and a name that contains a slash matches nothing.
template <class Asset>
std::shared_ptr<Asset> FindByName(const std::vector<std::shared_ptr<Asset>>& list, const std::string& name) {
    for (const auto& asset : list) {
        if (asset && ObjectName(asset->Name()) == name) return asset;
    }
    return nullptr;
}

// True tells the caller to return at once, which is what lets the setters dereference the target
// afterwards.
bool MissingTarget(const void* target, const char* operation, const std::string& name) {
    if (target) return false;
    EngineLog::Error(std::string("SpriteManager.") + operation + ": no target for " + name);
    return true;
}

}  // namespace

std::shared_ptr<engine::Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    // The engine is tested before the registry is reached, so a lookup without an engine yields
    // null. Empty names are refused because they would form keys such as "covers/".
    if (name_.empty() || spriteName.empty() || !engine::Engine::Exists()) return nullptr;
    return engine::SpriteRegistry::Instance().Find(name_ + "/" + spriteName);
}

void SpriteManager::Awake() {
    BuildBackgroundTable();
    MonoSingleton<SpriteManager>::Awake();
}

// Pairs material i with colour i and files both under the integer in the material's name: a
// material "12" at index 3 gets key 12 and the colour at index 3. The table is not cleared first,
// so a second run keeps the entries already there.
void SpriteManager::BuildBackgroundTable() {
    for (size_t i = 0; i < _backgourndMats.size(); ++i) {
        const auto& material = _backgourndMats[i];
        // An empty slot still uses up its index, so the materials after it keep their own colours.
        if (!material) continue;
        const std::string& name = material->Name();
        int key = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
        // The number must span the whole name: "12" passes, while "12a" stops before the end and
        // is refused.
        if (error != std::errc{} || end != name.data() + name.size()) {
            EngineLog::Error("SpriteManager: background material \"" + name + "\" is not named by an integer; skipped");
            continue;
        }
        if (i >= _backgroundColorDatas.size()) {
            EngineLog::Error("SpriteManager: background material \"" + name + "\" has no fog colour; skipped");
            continue;
        }
        // The first material with a key wins; "7" and "07" both give 7, and the later one is
        // ignored.
        BackgroundMatDic.try_emplace(key, BackgroundMatAndFogColor{material, _backgroundColorDatas[i]});
    }
}

// Atlases are tried in list order, so an earlier sheet hides a sprite of the same name in a later
// one.
std::shared_ptr<engine::Sprite> SpriteManager::Find(const std::vector<SpriteAtlas>& atlases, const std::string& name) {
    for (const SpriteAtlas& atlas : atlases) {
        if (auto sprite = atlas.GetSprite(name)) return sprite;
    }
    return nullptr;
}

template <class Target>
void SpriteManager::FetchCover(Target* target, const std::string& name) {
    // Recorded before the load starts, so the callback finds the entry however soon it runs. A
    // newer request for the same target overwrites the name.
    pendingCovers_[target] = name;
    engine::Ref<Target> weak(target);
    // Pointers of the component and the manager are checked before use: either may be
    // gone when the picture arrives.
    engine::Ref<SpriteManager> self(this);
    ResourceManager::LoadTexture(name, [weak, self, name, key = static_cast<const void*>(target)](
                                           std::shared_ptr<engine::Sprite> sprite) {
        SpriteManager* manager = self.Get();
        if (!manager) return;
        auto it = manager->pendingCovers_.find(key);
        // If a target asked for "A" and then "B", the answer for "A" finds "B" here and leaves
        // that entry for its own answer. No entry means the request was already answered or
        // dropped.
        if (it == manager->pendingCovers_.end() || it->second != name) return;
        manager->pendingCovers_.erase(it);
        // The entry is already erased at this point, so it does not linger when the target has
        // gone. A load that brought no sprite ends at the default cover.
        if (Target* live = weak.Get()) Show(*live, sprite ? sprite : manager->m_default_cover);
    }, nullptr);
}

void SpriteManager::SetCoverImage(engine::ui::Image* image, const std::string& name) {
    if (MissingTarget(image, "SetCoverImage", name)) return;
    if (auto sprite = Find(m_coverSprites, name)) {
        // A fetch for an earlier name may still be running; without its entry, its answer cannot
        // replace the atlas sprite set here.
        pendingCovers_.erase(image);
        Show(*image, sprite);
        return;
    }
    // The placeholder goes up before the fetch: the target stops showing its previous picture
    // while it waits, and a quick answer is not covered by the placeholder.
    Show(*image, m_default_cover);
    GameLog::Debug("封面图 " + name + " 为空");
    FetchCover(image, name);
}

// Takes the same steps as the image overload. Pending requests are keyed by address, so both kinds
// of target share one table.
void SpriteManager::SetCoverImage(engine::SpriteRenderer* renderer, const std::string& name) {
    if (MissingTarget(renderer, "SetCoverImage", name)) return;
    if (auto sprite = Find(m_coverSprites, name)) {
        pendingCovers_.erase(renderer);
        Show(*renderer, sprite);
        return;
    }
    Show(*renderer, m_default_cover);
    GameLog::Debug("封面图 " + name + " 为空");
    FetchCover(renderer, name);
}

// A miss ends at the default cover; unlike the cover setters, this starts no load.
void SpriteManager::SetSceneIconImage(engine::ui::Image* image, const std::string& name) {
    if (MissingTarget(image, "SetSceneIconImage", name)) return;
    if (auto sprite = Find(m_sceneIconSprites, name)) return Show(*image, sprite);
    Show(*image, m_default_cover);
    GameLog::Debug("场景缩略图 " + name + " 为空");
}

void SpriteManager::SetStoreImage(engine::ui::Image* image, const std::string& name, bool isNativeSize) {
    if (MissingTarget(image, "SetStoreImage", name)) return;
    if (auto sprite = Find(m_StoreSprites, name)) {
        Show(*image, sprite);
        // Resizing applies to a found sprite alone; the default cover keeps the size the image
        // already has.
        if (isNativeSize) image->SetNativeSize();
        return;
    }
    GameLog::Debug("商店图 " + name + " 为空");
    Show(*image, m_default_cover);
}

void SpriteManager::SetRewardIcon(engine::ui::Image* image, const std::string& name) {
    if (MissingTarget(image, "SetRewardIcon", name)) return;
    if (auto sprite = Find(m_RewardIconSprites, name)) return Show(*image, sprite);
    GameLog::Debug("RewardIcon " + name + " 为空");
    // Three steps: the requested icon, then the fallback icon from the same atlases, then the
    // default cover.
    auto fallback = Find(m_RewardIconSprites, kRewardFallback);
    Show(*image, fallback ? fallback : m_default_cover);
}

// On a miss the image is left untouched, so it keeps its previous sprite, and the miss is logged
// as an error.
void SpriteManager::SetActorImage(engine::ui::Image* image, const std::string& name) {
    if (MissingTarget(image, "SetActorImage", name)) return;
    if (auto sprite = Find(m_actorSprites, name)) return Show(*image, sprite);
    EngineLog::Error("角色UI " + name + " 为空");
}

// Handles a miss as SetActorImage does: an error is logged and the old sprite stays.
void SpriteManager::SetIAPImage(engine::ui::Image* image, const std::string& name) {
    if (MissingTarget(image, "SetIAPImage", name)) return;
    if (auto sprite = Find(m_iapIconSprites, name)) return Show(*image, sprite);
    EngineLog::Error("iap UI " + name + " 为空");
}

std::shared_ptr<engine::Texture> SpriteManager::GetTexture(const std::string& name) const {
    return FindByName(m_TextureLst, name);
}

std::shared_ptr<engine::Material> SpriteManager::GetSkinMaterial(const std::string& name) const {
    return FindByName(m_SkinMaterialLst, name);
}

// ---- editor fields ----

namespace {

// A list of assets written as names in templates, each looked up when read.
template <class Item>
auto NamedList(std::vector<Item> SpriteManager::*member, std::function<Item(const std::string&)> lookup,
               std::function<std::string(const Item&)> nameOf) {
    auto read = [member, lookup](SpriteManager& manager, const engine::Json& json, engine::FieldReadContext& ctx) {
        if (!json.is_array()) ctx.Fail("list", "expected an array of names");
        std::vector<Item>& list = manager.*member;
        // Reading replaces the list rather than adding to it.
        list.clear();
        for (const engine::Json& entry : json) {
            if (!entry.is_string()) ctx.Fail("list", "expected names");
            // The lookup's result is stored even if it is null, so positions in the list match
            // positions in the template. The background materials depend on this for their
            // colours.
            list.push_back(lookup(entry.get<std::string>()));
        }
    };
    auto write = [member, nameOf](const SpriteManager& manager, const engine::FieldWriteContext&) {
        engine::Json names = engine::Json::array();
        for (const Item& item : manager.*member) names.push_back(nameOf(item));
        return names;
    };
    // Both lambdas hold copies of the member pointer and the functions, so they stay valid after
    // this call returns.
    return std::make_pair(read, write);
}

}  // namespace

void RegisterResourceComponents() {
    auto type = engine::ComponentRegistry::Instance().Register<SpriteManager>("SpriteManager");
    // The cover is saved as the sprite's name and looked up again on reading; no cover is written
    // as an empty string.
    type.Custom(
        "m_default_cover",
        [](SpriteManager& manager, const engine::Json& json, engine::FieldReadContext& ctx) {
            if (!json.is_string()) ctx.Fail("m_default_cover", "expected a sprite name");
            manager.m_default_cover = engine::SpriteRegistry::Instance().Get(json.get<std::string>());
        },
        [](const SpriteManager& manager, const engine::FieldWriteContext&) -> engine::Json {
            return manager.m_default_cover ? manager.m_default_cover->name : std::string();
        });

    auto atlas = [](const std::string& name) { return SpriteAtlas(name); };
    auto atlasName = [](const SpriteAtlas& a) { return a.Name(); };
    // The strings are the keys used in templates, so renaming one here stops existing templates
    // from filling that list.
    for (auto [field, member] : {std::pair{"m_coverSprites", &SpriteManager::m_coverSprites},
                                 std::pair{"m_sceneIconSprites", &SpriteManager::m_sceneIconSprites},
                                 std::pair{"m_actorSprites", &SpriteManager::m_actorSprites},
                                 std::pair{"m_iapIconSprites", &SpriteManager::m_iapIconSprites},
                                 std::pair{"m_StoreSprites", &SpriteManager::m_StoreSprites},
                                 std::pair{"m_RewardIconSprites", &SpriteManager::m_RewardIconSprites}}) {
        auto [read, write] = NamedList<SpriteAtlas>(member, atlas, atlasName);
        type.Custom(field, read, write);
    }

    auto material = [](const std::string& name) { return engine::MaterialLibrary::Instance().Get(name); };
    // A null entry is written as an empty name, which keeps the later entries at their positions.
    auto materialName = [](const std::shared_ptr<engine::Material>& m) { return m ? m->Name() : std::string(); };
    for (auto [field, member] : {std::pair{"_backgourndMats", &SpriteManager::_backgourndMats},
                                 std::pair{"m_SkinMaterialLst", &SpriteManager::m_SkinMaterialLst}}) {
        auto [read, write] = NamedList<std::shared_ptr<engine::Material>>(member, material, materialName);
        type.Custom(field, read, write);
    }
    // Colours are plain values with no name to look up, so the ordinary field registration serves.
    // Entry i belongs to entry i of _backgourndMats.
    type.Field("_backgroundColorDatas", &SpriteManager::_backgroundColorDatas);

    auto [readTextures, writeTextures] = NamedList<std::shared_ptr<engine::Texture>>(
        &SpriteManager::m_TextureLst, [](const std::string& path) { return engine::TextureLibrary::Instance().Get(path); },
        [](const std::shared_ptr<engine::Texture>& t) { return t ? t->Name() : std::string(); });
    type.Custom("m_TextureLst", readTextures, writeTextures);
}

}  // namespace game
