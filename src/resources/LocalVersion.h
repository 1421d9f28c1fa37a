#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/DownloadQueue.h"
#include "resources/ResInfo.h"

namespace game {

// The device's view of every resource group: the packaged lists merged with the
// version cache under the persistent data folder.
class LocalVersion : public std::enable_shared_from_this<LocalVersion> {
public:
    static constexpr std::string_view kCacheFile = "vercache.ver.txt";

    struct Env {
        // Reads a file of the packaged folder through the queue.
        std::function<void(const std::string& path, const std::string& tag, DownCallback onLoad)> loadPackaged;
        std::filesystem::path cacheDir;
        std::function<bool()> hasFreeDisk;
    };
    explicit LocalVersion(Env env);

    int32_t ver = 0;
    std::vector<std::string> mGroups;
    InsertionOrderedMap<VerInfoPtr> groups;

    void BeginInit(std::function<void()> onInit, std::vector<std::string> groupNames);
    void InitEmbedVer(const std::vector<std::string>& groupNames, std::function<void()> onInitEmbed);
    void InitGroups(std::string_view text);
    void InitGroupOne(std::string_view text, VerInfo& group);
    void MergeLocalVer(const std::filesystem::path& path, std::string_view fileName,
                       const std::vector<std::string>& groupNames);
    // False when the cached file is unreadable.
    bool ReadLocalVer(const std::filesystem::path& path, std::string_view fileName);
    // Group files first, then the all-groups file, each written to a temporary file and
    // renamed, so an interrupted save leaves the previous lists whole.
    bool SaveLocalVer(const std::filesystem::path& path, std::string_view fileName,
                      const std::vector<std::string>& groupNames);
    bool Save(const std::vector<std::string>& groupNames);
    bool Save() { return Save(mGroups); }
    bool SaveGroup(const std::string& group);

    VerInfoPtr FindGroup(const std::string& name) const;
    std::vector<ResInfoPtr> GetResInfoList(const std::string& path) const;
    const std::filesystem::path& CacheDir() const { return env_.cacheDir; }

private:
    Env env_;
};
using LocalVersionPtr = std::shared_ptr<LocalVersion>;

}  // namespace game
