#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "foundation/Singleton.h"
#include "resources/AssetBundle.h"
#include "resources/AssetCatalog.h"
#include "resources/DownloadQueue.h"
#include "resources/LocalVersion.h"
#include "resources/RemoteVersion.h"

namespace engine {
class GameObject;
class Texture;
}

namespace game {

// The process-wide resource manager: the local and server version views, the download
// queue, loads of group files by record, and the object template cache.
class ResmgrNative : public Singleton<ResmgrNative> {
public:
    // nullopt: success; otherwise the failure's message.
    using InitCallback = std::function<void(std::optional<std::string> failure)>;
    using DownloadCallback = std::function<void(const ResInfoPtr& record, std::optional<std::string> failure,
                                                const std::string& hint)>;
    using LoadObjectCallback = std::function<void(std::shared_ptr<const engine::ObjectTemplate> obj)>;
    // Null on failure.
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture> texture, const std::string& tag)>;
    using BundleCallback = std::function<void(AssetBundlePtr bundle, const std::string& tag)>;

    static constexpr float kServerWaitSeconds = 3.f;

    // Roots from the running engine when there is one, else the source tree's folders.
    ResmgrNative();
    ResmgrNative(std::filesystem::path packagedRoot, std::filesystem::path persistentRoot);

    // ---- set-up and start-up ----
    void BeginInit(std::string remoteURL, InitCallback onInit, std::vector<std::string> groups, int taskMaxCount,
                   bool checkRemote);
    // The per-frame step: queue, template loads, the server wait.
    void Update(float deltaTime);
    std::vector<ResInfoPtr> GetNeedDownloadRes(const std::vector<std::string>& groups) const;

    // ---- the queue ----
    void Load(const std::string& url, const std::string& path, const std::string& tag, DownCallback onLoad,
              ProgressCallback onProgress = nullptr, std::optional<DownloadTarget> download = std::nullopt);
    void LoadFromRemote(const std::string& path, const std::string& tag, DownCallback onLoad,
                        ProgressCallback onProgress = nullptr, std::optional<DownloadTarget> download = std::nullopt);
    void LoadFromStreamingAssets(const std::string& path, const std::string& tag, DownCallback onLoad);
    void LoadFromStreamingAssetsCache(const std::string& path, const std::string& tag, DownCallback onLoad);
    void WaitForTaskFinish(std::function<void()> finish) { queue_->WaitForTaskFinish(std::move(finish)); }
    std::string RemoteAddress(const std::string& path) const;

    // ---- loads by group ----
    bool CheckGroupExist(const std::string& group) const;
    bool CheckResInfoExist(const std::string& group, const std::string& path) const;
    ResInfoPtr GetResInfo(const std::string& group, const std::string& path) const;
    // The record exists and can be read now (packaged or cached).
    bool CheckFileExist(const std::string& group, const std::string& path) const;

    // Text; downloaded into the group when not readable. A failure gives ok == false.
    void LoadAssetTextAsync(const std::string& group, const std::string& path, const std::string& tag,
                            DownCallback onLoad, ProgressCallback onProgress = nullptr);
    // Bytes; also read from "game-118" when only that group has the file.
    void LoadAssetBytesAsync(const std::string& group, const std::string& path, const std::string& tag,
                             DownCallback onLoad, ProgressCallback onProgress = nullptr);
    // A decoded texture; downloaded (without progress) when not readable. Success answers
    // with the path as the tag, a failed download with the given tag.
    void LoadAssetImageAsync(const std::string& group, const std::string& path, const std::string& tag,
                             TextureCallback onLoad, ProgressCallback onProgress = nullptr);
    // A bundle; also read from "game-118" when only that group has the file.
    void LoadAssetBundleAsync(const std::string& group, const std::string& path, const std::string& tag,
                              BundleCallback onLoad, ProgressCallback onProgress = nullptr);
    // Text of a readable record only; never downloads.
    void LoadTextAsset(const std::string& group, const std::string& path, const std::string& tag, DownCallback onLoad);
    // Makes sure a record exists and downloads it (lists saved after success).
    void Download(const std::string& group, const std::string& path, DownloadCallback onDown,
                  ProgressCallback onProgress = nullptr);
    // ResInfo.Download: the record's file from the server into the cache, kept only when
    // complete and matching the server's list.
    void DownloadRecord(const ResInfoPtr& record, DownloadCallback onDown, ProgressCallback onProgress,
                        bool updateVerInfo);
    // Reads a record from where its state says. An empty answer marks it for a download.
    void ReadRecord(const ResInfoPtr& record, const std::string& tag, DownCallback onLoad);

