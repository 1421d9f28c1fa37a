/*
 * Loads cover pictures and asset bundles through the resource system and remembers the results in
 * one shared set of tables. A cover request is turned into a path, looked up among the finished
 * sprites and loaded only on a miss; the answer is then cached, handed to the caller and put on
 * the image. A bundle request goes through a lower-cased path, the table of kept bundles and the
 * list of loads in flight before it reaches the resource manager. The unload calls take entries
 * out again, and cache writes go to that manager's cache folder.
 */
#include "resources/ResourceManager.h"

#include <algorithm>
#include <fstream>

#include "engine/core/AsciiCase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "resources/ResPath.h"
#include "resources/ResmgrNative.h"

namespace game {

// `loading` holds the lower-cased paths of bundle requests not yet answered. `loaded` owns the
// bundles by lower-cased path, and `dontUnload` marks the paths that the unload-all pass must
// skip. A null `resmgr` means the process-wide manager.
struct ResourceManager::Tables {
    ResmgrNative* resmgr = nullptr;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> loadedSprites;
    std::vector<std::string> loading;
    std::unordered_map<std::string, AssetBundlePtr> dontUnload;
    std::unordered_map<std::string, AssetBundlePtr> loaded;
};

namespace {

bool EndsWith(const std::string& text, std::string_view ending) {
    // The length test comes first because the subtraction is unsigned: "png" against ".png" would
    // otherwise wrap round instead of giving a negative offset.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void SetOnImage(const engine::Ref<engine::Transform>& target, const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Transform* transform = target.Get();
    // The target is read when the sprite arrives, possibly long after the request, so a null
    // transform is a normal outcome and ends quietly.
    if (!transform || !sprite) return;
    auto* image = transform->GetGameObject()->GetComponent<engine::ui::Image>();
    if (!image) {
        EngineLog::Error("(Res) " + transform->GetGameObject()->Name() + " has no image for " + sprite->name);
        return;
    }
    image->SetSprite(std::make_shared<const engine::ui::Sprite>(engine::ui::SpriteRegistry::FromEngineSprite(*sprite)));
}

}  // namespace

ResourceManager::Tables& ResourceManager::State() {
    // Built on first use and never replaced as an object: Reset assigns into it, so a reference to
    // the tables stays valid, while iterators into them do not.
    static Tables tables;
    return tables;
}

ResmgrNative& ResourceManager::Resmgr() {
    ResmgrNative* manager = State().resmgr;
    return manager ? *manager : ResmgrNative::Instance();
}

void ResourceManager::UseResmgr(ResmgrNative* manager) { State().resmgr = manager; }

void ResourceManager::Reset() {
    // The chosen manager is carried over the wipe, so a test that installed its own keeps it after
    // clearing the tables.
    ResmgrNative* manager = State().resmgr;
    State() = Tables{};
    State().resmgr = manager;
}

const std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& ResourceManager::loadedSprites() {
    return State().loadedSprites;
}
const std::vector<std::string>& ResourceManager::mLoadingAssetBundles() { return State().loading; }
const std::unordered_map<std::string, AssetBundlePtr>& ResourceManager::mLoadedAssetBundles() { return State().loaded; }
const std::unordered_map<std::string, AssetBundlePtr>& ResourceManager::mDontUnloadAssetBundles() {
    return State().dontUnload;
}

// ---- cover pictures ----

std::string ResourceManager::GetImagePath(const std::string& file) { return "covers/" + file + ".png"; }

// An empty name or a failed load never calls onload, so callers can't count on an answer. A cached
// sprite answers before this call returns, a fresh one when the load does.
void ResourceManager::LoadTexture(const std::string& file, SpriteCallback onload, engine::Transform* image) {
    if (file.empty()) return;
    // "abc" becomes "covers/abc.png", while "covers/abc.png" is taken as it is, so both forms
    // share one cache entry.
    const std::string path = EndsWith(file, ".png") ? file : GetImagePath(file);
    engine::Ref<engine::Transform> target(image);
    if (auto it = State().loadedSprites.find(path); it != State().loadedSprites.end()) {
        if (onload) onload(it->second);
        SetOnImage(target, it->second);
        return;
    }
    Resmgr().LoadAssetImageAsync(kCoverGroup, path, "",
                                 [path, onload, target](std::shared_ptr<engine::Texture> texture, const std::string&) {
        if (!texture) {
            GameLog::Debug("没有加载到:" + path);
            return;
        }
        auto& sprites = State().loadedSprites;
        auto it = sprites.find(path);
        // A second request for the same path may have cached it first; both share one sprite.
        if (it == sprites.end()) it = sprites.emplace(path, engine::Sprite::Create(path, std::move(texture))).first;
        if (onload) onload(it->second);
        SetOnImage(target, it->second);
    });
}

// ---- bundles ----

bool ResourceManager::LoadAssetBundleInternal(const std::string& path, const BundleLoaded& onLoad) {
    // The key is used exactly as given, so a path with capitals finds nothing;
    // LoadAssetBundleAsync lowers it before calling.
    auto it = State().loaded.find(path);
    if (it == State().loaded.end() || !it->second || !it->second->IsLive()) return false;
    if (onLoad) onLoad(it->second);
    return true;
}

void ResourceManager::LoadAssetBundleAsync(const std::string& givenPath, BundleLoaded onLoad,
                                           ProgressCallback onProgress, bool dontUnload) {
    const std::string path = engine::AsciiLowerCopy(givenPath);
    // A live bundle is answered at once, inside this call. The dontUnload flag of such a request
    // is not looked at: it counts only for the request that does the load.
    if (LoadAssetBundleInternal(path, onLoad)) return;
    Tables& tables = State();
    if (tables.loaded.contains(path)) {
        // Kept but unloaded behind the table's back: it counts as no bundle.
        if (onLoad) onLoad(GetLoadedAssetBundle(path));
        return;
    }
    // A second request for a path still in flight isn't queued behind the first: it gets null
    // straight away, which here means "not yet" and not "failed".
    if (std::find(tables.loading.begin(), tables.loading.end(), path) != tables.loading.end()) {
        if (onLoad) onLoad(nullptr);
        return;
    }
    // Listed before the request goes out, so the answer finds the entry to erase however soon it
    // comes.
    tables.loading.push_back(path);
    Resmgr().LoadAssetBundleAsync(kBundleGroup, path, path,
                                  [path, onLoad, dontUnload](AssetBundlePtr bundle, const std::string& tag) {
        Tables& state = State();
        // Erased on success and failure alike, and before onLoad runs, so a failed path can be
        // asked for again, even from inside the callback.
        std::erase(state.loading, path);
        if (bundle) {
            const std::string key = engine::AsciiLowerCopy(tag);
            state.loaded[key] = bundle;
            if (dontUnload) state.dontUnload[key] = bundle;
        }
        if (onLoad) onLoad(std::move(bundle));
    }, std::move(onProgress));
}

AssetBundlePtr ResourceManager::GetLoadedAssetBundle(const std::string& givenPath) {
    const std::string path = engine::AsciiLowerCopy(givenPath);
    auto it = State().loaded.find(path);
    if (it == State().loaded.end()) {
        GameLog::Error("Fail to load bundle, {0}", path);
        return nullptr;
    }
    // A kept entry whose bundle was unloaded gives null without the error above, which is for
    // unknown paths only.
    return it->second && it->second->IsLive() ? it->second : nullptr;
}

// The raw table entry: no lower-casing, no log, and the bundle may already be unloaded.
// UnloadAssetBundle relies on that to remove dead entries too.
AssetBundlePtr ResourceManager::GetAssetBundleInfo(const std::string& path) {
    auto it = State().loaded.find(path);
    return it == State().loaded.end() ? nullptr : it->second;
}

AssetBundlePtr ResourceManager::BundleForAsset(const std::string& bundlePath, const std::string& assetName) {
    AssetBundlePtr bundle = GetLoadedAssetBundle(bundlePath);
    // Logged for an unloaded bundle as well, where the lookup itself stays silent, and it adds the
    // asset name to the trace.
    if (!bundle) GameLog::Error("Fail to load asset from resouse manager, {0}-{1}", bundlePath, assetName);
    return bundle;
}

// Goes through the bundle tables, so asking while the same bundle is still loading gives an empty
// asset, just as a failed load does.
void ResourceManager::LoadAssetAsync(const std::string& bundlePath, const std::string& assetName, BundleAssetType type,
                                     AssetLoaded onLoad) {
    LoadAssetBundle(bundlePath, [assetName, type, onLoad](AssetBundlePtr bundle) {
        if (!onLoad) return;
        // A load calls back once: a missing bundle answers with no asset.
        onLoad(bundle ? bundle->LoadAsset(assetName, type) : BundleAsset{});
    });
}

void ResourceManager::LoadAssetAsync(const std::string& group, const std::string& path, const std::string& resName,
                                     BundleLoaded onLoad, ProgressCallback onProgress) {
    // Nothing is stored here: the path keeps its case, two calls make two requests, and the unload
    // methods of this class don't know the bundle.
    Resmgr().LoadAssetBundleAsync(group, path, resName, [path, onLoad](AssetBundlePtr bundle, const std::string&) {
        if (onLoad) onLoad(std::move(bundle));
        GameLog::Debug("(ResmgrNative)加载资源 {0} 完成", path);
    }, std::move(onProgress));
}

void ResourceManager::UnloadAssetBundle(const std::string& givenPath, bool unloadAllLoadedObjects) {
    const std::string path = engine::AsciiLowerCopy(givenPath);
    // This local pointer keeps the bundle alive until the end of the call, after its table entry
    // is erased. An unknown path is ignored.
    AssetBundlePtr bundle = GetAssetBundleInfo(path);
    if (!bundle) return;
    bundle->Unload(unloadAllLoadedObjects);
    State().loaded.erase(path);
    GameLog::Debug("AssetBundle [" + path + "] has been unloaded successfully，unloadAllLoadedObjects = " +
                   (unloadAllLoadedObjects ? "True" : "False"));
}

void ResourceManager::UnloadAllAssetBunblde() {
    Tables& tables = State();
    // Paths are collected first and erased afterwards, since erasing inside the range loop would
    // invalidate its iterator. With "a" and "b" loaded and "b" marked to keep, "a" is unloaded and
    // erased and "b" stays untouched.
    std::vector<std::string> unloaded;
    for (auto& [path, bundle] : tables.loaded) {
        if (tables.dontUnload.contains(path)) continue;
        if (bundle && bundle->IsLive()) bundle->Unload(true);
        unloaded.push_back(path);
    }
    for (const std::string& path : unloaded) tables.loaded.erase(path);
}

bool ResourceManager::SaveToCache(const std::string& path, std::span<const uint8_t> data) {
    // The path is resolved against the cache folder before anything touches the disk, so a refused
    // path leaves no folder behind.
    std::optional<std::filesystem::path> file = ResPath::Resolve(Resmgr().cacheurl(), path);
    if (!file) {
        EngineLog::Error("(Res) SaveToCache refused path \"" + path.substr(0, 200) + "\"");
        return false;
    }
    std::error_code error;
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(file->parent_path(), error);
    if (error) {
        EngineLog::Error("(Res) SaveToCache cannot make " + file->parent_path().string() + ": " + error.message());
        return false;
    }
    // A reader (or a crash) sees the old bytes or the new ones, never half of each.
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (!engine::WriteFileAtomically(*file, bytes)) {
        EngineLog::Error("(Res) SaveToCache cannot write " + file->string());
        return false;
    }
    return true;
}

}  // namespace game
