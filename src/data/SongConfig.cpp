/*
 * Maps the region table's columns to fields, picks which table to load from the channel and
 * country, and finds rows by region. OnLoaded builds the region index that GetItem relies on, so
 * lookups by name work only after loading.
 */
#include "data/SongConfig.h"

#include "data/MyDataManager.h"
#include "data/TableUtil.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"

namespace game {

const TableFields<SongConfig>& SongConfig::Fields() {
    static const TableFields<SongConfig> fields = TableFields<SongConfig>()
        .Add("Region", &SongConfig::Region).Add("DailyList", &SongConfig::DailyList)
        .Add("HotList", &SongConfig::HotList).Add("SongDataName", &SongConfig::SongDataName);
    return fields;
}

std::vector<int> SongConfig::GetDailyList() const { return TableUtil::IntArray(DailyList); }
std::vector<int> SongConfig::GetHotList() const { return TableUtil::IntArray(HotList); }

// With a list of three ids, days 0 to 2 return an entry and day 3 returns 0.
int SongConfig::GetDailySong(int day) const {
    std::vector<int> list = GetDailyList();
    if (day < 0 || day >= static_cast<int>(list.size())) return 0;
    return list[static_cast<size_t>(day)];
}

void SongConfigManager::OnLoaded() {
    // The map stores row positions, not pointers, so it is rebuilt from empty on each load; a
    // stale position could point past the new rows.
    mStringIdMap.clear();
    const auto& rows = GetAllItem();
    for (size_t i = 0; i < rows.size(); ++i) mStringIdMap[rows[i]->Region] = i;  // a later row wins
    if (rows.empty()) EngineLog::Error("SongConfigManager : the region table " + TableName() + " has no rows");
}

// The country test stops at its first match. Channel "118_hard" in HK gives "config_copy_117"; any
// other channel there gives "config_copy".
std::string SongConfigManager::ChooseTableName(const std::string& channel,
                                               const std::function<bool(std::string_view)>& isCountry) {
    bool match = false;
    for (std::string_view code : {"SG", "HK", "GB", "CN"}) {
        if (isCountry(code)) {
            match = true;
            break;
        }
    }
    if (channel == "118_hard") {
        EngineLog::Error(match ? "SongDataManager : songdata_copy_117" : "SongDataManager : songdata_117");
        return match ? "config_copy_117" : "config_117";
    }
    if (match) EngineLog::Error("SongDataManager : songdata_copy");
    return match ? "config_copy" : "config";
}

std::string SongConfigManager::TableName() const {
    return ChooseTableName(MyDataManager::OtherChannel(), [](std::string_view code) { return GlobalFunc::IsCountryCode(code); });
}

// An unknown region falls back to the first row, so row order in the table matters. The rows keep
// ownership of the returned object.
const SongConfig* SongConfigManager::GetItem(const std::string& region) const {
    const auto& rows = GetAllItem();
    if (rows.empty()) return nullptr;
    auto it = mStringIdMap.find(region);
    return it == mStringIdMap.end() ? rows.front().get() : rows[it->second].get();
}

}  // namespace game
