#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DIYData.h"
#include "data/SongData.h"
#include "data/LoadedTableManager.h"

namespace game {

class SongConfig;

// The song catalogue of the player's region: groups, tabs, picks, the daily song, song
// previews and user-song records.
class SongDataManager : public LoadedTableManager<SongData, SongDataManager> {
public:
    using SongList = std::vector<SongData*>;

    SongDataManager() = default;

    std::string TableName() const override;

    SongData* GetSongBySortId(int sortId) const;
    SongData* GetSongByName(const std::string& name) const;
    SongList GetSongsBySortId() const;
    // The group list of an unlock type (the catalogue's own list), or an empty list.
    const SongList& GetSongsByType(int unlockType) const;
    const std::map<int, SongList>& LevelGroups() const { return mSongGroups; }
    SongList GetTabSongs(SONGTYPE type, const SongData* notShowSongData) const;
    SongList GetHardSongs() const;
    SongList GetExpertSongs() const;

    SongData* GetNextMusic(const SongData& current);
    SongData* GetNextUnlockSong(const SongData& current) const;
    SongList GetAllLockMusic(const SongData* song) const;
    SongData* GetDailySong() const;
    // The daily song for a weekday (0 Sunday .. 6 Saturday).
    SongData* GetDailySong(int dayOfWeek) const;
    bool AllUnlockSongsThreeStar() const { return _allUnlockSongsThreeStar; }

    static int SortLevel(const SongData& a, const SongData& b) { return a.Level - b.Level; }
    static int SortSortId(const SongData& a, const SongData& b) { return a.SortId - b.SortId; }
    static int SongDataSortLevel(const SongData& a, const SongData& b) { return a.SortId - b.SortId; }

    // Loads a song's audio for a preview through the sound layer and reports the load;
    // loop, startTime and endTime are accepted for the callers and not used.
    static void TryMusicStart(SongData& song, bool loop, float startTime, float endTime,
                              std::function<void(int)> onLoad, std::function<void(float)> onProgress);

    std::shared_ptr<SongData> CreatOneDIYData(const DIYData& record) const;
    std::shared_ptr<SongData> GetOneDIYData(const std::string& notePath) const;
    std::vector<std::shared_ptr<SongData>> GetDIYSongs() const;

    void ScanningSongs();
    void AddToDictionary(const std::string& key, const std::string& value);
    // File name without extension to full path, in the host's order.
    const std::vector<std::pair<std::string, std::string>>& SongsDIY() const { return songsDIY; }

private:
    void OnLoaded() override;
    const SongConfig* RegionRow() const;

    std::map<int, SongList> mSongGroups;
    std::map<int, SongList> mSongTypes;
    bool _allUnlockSongsThreeStar = true;
    std::vector<std::pair<std::string, std::string>> songsDIY;
};

// Song and counter helpers shared by the screens.
class SongGlobalFunc {
public:
    // Every change of the diamond balance goes through here: the sum saturates at the int32 range.
    static void AddDiamond(int64_t n);
    static void AddStar(int n);
    static SongData* GetRecommendedMusic();
    static SongData* GetNextSong(const SongData* song);
    static SongData* GetFirstSong(const TableRows<SongData>& rows);
};

}  // namespace game
