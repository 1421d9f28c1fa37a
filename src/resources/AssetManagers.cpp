#include "resources/AssetManagers.h"

#include <memory>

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

std::string WithoutTxt(std::string name) {
    for (size_t at; (at = name.find(".txt")) != std::string::npos;) name.erase(at, 4);
    return name;
}

std::optional<std::string> BuiltinText(const std::string& folder, const std::string& key) {
    std::string path = folder + WithoutTxt(key);
    if (!ResPath::Normalize(path)) return std::nullopt;
    return BuiltinResources::LoadText(path);
}

const std::string kResources(Const::RES_GROUP1);
const std::string kMainGroup(Const::RES_GROUP);

}  // namespace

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
    if (!ResPath::Normalize(result.path) || result.key.empty()) {
        EngineLog::Error("(Res) refused asset name \"" + std::string(name.substr(0, 200)) + "\"");
        return std::nullopt;
    }
    return result;
}

// ---- notes ----

void NoteAssetManager::Preload(const std::vector<std::string>& resList, PreloadCallback onLoad,
                               ProgressCallback onProgress) {
    auto answer = [onLoad](int index) {
        if (onLoad) onLoad(index);
    };
    for (size_t i = 0; i < resList.size(); ++i) {
        const int index = static_cast<int>(i);
        if (resList[i].empty()) {
            answer(index);
            continue;
        }
        std::optional<AssetName> name = AssetName::From(resList[i], BasePath(), true);
        if (!name) {
            answer(-1);
            continue;
        }
        if (mLoadedAssets.contains(name->key)) {
            answer(index);
            continue;
        }
        if (std::optional<std::string> text = BuiltinText("Notes/", name->key)) {
            mLoadedAssets[name->key] = std::move(*text);
            answer(index);
            continue;
        }
        const std::string key = name->key;
        const std::string path = name->path;
        ResmgrNative::Instance().LoadAssetTextAsync(kResources, path, key, [this, key, path, index, answer](const DownResult& r) {
            if (r.ok && !r.bytes.empty()) {
                mLoadedAssets[key] = r.Text();
                answer(index);
                return;
            }
            GameLog::Warn("Load Notes error: Not Found Note in bundle: <color=magenta>[{0}-{1}]</color>", path, key);
            answer(-1);
        }, onProgress);
    }
}

std::optional<std::string> NoteAssetManager::Load(const std::string& assetName) {
    std::string key = assetName.ends_with(".txt") ? assetName : assetName + ".txt";
    if (auto it = mLoadedAssets.find(key); it != mLoadedAssets.end()) return it->second;
    GameLog::Warn("Load Notes error: Not Found Text: <color=magenta>[{0}]</color>", assetName);
    return std::nullopt;
}

std::optional<std::string> NoteAssetManager::Load(const std::string& assetName, bool isDIY) {
    if (!isDIY) return Load(assetName);
    return LoadDIY(assetName).value_or(std::string());
}

std::filesystem::path NoteAssetManager::DIYNotePath() const { return FileUtility::PersistentDataPath() / "DIYNotes"; }

