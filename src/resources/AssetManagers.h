#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "foundation/Singleton.h"
#include "resources/DownloadQueue.h"

namespace game {

// A preload answers each list index once: the index when the asset is ready, -1 when it
// could not be found.
using PreloadCallback = std::function<void(int index)>;

// How a preload list entry becomes a cache key and a path in its group.
struct AssetName {
    std::string key;
    std::string path;
    // nullopt for a name that could leave its folder.
    static std::optional<AssetName> From(std::string_view name, std::string_view folder, bool addTxt);
};

template <class T>
class IAssetManager {
public:
    virtual ~IAssetManager() = default;
    virtual std::string BasePath() const = 0;
    virtual void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad) = 0;
    virtual std::optional<T> Load(const std::string& assetName) = 0;
    virtual void UnloadAll() = 0;
};

// Note charts: built-in "Notes/", then "resources" (downloaded when needed); user charts
// from the persistent data folder.
class NoteAssetManager : public Singleton<NoteAssetManager>, public IAssetManager<std::string> {
public:
    std::string BasePath() const override { return "notes/"; }
    void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad) override {
        Preload(resList, std::move(onLoad), nullptr);
    }
    void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad, ProgressCallback onProgress);
    std::optional<std::string> Load(const std::string& assetName) override;
    std::optional<std::string> Load(const std::string& assetName, bool isDIY);
    void UnloadAll() override { mLoadedAssets.clear(); }

    void PreLoadDIY(const std::string& name, std::function<void()> onFailed);
    std::optional<std::string> LoadDIY(const std::string& name) const;
    void DeleteDIYNote(const std::string& fileName);
    void Predown(const std::string& path);
    std::filesystem::path DIYNotePath() const;

private:
    std::unordered_map<std::string, std::string> mDIYAssetsNotes;
    std::unordered_map<std::string, std::string> mLoadedAssets;
};

// Sound clips: built-in sound folders, then "resources" (and "game-118"), decoded here.
class SoundAssetManager : public Singleton<SoundAssetManager>, public IAssetManager<engine::AudioClipPtr> {
public:
    std::string BasePath() const override { return "sounds/"; }
    void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad) override {
        Preload(resList, std::move(onLoad), nullptr);
    }
    void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad, ProgressCallback onProgress);
    // The clip now, or nullopt; a miss is remembered, so it warns once per name.
    std::optional<engine::AudioClipPtr> Load(const std::string& assetName) override;
    void UnloadAll() override;

    void PreLoadDIY(const std::string& audioPath, std::function<void()> onFinish, std::function<void()> onFailed);
    void SetDIYAudio(engine::AudioClipPtr clip, std::string path);
    engine::AudioClipPtr LoadDIY() const { return AudioDIY; }
    void ClearAudioDIY() { AudioDIY.reset(); }
    bool CheckFileExist(const std::string& path) const;

private:
    static engine::AudioClipPtr FromBuiltin(const std::string& folder, const std::string& name);

    std::unordered_map<std::string, engine::AudioClipPtr> mLoadedClips;
    engine::AudioClipPtr AudioDIY;
    std::string currentDIYPath;
};

// Table texts: the packaged "tables/", then "game-118" (never downloaded).
class TextAssetManager : public Singleton<TextAssetManager>, public IAssetManager<std::string> {
public:
    std::string BasePath() const override { return "tables/"; }
    void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad) override;
    void Preload(const std::vector<std::string>& resList, PreloadCallback onLoad, ProgressCallback) {
        Preload(resList, std::move(onLoad));
    }
    std::optional<std::string> Load(const std::string& assetName) override;
    void UnloadAll() override { mLoadedAssets.clear(); }
    void UnloadAssets(const std::string& name);
    // The table reader takes its texts from here from now on.
    static void RegisterAsTableSource();

private:
    std::unordered_map<std::string, std::string> mLoadedAssets;
};

}  // namespace game