    // ---- object templates ----
    void LoadStart();
    void PreLoadObject(const std::string& path, LoadObjectCallback callback);
    bool IsLoadEnd() const { return m_LoadMax - m_LoadCount <= 0; }
    // 1 with nothing requested: nothing is left to wait for.
    float GetProgress() const { return m_LoadMax == 0 ? 1.f : static_cast<float>(m_LoadCount) / static_cast<float>(m_LoadMax); }
    engine::GameObject* InstantiateGameObject(const std::string& path) const;
    // Forgets the loaded templates: they belong to the engine that loaded them, and a new
    // engine (or test) must load its own.
    void ClearTemplateCache();
    // The engine the templates came from is going: its templates, the loads still waiting
    // for it, their counts, the queued and running loads and its start-up's answer go with
    // it (the manager outlives engines in tests and tools).
    void ReleaseEngine();

    // ---- asset catalog ----
    // The template catalog whose server DoUpdateAddressadble asks; without one a catalog
    // without server under the data folder's "Catalog" is used, and the refresh ends at
    // its check.
    void SetCatalog(std::shared_ptr<AssetCatalog> catalog) { catalog_ = std::move(catalog); }
    // Refreshes the catalog from its server and downloads what each updated locator needs,
    // logging the sizes and the progress. A routine for a component to run; nothing starts it.
    engine::Routine DoUpdateAddressadble();

    // ---- state ----
    DownloadQueue& Queue() { return *queue_; }
    const LocalVersionPtr& verLocal() const { return verLocal_; }
    const RemoteVersionPtr& verRemote() const { return verRemote_; }
    const std::string& remoteurl() const { return remoteurl_; }
    void SetRemoteUrl(std::string url) { remoteurl_ = std::move(url); }
    const std::filesystem::path& localRoot() const { return packagedRoot_; }
    const std::filesystem::path& cacheurl() const { return cacheDir_; }
    void SetCacheUrl(std::filesystem::path dir) { cacheDir_ = std::move(dir); }
    bool checkRemote() const { return checkRemote_; }
    bool WaitingForServer() const { return waitingForServer_; }
    std::string ToString() const { return queue_->ToString(); }
    // Other roots with a fresh local view: one process-wide manager serves engines that
    // come and go with their own folders (tests, tools). Without a call the manager takes
    // the roots of each engine it first loads for.
    void SetRoots(std::filesystem::path packagedRoot, std::filesystem::path persistentRoot);
    // The local view alone, without a start-up (tests, tools).
    void InitLocal(std::vector<std::string> groups, std::function<void()> onDone);

private:
    friend class ResmgrNativeTestAccess;
    void OnServerAnswered(std::optional<std::string> failure, const std::vector<std::string>& groups);
    void CompareWithRemote(const std::vector<std::string>& groups);
    // The answer with the record that was read (null when no read happened), so the
    // typed loads can mark a record whose content proves unusable.
    using RecordAnswer = std::function<void(const DownResult& answer, const ResInfoPtr& record)>;
    void LoadAsync(const std::string& group, const std::string& path, const std::string& readTag,
                   const std::string& failTag, RecordAnswer onLoad, ProgressCallback onProgress, bool alsoMainGroup);
    LocalVersion::Env MakeLocalEnv();
    bool HasFreeDisk() const;
    // Ties the manager to the running engine (released with it) and, unless roots were
    // set, adopts that engine's folders.
    void BindToEngine();
    void ApplyRoots(std::filesystem::path packagedRoot, std::filesystem::path persistentRoot);

    // Replaced when an engine goes: its loads were asked by that engine's objects.
    std::unique_ptr<DownloadQueue> queue_ = std::make_unique<DownloadQueue>();
    std::filesystem::path packagedRoot_;
    std::filesystem::path cacheDir_;
    bool rootsFollowEngine_ = true;
    std::string remoteurl_;
    bool checkRemote_ = false;
    LocalVersionPtr verLocal_;
    RemoteVersionPtr verRemote_;
    InitCallback onInit_;
    bool waitingForServer_ = false;
    float serverWaitLeft_ = -1.f;
    uint64_t generation_ = 0;

    struct PendingObject {
        std::string path;
        LoadObjectCallback callback;
    };
    std::vector<PendingObject> pendingObjects_;
    std::unordered_map<std::string, std::shared_ptr<const engine::ObjectTemplate>> m_DictObj;
    int32_t m_LoadCount = 0;
    int32_t m_LoadMax = 0;
    std::shared_ptr<AssetCatalog> catalog_;
};

// ResInfo.Download under its own name, for the callers that think in records.
inline void DownloadResInfo(const ResInfoPtr& record, ResmgrNative::DownloadCallback onDown,
                            ProgressCallback onProgress, bool updateVerInfo) {
    ResmgrNative::Instance().DownloadRecord(record, std::move(onDown), std::move(onProgress), updateVerInfo);
}

}  // namespace game
