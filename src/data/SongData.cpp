/*
 * Binds the song table's columns to fields, fills in the preview window, orders songs, and reads
 * or writes per-song state in the preferences. That state is not cached in the object: each getter
 * goes to the store under a key built from SongId, so two objects with the same id share it, and
 * SongId must be set before any of these calls.
 */
#include "data/SongData.h"

#include "data/MyDataManager.h"
#include "data/UnlockCounter.h"

namespace game {

const TableFields<SongData>& SongData::Fields() {
    static const TableFields<SongData> fields = TableFields<SongData>()
        .Add("SongId", &SongData::SongId).Add("SortId", &SongData::SortId).Add("Name", &SongData::Name)
        .Add("Author", &SongData::Author).Add("RightUpTag", &SongData::RightUpTag).Add("Cover", &SongData::Cover)
        .Add("CoverIndex", &SongData::CoverIndex).Add("Rank", &SongData::Rank).Add("Level", &SongData::Level)
        .Add("Reward", &SongData::Reward).Add("UnlockType", &SongData::UnlockType)
        .Add("UnlockNum", &SongData::UnlockNum).Add("Theme", &SongData::Theme).Add("Scene", &SongData::Scene)
        .Add("Note", &SongData::Note).Add("File", &SongData::File).Add("TryStart", &SongData::TryStart)
        .Add("TryEnd", &SongData::TryEnd).Add("Volume", &SongData::Volume).Add("Version", &SongData::Version)
        .Add("RunSpeed", &SongData::RunSpeed).Add("Hard", &SongData::Hard).Add("Snowflake", &SongData::Snowflake)
        .Add("EventUnlockNum", &SongData::EventUnlockNum)
        .Add("SceneOriginalColor", &SongData::SceneOriginalColor)
        .Add("ExistHardLevel", &SongData::ExistHardLevel).Add("BPM", &SongData::BPM)
        .Add("levelup", &SongData::levelup).Add("Type", &SongData::Type).Add("Link", &SongData::Link)
        .Add("IsThai", &SongData::IsThai).Add("RoadColor", &SongData::RoadColor)
        .Add("LoveMax", &SongData::LoveMax).Add("UnlockItem", &SongData::UnlockItem)
        .Add("MVUrl", &SongData::MVUrl).Add("HP", &SongData::HP);
    return fields;
}

// Despite being const it writes to the row, so it must not be called on an object that was itself
// declared const. A zero counts as an empty cell: a row with TryStart 0 and TryEnd 45 becomes 1 to
// 45. Repeated calls change nothing further.
int SongData::Key() const {
    // The reader calls Key() once per row; the preview window is part of reading the row.
    auto& self = const_cast<SongData&>(*this);
    if (self.TryStart == 0) self.TryStart = 1;
    if (self.TryEnd == 0) self.TryEnd = 20;
    return SongId;
}

// Compares instead of subtracting, which could overflow for distant ids. Sort ids 5 and 3 give 1
// whatever the song ids are; the song id only breaks ties.
int SongData::CompareTo(const SongData& other) const {
    if (SortId != other.SortId) return SortId > other.SortId ? 1 : -1;
    if (SongId != other.SongId) return SongId > other.SongId ? 1 : -1;
    return 0;
}

int SongData::StarNum() const { return Prefs::GetInt(IdKey("_StarNum"), 0); }
void SongData::SetStarNum(int value) const { Prefs::SetInt(IdKey("_StarNum"), value); }

// Any one condition is enough, and the stored flag is read last. A song with UnlockType 0
// therefore stays unlocked even after SetIsUnLock(false).
bool SongData::IsUnLock() const {
    return UnlockType == 0 || MyDataManager::IsVIP() || MyDataManager::UnlockAllSongs() ||
           Prefs::GetFlag(IdKey("_IsUnLock"), false);
}
// Goes through UnlockCounter, unlike the other flags, which are written directly with
// Prefs::SetFlag.
void SongData::SetIsUnLock(bool value) const { UnlockCounter::StoreUnlock(IdKey("_IsUnLock"), value); }

int SongData::BestScore() const { return Prefs::GetInt(IdKey("_BestScore"), 0); }
void SongData::SetBestScore(int value) const { Prefs::SetInt(IdKey("_BestScore"), value); }
// The spelling is part of the stored key, for example "17_Fevorite" for song 17; correcting it
// would lose saved favourites.
bool SongData::Fevorite() const { return Prefs::GetFlag(IdKey("_Fevorite"), false); }
void SongData::SetFevorite(bool value) const { Prefs::SetFlag(IdKey("_Fevorite"), value); }
int SongData::hasHardModeToPlay() const { return Prefs::GetInt(IdKey("_hasHardModeToPlay"), 0); }
void SongData::SethasHardModeToPlay(int value) const { Prefs::SetInt(IdKey("_hasHardModeToPlay"), value); }
bool SongData::IsDIY() const { return Prefs::GetFlag(IdKey("_IsDIY"), false); }
void SongData::SetIsDIY(bool value) const { Prefs::SetFlag(IdKey("_IsDIY"), value); }
// Here the name comes before the id, as in "IsEntered_17", so IdKey, which appends its suffix,
// cannot build it. The full-combo flag follows the same pattern.
bool SongData::IsEntered() const { return Prefs::GetFlag("IsEntered_" + std::to_string(SongId), false); }
void SongData::SetIsEntered(bool value) const { Prefs::SetFlag("IsEntered_" + std::to_string(SongId), value); }
bool SongData::IsFullCombo() const { return Prefs::GetFlag("IsFullCombo_" + std::to_string(SongId), false); }
void SongData::SetIsFullCombo(bool value) const { Prefs::SetFlag("IsFullCombo_" + std::to_string(SongId), value); }

}  // namespace game
