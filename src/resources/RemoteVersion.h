/*
 * Holds the server's lists as plain data: the all-groups list sets ver and creates the groups, and
 * each group file fetched later fills in that group's files.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/DownloadQueue.h"
#include "resources/ResInfo.h"

namespace game {

class LocalVersion;

// The content server's view of the groups, read fresh at each start.
class RemoteVersion : public std::enable_shared_from_this<RemoteVersion> {
public:
    struct FileInfo {
        std::string name;
        std::string hash;
        int32_t length = 0;
    };
    struct Group {
        std::string groupname;
        std::string grouppath;
        std::string hash;
        int32_t filecount = 0;
        // Stays 0 until Read finds a version in the group's own file.
        int32_t ver = 0;
        // Also empty for a group BeginInit skipped as unchanged, so an empty map does not mean the
        // server has no files for it.
        InsertionOrderedMap<FileInfo> files;
        std::string group() const { return grouppath + groupname; }
        void Read(std::string_view text);
    };
    using LoadRemote = std::function<void(const std::string& path, const std::string& tag, DownCallback onLoad)>;
    // nullopt: success; otherwise the failure's message.
    using OnLoad = std::function<void(std::optional<std::string> failure)>;

    int32_t ver = 0;
    InsertionOrderedMap<Group> groups;

    // local may be null; then each requested group the server knows is fetched.
    void BeginInit(LoadRemote loadRemote, OnLoad onload, std::vector<std::string> groupNames,
                   std::shared_ptr<const LocalVersion> local);
    void ReadVerAll(std::string_view text);
    // Null for an unknown name. The pointer may dangle once another group is added.
    const Group* FindGroup(const std::string& name) const { return groups.Find(name); }
};
using RemoteVersionPtr = std::shared_ptr<RemoteVersion>;

}  // namespace game
