#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/TableFields.h"
#include "data/LoadedTableManager.h"

namespace game {

// One language region of the catalogue: its song table, hot list and daily songs.
class SongConfig : public ITableItem {
public:
    std::string Region;
    std::string DailyList;  // one id per weekday, Sunday first
    std::string HotList;
    std::string SongDataName;

    static const TableFields<SongConfig>& Fields();
    // Rows are found by region, never by key.
    int Key() const override { return 0; }

    std::vector<int> GetDailyList() const;
    std::vector<int> GetHotList() const;
    // The id for a weekday (0 Sunday .. 6 Saturday); 0 outside the list.
    int GetDailySong(int day) const;
};

// The region configuration table; its name depends on the channel and the country.
class SongConfigManager : public LoadedTableManager<SongConfig, SongConfigManager> {
public:
    SongConfigManager() = default;

    std::string TableName() const override;
    // The row of a region; otherwise the first row; none only for an empty table.
    const SongConfig* GetItem(const std::string& region) const;

    // The table name for a channel and a country test, without touching the services.
    static std::string ChooseTableName(const std::string& channel, const std::function<bool(std::string_view)>& isCountry);

private:
    void OnLoaded() override;
    std::unordered_map<std::string, size_t> mStringIdMap;
};

}  // namespace game
