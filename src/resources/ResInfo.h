#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

enum ResState : int32_t {
    ResState_Error = 0,
    ResState_UseLocal = 1,
    ResState_UseDownloaded = 2,
    ResState_UseRemote = 3,
    ResState_NeedUpdate = 16,
    ResState_InUpdate = 32,
};

// A map that remembers the order in which keys were first entered.
template <class V>
class InsertionOrderedMap {
public:
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.contains(key); }
    // Replacing keeps the key's first position.
    V& Set(const std::string& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second = std::move(value);
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<std::string, V>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

class VerInfo;

// One file of a resource group.
class ResInfo {
public:
    ResInfo(const VerInfo& group, std::string name, std::string hash, int32_t size);

    std::string FileName;
    std::vector<std::string> PathList;
    ResState state = ResState_UseLocal;
    bool needupdate = false;
    std::string groupname;
    std::string grouppath;
    std::string name;
    int32_t size = 0;
    std::string hash;
    // What the server's list says the file must be, when a comparison marked it; a
    // download is kept only when it matches. Saved with the record while it is pending.
    std::optional<std::string> remoteHash;
    std::optional<int32_t> remoteSize;

    std::string group() const { return grouppath + groupname; }
    // Server and cache path: grouppath + groupname + "/" + name.
    std::string Path() const { return group() + "/" + name; }
    int32_t StoredState() const { return state + (needupdate ? ResState_NeedUpdate : 0); }
    // Cache form: name|hash|size|stored state, then |list hash|list size while pending.
    std::string ToString() const;
    static std::vector<std::string> GetPathList(const std::string& name);
};
using ResInfoPtr = std::shared_ptr<ResInfo>;

// The local record of one group.
class VerInfo {
public:
    VerInfo(std::string groupname, std::string grouppath, std::string grouphash, int32_t groupfilecount);

    std::string groupname;
    std::string grouppath;
    std::string grouphash;
    int32_t groupfilecount = 0;
    int32_t listverid = 0;
    InsertionOrderedMap<ResInfoPtr> listfiles;

    std::string group() const { return grouppath + groupname; }
    ResInfoPtr Find(const std::string& name) const;

    // Cache form of the group version file, written atomically; false on failure (logged).
    bool SaveLocal(const std::filesystem::path& fileName) const;
    std::string ToCacheText() const;
    // Reads a cache-form file; false for a missing, empty or malformed file.
    bool ReadLocal(const std::filesystem::path& fileName);
};
using VerInfoPtr = std::shared_ptr<VerInfo>;

}  // namespace game
