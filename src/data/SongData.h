#pragma once

#include <string>

#include "foundation/TableFields.h"
#include "foundation/TableManager.h"

namespace game {

enum class LOCKTYPE { OPEN = 0, DIAMOND = 1, OnlyAD = 2, VIP = 3, OnlyDiamond = 4, Activity = 5, Level = 6 };
enum class SONGTYPE { NORMAL = 0, VIP = 1, HOT = 2, FAVORITE = 3, DAILY = 4, DIFFICULT = 5 };
enum class SongCardType { NormalSongCard = 0, DIYSongLoadCard = 1, DIYSongCard = 2, FavoritesCard = 3 };
enum class SongListType { AllSong = 0, Hot = 1, Hard = 2, Expert = 3, MySongs = 4 };

// One song of the catalogue: its table columns, its stored per-song state (read and written
// through at once) and a few transient fields.
class SongData : public ITableItem {
public:
    int SongId = 0;
    int SortId = 0;
    std::string Name;
    std::string Author;
    int RightUpTag = 0;
    std::string Cover;
    int CoverIndex = 0;
    int Rank = 0;
    int Level = 0;
    int Reward = 0;
    int UnlockType = 0;
    int UnlockNum = 0;
    int Theme = 0;
    int Scene = 0;
    std::string Note;
    std::string File;
    float TryStart = 0;
    float TryEnd = 0;
    int Volume = 0;
    int Version = 0;
    int RunSpeed = 0;
    int Hard = 0;
    std::string Snowflake;
    int EventUnlockNum = 0;
    int SceneOriginalColor = 0;
    int ExistHardLevel = 0;
    float BPM = 0;
    std::string levelup;
    int Type = 0;
    int Link = 0;
    int IsThai = 0;
    int RoadColor = 0;
    int LoveMax = 0;
    int UnlockItem = 0;
    std::string MVUrl;
    int HP = 0;

    // Transient.
    float downLoadProgress = -1;
    float process = 0;
    float duration_time = 0;
    bool IsPlay = false;
    SongCardType CardType = SongCardType::NormalSongCard;
    bool HasCardType = false;
    float timeWhilePause = 0;

    static const TableFields<SongData>& Fields();

    // The song id; gives a loaded row its default preview window (1 s to 20 s) first.
    int Key() const override;
    // By sort id, then song id: 1 after, -1 before, 0 equal.
    int CompareTo(const SongData& other) const;

    int StarNum() const;
    void SetStarNum(int value) const;
    bool IsUnLock() const;
    void SetIsUnLock(bool value) const;
    int BestScore() const;
    void SetBestScore(int value) const;
    bool Fevorite() const;
    void SetFevorite(bool value) const;
    int hasHardModeToPlay() const;
    void SethasHardModeToPlay(int value) const;
    bool IsDIY() const;
    void SetIsDIY(bool value) const;
    bool IsEntered() const;
    void SetIsEntered(bool value) const;
    bool IsFullCombo() const;
    void SetIsFullCombo(bool value) const;
    LOCKTYPE LockType() const { return static_cast<LOCKTYPE>(UnlockType); }

private:
    std::string IdKey(const char* suffix) const { return std::to_string(SongId) + suffix; }
};

}  // namespace game
