#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/AssetBundle.h"
#include "resources/DownloadQueue.h"

namespace engine {
struct Sprite;
class Transform;
}  // namespace engine

namespace game {

class ResmgrNative;

// Process-wide tables over the resource system: cover pictures turned into sprites, and
// bundles loaded once and kept by path. Main thread only; answers come from the resource
// system's per-frame step.
class ResourceManager {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite> sprite)>;
    using BundleLoaded = std::function<void(AssetBundlePtr bundle)>;
    using AssetLoaded = std::function<void(BundleAsset asset)>;

    ResourceManager() = delete;

    // ---- cover pictures ----
    // "covers/" + file + ".png".
    static std::string GetImagePath(const std::string& file);
    // The picture as a sprite, made once per path and kept for the process. A name without
    // ".png" is a cover name. `image`, when given, gets the sprite on its UI image too.
    static void LoadTexture(const std::string& file, SpriteCallback onload, engine::Transform* image);
    static const std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& loadedSprites();

    // ---- bundles (paths are lower-cased, except in GetAssetBundleInfo and LoadAssetBundleInternal) ----
    static void LoadAssetBundleAsync(const std::string& path, BundleLoaded onLoad, ProgressCallback onProgress,
                                     bool dontUnload);
    static void LoadAssetBundleAsync(const std::string& path, BundleLoaded onLoad, ProgressCallback onProgress) {
        LoadAssetBundleAsync(path, std::move(onLoad), std::move(onProgress), false);
    }
    static void LoadAssetBundle(const std::string& path, BundleLoaded onLoad) {
        LoadAssetBundleAsync(path, std::move(onLoad), nullptr, false);
    }
    static void LoadAssetBundle(const std::string& path, BundleLoaded onLoad, bool dontUnload) {
        LoadAssetBundleAsync(path, std::move(onLoad), nullptr, dontUnload);
    }
    // True (and onLoad called) when a live bundle is kept under exactly this key.
    static bool LoadAssetBundleInternal(const std::string& path, const BundleLoaded& onLoad);
    // Null, with an error logged, for a path never loaded; null for an unloaded bundle.
    static AssetBundlePtr GetLoadedAssetBundle(const std::string& path);
    static AssetBundlePtr GetAssetBundleInfo(const std::string& path);

    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& bundlePath, const std::string& assetName) {
        AssetBundlePtr bundle = BundleForAsset(bundlePath, assetName);
        return bundle ? bundle->LoadAsset<T>(assetName) : nullptr;
    }
    // onLoad gets the asset, or an empty one when the bundle or the asset is missing.
    static void LoadAssetAsync(const std::string& bundlePath, const std::string& assetName, BundleAssetType type,
                               AssetLoaded onLoad);
    // Straight from the resource system, without the tables.
    static void LoadAssetAsync(const std::string& group, const std::string& path, const std::string& resName,
                               BundleLoaded onLoad, ProgressCallback onProgress);
    static void UnloadAssetBundle(const std::string& path, bool unloadAllLoadedObjects);
    // Unloads every bundle not loaded with the keep flag.
    static void UnloadAllAssetBunblde();

    // Writes data to the resource cache folder + path (a relative path that must stay in
    // it); false, with the reason logged, when refused or the file system fails.
    static bool SaveToCache(const std::string& path, std::span<const uint8_t> data);

    // The group bundles are asked for in.
    static constexpr const char* kBundleGroup = "game-118";
    // The group covers come from.
    static constexpr const char* kCoverGroup = "resources";

    // Tests and tools point the class at their own resource manager; null restores the
    // process-wide one.
    static void UseResmgr(ResmgrNative* manager);
    // Forgets every table (tests).
    static void Reset();
    static const std::vector<std::string>& mLoadingAssetBundles();
    static const std::unordered_map<std::string, AssetBundlePtr>& mLoadedAssetBundles();
    static const std::unordered_map<std::string, AssetBundlePtr>& mDontUnloadAssetBundles();

private:
    struct Tables;
    static Tables& State();
    static ResmgrNative& Resmgr();
    static AssetBundlePtr BundleForAsset(const std::string& bundlePath, const std::string& assetName);
};

}  // namespace game
