/*
 * Fetches the server's all-groups list, then the file lists of those requested groups that are
 * newer than the local ones, and reports through a single onload call. Only a failure of the first
 * list is passed on as a message; a group list that fails is logged and the rest carry on. As in
 * LocalVersion, the callbacks hold weak references, so onload stays silent once the object is
 * gone.
 */
#include "resources/RemoteVersion.h"

#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "resources/LocalVersion.h"
#include "resources/VersionText.h"

namespace game {

void RemoteVersion::Group::Read(std::string_view text) {
    std::vector<std::string> errors;
    std::optional<VersionText::GroupFile> parsed = VersionText::ParseGroupFile(text, VersionText::Form::Packaged, errors);
    for (const std::string& e : errors) EngineLog::Error("(ver)server list " + groupname + ": " + e);
    if (!parsed) return;
    if (parsed->ver) ver = *parsed->ver;
    if (parsed->count) filecount = *parsed->count;
    for (const VersionText::FileLine& line : parsed->files) files.Set(line.name, {line.name, line.hash, line.size});
}

void RemoteVersion::ReadVerAll(std::string_view text) {
    std::vector<std::string> errors;
    VersionText::AllGroups parsed = VersionText::ParseAllGroups(text, errors);
    for (const std::string& e : errors) EngineLog::Error("(ver)server all-groups list: " + e);
    if (parsed.ver) ver = *parsed.ver;
    // Each line replaces the whole group, including files already read into it, so this has to run
    // before any Group::Read.
    for (const VersionText::GroupLine& line : parsed.groups) {
        Group group;
        group.groupname = line.name;
        group.grouppath = line.path;
        group.hash = line.hash;
        group.filecount = line.fileCount;
        groups.Set(line.name, std::move(group));
    }
}

void RemoteVersion::BeginInit(LoadRemote loadRemote, OnLoad onload, std::vector<std::string> groupNames,
                              std::shared_ptr<const LocalVersion> local) {
    std::weak_ptr<RemoteVersion> weak = weak_from_this();
    std::string allPath = std::string(Const::RES_BASE) + "/" + Const::FILE_VERSION();
    loadRemote(allPath, "", [weak, loadRemote, onload, groupNames, local](const DownResult& all) {
        auto self = weak.lock();
        if (!self) return;
        if (!all.ok) {
            onload(all.error.empty() ? std::string("request failed") : all.error);
            return;
        }
        // An empty body counts as success with no groups, not as a failure.
        if (all.bytes.empty()) {
            onload(std::nullopt);
            return;
        }
        self->ReadVerAll(all.Text());
        auto pending = std::make_shared<int>(0);
        std::vector<std::string> wanted;
        for (const std::string& name : groupNames) {
            const Group* group = self->FindGroup(name);
            if (!group) {
                EngineLog::Warning("(ver)指定的group:" + name + " 在资源服务器上不存在");
                continue;
            }
            VerInfoPtr mine = local ? local->FindGroup(name) : nullptr;
            // The server's overall version is compared with the local group's own. At server
            // version 12, a local listverid of 12 is skipped and 11 is fetched; a group with no
            // local record is fetched regardless.
            if (mine && self->ver <= mine->listverid) {
                EngineLog::Info("(ver)group未改变:" + name);
                continue;
            }
            wanted.push_back(name);
        }
        if (wanted.empty()) {
            onload(std::nullopt);
            return;
        }
        *pending = static_cast<int>(wanted.size());
        for (const std::string& name : wanted) {
            const Group* group = self->FindGroup(name);
            loadRemote(group->group() + ".ver.txt", name, [weak, name, pending, onload](const DownResult& answer) {
                auto self = weak.lock();
                if (!self) return;
                // Looked up again by name, because the groups sit in a vector and a pointer kept
                // across the request would dangle if the map had grown.
                Group* group = self->groups.Find(name);
                if (!answer.ok) {
                    EngineLog::Warning("下载" + answer.url + "错误");
                } else if (group && !answer.bytes.empty()) {
                    size_t before = group->files.Size();
                    group->Read(answer.Text());
                    if (group->ver != self->ver) EngineLog::Info("ver 不匹配:" + name);
                    // Compares the promised count with how much the map grew, so a name listed
                    // twice counts once: three lines with one repeat add 2 and log a mismatch
                    // against 3.
                    if (static_cast<size_t>(group->filecount) != group->files.Size() - before)
                        EngineLog::Info("FileCount 不匹配:" + name);
                }
                if (--*pending == 0) onload(std::nullopt);
            });
        }
    });
}

}  // namespace game
