/*
 * Picks songs out of the region's table for lists, play order, unlock offers and the daily song,
 * starts preview loads, and gathers user songs from the device. The region row names the table to
 * load and also supplies the hot list and the daily ids. OnLoaded groups the rows by level and
 * unlock type; the other queries scan the table afresh, so they reflect the current unlock and
 * star state. They hand out plain pointers to the table's own rows, while user-song records are
 * built as shared objects outside it. SongGlobalFunc sits on top and combines these picks into one
 * recommendation.
 */
#include "data/SongDataManager.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "data/DataHooks.h"
#include "data/MyDataManager.h"
#include "data/SongConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"
#include "foundation/HostServices.h"
#include "resources/AssetManagers.h"

namespace game {

namespace {

std::string FileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// A missing host and a failed call both give false, so a caller cannot tell either from a real
// "no".
bool HostBool(std::string_view method) {
    try {
        const auto& host = HostServices::Instance().Activity();
        if (!host) return false;
        return platform::HostResultAs<bool>(host->Call(method, {}), method);
    } catch (const platform::HostCallError& error) {
        EngineLog::Error(error.what());
        return false;
    }
}

}  // namespace

// Every index is emptied first, so a second load neither doubles the lists nor keeps pointers from
// the previous one. The scanned user songs are dropped too and need a new ScanningSongs.
void SongDataManager::OnLoaded() {
    mSongGroups.clear();
    mSongTypes.clear();
    _allUnlockSongsThreeStar = true;
    songsDIY.clear();
    for (const auto& row : GetAllItem()) {
        mSongGroups[row->Level].push_back(row.get());
        mSongTypes[row->UnlockType].push_back(row.get());
    }
    // Only the level groups are sorted, and the stable sort leaves songs that compare equal in
    // table order. The unlock-type lists stay in table order throughout.
    for (auto& [level, songs] : mSongGroups)
        std::stable_sort(songs.begin(), songs.end(), [](const SongData* a, const SongData* b) { return a->CompareTo(*b) < 0; });
}

// The language is the key of the region row. The result can be null, and each caller here checks
// for that.
const SongConfig* SongDataManager::RegionRow() const {
    return SongConfigManager::Instance().GetItem(MyDataManager::Language());
}

std::string SongDataManager::TableName() const {
    const SongConfig* region = RegionRow();
    EngineLog::Error("Channel:" + MyDataManager::OtherChannel());
    if (!region) {
        EngineLog::Error("SongDataManager : no region row, the catalogue stays empty");
        return "";
    }
    EngineLog::Error("SongDataManager : " + region->SongDataName);
    return region->SongDataName;
}

SongData* SongDataManager::GetSongBySortId(int sortId) const {
    for (const auto& row : GetAllItem()) {
        if (row->SortId == sortId) return row.get();
    }
    EngineLog::Error("No such song sortId:   " + std::to_string(sortId));
    return nullptr;
}

SongData* SongDataManager::GetSongByName(const std::string& name) const {
    for (const auto& row : GetAllItem()) {
        if (row->Name == name) return row.get();
    }
    EngineLog::Error("No such song named:   " + name);
    return nullptr;
}

// Builds a new sorted list on each call, so a caller may reorder it without touching the table.
// Rows that share a SortId keep their table order.
SongDataManager::SongList SongDataManager::GetSongsBySortId() const {
    SongList songs;
    for (const auto& row : GetAllItem()) songs.push_back(row.get());
    std::stable_sort(songs.begin(), songs.end(), [](const SongData* a, const SongData* b) { return a->SortId < b->SortId; });
    return songs;
}

const SongDataManager::SongList& SongDataManager::GetSongsByType(int unlockType) const {
    // The static list gives the returned reference something lasting to point at when the type has
    // no songs.
    static const SongList empty;
    auto it = mSongTypes.find(unlockType);
    return it == mSongTypes.end() ? empty : it->second;
}

// Favourites come in table order and hot songs in the order of the region's list. A tab without a
// case here gives an empty list.
SongDataManager::SongList SongDataManager::GetTabSongs(SONGTYPE type, const SongData* notShowSongData) const {
    SongList songs;
    switch (type) {
        case SONGTYPE::FAVORITE:
            for (const auto& row : GetAllItem()) {
                if (row->Fevorite()) songs.push_back(row.get());
            }
            break;
        case SONGTYPE::HOT:
            if (const SongConfig* region = RegionRow()) {
                for (int id : region->GetHotList()) {
                    if (notShowSongData && id == notShowSongData->SongId) continue;
                    // An id in the hot list that has no row in this table is left out, so the tab
                    // can be shorter than the list.
                    if (SongData* song = GetItem(id)) songs.push_back(song);
                }
            }
            break;
        case SONGTYPE::VIP:
            songs = GetSongsByType(3);
            break;
        default:
            break;
    }
    return songs;
}

SongDataManager::SongList SongDataManager::GetHardSongs() const {
    SongList songs;
    for (const auto& row : GetAllItem()) {
        if (row->Hard == 2) songs.push_back(row.get());
    }
    return songs;
}

SongDataManager::SongList SongDataManager::GetExpertSongs() const {
    SongList songs;
    for (const auto& row : GetAllItem()) {
        if (row->Hard == 3) songs.push_back(row.get());
    }
    return songs;
}

// Returns the next song by SortId even when it is still locked, and unlocks it if every unlocked
// song has three stars or more. With SortIds 1, 2 and 3, where 1 and 2 are unlocked with three
// stars each, finishing 2 unlocks and returns 3. If song 1 had two stars, 3 would be returned
// still locked.
SongData* SongDataManager::GetNextMusic(const SongData& current) {
    // The flag is worked out anew here and stays readable through AllUnlockSongsThreeStar, so that
    // getter reflects the last call or load. It also stays true when no song is unlocked.
    _allUnlockSongsThreeStar = true;
    SongList songs = GetSongsBySortId();
    for (const SongData* song : songs) {
        if (song->IsUnLock() && song->StarNum() <= 2) _allUnlockSongsThreeStar = false;
    }
    for (SongData* song : songs) {
        if (song->SortId > current.SortId && song->UnlockType != 3) {
            if (_allUnlockSongsThreeStar) song->SetIsUnLock(true);
            return song;
        }
    }
    // Reached when no later song qualifies. The search restarts from the lowest SortId and leaves
    // out unlock type 1 as well as type 3; nothing is unlocked on this path.
    for (SongData* song : songs) {
        if (song->SortId != current.SortId && song->UnlockType != 3 && song->UnlockType != 1) return song;
    }
    return nullptr;
}

// Tries three rules in turn, over unlocked songs whose type is not 3: a later SortId, then a song
// not yet entered, then any other song. With 1, 2 and 5 unlocked and all entered, a current song
// of 5 fails the first two rules and gets 1. Null means that there is no other candidate.
SongData* SongDataManager::GetNextUnlockSong(const SongData& current) const {
    SongList songs = GetSongsBySortId();
    auto first = [&](auto&& accept) -> SongData* {
        for (SongData* song : songs) {
            if (song->UnlockType != 3 && song->IsUnLock() && accept(*song)) return song;
        }
        return nullptr;
    };
    if (SongData* song = first([&](const SongData& s) { return s.SortId > current.SortId; })) return song;
    if (SongData* song = first([&](const SongData& s) { return s.SortId != current.SortId && !s.IsEntered(); }))
        return song;
    return first([&](const SongData& s) { return s.SortId != current.SortId; });
}

// Offers locked songs in order of preference: those in the region's hot list, else all locked ones
// by SortId, else the remaining songs by SortId. The given song is left out of each group, and a
// null song excludes nothing.
SongDataManager::SongList SongDataManager::GetAllLockMusic(const SongData* song) const {
    SongList result;
    std::unordered_set<int> taken;
    if (const SongConfig* region = RegionRow()) {
        for (int id : region->GetHotList()) {
            SongData* row = GetItem(id);
            if (!row) {
                EngineLog::Error("热门歌曲获取为空，id=" + std::to_string(id) + ",国家=" + MyDataManager::Language());
                continue;
            }
            // An id listed twice is taken once. Unlock types 99 and 0 never count as locked
            // offers, whatever their unlock state.
            if (taken.contains(id) || row->UnlockType == 99 || row->IsUnLock() || row->UnlockType == 0) continue;
            if (row == song) continue;
            taken.insert(id);
            result.push_back(row);
        }
    }
    SongList locked, others;
    for (const auto& row : GetAllItem()) {
        if (row->UnlockType == 99 || taken.contains(row->SongId) || row.get() == song) continue;
        if (!row->IsUnLock() && row->UnlockType != 0)
            locked.push_back(row.get());
        else
            others.push_back(row.get());
    }
    // Hot songs are returned alone, in list order; the table's other locked songs are not appended
    // to them.
    if (!result.empty()) return result;
    SongList& rest = locked.empty() ? others : locked;
    std::stable_sort(rest.begin(), rest.end(), [](const SongData* a, const SongData* b) { return a->SortId < b->SortId; });
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

SongData* SongDataManager::GetDailySong(int dayOfWeek) const {
    const SongConfig* region = RegionRow();
    if (!region) return nullptr;
    // Id 0 stands for a day without a daily song, so it is not looked up.
    int id = region->GetDailySong(dayOfWeek);
    return id == 0 ? nullptr : GetItem(id);
}

SongData* SongDataManager::GetDailySong() const {
    // Zeller's congruence, shifted so that 0 is Sunday.
    LocalDateTime now = LocalDateTime::Now();
    int y = now.year, m = now.month, d = now.day;
    // The formula counts January and February as months 13 and 14 of the year before, which puts
    // the leap day at the end of the year.
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    // For 1 January 2024, y is 2023 and m is 13: 1 + 36 + 2023 + 505 - 20 + 5 + 6 = 2556, and 2556
    // % 7 = 1, a Monday.
    int weekday = (d + (13 * (m + 1)) / 5 + y + y / 4 - y / 100 + y / 400 + 6) % 7;  // 0 Sunday
    return GetDailySong(weekday);
}

void SongDataManager::TryMusicStart(SongData& song, bool, float, float, std::function<void(int)> onLoad,
                                    std::function<void(float)> onProgress) {
    DataHooks& hooks = DataHooks::Instance();
    // The preview song has to be set before the load starts, because the completion below compares
    // against it to see whether its result is still wanted.
    if (hooks.setPreviewSong) hooks.setPreviewSong(&song);
    const AnalyticsParams params{{"song_id", int64_t{song.SongId}}, {"page", std::string("SongListWnd")}};
    hooks.FireShushuEvent("song_load_request", params);
    // The completion keeps a pointer to the song, not a copy, so the song must outlive the load.
    // Index -1 means failure. If the preview has changed or cannot be read, neither the callback
    // nor a result event fires.
    auto complete = [songPtr = &song, params, onLoad = std::move(onLoad)](int index) {
        DataHooks& hooks = DataHooks::Instance();
        const SongData* preview = hooks.previewSong ? hooks.previewSong() : nullptr;
        // A newer preview has taken over.
        if (!preview || preview->SongId != songPtr->SongId) return;
        songPtr->downLoadProgress = -1;
        if (onLoad) onLoad(index);
        hooks.FireShushuEvent(index == -1 ? "song_load_fail" : "song_load_success", params);
    };
    if (!hooks.preloadSongAudio) {
        EngineLog::Error("TryMusicStart: no sound layer to load " + song.File);
        // Going through the same completion gives a missing sound layer the same callback and
        // failure event as a failed load.
        complete(-1);
        return;
    }
    hooks.preloadSongAudio(song.File, std::move(onProgress), std::move(complete));
}

std::shared_ptr<SongData> SongDataManager::CreatOneDIYData(const DIYData& record) const {
    auto song = std::make_shared<SongData>();
    song->SongId = record.songId;
    song->Name = record.songName;
    song->Author = "";
    song->Note = record.noteName;
    song->File = record.audioPath;
    song->RunSpeed = record.speed;
    song->UnlockNum = 0;
    song->SceneOriginalColor = 1;
    song->Snowflake = "0_0";
    song->downLoadProgress = -1;
    song->SethasHardModeToPlay(0);
    return song;
}

// The saved record is looked up by the chart's bare file name, so "a/b/tune.txt" uses the key
// "tune".
std::shared_ptr<SongData> SongDataManager::GetOneDIYData(const std::string& notePath) const {
    DIYData record;
    record.GetFromPresis(FileStem(notePath));
    return CreatOneDIYData(record);
}

std::vector<std::shared_ptr<SongData>> SongDataManager::GetDIYSongs() const {
    std::vector<std::shared_ptr<SongData>> songs;
    // Without the permission the folder is neither created nor read.
    if (!HostBool("GetPermission1")) return songs;
    const std::filesystem::path folder = NoteAssetManager::Instance().DIYNotePath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Charts only: a write still in progress leaves a ".part" file beside them.
        if (entry.is_regular_file(error) && entry.path().extension() == ".txt")
            songs.push_back(GetOneDIYData(entry.path().string()));
    }
    return songs;
}

void SongDataManager::AddToDictionary(const std::string& key, const std::string& value) {
    // A linear search over a vector keeps the host's order, which a map would lose.
    for (const auto& [name, path] : songsDIY) {
        if (name == key) return;  // the first path of a name wins
    }
    songsDIY.emplace_back(key, value);
}

void SongDataManager::ScanningSongs() {
    const auto& host = HostServices::Instance().Activity();
    songsDIY.clear();
    if (!host) return;
    try {
        // This call comes before the count and the paths are requested. If a later call fails, the
        // songs already added stay in the list.
        host->Call("newclip", {});
        int64_t count = platform::HostResultAs<int64_t>(host->CallStatic("listcount", {}), "listcount");
        for (int64_t i = 0; i < count; ++i) {
            const platform::HostValue args[] = {static_cast<int32_t>(i)};
            std::string path = platform::HostResultAs<std::string>(host->CallStatic("getMusic", args), "getMusic");
            AddToDictionary(FileStem(path), path);
        }
    } catch (const platform::HostCallError& error) {
        EngineLog::Error(std::string("ScanningSongs: ") + error.what());
    }
}

void SongGlobalFunc::AddDiamond(int64_t n) {
    // The sum is made in 64 bits so that it can pass the int32 limit before clamping: 2147483000 +
    // 1000 is stored as 2147483647.
    MyDataManager::SetDiamondCount(ClampToInt32(static_cast<int64_t>(MyDataManager::DiamondCount()) + n));
}

void SongGlobalFunc::AddStar(int n) { Prefs::AddClamped("StarCount", n); }

// Prefers a song still to be unlocked: today's daily song, then the first locked hot song, then
// the first locked one in CompareTo order. Once all are unlocked it moves on from the last song
// played.
SongData* SongGlobalFunc::GetRecommendedMusic() {
    SongDataManager& catalogue = SongDataManager::Instance();
    if (SongData* daily = catalogue.GetDailySong(); daily && !daily->IsUnLock()) return daily;
    for (SongData* song : catalogue.GetTabSongs(SONGTYPE::HOT, nullptr)) {
        if (!song->IsUnLock()) return song;
    }
    std::vector<SongData*> sorted;
    for (const auto& row : catalogue.GetAllItem()) sorted.push_back(row.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const SongData* a, const SongData* b) { return a->CompareTo(*b) < 0; });
    for (SongData* song : sorted) {
        if (!song->IsUnLock()) return song;
    }
    return GetNextSong(catalogue.GetItem(MyDataManager::LastPlaySongId()));
}

// Takes the first unlocked match in table order, without sorting, and CompareTo must return
// exactly 1 for a row to count. A null song, or no match, leads to the table's first row, which
// may be locked.
SongData* SongGlobalFunc::GetNextSong(const SongData* song) {
    const auto& rows = SongDataManager::Instance().GetAllItem();
    if (song) {
        for (const auto& row : rows) {
            if (row->UnlockType != 99 && row->CompareTo(*song) == 1 && row->IsUnLock()) return row.get();
        }
    }
    return GetFirstSong(rows);
}

SongData* SongGlobalFunc::GetFirstSong(const TableRows<SongData>& rows) {
    if (rows.empty()) {
        EngineLog::Error("GetFirstSong 获取失败");
        return nullptr;
    }
    return rows.front().get();
}

}  // namespace game
