/*
 * Loads game resources by group and path, and merges the server's version lists into the local
 * ones. BeginInit reads the local lists, then the server's, and reports through onInit_;
 * afterwards a record's state decides whether its file is read from the packaged folder, read from
 * the download cache or fetched first. Reads and downloads share one queue, stepped by Update,
 * which also runs the waiting template loads and the limit on the server's answer. generation_
 * ties start-up callbacks to the roots and engine they began with, so outdated ones are dropped.
 */
#include "resources/ResmgrNative.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/FileUtility.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/ResPath.h"
#include "resources/ResourceHooks.h"

namespace game {

namespace {

// A running engine's folder comes first, then the one set at build time, then a folder relative to
// the working directory.
std::filesystem::path DefaultPackagedRoot() {
    if (engine::Engine::Exists()) return engine::Engine::Instance().Roots().streamingAssets;
#ifdef GAME_STREAMING_ASSETS_DIR
    return GAME_STREAMING_ASSETS_DIR;
#else
    return "streaming_assets";
#endif
}

std::filesystem::path DefaultPersistentRoot() {
    if (engine::Engine::Exists()) return engine::Engine::Instance().Roots().persistentData;
    return FileUtility::PersistentDataPath();
}

// Only a dot after the last "/" counts: "v1.2/list" has no extension, "v1/list.txt" has one.
// RemoteAddress relies on this to decide about lower-casing.
bool HasExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Builds the answer for a request that never reached the queue or whose download failed. sent =
// false lets a receiver tell it from a server's reply, and the hint defaults to a network failure.
DownResult Failed(const std::string& tag, std::string error, std::string hint = LoadHint::NetworkFailed) {
    DownResult result;
    result.tag = tag;
    result.sent = false;
    result.error = std::move(error);
    result.hint = std::move(hint);
    return result;
}

}  // namespace

// The delegated constructor sets rootsFollowEngine_ to false, so it has to be turned on in this
// body, after the delegation. Default roots may later be swapped for those of a new engine; roots
// passed in explicitly may not.
ResmgrNative::ResmgrNative() : ResmgrNative(DefaultPackagedRoot(), DefaultPersistentRoot()) {
    rootsFollowEngine_ = true;
}

ResmgrNative::ResmgrNative(std::filesystem::path packagedRoot, std::filesystem::path persistentRoot)
    : packagedRoot_(std::move(packagedRoot)), cacheDir_(std::move(persistentRoot) / "vercache") {
    rootsFollowEngine_ = false;
    // MakeLocalEnv reads cacheDir_, so the folders must be set before the local lists are created.
    verLocal_ = std::make_shared<LocalVersion>(MakeLocalEnv());
}

// Strictly more than the minimum is required; exactly kMinFreeDiskMb counts as too little.
bool ResmgrNative::HasFreeDisk() const {
    return queue_->FreeDiskMb() > DownloadQueue::kMinFreeDiskMb;
}

// Gives LocalVersion its access to loading and disk space without making it know this class. The
// lambdas hold a plain this, so the manager has to outlive their use. The cache folder is handed
// over here too, which is why a change of roots needs a new LocalVersion.
LocalVersion::Env ResmgrNative::MakeLocalEnv() {
    LocalVersion::Env env;
    env.loadPackaged = [this](const std::string& path, const std::string& tag, DownCallback onLoad) {
        LoadFromStreamingAssets(path, tag, std::move(onLoad));
    };
    env.cacheDir = cacheDir_;
    env.hasFreeDisk = [this] { return HasFreeDisk(); };
    return env;
}

namespace {
// Lives as long as the engine the manager loads for.
class EngineRelease final : public engine::EngineSystem {
public:
    // Runs when the engine destroys its systems. The manager may not exist at that point, hence
    // the null check.
    ~EngineRelease() override {
        if (auto* resmgrNative = ResmgrNative::Find()) resmgrNative->ReleaseEngine();
    }
};

}  // namespace

// Ties the manager to the running engine once per engine: the EngineRelease system doubles as the
// mark that this was done, so repeated calls return early. It is looked up before being added
// because only the first call for an engine may go on to the roots check below.
void ResmgrNative::BindToEngine() {
    if (!engine::Engine::Exists()) return;
    engine::Engine& running = engine::Engine::Instance();
    if (running.FindSystem<EngineRelease>()) return;
    running.GetOrAddSystem<EngineRelease>();
    // A manager made for an earlier engine would keep writing into that engine's folders.
    if (rootsFollowEngine_ && (packagedRoot_ != running.Roots().streamingAssets ||
                               cacheDir_ != running.Roots().persistentData / "vercache"))
        ApplyRoots(running.Roots().streamingAssets, running.Roots().persistentData);
}

// ---- queue entry points ----

void ResmgrNative::Load(const std::string& url, const std::string& path, const std::string& tag, DownCallback onLoad,
                        ProgressCallback onProgress, std::optional<DownloadTarget> download) {
    // Each load binds first, so the release hook is in place before the queue holds callbacks
    // belonging to this engine's objects.
    BindToEngine();
    queue_->Load(url, path, tag, std::move(onLoad), std::move(onProgress), std::move(download));
}

// Puts the encoded path where "{0}" stands in remoteurl_. With "res/{0}?v=1", "Lang/EN" gives
// "res/lang/en?v=1", while "Lang/EN.txt" keeps its case because it has an extension. An empty
// result means that no server is configured or the pattern has no slot.
std::string ResmgrNative::RemoteAddress(const std::string& path) const {
    size_t slot = remoteurl_.find("{0}");
    if (remoteurl_.empty() || slot == std::string::npos) return {};
    std::string requested = path;
    if (!HasExtension(requested)) {
        std::transform(requested.begin(), requested.end(), requested.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    // slot + 3 skips the three characters of "{0}".
    return remoteurl_.substr(0, slot) + ResPath::EncodePath(requested) + remoteurl_.substr(slot + 3);
}

void ResmgrNative::LoadFromRemote(const std::string& path, const std::string& tag, DownCallback onLoad,
                                  ProgressCallback onProgress, std::optional<DownloadTarget> download) {
    // A refused path or a missing server is answered at once, before this call returns, so callers
    // must be ready for onLoad to run inside it.
    if (!ResPath::Normalize(path)) {
        EngineLog::Error("(ResmgrNative) refused server path \"" + path.substr(0, 200) + "\"");
        if (onLoad) onLoad(Failed(tag, "refused path"));
        return;
    }
    std::string address = RemoteAddress(path);
    if (address.empty()) {
        GameLog::Debug("(ResmgrNative) no content server for " + path);
        if (onLoad) onLoad(Failed(tag, "no content server configured"));
        return;
    }
    // Case counts: a lower-cased path never matches.
    if (HasExtension(path) && path.find("HotSongData") != std::string::npos) {
        if (ResourceHooks::Instance().setSongListRedPoint) ResourceHooks::Instance().setSongListRedPoint();
    }
    GameLog::Debug("(ResmgrNative)Request url " + address);
    Load(address, path, tag, std::move(onLoad), std::move(onProgress), std::move(download));
}

void ResmgrNative::LoadFromStreamingAssets(const std::string& path, const std::string& tag, DownCallback onLoad) {
    std::optional<std::filesystem::path> file = ResPath::Resolve(packagedRoot_, path);
    if (!file) {
        if (onLoad) onLoad(Failed(tag, "refused path"));
        return;
    }
    Load(ResPath::FileUrl(std::filesystem::absolute(*file)), path, tag, std::move(onLoad));
}

// Same steps as the packaged load, but rooted at cacheDir_, where DownloadRecord places its files.
// It does not look at record states; ReadRecord makes that choice.
void ResmgrNative::LoadFromStreamingAssetsCache(const std::string& path, const std::string& tag, DownCallback onLoad) {
    std::optional<std::filesystem::path> file = ResPath::Resolve(cacheDir_, path);
    if (!file) {
        if (onLoad) onLoad(Failed(tag, "refused path"));
        return;
    }
    Load(ResPath::FileUrl(std::filesystem::absolute(*file)), path, tag, std::move(onLoad));
}

// Clearing the flag pins these folders: BindToEngine will not replace them when another engine
// starts.
void ResmgrNative::SetRoots(std::filesystem::path packagedRoot, std::filesystem::path persistentRoot) {
    rootsFollowEngine_ = false;
    ApplyRoots(std::move(packagedRoot), std::move(persistentRoot));
}

// Leaves rootsFollowEngine_ alone so that BindToEngine can use it and still follow the next
// engine. Everything derived from the old folders is dropped together: the server's lists, the
// local lists and the templates. A new start-up is needed to fill the lists again.
void ResmgrNative::ApplyRoots(std::filesystem::path packagedRoot, std::filesystem::path persistentRoot) {
    packagedRoot_ = std::move(packagedRoot);
    cacheDir_ = std::move(persistentRoot) / "vercache";
    ++generation_;  // answers of the old roots' start-up are dropped
    waitingForServer_ = false;
    serverWaitLeft_ = -1.f;
    verRemote_.reset();
    // Created after cacheDir_ has changed, because MakeLocalEnv reads it.
    verLocal_ = std::make_shared<LocalVersion>(MakeLocalEnv());
    ClearTemplateCache();
}

// ---- start-up ----

void ResmgrNative::InitLocal(std::vector<std::string> groups, std::function<void()> onDone) {
    // Binding may change the roots and replace verLocal_, so it comes before the lists are created
    // and read.
    BindToEngine();
    verLocal_ = std::make_shared<LocalVersion>(MakeLocalEnv());
    verLocal_->BeginInit(std::move(onDone), std::move(groups));
}

// Starts the two-stage start-up: local lists first, then the server's if checkRemote is set and an
// address can be built. onInit gets nullopt on success, on a local-only start and when the wait
// runs out, and the failure text when the server's lists fail. It can therefore be called more
// than once for one start-up.
void ResmgrNative::BeginInit(std::string remoteURL, InitCallback onInit, std::vector<std::string> groups,
                             int taskMaxCount, bool checkRemote) {
    GameLog::Info("Resmgr Native Remote Url ");
    GameLog::Info(" " + remoteURL + " ");
    GameLog::Info("TaskMaxCount " + std::to_string(taskMaxCount) + "  CheckRemote " + (checkRemote ? "True" : "False"));
    remoteurl_ = std::move(remoteURL);
    queue_->SetTaskMaxCount(taskMaxCount);
    // The name is only a probe: RemoteAddress comes back empty when remoteurl_ is empty or lacks
    // "{0}", whatever path it is given.
    if (checkRemote && RemoteAddress("x.txt").empty()) {
        EngineLog::Info("(ver)no content server configured; using the packaged resources");
        checkRemote = false;
    }
    checkRemote_ = checkRemote;
    // Must precede ++generation_ and the new verLocal_. Binding can apply new roots, which raises
    // generation_ itself; done later, it would make this start-up look outdated and discard its
    // lists.
    BindToEngine();
    onInit_ = std::move(onInit);
    waitingForServer_ = false;
    serverWaitLeft_ = -1.f;
    // The callbacks below keep this number. If a second BeginInit, a change of roots or an engine
    // release raises generation_ meanwhile, say from 4 to 5, those holding 4 return without
    // touching the new state.
    const uint64_t generation = ++generation_;
    verLocal_ = std::make_shared<LocalVersion>(MakeLocalEnv());
    verLocal_->BeginInit([this, groups, generation] {
        if (generation != generation_) return;
        EngineLog::Info("(ver)onInitLocal");
        if (!checkRemote_) {
            if (onInit_) onInit_(std::nullopt);
            return;
        }
        EngineLog::Info("(ver)initRemote");
        // The wait is armed before the request starts, so an answer arriving during BeginInit can
        // clear it; armed afterwards, it would stay set for an answer already handled.
        waitingForServer_ = true;
        serverWaitLeft_ = kServerWaitSeconds;
        // Stored before its BeginInit runs because OnServerAnswered reads the lists through
        // verRemote_.
        verRemote_ = std::make_shared<RemoteVersion>();
        verRemote_->BeginInit(
            [this](const std::string& path, const std::string& tag, DownCallback onLoad) {
                LoadFromRemote(path, tag, std::move(onLoad));
            },
            [this, groups, generation](std::optional<std::string> failure) {
                if (generation == generation_) OnServerAnswered(std::move(failure), groups);
            },
            groups, verLocal_);
    }, groups);
}

// Reached only while the start-up's generation is current. That still holds after the time limit
// has passed, so a late answer is merged too and onInit_ is called again.
void ResmgrNative::OnServerAnswered(std::optional<std::string> failure, const std::vector<std::string>& groups) {
    if (failure) {
        EngineLog::Info("(ver)server lists failed: " + *failure);
        // The wait mark stays: the 3 s timer still calls back, as the start-up expects.
        if (onInit_) onInit_(failure);
        return;
    }
    EngineLog::Info("(ver)onInitRemote");
    for (const auto& [name, group] : verRemote_->groups)
        EngineLog::Info("(ver)Server Down File--- Count = " + std::to_string(group.filecount) + ", Hash = " + group.hash +
                        ", Ver = " + std::to_string(verRemote_->ver));
    for (const auto& [name, group] : verLocal_->groups)
        EngineLog::Info("(ver)Local File--- Count = " + std::to_string(group->groupfilecount) +
                        ", Hash = " + group->grouphash + ", Ver = " + std::to_string(verLocal_->ver));
    // Ends the wait before onInit_ runs, so Update will not report a timeout for a server that did
    // answer.
    waitingForServer_ = false;
    CompareWithRemote(groups);
    if (onInit_) onInit_(std::nullopt);
}

// Merges the server's lists into the local records without fetching a file. Differing files are
// marked needupdate with the server's hash and size, unknown ones are added, and the result is
// saved. GetNeedDownloadRes then finds the work by that mark. Files that only the local list knows
// are left as they are.
void ResmgrNative::CompareWithRemote(const std::vector<std::string>& groups) {
    LocalVersion& local = *verLocal_;
    const RemoteVersion& remote = *verRemote_;
    local.ver = remote.ver;
    int additions = 0;
    int updates = 0;
    for (const std::string& name : groups) {
        VerInfoPtr mine = local.FindGroup(name);
        const RemoteVersion::Group* theirs = remote.FindGroup(name);
        if (!mine) {
            if (!theirs) {
                EngineLog::Warning("group:" + name + " 在服务器和本地均不存在");
                continue;
            }
            // A group known only to the server starts empty with version 0, so its files go
            // through the "add" branch below.
            mine = local.groups.Set(name, std::make_shared<VerInfo>(name, "", "", 0));
        }
        // A group the server does not list keeps its local records unchanged.
        if (!theirs) continue;
        // Protects a newer local list: with remote.ver 4 and listverid 5 the group is skipped,
        // while equal versions are still compared file by file.
        if (remote.ver < mine->listverid) {
            EngineLog::Info("(ResmgrNative) Local version > Remote version " + name);
            continue;
        }
        mine->grouphash = theirs->hash;
        mine->listverid = remote.ver;
        for (const auto& [fileName, file] : theirs->files) {
            if (ResInfoPtr record = mine->Find(fileName)) {
                if (record->hash == file.hash && record->size == file.length) {
                    // A pending update the server has since withdrawn expects the list's file.
                    if (record->remoteHash) record->remoteHash = file.hash, record->remoteSize = file.length;
                    continue;
                }
                // The state stays as it was, so the old copy remains readable until the new one
                // has arrived. hash and size go on describing that old copy; the server's values
                // wait in remoteHash and remoteSize.
                record->needupdate = true;
                record->remoteHash = file.hash;
                record->remoteSize = file.length;
                ++updates;
                EngineLog::Info("(ver)update:" + fileName);
            } else {
                auto added = std::make_shared<ResInfo>(*mine, fileName, file.hash, file.length);
                // No copy exists yet, so CheckFileExist says false for this record and LoadAsync
                // downloads it on first use.
                added->state = ResState_UseRemote;
                added->needupdate = true;
                added->remoteHash = file.hash;
                added->remoteSize = file.length;
                mine->listfiles.Set(fileName, std::move(added));
                // groupfilecount is kept by hand and must grow with each entry added to listfiles,
                // here as in Download.
                ++mine->groupfilecount;
                ++additions;
                EngineLog::Info("(ver)add:" + fileName);
            }
        }
    }
    EngineLog::Info("(ver)Addcount:" + std::to_string(additions) + ",Updatecount:" + std::to_string(updates));
    // Saved even before the downloads, so the pending marks are part of what LocalVersion is asked
    // to store.
    local.Save(groups);
}

// Collects the records marked needupdate by the comparison or by a download that did not succeed.
// Unknown groups are skipped, and so are Windows thumbnail caches that found their way into a
// list.
std::vector<ResInfoPtr> ResmgrNative::GetNeedDownloadRes(const std::vector<std::string>& groups) const {
    std::vector<ResInfoPtr> needed;
    for (const std::string& name : groups) {
        VerInfoPtr group = verLocal_->FindGroup(name);
        if (!group) continue;
        for (const auto& [fileName, record] : group->listfiles) {
            if (record->needupdate && record->FileName != "Thumbs.db" && record->FileName != "thumbs.db")
                needed.push_back(record);
        }
    }
    return needed;
}

// Drives everything that waits, once per frame. The queue goes first, so a server answer delivered
// in this step clears the wait before the time limit below is tested.
void ResmgrNative::Update(float deltaTime) {
    queue_->Step(deltaTime);

    // The list is moved out before the loop because a callback may call PreLoadObject, which
    // appends to pendingObjects_. Such additions wait for the next Update instead of invalidating
    // this iteration.
    std::vector<PendingObject> objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (PendingObject& pending : objects) {
        std::shared_ptr<const engine::ObjectTemplate> loaded;
        if (engine::Engine::Exists()) {
            BindToEngine();
            std::string error;
            loaded = engine::Engine::Instance().TemplateCache().Load(pending.path, &error);
            if (!loaded) EngineLog::Error("(ResmgrNative) template " + pending.path + " failed: " + error);
        }
        // A failed load, or one without an engine, is stored as null and still counted. The count
        // can so reach m_LoadMax, and the null entry lets a later PreLoadObject try again.
        m_DictObj[pending.path] = loaded;
        ++m_LoadCount;
        if (pending.callback) pending.callback(loaded);
    }

    // Fires once: with 0.01 s left and a step of 0.016 s the rest becomes -0.006, and the >= 0
    // test then keeps it from running again. waitingForServer_ itself stays set.
    if (waitingForServer_ && serverWaitLeft_ >= 0.f) {
        serverWaitLeft_ -= deltaTime;
        if (serverWaitLeft_ < 0.f) {
            EngineLog::Info("(ver)server did not answer in time; going on with the local lists");
            if (onInit_) onInit_(std::nullopt);
        }
    }
}

// ---- loads ----

bool ResmgrNative::CheckGroupExist(const std::string& group) const { return verLocal_->FindGroup(group) != nullptr; }

// Expects the normalized form of the path, since Download stores its records under that key. Null
// means that either the group or the file is unknown.
ResInfoPtr ResmgrNative::GetResInfo(const std::string& group, const std::string& path) const {
    VerInfoPtr g = verLocal_->FindGroup(group);
    return g ? g->Find(path) : nullptr;
}

bool ResmgrNative::CheckResInfoExist(const std::string& group, const std::string& path) const {
    return GetResInfo(group, path) != nullptr;
}

// True means a packaged or downloaded copy should be readable, even one with an update pending. A
// record in ResState_UseRemote is known but has no usable copy.
bool ResmgrNative::CheckFileExist(const std::string& group, const std::string& path) const {
    ResInfoPtr record = GetResInfo(group, path);
    return record && record->state != ResState_UseRemote;
}

// Reads the file from wherever the record's state points and never downloads. An empty tag is
// replaced by the record's path.
void ResmgrNative::ReadRecord(const ResInfoPtr& record, const std::string& tag, DownCallback onLoad) {
    const std::string usedTag = tag.empty() ? record->Path() : tag;
    // The record is held by shared pointer, so it outlives a replacement of the lists while the
    // read is pending. An empty file is turned into a failure even if the read itself succeeded.
    auto convert = [record, onLoad = std::move(onLoad)](const DownResult& answer) {
        DownResult result = answer;
        if (!answer.ok || answer.bytes.empty()) {
            // Unusable content: the next load fetches the file again.
            record->state = ResState_UseRemote;
            result.ok = false;
            if (result.error.empty()) result.error = "empty file";
        }
        if (onLoad) onLoad(result);
    };
    if (record->state == ResState_UseRemote || (record->state & (ResState_UseLocal | ResState_UseDownloaded)) == 0) {
        EngineLog::Error("这个资源不能加载 " + record->Path());
        if (onLoad) onLoad(Failed(usedTag, "这个资源不能加载"));
        return;
    }
    // The packaged copy wins if both flags are set. DownloadRecord assigns ResState_UseDownloaded
    // outright, which clears the local flag and moves later reads to the cache.
    if (record->state & ResState_UseLocal) {
        GameLog::Debug("(ResmgrNative) Load Asset " + record->name + " From Use Local ");
        LoadFromStreamingAssets(record->Path(), usedTag, std::move(convert));
    } else {
        GameLog::Debug("(ResmgrNative) Load Asset " + record->name + " From Use Downloaded");
        LoadFromStreamingAssetsCache(record->Path(), usedTag, std::move(convert));
    }
}

// Common path of the asynchronous loads: a readable copy in the group, then optionally one in the
// main group, then a download followed by a read. onLoad receives the record only once a read was
// attempted; a null record tells the wrappers there is no state to reset. readTag goes with the
// read, failTag with failures before it.
void ResmgrNative::LoadAsync(const std::string& group, const std::string& path, const std::string& readTag,
                             const std::string& failTag, RecordAnswer onLoad, ProgressCallback onProgress,
                             bool alsoMainGroup) {
    if (!CheckGroupExist(group)) {
        if (onLoad) onLoad(Failed(failTag, "unknown group " + group), nullptr);
        return;
    }
    std::optional<std::string> normal = ResPath::Normalize(path);
    if (!normal) {
        EngineLog::Error("(ResmgrNative) refused resource path \"" + path.substr(0, 200) + "\"");
        if (onLoad) onLoad(Failed(failTag, "refused path"), nullptr);
        return;
    }
    // Shared by the direct reads and the download's callback, so it owns copies of readTag and
    // onLoad rather than referring to this call's arguments.
    auto read = [this, readTag, onLoad](const ResInfoPtr& record) {
        ReadRecord(record, readTag, [record, onLoad](const DownResult& answer) {
            if (onLoad) onLoad(answer, record);
        });
    };
    if (CheckFileExist(group, *normal)) return read(GetResInfo(group, *normal));
    const std::string mainGroup(Const::RES_GROUP);
    if (alsoMainGroup && group != mainGroup && CheckFileExist(mainGroup, *normal))
        return read(GetResInfo(mainGroup, *normal));
    // The download goes into the requested group, even when the main group was searched as well.
    Download(group, *normal,
             [failTag, onLoad, read](const ResInfoPtr& record, std::optional<std::string> failure, const std::string& hint) {
                 if (failure || !record) {
                     if (onLoad) onLoad(Failed(failTag, failure.value_or("download failed"), hint), nullptr);
                     return;
                 }
                 read(record);
             },
             std::move(onProgress));
}

// Text is looked for in its own group only; bytes and bundles also accept a readable copy from the
// main group.
void ResmgrNative::LoadAssetTextAsync(const std::string& group, const std::string& path, const std::string& tag,
                                      DownCallback onLoad, ProgressCallback onProgress) {
    LoadAsync(group, path, tag, tag, [onLoad](const DownResult& answer, const ResInfoPtr&) {
        if (onLoad) onLoad(answer);
    }, std::move(onProgress), false);
}

void ResmgrNative::LoadAssetBytesAsync(const std::string& group, const std::string& path, const std::string& tag,
                                       DownCallback onLoad, ProgressCallback onProgress) {
    LoadAsync(group, path, tag, tag, [onLoad](const DownResult& answer, const ResInfoPtr&) {
        if (onLoad) onLoad(answer);
    }, std::move(onProgress), true);
}

// The path serves as the tag of the read, while the caller's tag appears only in failures before
// it. Progress is not passed on.
void ResmgrNative::LoadAssetImageAsync(const std::string& group, const std::string& path, const std::string& tag,
                                       TextureCallback onLoad, ProgressCallback /*onProgress*/) {
    LoadAsync(group, path, path, tag, [onLoad](const DownResult& answer, const ResInfoPtr& record) {
        std::shared_ptr<engine::Texture> texture;
        if (answer.ok) texture = DecodeImage(answer.bytes, answer.tag);
        // Covers both a failed read and bytes that do not decode. Without a record the load failed
        // earlier, and there is nothing to mark for fetching again.
        if (!texture) {
            if (record) {
                GameLog::Error("(Res) Failed create asset Image, tag: {0}", answer.tag);
                // Unusable content: the next load fetches the file again.
                record->state = ResState_UseRemote;
            }
        } else {
            GameLog::Debug("(Res) Success create asset Image, tag: {0}", answer.tag);
        }
        if (onLoad) onLoad(std::move(texture), answer.tag);
    }, nullptr, false);
}

// Builds the bundle from the bytes in memory. A read that succeeds but yields no bundle puts the
// record back to ResState_UseRemote, so the next request downloads the file instead of reading the
// same bytes again.
void ResmgrNative::LoadAssetBundleAsync(const std::string& group, const std::string& path, const std::string& tag,
                                        BundleCallback onLoad, ProgressCallback onProgress) {
    LoadAsync(group, path, tag, tag, [onLoad](const DownResult& answer, const ResInfoPtr& record) {
        AssetBundlePtr bundle;
        if (answer.ok) {
            std::string error;
            bundle = AssetBundle::FromBytes(answer.bytes, record ? record->name : answer.path, &error);
            if (!bundle) EngineLog::Error("assetBundle加载失败:" + answer.tag + " - " + error);
        }
        if (!bundle) {
            if (record) {
                EngineLog::Error("(Res) Failed create asset bundle from memory, tag: " + answer.tag);
                record->state = ResState_UseRemote;
            }
        } else {
            EngineLog::Info("(Res) Success create asset bundle from memory, tag: " + answer.tag);
        }
        if (onLoad) onLoad(std::move(bundle), answer.tag);
    }, std::move(onProgress), true);
}

// Reads only what is already on disk: a file that would need a download is answered with "not
// readable", where LoadAssetTextAsync would fetch it.
void ResmgrNative::LoadTextAsset(const std::string& group, const std::string& path, const std::string& tag,
                                 DownCallback onLoad) {
    std::optional<std::string> normal = ResPath::Normalize(path);
    if (!normal || !CheckFileExist(group, *normal)) {
        if (!normal) EngineLog::Error("(ResmgrNative) refused resource path \"" + path.substr(0, 200) + "\"");
        if (onLoad) onLoad(Failed(tag, normal ? "not readable" : "refused path"));
        return;
    }
    ReadRecord(GetResInfo(group, *normal), tag, std::move(onLoad));
}

// Finds the file's record, or makes one for a file no list mentioned, then downloads it and saves
// the lists. The empty hash of a new record is what makes DownloadRecord look in the server's
// list.
void ResmgrNative::Download(const std::string& group, const std::string& path, DownloadCallback onDown,
                            ProgressCallback onProgress) {
    GameLog::Debug("(ResmgrNative )  Add ResInfo  " + group + " Path " + path + " ");
    VerInfoPtr g = verLocal_->FindGroup(group);
    std::optional<std::string> normal = ResPath::Normalize(path);
    if (!g || !normal) {
        if (onDown) onDown(nullptr, std::string(g ? "refused path" : "unknown group"), LoadHint::NetworkFailed);
        return;
    }
    ResInfoPtr record = g->Find(*normal);
    if (!record) {
        record = std::make_shared<ResInfo>(*g, *normal, "", 0);
        record->state = ResState_UseRemote;
        ++g->groupfilecount;
        g->listfiles.Set(*normal, record);
        GameLog::Debug("remote:" + group + " " + *normal);
    }
    DownloadRecord(record, std::move(onDown), std::move(onProgress), true);
}

// Fetches one file into the cache and updates its record only on success. With updateVerInfo false
// the record changes in memory alone, and saving is left to the caller.
void ResmgrNative::DownloadRecord(const ResInfoPtr& record, DownloadCallback onDown, ProgressCallback onProgress,
                                  bool updateVerInfo) {
    GameLog::Debug("(ResmgrNative)   Download " + record->name);
    // The target path is checked here because the queue is handed a finished file path, not a root
    // to check against.
    std::optional<std::filesystem::path> file = ResPath::Resolve(cacheDir_, record->Path());
    if (!file) {
        if (onDown) onDown(record, std::string("refused path"), LoadHint::NetworkFailed);
        return;
    }
    DownloadTarget target;
    target.file = *file;
    // A record made on demand knows no hash of its own: the server's list, when read, says it.
    if (!record->remoteHash && record->hash.empty() && verRemote_) {
        const RemoteVersion::Group* listed = verRemote_->FindGroup(record->groupname);
        const RemoteVersion::FileInfo* entry = listed ? listed->files.Find(record->name) : nullptr;
        if (entry) record->remoteHash = entry->hash, record->remoteSize = entry->length;
    }
    // A pending server hash takes precedence. Otherwise the record's own hash is used only when no
    // local copy is valid, for instance after unreadable content sent it back to
    // ResState_UseRemote. In other cases the target names no expected hash or size.
    if (record->remoteHash) {
        target.hash = record->remoteHash;
        target.size = record->remoteSize;
    } else if (record->state == ResState_UseRemote && !record->hash.empty()) {
        target.hash = record->hash;
        target.size = record->size;
    }
    // Set before the request, so a failed or abandoned download still shows up in
    // GetNeedDownloadRes; only success clears it.
    record->needupdate = true;
    // A weak pointer, so a download does not keep replaced lists alive; if they are gone when the
    // answer comes, saving is skipped.
    std::weak_ptr<LocalVersion> local = verLocal_;
    LoadFromRemote(record->Path(), "", [record, onDown, updateVerInfo, local](const DownResult& answer) {
        std::optional<std::string> failure;
        if (!answer.sent && answer.hint == LoadHint::StorageNotEnough) {
            failure = "磁盘空间已满";
        } else if (!answer.ok) {
            // The record keeps its old state and needupdate; the next start tries again.
            failure = answer.error.empty() ? std::string("download failed") : answer.error;
        } else if (answer.fileSize <= 0) {
            failure = "下载size==0" + answer.url;
        } else {
            // From here the record describes the file just written. The remote values are dropped
            // because they are no longer pending, and a later comparison works against this hash
            // and size.
            record->size = static_cast<int32_t>(answer.fileSize);
            record->hash = answer.fileHash;
            record->state = ResState_UseDownloaded;
            record->needupdate = false;
            record->remoteHash.reset();
            record->remoteSize.reset();
        }
        if (!failure && updateVerInfo) {
            if (auto view = local.lock()) {
                view->SaveGroup(record->groupname);
                view->Save();
            }
        }
        if (onDown) onDown(record, failure, failure ? (answer.hint.empty() ? LoadHint::NetworkFailed : answer.hint) : "");
    }, std::move(onProgress), std::move(target));
}

// ---- object templates ----

void ResmgrNative::LoadStart() {
    m_LoadCount = 0;
    m_LoadMax = 0;
}

// Counts the request in m_LoadMax at once. A template already loaded is answered inside this call;
// otherwise the load waits for the next Update. Two requests for one path before then are both
// queued and both counted.
void ResmgrNative::PreLoadObject(const std::string& path, LoadObjectCallback callback) {
    BindToEngine();
    ++m_LoadMax;
    if (auto it = m_DictObj.find(path); it != m_DictObj.end() && it->second) {
        ++m_LoadCount;
        if (callback) callback(it->second);
        return;
    }
    pendingObjects_.push_back({path, std::move(callback)});
}

// Never loads: the result is null until a PreLoadObject for this path has been completed by
// Update.
engine::GameObject* ResmgrNative::InstantiateGameObject(const std::string& path) const {
    auto it = m_DictObj.find(path);
    if (it == m_DictObj.end() || !it->second) return nullptr;
    return engine::Templates::Instantiate(*it->second);
}

void ResmgrNative::ClearTemplateCache() {
    // Loads still waiting resolve against the engine running at the next Update.
    m_DictObj.clear();
}

// Called while the engine is being destroyed. Templates, waiting callbacks and the start-up are
// let go, while the roots and version lists stay for the next engine's BindToEngine to judge.
void ResmgrNative::ReleaseEngine() {
    m_DictObj.clear();
    // Their callbacks were for objects of the engine that is going.
    pendingObjects_.clear();
    LoadStart();
    // The loads and a start-up still answering were asked by that engine's objects.
    const int taskMaxCount = queue_->TaskMaxCount();
    // Replacing the queue drops its outstanding work, and a new one starts with its own default
    // limit, so the task limit is read beforehand and set again.
    queue_ = std::make_unique<DownloadQueue>();
    queue_->SetTaskMaxCount(taskMaxCount);
    // Makes a start-up callback that still arrives return early; clearing onInit_ alone would not
    // stop the merge.
    ++generation_;
    onInit_ = nullptr;
    waitingForServer_ = false;
    serverWaitLeft_ = -1.f;
}

// ---- asset catalog ----

namespace {
// The refresh ends at the first failed step; the log says which.
template <class T>
bool Ended(const AssetCatalog::OperationPtr<T>& op, const char* step) {
    if (op->succeeded) return false;
    EngineLog::Warning(std::string("catalog refresh ended at ") + step + ": " + op->error);
    return true;
}
}  // namespace

// Refreshes the catalog over several frames: initialise, check, update, then fetch what each
// changed locator needs. The local shared pointer keeps the catalog alive across the suspensions,
// even if catalog_ changes meanwhile.
engine::Routine ResmgrNative::DoUpdateAddressadble() {
    std::shared_ptr<AssetCatalog> catalog =
        catalog_ ? catalog_ : AssetCatalog::Create({}, engine::Resources::PersistentDataRoot() / "Catalog");
    auto init = catalog->InitializeAsync();
    co_await engine::WaitFor(init);
    if (Ended(init, "initialise")) co_return;
    auto check = catalog->CheckForCatalogUpdates();
    co_await engine::WaitFor(check);
    // An empty result means there is nothing to update, so the routine ends without a warning.
    if (Ended(check, "check") || check->result.empty()) co_return;
    auto update = catalog->UpdateCatalogs(check->result);
    co_await engine::WaitFor(update);
    if (Ended(update, "update")) co_return;
    for (const AssetCatalog::Locator& locator : update->result) {
        auto size = catalog->GetDownloadSizeAsync(locator.keys);
        co_await engine::WaitFor(size);
        if (Ended(size, "download size")) co_return;
        EngineLog::Info("download size : " + std::to_string(size->result));
        if (size->result <= 0) continue;
        auto download = catalog->DownloadDependenciesAsync(locator.keys);
        // Polled frame by frame instead of awaited, so that progress can be logged. NextFrame
        // hands control back; without it the loop would block the frame.
        while (!download->isDone) {
            char fraction[32];
            std::snprintf(fraction, sizeof fraction, "%g", static_cast<double>(download->PercentComplete()));
            EngineLog::Info(std::string("已下载: ") + fraction);
            co_await engine::NextFrame();
        }
        // A failed download is only logged, and the loop goes on to the next locator, unlike the
        // steps before it, which end the routine.
        if (download->succeeded) EngineLog::Info("下载完毕!");
        else EngineLog::Warning("catalog download of " + locator.id + " failed: " + download->error);
    }
}

}  // namespace game
