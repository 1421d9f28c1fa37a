/*
 * Builds the table of resource groups in two passes: the packaged lists arrive through
 * asynchronous loads, then the cached lists on disk are laid over them. The order matters, because
 * ReadLocalVer compares against ver and accepts a cached group only if its packaged counterpart is
 * already in groups. When no cache can be read, the packaged state is saved as the first one. The
 * load callbacks hold weak references, so the object must be owned by a shared_ptr.
 */
#include "resources/LocalVersion.h"

#include <memory>

#include "engine/core/Resources.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/FileDigest.h"
#include "resources/ResPath.h"
#include "resources/VersionText.h"
#include "foundation/Constants.h"

namespace game {

namespace {

void LogErrors(const std::string& where, const std::vector<std::string>& errors) {
    for (const std::string& e : errors) EngineLog::Error("(ver)" + where + ": " + e);
}

std::string AllGroupsPath() { return std::string(Const::RES_BASE) + "/" + Const::FILE_VERSION(); }

}  // namespace

LocalVersion::LocalVersion(Env env) : env_(std::move(env)) {}

void LocalVersion::BeginInit(std::function<void()> onInit, std::vector<std::string> groupNames) {
    mGroups = std::move(groupNames);
    std::weak_ptr<LocalVersion> weak = weak_from_this();
    // Nothing here keeps the object alive: if its last owner lets go before the lists arrive,
    // neither the merge nor onInit runs. A failed packaged load still leads here, so onInit is no
    // sign of success.
    InitEmbedVer(mGroups, [weak, onInit = std::move(onInit)] {
        auto self = weak.lock();
        if (!self) return;
        std::error_code error;
        std::filesystem::create_directories(self->env_.cacheDir, error);
        self->MergeLocalVer(self->env_.cacheDir, kCacheFile, self->mGroups);
        if (onInit) onInit();
    });
}

void LocalVersion::InitEmbedVer(const std::vector<std::string>& groupNames, std::function<void()> onInitEmbed) {
    std::weak_ptr<LocalVersion> weak = weak_from_this();
    // Shared because several callbacks may need it; it runs on the one path taken: the first list
    // failed, no group was wanted, or the last group answered.
    auto done = std::make_shared<std::function<void()>>(std::move(onInitEmbed));
    env_.loadPackaged(AllGroupsPath(), "", [weak, groupNames, done](const DownResult& all) {
        auto self = weak.lock();
        if (!self) return;
        if (!all.ok) {
            EngineLog::Error("(ver)packaged version list unreadable: " + all.error);
            (*done)();
            return;
        }
        self->InitGroups(all.Text());
        auto pending = std::make_shared<int>(0);
        std::vector<VerInfoPtr> wanted;
        for (const std::string& name : groupNames) {
            if (VerInfoPtr group = self->FindGroup(name)) wanted.push_back(group);
        }
        if (wanted.empty()) {
            // Nothing to wait for: report at once rather than never.
            EngineLog::Info("(ver)InitEmbedVer LoadFinish.");
            (*done)();
            return;
        }
        *pending = static_cast<int>(wanted.size());
        // The counter holds the full number before the first request goes out. If it were raised
        // per request, a loader that answers before returning would bring it to zero after the
        // first group and finish too early.
        for (const VerInfoPtr& group : wanted) {
            self->env_.loadPackaged(group->group() + ".ver.txt", group->groupname,
                                    [weak, group, pending, done](const DownResult& answer) {
                auto self = weak.lock();
                if (!self) return;
                if (answer.ok) {
                    // A mismatch is only logged; the list is read all the same.
                    if (FileDigest::OfBytes(answer.bytes) != group->grouphash)
                        EngineLog::Info("(ver)hash 不匹配:" + group->groupname);
                    self->InitGroupOne(answer.Text(), *group);
                } else {
                    EngineLog::Error("(ver)packaged group list unreadable: " + group->groupname + " " + answer.error);
                }
                // Failed answers count down too, or one unreadable list would hold back the finish
                // for good. With two groups the counter goes 2, 1, 0 and done runs on the second
                // answer, whichever group that is.
                if (--*pending == 0) {
                    EngineLog::Info("(ver)InitEmbedVer LoadFinish.");
                    (*done)();
                }
            });
        }
    });
}

// Creates the groups with their header data only; listfiles stays empty until InitGroupOne reads
// each group's own file. ver keeps its old value when the list gives none.
void LocalVersion::InitGroups(std::string_view text) {
    std::vector<std::string> errors;
    VersionText::AllGroups parsed = VersionText::ParseAllGroups(text, errors);
    LogErrors("packaged all-groups list", errors);
    if (parsed.ver) ver = *parsed.ver;
    for (const VersionText::GroupLine& line : parsed.groups)
        groups.Set(line.name, std::make_shared<VerInfo>(line.name, line.path, line.hash, line.fileCount));
}

// Fills the group in place. Differences in version or file count are logged without rejecting the
// list, and the new records keep the default state ResState_UseLocal with no update pending.
void LocalVersion::InitGroupOne(std::string_view text, VerInfo& group) {
    std::vector<std::string> errors;
    std::optional<VersionText::GroupFile> parsed = VersionText::ParseGroupFile(text, VersionText::Form::Packaged, errors);
    LogErrors(group.groupname, errors);
    if (!parsed) return;
    if (parsed->ver) {
        group.listverid = *parsed->ver;
        if (*parsed->ver != ver) EngineLog::Info("版本不匹配:" + group.groupname);
    }
    if (parsed->count && *parsed->count != group.groupfilecount) EngineLog::Info("文件数量不匹配:" + group.groupname);
    for (const VersionText::FileLine& line : parsed->files)
        group.listfiles.Set(line.name, std::make_shared<ResInfo>(group, line.name, line.hash, line.size));
}

// Reads the cache or writes it, but does not do both after a good read: merged groups then exist
// only in memory until the next save. A cache that ReadLocalVer rejects is replaced from the
// current groups.
void LocalVersion::MergeLocalVer(const std::filesystem::path& path, std::string_view fileName,
                                 const std::vector<std::string>& groupNames) {
    std::error_code error;
    bool exists = std::filesystem::exists(path / fileName, error);
    EngineLog::Info(std::string(fileName) + "-----------" + (exists ? "True" : "False"));
    if (exists && ReadLocalVer(path, fileName)) return;
    SaveLocalVer(path, fileName, groupNames);
}

bool LocalVersion::ReadLocalVer(const std::filesystem::path& path, std::string_view fileName) {
    std::optional<std::string> text = engine::ReadTextFile(path / fileName);
    if (!text) {
        EngineLog::Error("ReadLocalVer---------------------Error cannot read " + std::string(fileName));
        return false;
    }
    std::vector<std::string> errors;
    VersionText::AllGroups cached = VersionText::ParseAllGroups(*text, errors);
    LogErrors("cached all-groups list", errors);
    // The parser reports errors but still returns what it understood, so a list counts as
    // malformed only when neither a version nor a single group came out of it.
    if (!cached.ver && cached.groups.empty()) {
        EngineLog::Error("ReadLocalVer---------------------Error empty or malformed " + std::string(fileName));
        return false;
    }
    // These two checks only log. Which record wins is settled group by group below through
    // listverid, and ver keeps the packaged value.
    if (cached.ver && *cached.ver < ver) EngineLog::Info("(ver)储存版本旧了,使用嵌入");
    if (cached.ver && *cached.ver > ver) EngineLog::Info("(ver)储存版本新，覆盖嵌入");
    for (const VersionText::GroupLine& line : cached.groups) {
        auto cachedGroup = std::make_shared<VerInfo>(line.name, line.path, line.hash, line.fileCount);
        VerInfoPtr packaged = FindGroup(line.name);
        // On failure the entry in groups is left alone, so a packaged group goes on with its
        // packaged records, and a group known only to the cache is not added.
        if (!packaged || !cachedGroup->ReadLocal(path / (line.name + ".ver.txt"))) {
            EngineLog::Info("Group读取失败:" + line.name);
            continue;
        }
        // The cached record wins unless its list is older than the packaged one. Say the cache
        // holds a and b at version 5 and the package b and c at version 7: a stays cached, b is
        // replaced, c is added, and a groupfilecount of 2 becomes 3. With equal versions b would
        // stay cached, along with its download state.
        for (const auto& [name, record] : packaged->listfiles) {
            ResInfoPtr mine = cachedGroup->Find(name);
            if (!mine) {
                cachedGroup->listfiles.Set(name, record);
                ++cachedGroup->groupfilecount;
            } else if (cachedGroup->listverid < packaged->listverid) {
                cachedGroup->listfiles.Set(name, record);
            }
        }
        EngineLog::Info("(ver)覆盖Group: " + line.name + " local ver " + std::to_string(cachedGroup->listverid) + " " +
                        std::to_string(packaged->listverid));
        // Raised only after the loop, which needs the old value for its comparison. Once saved,
        // the higher number lets the cached records win at the next start instead of being
        // replaced again by the same package.
        cachedGroup->listverid = std::max(cachedGroup->listverid, packaged->listverid);
        groups.Set(line.name, std::move(cachedGroup));
    }
    return true;
}

// Returns false when the disk check, any group file or the final list fails. A name missing from
// groups is only warned about and left out of the list, without changing the result.
bool LocalVersion::SaveLocalVer(const std::filesystem::path& path, std::string_view fileName,
                                const std::vector<std::string>& groupNames) {
    if (env_.hasFreeDisk && !env_.hasFreeDisk()) {
        EngineLog::Error("VersionInfoLocal insufficient memory :" + std::to_string(GlobalFunc::GetFreeDiskSpace()) + "MB");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::string text = "Ver:" + std::to_string(ver) + "\n";
    bool ok = true;
    // A group whose file could not be written keeps its line as it was: the old group
    // file on disk still belongs to it, and its downloaded records must not be forgotten.
    std::vector<std::string> ignored;
    // Must be read before the write at the end replaces this file. Parse errors in the old list
    // are not reported here.
    const VersionText::AllGroups before =
        VersionText::ParseAllGroups(engine::ReadTextFile(path / fileName).value_or(""), ignored);
    for (const std::string& name : groupNames) {
        VerInfoPtr group = FindGroup(name);
        if (!group) {
            EngineLog::Warning("指定的Group:" + name + " 不存在于版本库中，无法保存");
            continue;
        }
        // The name becomes part of a file path, so it is checked before SaveLocal touches the
        // disk; a rejected name takes the same route as a failed write.
        if (!ResPath::IsSafeSegment(name) || !group->SaveLocal(path / (name + ".ver.txt"))) {
            ok = false;
            for (const VersionText::GroupLine& old : before.groups)
                if (old.name == name) text += VersionText::FormatAllGroupsLine(old) + "\n";
            continue;
        }
        text += VersionText::FormatAllGroupsLine({group->groupname, group->grouppath, group->grouphash,
                                                  group->groupfilecount}) + "\n";
    }
    if (!engine::WriteFileAtomically(path / fileName, text)) {
        EngineLog::Error("(ver)SaveLocalVer cannot write " + std::string(fileName));
        return false;
    }
    EngineLog::Info("(ver)SaveLocalVer 生成全部信息");
    return ok;
}

bool LocalVersion::Save(const std::vector<std::string>& groupNames) {
    return SaveLocalVer(env_.cacheDir, kCacheFile, groupNames);
}

// Writes one group file and leaves the all-groups list as it is, so a changed groupfilecount or
// grouphash reaches that list only through Save. There is no free disk check on this route.
bool LocalVersion::SaveGroup(const std::string& name) {
    VerInfoPtr group = FindGroup(name);
    if (!group || !ResPath::IsSafeSegment(name)) return false;
    return group->SaveLocal(env_.cacheDir / (name + ".ver.txt"));
}

VerInfoPtr LocalVersion::FindGroup(const std::string& name) const {
    const VerInfoPtr* found = groups.Find(name);
    return found ? *found : nullptr;
}

// The first segment names the group and the rest must equal the leading segments of a record's
// PathList. Segments {ui, icons} find a record of group ui with PathList {icons, a.png}, but not
// {iconset, b.png}, since whole segments are compared. A group name alone returns all its records.
std::vector<ResInfoPtr> LocalVersion::GetResInfoList(const std::string& path) const {
    std::vector<std::string> parts = ResPath::Split(path);
    VerInfoPtr group = parts.empty() ? nullptr : FindGroup(parts.front());
    if (!group) {
        EngineLog::Info("path err" + path);
        return {};
    }
    std::vector<ResInfoPtr> found;
    for (const auto& [name, record] : group->listfiles) {
        // The size test also guards the loop: it keeps i - 1 inside PathList for records with
        // fewer segments than the query.
        bool match = record->PathList.size() + 1 >= parts.size();
        for (size_t i = 1; match && i < parts.size(); ++i) match = record->PathList[i - 1] == parts[i];
        if (match) found.push_back(record);
    }
    return found;
}

}  // namespace game
