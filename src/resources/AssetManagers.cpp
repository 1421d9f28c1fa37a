/*
 * Keeps note charts, sound clips and table texts in memory, with one name-keyed cache per manager.
 * Preload fills a cache ahead of use through PreloadEach, which picks between the cached, built-in
 * and published copy and answers the caller by list index. Load then reads by name: charts come
 * from the cache alone, so their Preload must have finished, while sounds and tables can still
 * fall back on built-in assets. User charts and the user song live outside these caches and go
 * through the DIY methods, where a song that cannot be loaded also has its chart file deleted.
 */
#include "resources/AssetManagers.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "foundation/BuiltinResources.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/FileUtility.h"
#include "foundation/GameLog.h"
#include "foundation/TableParser.h"
#include "resources/ResPath.h"
#include "resources/ResourceHooks.h"
#include "resources/ResmgrNative.h"

namespace game {

namespace {

// Searches again from the start after each cut, so repeated or re-formed endings go too:
// "a.txt.txt" becomes "a", and "a.t.txtxt" first becomes "a.txt" and then "a".
std::string WithoutTxt(std::string name) {
    for (size_t at; (at = name.find(".txt")) != std::string::npos;) name.erase(at, 4);
    return name;
}

// Built-in texts are looked up without an extension, while cache keys carry ".txt"; the key is
// stripped here so that callers can pass it as it is. A path that Normalize refuses gives nullopt,
// the same as a text that is not there.
std::optional<std::string> BuiltinText(const std::string& folder, const std::string& key) {
    std::string path = folder + WithoutTxt(key);
    if (!ResPath::Normalize(path)) return std::nullopt;
    return BuiltinResources::LoadText(path);
}

// Charts and sounds are fetched from this group and tables from kMainGroup. The group given to
// PreloadEach must be the one its fetch loads from, or the published check would look at the wrong
// list.
const std::string kResources(Const::RES_GROUP1);
const std::string kMainGroup(Const::RES_GROUP);
// The packaged tables, where the data layer reads them too.
const std::string kPackagedTables = std::string(Const::ResTables) + "/";

// The group holds the server's version of the file (downloaded, or listed and not yet
// fetched) rather than the one that shipped.
bool HasPublishedCopy(const std::string& group, const std::string& path) {
    ResInfoPtr record = ResmgrNative::Instance().GetResInfo(group, path);
    // A name without a record counts as not published, so the built-in copy is tried first for it.
    return record && record->state != ResState_UseLocal;
}

// The preload walk the three managers share. Each list entry is answered once: an empty
// entry and a cached or built-in asset at once, a refused name with -1, anything else by
// `fetch(name, answer)`, which answers when its load ends. A name that the content server
// published into `group` (downloaded, or listed there and not yet fetched) is fetched
// before the built-in copy is taken, so published content replaces what was built in; the
// built-in copy stays the fallback when that fetch fails.
template <class Cached, class TakeBuiltin, class Fetch>
void PreloadEach(const std::vector<std::string>& resList, std::string_view folder, bool addTxt, const std::string& group,
                 const PreloadCallback& onLoad, Cached&& cached, TakeBuiltin&& takeBuiltin, Fetch&& fetch) {
    // Copies the callback, because a fetch may answer after PreloadEach has returned and its
    // reference parameters are gone.
    auto answer = [onLoad](int index) {
        if (onLoad) onLoad(index);
    };
    for (size_t i = 0; i < resList.size(); ++i) {
        const int index = static_cast<int>(i);
        if (resList[i].empty()) {
            answer(index);
            continue;
        }
        std::optional<AssetName> name = AssetName::From(resList[i], folder, addTxt);
        if (!name) {
            answer(-1);
            continue;
        }
        const bool published = HasPublishedCopy(group, name->path);
        // The cache is asked first, so an asset that is already loaded stays as it is even when
        // the group has a published copy. takeBuiltin stores what it finds, so a second mention of
        // the same built-in name later in the list is a cache hit.
        if (cached(name->key) || (!published && takeBuiltin(name->key))) {
            answer(index);
            continue;
        }
        // Everything the answer needs is held by value, including takeBuiltin and the key, since
        // `name` dies with this loop pass.
        fetch(*name, [answer, index, published, takeBuiltin, key = name->key](bool found) {
            // Only a published name tries the built-in copy here; for an unpublished one it was
            // already tried before the fetch. With index 2, a failed fetch answers 2 if the
            // built-in copy exists and -1 if not.
            if (!found && published && takeBuiltin(key)) found = true;
            answer(found ? index : -1);
        });
    }
}

}  // namespace

// Accepts a name with or without its folder. With folder "notes/" and addTxt set, both "song01"
// and "notes/song01" give the key "song01.txt" and the path "notes/song01.txt", so either spelling
// reaches the same cache entry.
std::optional<AssetName> AssetName::From(std::string_view name, std::string_view folder, bool addTxt) {
    std::string full(name);
    if (addTxt && !full.ends_with(".txt")) full += ".txt";
    AssetName result;
    if (full.starts_with(folder)) {
        result.path = full;
        result.key = full.substr(folder.size());
    } else {
        result.path = std::string(folder) + full;
        result.key = full;
    }
    // The key was cut before Normalize ran, so it keeps the caller's spelling. An empty key arises
    // when the name is just the folder and no ".txt" is added. The log line is limited to 200
    // characters of the name.
    if (!ResPath::Normalize(result.path) || result.key.empty()) {
        EngineLog::Error("(Res) refused asset name \"" + std::string(name.substr(0, 200)) + "\"");
        return std::nullopt;
    }
    return result;
}

// ---- notes ----

void NoteAssetManager::Preload(const std::vector<std::string>& resList, PreloadCallback onLoad,
                               ProgressCallback onProgress) {
    PreloadEach(
        resList, BasePath(), true, kResources, onLoad,
        [this](const std::string& key) { return mLoadedAssets.contains(key); },
        [this](const std::string& key) {
            std::optional<std::string> text = BuiltinText("Notes/", key);
            if (text) mLoadedAssets[key] = std::move(*text);
            return text.has_value();
        },
        [this, onProgress](const AssetName& name, std::function<void(bool)> answer) {
            ResmgrNative::Instance().LoadAssetTextAsync(kResources, name.path, name.key, [this, name, answer](const DownResult& r) {
                // An empty file counts as not found, which lets PreloadEach fall back on a
                // built-in chart.
                if (r.ok && !r.bytes.empty()) {
                    mLoadedAssets[name.key] = r.Text();
                    answer(true);
                    return;
                }
                GameLog::Warn("Load Notes error: Not Found Note in bundle: <color=magenta>[{0}-{1}]</color>", name.path, name.key);
                answer(false);
            }, onProgress);
        });
}

// Looks in the cache only and never starts a load. The folder is not stripped here as it is in
// AssetName::From, so a chart preloaded as "notes/song01" has to be asked for as "song01" or
// "song01.txt".
std::optional<std::string> NoteAssetManager::Load(const std::string& assetName) {
    std::string key = assetName.ends_with(".txt") ? assetName : assetName + ".txt";
    if (auto it = mLoadedAssets.find(key); it != mLoadedAssets.end()) return it->second;
    GameLog::Warn("Load Notes error: Not Found Text: <color=magenta>[{0}]</color>", assetName);
    return std::nullopt;
}

std::optional<std::string> NoteAssetManager::Load(const std::string& assetName, bool isDIY) {
    if (!isDIY) return Load(assetName);
    // A missing user chart comes back as an empty string; nullopt is returned only for ordinary
    // charts. Callers that pass isDIY must test for empty text.
    return LoadDIY(assetName).value_or(std::string());
}

std::filesystem::path NoteAssetManager::DIYNotePath() const {
    // The running engine's data folder, where the user-song import writes the charts.
    if (engine::Engine::Exists()) return engine::Engine::Instance().Roots().persistentData / "DIYNotes";
    return FileUtility::PersistentDataPath() / "DIYNotes";
}

// Reads the chart before returning, so there is no success callback: when onFailed has not run,
// LoadDIY has the text. The name is given without ".txt" and is also the key LoadDIY expects.
void NoteAssetManager::PreLoadDIY(const std::string& name, std::function<void()> onFailed) {
    // The name must be a plain file name, so that the joined path stays inside the chart folder. A
    // refused name fails the same way as an unreadable file.
    std::optional<std::filesystem::path> file =
        ResPath::IsFileName(name + ".txt") ? std::optional(DIYNotePath() / (name + ".txt")) : std::nullopt;
    std::optional<std::string> text = file ? engine::ReadTextFile(*file) : std::nullopt;
    if (!text) {
        if (onFailed) onFailed();
        EngineLog::Error("bucunzai note");
        return;
    }
    mDIYAssetsNotes[name] = std::move(*text);
}

std::optional<std::string> NoteAssetManager::LoadDIY(const std::string& name) const {
    auto it = mDIYAssetsNotes.find(name);
    if (it == mDIYAssetsNotes.end()) return std::nullopt;
    return it->second;
}

// Removes only the file; a text that PreLoadDIY already took into mDIYAssetsNotes can still be
// loaded.
void NoteAssetManager::DeleteDIYNote(const std::string& fileName) {
    if (!ResPath::IsFileName(fileName + ".txt")) {
        EngineLog::Error("(Res) refused user chart name \"" + fileName.substr(0, 200) + "\"");
        return;
    }
    // The error is collected and ignored, so deleting a chart that is not there does nothing and
    // does not throw.
    std::error_code error;
    std::filesystem::remove(DIYNotePath() / (fileName + ".txt"), error);
}

// Turns "song01" into "notes/song01.txt" and starts a Preload unless the main group already has
// that file. No callback is passed, so the result shows only as a cache entry.
void NoteAssetManager::Predown(const std::string& path) {
    std::string full = path.ends_with(".txt") ? path : path + ".txt";
    if (!full.starts_with("notes/")) full = "notes/" + full;
    if (!ResmgrNative::Instance().CheckFileExist(kMainGroup, full)) Preload({full}, nullptr);
}

// ---- sounds ----

engine::AudioClipPtr SoundAssetManager::FromBuiltin(const std::string& folder, const std::string& name) {
    // Clips are made by the running engine's audio system, so without an engine the answer is null
    // rather than a call into it.
    if (!engine::Engine::Exists()) return nullptr;
    std::string path = folder + name;
    // Locating the file first makes a miss a cheap null, which matters because callers try several
    // folders in turn.
    if (!ResPath::Normalize(path) || !engine::Resources::Locate(path, {".ogg", ".wav", ".mp3"})) return nullptr;
    return engine::AudioSystem::Get().LoadClip(path);
}

void SoundAssetManager::Preload(const std::vector<std::string>& resList, PreloadCallback onLoad,
                                ProgressCallback onProgress) {
    PreloadEach(
        resList, BasePath(), false, kResources, onLoad,
        [this](const std::string& key) {
            // A null entry is a miss that Load remembered. It does not count as cached, so a
            // Preload after a failed Load still looks for the clip.
            auto it = mLoadedClips.find(key);
            return it != mLoadedClips.end() && it->second;
        },
        [this](const std::string& key) {
            // The first folder that has the name wins, so the order matters. Clips in "Music/" or
            // "Effect/" are not looked for here, only in Load.
            for (const char* folder : {"Sounds/SoundFX/", "Sounds/SoundUI/", "Sounds/Songs/"}) {
                if (engine::AudioClipPtr clip = FromBuiltin(folder, key)) {
                    mLoadedClips[key] = std::move(clip);
                    return true;
                }
            }
            return false;
        },
        [this, onProgress](const AssetName& name, std::function<void(bool)> answer) {
            ResmgrNative::Instance().LoadAssetBytesAsync(kResources, name.path, name.key, [this, name, answer](const DownResult& r) {
                if (!r.ok || r.bytes.empty()) {
                    GameLog::Warn("Load Sound error: Not Found bundle: <color=magenta>[{0}-{1}]</color>", name.path, name.key);
                    answer(false);
                    return;
                }
                engine::AudioLoadResult decoded = engine::DecodeAudioClip(r.bytes, name.key);
                if (!decoded) {
                    GameLog::Warn("Load Sound error: Not Found in bundle: <color=magenta>[{0}-{1}]</color>", name.path, name.key);
                } else {
                    GameLog::Debug("Load Sound Success: bundle: <color=magenta>[{0}-{1}]</color>", name.path, name.key);
                    mLoadedClips[name.key] = decoded.clip;
                }
                // Found but undecodable still counts as answered: the clip is simply absent.
                answer(true);
            }, onProgress);
        });
}

std::optional<engine::AudioClipPtr> SoundAssetManager::Load(const std::string& assetName) {
    // An entry holding null means an earlier search found nothing; it returns at once, without
    // searching or warning again.
    if (auto it = mLoadedClips.find(assetName); it != mLoadedClips.end()) {
        if (!it->second) return std::nullopt;
        return it->second;
    }
    for (const char* folder : {"Sounds/SoundFX/", "Sounds/Songs/", "Sounds/SoundUI/", "Music/", "Effect/"}) {
        engine::AudioClipPtr clip = FromBuiltin(folder, assetName);
        // Written on each pass: a hit leaves the clip in the cache, and after a full miss the
        // entry is left null, which is what the check at the top relies on.
        mLoadedClips[assetName] = clip;
        if (clip) return clip;
    }
    GameLog::Warn("Fail load sound prefab from assetbundle: <color=orange>[{0}]</color>", assetName);
    return std::nullopt;
}

// Clearing also forgets the remembered misses, so the next Load searches the folders again. The
// user song in AudioDIY is not touched.
void SoundAssetManager::UnloadAll() {
    // Songs ("bgm...") stay in the engine's clip cache as streamed clips; effects are let go.
    mLoadedClips.clear();
}

namespace {

// A user song on this machine plays streamed from its file; null when it is not a local file
// or cannot be streamed.
engine::AudioClipPtr StreamedUserSong(const std::string& audioPath) {
    std::optional<std::filesystem::path> file = ResPath::FromFileUrl(audioPath);
    if (!file && audioPath.find("://") == std::string::npos && !audioPath.empty()) file = audioPath;
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) return nullptr;
    engine::AudioLoadResult opened = engine::OpenStreamedClip(*file);
    return opened.clip;
}

}  // namespace

