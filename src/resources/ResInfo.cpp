/*
 * Turns the records of a group into cache text and back. SaveLocal writes what ToCacheText builds
 * and ReadLocal parses it again, so a change to the fields on one side needs the same change on
 * the other. Each record packs its state and its pending update into one number.
 */
#include "resources/ResInfo.h"

#include "engine/core/Resources.h"
#include "foundation/EngineLog.h"
#include "resources/ResPath.h"
#include "resources/VersionText.h"

namespace game {

ResInfo::ResInfo(const VerInfo& group, std::string name_, std::string hash_, int32_t size_)
    : groupname(group.groupname), grouppath(group.grouppath), name(std::move(name_)), size(size_), hash(std::move(hash_)) {
    PathList = GetPathList(name);
    // The whole name stands in when the split gives no segments, since back() on an empty vector
    // is undefined.
    FileName = PathList.empty() ? name : PathList.back();
}

std::vector<std::string> ResInfo::GetPathList(const std::string& path) { return ResPath::Split(path); }

std::string ResInfo::ToString() const {
    std::string text = name + "|" + hash + "|" + std::to_string(size) + "|" + std::to_string(StoredState());
    // The server's promise outlives this run, so a later start checks downloads against it.
    if (remoteHash && remoteSize) text += "|" + *remoteHash + "|" + std::to_string(*remoteSize);
    return text;
}

VerInfo::VerInfo(std::string groupname_, std::string grouppath_, std::string grouphash_, int32_t groupfilecount_)
    : groupname(std::move(groupname_)),
      grouppath(std::move(grouppath_)),
      grouphash(std::move(grouphash_)),
      groupfilecount(groupfilecount_) {}

ResInfoPtr VerInfo::Find(const std::string& name) const {
    const ResInfoPtr* found = listfiles.Find(name);
    return found ? *found : nullptr;
}

std::string VerInfo::ToCacheText() const {
    // The count written is groupfilecount, not the size of listfiles, so code that adds records
    // has to keep it in step.
    std::string text = VersionText::FormatGroupHeader(listverid, groupfilecount) + "\n";
    for (const auto& [name, record] : listfiles) text += record->ToString() + "\n";
    return text;
}

bool VerInfo::SaveLocal(const std::filesystem::path& fileName) const {
    std::error_code error;
    // The error is not checked here: a folder that could not be made shows up as a failed write
    // just below.
    std::filesystem::create_directories(fileName.parent_path(), error);
    if (!engine::WriteFileAtomically(fileName, ToCacheText())) {
        EngineLog::Error("(ver)SaveLocal failed: " + fileName.string());
        return false;
    }
    return true;
}

// Fills the object in place and may leave it partly set when it returns false, so callers should
// pass a fresh one and drop it on failure. A version is required, a count is optional, and a list
// without records is a failure.
bool VerInfo::ReadLocal(const std::filesystem::path& fileName) {
    std::optional<std::string> text = engine::ReadTextFile(fileName);
    if (!text || text->empty()) return false;
    std::vector<std::string> errors;
    std::optional<VersionText::GroupFile> parsed = VersionText::ParseGroupFile(*text, VersionText::Form::Cache, errors);
    for (const std::string& e : errors) EngineLog::Error("(ver)" + fileName.filename().string() + ": " + e);
    if (!parsed || !parsed->ver) return false;
    listverid = *parsed->ver;
    if (parsed->count) groupfilecount = *parsed->count;
    for (const VersionText::FileLine& line : parsed->files) {
        auto record = std::make_shared<ResInfo>(*this, line.name, line.hash, line.size);
        // Undoes StoredState: 19 gives base 3, ResState_UseRemote, with an update pending, while 2
        // gives ResState_UseDownloaded with none.
        int32_t base = line.storedState % ResState_NeedUpdate;
        record->needupdate = line.storedState > 15;
        // The server's hash and size are kept only while the update is pending; on other records
        // they are ignored.
        if (record->needupdate && line.listHash) {
            record->remoteHash = line.listHash;
            record->remoteSize = line.listSize;
        }
        if (base == ResState_UseLocal || base == ResState_UseDownloaded || base == ResState_UseRemote) {
            record->state = static_cast<ResState>(base);
        } else {
            // No step ever stores these; read them as "fetch it again" rather than trust them.
            EngineLog::Error("(ver)cached record " + line.name + " has state " + std::to_string(line.storedState) +
                             ", treated as remote");
            record->state = ResState_UseRemote;
        }
        listfiles.Set(line.name, std::move(record));
    }
    return !listfiles.Empty();
}

}  // namespace game