void NoteAssetManager::PreLoadDIY(const std::string& name, std::function<void()> onFailed) {
    std::optional<std::filesystem::path> file =
        ResPath::IsSafeSegment(name + ".txt") ? std::optional(DIYNotePath() / (name + ".txt")) : std::nullopt;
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

void NoteAssetManager::DeleteDIYNote(const std::string& fileName) {
    if (!ResPath::IsSafeSegment(fileName + ".txt")) {
        EngineLog::Error("(Res) refused user chart name \"" + fileName.substr(0, 200) + "\"");
        return;
    }
    std::error_code error;
    std::filesystem::remove(DIYNotePath() / (fileName + ".txt"), error);
}

void NoteAssetManager::Predown(const std::string& path) {
    std::string full = path.ends_with(".txt") ? path : path + ".txt";
    if (!full.starts_with("notes/")) full = "notes/" + full;
    if (!ResmgrNative::Instance().CheckFileExist(kMainGroup, full)) Preload({full}, nullptr);
}

// ---- sounds ----

engine::AudioClipPtr SoundAssetManager::FromBuiltin(const std::string& folder, const std::string& name) {
    if (!engine::Engine::Exists()) return nullptr;
    std::string path = folder + name;
    if (!ResPath::Normalize(path) || !engine::Resources::Locate(path, {".ogg", ".wav", ".mp3"})) return nullptr;
    return engine::AudioSystem::Get().LoadClip(path);
}

void SoundAssetManager::Preload(const std::vector<std::string>& resList, PreloadCallback onLoad,
                                ProgressCallback onProgress) {
    auto answer = [onLoad](int index) {
        if (onLoad) onLoad(index);
    };
    for (size_t i = 0; i < resList.size(); ++i) {
        const int index = static_cast<int>(i);
        if (resList[i].empty()) {
            answer(index);
            continue;
        }
        std::optional<AssetName> name = AssetName::From(resList[i], BasePath(), false);
        if (!name) {
            answer(-1);
            continue;
        }
        if (auto it = mLoadedClips.find(name->key); it != mLoadedClips.end() && it->second) {
            answer(index);
            continue;
        }
        engine::AudioClipPtr builtin;
        for (const char* folder : {"Sounds/SoundFX/", "Sounds/SoundUI/", "Sounds/Songs/"}) {
            if ((builtin = FromBuiltin(folder, name->key))) break;
        }
        if (builtin) {
            mLoadedClips[name->key] = std::move(builtin);
            answer(index);
            continue;
        }
        const std::string key = name->key;
        const std::string path = name->path;
        ResmgrNative::Instance().LoadAssetBytesAsync(kResources, path, key, [this, key, path, index, answer](const DownResult& r) {
            if (!r.ok || r.bytes.empty()) {
                GameLog::Warn("Load Sound error: Not Found bundle: <color=magenta>[{0}-{1}]</color>", path, key);
                answer(-1);
                return;
            }
            engine::AudioLoadResult decoded = engine::DecodeAudioClip(r.bytes, key);
            if (!decoded) {
                GameLog::Warn("Load Sound error: Not Found in bundle: <color=magenta>[{0}-{1}]</color>", path, key);
            } else {
                GameLog::Debug("Load Sound Success: bundle: <color=magenta>[{0}-{1}]</color>", path, key);
                mLoadedClips[key] = decoded.clip;
            }
            answer(index);
        }, onProgress);
    }
}

std::optional<engine::AudioClipPtr> SoundAssetManager::Load(const std::string& assetName) {
    if (auto it = mLoadedClips.find(assetName); it != mLoadedClips.end()) {
        if (!it->second) return std::nullopt;
        return it->second;
    }
    for (const char* folder : {"Sounds/SoundFX/", "Sounds/Songs/", "Sounds/SoundUI/", "Music/", "Effect/"}) {
        engine::AudioClipPtr clip = FromBuiltin(folder, assetName);
        mLoadedClips[assetName] = clip;
        if (clip) return clip;
    }
    GameLog::Warn("Fail load sound prefab from assetbundle: <color=orange>[{0}]</color>", assetName);
    return std::nullopt;
}

void SoundAssetManager::UnloadAll() {
    // Songs ("bgm...") stay decoded in the engine's clip cache; effects are let go.
    mLoadedClips.clear();
}

void SoundAssetManager::SetDIYAudio(engine::AudioClipPtr clip, std::string path) {
    AudioDIY = std::move(clip);
    currentDIYPath = std::move(path);
    EngineLog::Error("SetDIYAudio " + currentDIYPath);
}

void SoundAssetManager::PreLoadDIY(const std::string& audioPath, std::function<void()> onFinish,
                                   std::function<void()> onFailed) {
    if (!audioPath.empty() && currentDIYPath == audioPath && AudioDIY) {
        if (onFinish) onFinish();
        return;
    }
    std::string url = audioPath;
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
        SetDIYAudio(nullptr, "");
        ResourceHooks::Instance().ShowLocalizedHint("unable_to_find_mp3_file");
        std::string stem = std::filesystem::path(audioPath).stem().string();
        if (!stem.empty()) NoteAssetManager::Instance().DeleteDIYNote(stem);
        if (onFailed) onFailed();
    });
}

bool SoundAssetManager::CheckFileExist(const std::string& path) const {
    std::string full = path.starts_with("sounds/") ? path : "sounds/" + path;
    ResmgrNative& manager = ResmgrNative::Instance();
    if (manager.CheckFileExist(kResources, full) || manager.CheckFileExist(kMainGroup, full)) return true;
    GameLog::Debug("(ResmgrNative) File {0} Exist False", full);
    return false;
}

// ---- tables ----

void TextAssetManager::Preload(const std::vector<std::string>& resList, PreloadCallback onLoad) {
    auto answer = [onLoad](int index) {
        if (onLoad) onLoad(index);
    };
    for (size_t i = 0; i < resList.size(); ++i) {
        const int index = static_cast<int>(i);
        if (resList[i].empty()) {
            answer(index);
            continue;
        }
        std::optional<AssetName> name = AssetName::From(resList[i], BasePath(), true);
        if (!name) {
            answer(-1);
            continue;
        }
        if (mLoadedAssets.contains(name->key)) {
            answer(index);
            continue;
        }
        if (std::optional<std::string> text = BuiltinText("Tables/", name->key)) {
            mLoadedAssets[name->key] = std::move(*text);
            answer(index);
            continue;
        }
        const std::string key = name->key;
        const std::string path = name->path;
        ResmgrNative::Instance().LoadTextAsset(kMainGroup, path, key, [this, key, path, index, answer](const DownResult& r) {
            if (r.ok && !r.bytes.empty()) {
                mLoadedAssets[key] = r.Text();
                answer(index);
                return;
            }
            GameLog::Error("Load Notes error: Not Found Note in bundle: <color=magenta>[{0}-{1}]</color>", path, key);
            answer(-1);
        });
    }
}

std::optional<std::string> TextAssetManager::Load(const std::string& assetName) {
    std::string key = assetName.ends_with(".txt") ? assetName : assetName + ".txt";
    if (auto it = mLoadedAssets.find(key); it != mLoadedAssets.end()) return it->second;
    std::string stem = key.substr(0, key.rfind('.'));
    if (std::optional<std::string> text = BuiltinText("Tables/", stem)) {
        mLoadedAssets[key] = *text;
        return text;
    }
    GameLog::Warn("Load Notes error: Not Found Text: <color=magenta>[{0}]</color>", assetName);
    return std::nullopt;
}

void TextAssetManager::UnloadAssets(const std::string& name) {
    if (mLoadedAssets.erase(name) > 0) EngineLog::Error("删除Text," + name);
}

void TextAssetManager::RegisterAsTableSource() {
    TableParser::SetTableTextSource([](std::string_view name) { return Instance().Load(std::string(name)); });
}

}  // namespace game