// Sets the clip and its path together, since PreLoadDIY compares the path to decide whether the
// clip can be reused. A null clip is stored as it is, which is how a failed load clears the song.
void SoundAssetManager::SetDIYAudio(engine::AudioClipPtr clip, std::string path) {
    // The decoded song the import made is let go once the file can be streamed instead.
    if (clip && !clip->IsStreamed())
        if (engine::AudioClipPtr streamed = StreamedUserSong(path)) clip = std::move(streamed);
    AudioDIY = std::move(clip);
    currentDIYPath = std::move(path);
    EngineLog::Error("SetDIYAudio " + currentDIYPath);
}

// Tries three ways in order: the song already held, a stream from a local file, then a load
// through ResmgrNative that is decoded in memory. The first two call onFinish before this method
// returns, so callers must be ready for that.
void SoundAssetManager::PreLoadDIY(const std::string& audioPath, std::function<void()> onFinish,
                                   std::function<void()> onFailed) {
    // The path alone is not enough, because ClearAudioDIY drops the clip and leaves currentDIYPath
    // set.
    if (!audioPath.empty() && currentDIYPath == audioPath && AudioDIY) {
        if (onFinish) onFinish();
        return;
    }
    if (engine::AudioClipPtr streamed = StreamedUserSong(audioPath)) {
        SetDIYAudio(std::move(streamed), audioPath);
        if (onFinish) onFinish();
        return;
    }
    std::string url = audioPath;
    // Anything without one of these schemes is treated as a local path and made absolute, because
    // the loader works with URLs.
    if (url.rfind("file://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        url = ResPath::FileUrl(std::filesystem::absolute(audioPath));
    ResmgrNative::Instance().Load(url, audioPath, "", [this, audioPath, onFinish, onFailed](const DownResult& r) {
        engine::AudioLoadResult decoded;
        if (r.ok && !r.bytes.empty()) decoded = engine::DecodeAudioClip(r.bytes, "DIY");
        if (decoded) {
            SetDIYAudio(decoded.clip, audioPath);
            if (onFinish) onFinish();
            return;
        }
        // Clip and path are cleared first, so a retry with the same path does not match the
        // shortcut above and onFailed sees no old song.
        SetDIYAudio(nullptr, "");
        ResourceHooks::Instance().ShowLocalizedHint("unable_to_find_mp3_file");
        std::string stem = std::filesystem::path(audioPath).stem().string();
        // Chart and song share a file stem: when "abc.mp3" cannot be loaded, the user chart
        // "abc.txt" is deleted from disk.
        if (!stem.empty()) NoteAssetManager::Instance().DeleteDIYNote(stem);
        if (onFailed) onFailed();
    });
}

// Adds the folder when it is missing, so "click.ogg" is checked as "sounds/click.ogg", and accepts
// the file from either group.
bool SoundAssetManager::CheckFileExist(const std::string& path) const {
    std::string full = path.starts_with("sounds/") ? path : "sounds/" + path;
    ResmgrNative& manager = ResmgrNative::Instance();
    if (manager.CheckFileExist(kResources, full) || manager.CheckFileExist(kMainGroup, full)) return true;
    GameLog::Debug("(ResmgrNative) File {0} Exist False", full);
    return false;
}

// ---- tables ----

void TextAssetManager::Preload(const std::vector<std::string>& resList, PreloadCallback onLoad) {
    PreloadEach(
        resList, BasePath(), true, kMainGroup, onLoad,
        [this](const std::string& key) { return mLoadedAssets.contains(key); },
        [this](const std::string& key) {
            std::optional<std::string> text = BuiltinText(kPackagedTables, key);
            if (text) mLoadedAssets[key] = std::move(*text);
            return text.has_value();
        },
        [this](const AssetName& name, std::function<void(bool)> answer) {
            ResmgrNative::Instance().LoadTextAsset(kMainGroup, name.path, name.key, [this, name, answer](const DownResult& r) {
                if (r.ok && !r.bytes.empty()) {
                    mLoadedAssets[name.key] = r.Text();
                    answer(true);
                    return;
                }
                GameLog::Error("Load Notes error: Not Found Note in bundle: <color=magenta>[{0}-{1}]</color>", name.path, name.key);
                answer(false);
            });
        });
}

// Unlike charts, a table that was not preloaded is read from the packaged copy. That copy is then
// cached under the key Preload uses, so a later Preload finds it and does not fetch a published
// version; Preload has to come first where the published table matters.
std::optional<std::string> TextAssetManager::Load(const std::string& assetName) {
    std::string key = assetName.ends_with(".txt") ? assetName : assetName + ".txt";
    if (auto it = mLoadedAssets.find(key); it != mLoadedAssets.end()) return it->second;
    std::string stem = key.substr(0, key.rfind('.'));
    if (std::optional<std::string> text = BuiltinText(kPackagedTables, stem)) {
        mLoadedAssets[key] = *text;
        return text;
    }
    GameLog::Warn("Load Notes error: Not Found Text: <color=magenta>[{0}]</color>", assetName);
    return std::nullopt;
}

// The name must be the cache key itself, such as "hero.txt"; no ending is added here as Load does.
// After the erase, the next Load reads the packaged copy again.
void TextAssetManager::UnloadAssets(const std::string& name) {
    if (mLoadedAssets.erase(name) > 0) EngineLog::Error("删除Text," + name);
}

void TextAssetManager::RegisterAsTableSource() {
    // The manager is looked up at each read, so tables see whatever the cache holds at that
    // moment.
    TableParser::SetTableTextSource([](std::string_view name) { return Instance().Load(std::string(name)); });
}

}  // namespace game
