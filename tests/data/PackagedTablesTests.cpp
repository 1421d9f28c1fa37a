/*
 * Checks the tables shipped in the game's own assets for content the game relies on: parse errors,
 * references between tables, files named by songs, and complete translations. The fixture loads
 * the managers from those assets once for each test, while some tests parse tables again directly
 * to see raw rows or log lines. The table list drives the first two tests, so a newly listed table
 * is covered without editing them as long as its row type follows from its name. Failures here
 * usually mean that data, rather than code, needs attention.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "DataTestEnv.h"
#include "data/TableUtil.h"
#include "foundation/TableParser.h"

namespace {

namespace fs = std::filesystem;
using game::TableParser;

// Returns a reader that parses the table when called, not when the map is built, so log lines
// appear while that table is being checked. The name is copied into the closure. A failed parse
// counts as 0 rows, which the caller then rejects.
template <class Row>
std::function<size_t()> RowsOf(const std::string& name) {
    return [name] {
        auto rows = TableParser::Parse<Row>(name);
        return rows ? rows->size() : 0u;
    };
}

class PackagedTablesTest : public ::testing::Test {
protected:
    // true selects the game's own assets. Preferences still go to a temporary folder, and a table
    // written with WriteTable would land there too and not be read.
    datatest::DataTestEnv env{true};
};

TEST_F(PackagedTablesTest, EveryListedTableLoadsWithoutAParseError) {
    auto list = game::DataTables::TableList();
    ASSERT_TRUE(list.has_value());
    // Maps a table name to its row type. Tables missing here are read as SongConfig if their name
    // starts with "config" and otherwise as SongData, so a listed table with any other row type
    // needs an entry. Languages has no fixed columns and is read as a grid.
    const std::map<std::string, std::function<size_t()>> readers = {
        {"ActorData", RowsOf<game::ActorData>("ActorData")},
        {"ActorData_Car", RowsOf<game::ActorDataCarData>("ActorData_Car")},
        {"ActorData_Character", RowsOf<game::ActorDataCharacterData>("ActorData_Character")},
        {"BackgroundData", RowsOf<game::BackgroundData>("BackgroundData")},
        {"Channel", RowsOf<game::ChannelData>("Channel")},
        {"GameEndConfig", RowsOf<game::GameEndConfigData>("GameEndConfig")},
        {"Global", RowsOf<game::GlobalData>("Global")},
        {"InPurchaseData", RowsOf<game::InPurchaseData>("InPurchaseData")},
        {"RewardData", RowsOf<game::RewardData>("RewardData")},
        {"VerifyIOS", RowsOf<game::VerifyData>("VerifyIOS")},
        {"country", RowsOf<game::FlagData>("country")},
        {"item", RowsOf<game::ItemData>("item")},
        {"model", RowsOf<game::ModelData>("model")},
        {"Languages", [] {
             auto grid = TableParser::ParseTable("Languages");
             return grid ? grid->Rows() : 0u;
         }},
    };
    std::set<std::string> listed(list->begin(), list->end());
    for (const auto& name : {"Languages", "Global", "Channel", "ActorData_Car", "ActorData_Character", "country",
                             "config", "config_copy", "config_117", "config_copy_117"})
        EXPECT_TRUE(listed.contains(name)) << name << " is not in LocalData/Tables.json";

    for (const std::string& name : *list) {
        // The log is cleared for each table so that an error found below belongs to the table
        // being read.
        env.Log().Clear();
        size_t rows = 0;
        if (auto it = readers.find(name); it != readers.end())
            rows = it->second();
        else if (name.starts_with("config"))
            rows = RowsOf<game::SongConfig>(name)();
        else
            rows = RowsOf<game::SongData>(name)();
        EXPECT_GT(rows, 0u) << name;
        for (const auto& line : env.Log().Lines()) {
            // Exception lines always fail the table. Error lines fail it unless they begin with
            // "name:", which is what the rfind test for position 0 checks.
            bool isError = line.channel == game::LogChannel::Exception ||
                           (line.channel == game::LogChannel::Error && line.text.rfind("name:", 0) != 0);
            EXPECT_FALSE(isError) << name << ": " << line.text;
        }
    }
}

TEST_F(PackagedTablesTest, SongsHaveTheirChartsAudioAndCoversAndProgressionWorks) {
    auto list = game::DataTables::TableList();
    ASSERT_TRUE(list.has_value());
    const fs::path assets = datatest::SourceAssets();
    // Collects the song tables named by the regions. Being a set, it lets the second loop check a
    // table shared by several regions once.
    std::set<std::string> songTables;
    for (const auto& name : *list) {
        // The prefix takes in the variants too, such as config_copy and config_117.
        if (!name.starts_with("config")) continue;
        auto regions = TableParser::Parse<game::SongConfig>(name);
        ASSERT_TRUE(regions) << name;
        std::set<std::string> regionNames;
        for (const auto& region : *regions) {
            regionNames.insert(region->Region);
            songTables.insert(region->SongDataName);
            // A region lists one song for each of 7 daily places; fewer or more fails.
            EXPECT_EQ(region->GetDailyList().size(), 7u) << name << " " << region->Region;
        }
        // Regions are named after languages, so each configuration needs a row for these five.
        for (const auto& language : {"English", "Spanish", "Russian", "Arabic", "ChineseSimplified"})
            EXPECT_TRUE(regionNames.contains(language)) << name << " lacks " << language;
        for (const auto& region : *regions) {
            auto songs = TableParser::Parse<game::SongData>(region->SongDataName);
            ASSERT_TRUE(songs) << region->SongDataName;
            std::set<int> ids;
            for (const auto& song : *songs) ids.insert(song->SongId);
            // Hot and daily ids are looked up in the region's own song table, so an id that exists
            // only in another region's table still fails.
            for (int id : region->GetHotList()) EXPECT_TRUE(ids.contains(id)) << name << " hot " << id;
            for (int id : region->GetDailyList()) EXPECT_TRUE(ids.contains(id)) << name << " daily " << id;
        }
    }
    for (const auto& table : songTables) {
        EXPECT_TRUE(std::count(list->begin(), list->end(), table)) << table << " is not listed";
        auto songs = TableParser::Parse<game::SongData>(table);
        ASSERT_TRUE(songs) << table;
        std::vector<int> sortIds;
        int freeSongs = 0;
        for (const auto& song : *songs) {
            sortIds.push_back(song->SortId);
            EXPECT_TRUE(fs::exists(assets / "Notes" / (song->Note + ".txt"))) << table << " chart " << song->Note;
            EXPECT_TRUE(fs::exists(assets / "Sounds" / "Songs" / (song->File + ".ogg"))) << table << " audio " << song->File;
            // Covers lie in streaming_assets, a sibling of the assets folder, unlike charts and
            // audio.
            EXPECT_TRUE(fs::exists(assets.parent_path() / "streaming_assets" / "resources" / "covers" / (song->Cover + ".png")))
                << table << " cover " << song->Cover;
            EXPECT_TRUE(std::set<int>({0, 1, 2, 3, 4}).contains(song->UnlockType)) << song->Name;
            // Types 1 and 4 need a positive UnlockNum; for the other types the number is not
            // checked.
            if (song->UnlockType == 1 || song->UnlockType == 4) {
                EXPECT_GT(song->UnlockNum, 0) << song->Name;
            }
            EXPECT_GT(song->RunSpeed, 0);
            EXPECT_GT(song->BPM, 0);
            // The comparison adds 1 for a song with unlock type 0 and nothing otherwise.
            freeSongs += song->UnlockType == 0;
        }
        std::sort(sortIds.begin(), sortIds.end());
        // The sorted ids must equal 1 to n. With three songs, {1, 2, 3} passes, while {1, 2, 2}
        // and {1, 2, 4} fail, so one comparison catches both duplicates and gaps.
        std::vector<int> expected(sortIds.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(sortIds, expected) << table << ": sort ids run from 1 without gaps";
        // This must stop the test, because front() on an empty list is undefined.
        ASSERT_FALSE(songs->empty());
        EXPECT_EQ(songs->front()->UnlockType, 0) << "the default song (sort id 1) is free";
        EXPECT_GE(freeSongs, 1);
    }
}

TEST_F(PackagedTablesTest, SkinsCarsCharactersAndGlobalValuesThatTheGameNames) {
    auto& skins = game::ActorDataCharacterDataManager::Instance();
    EXPECT_GE(skins.GetAllCount(), 8);
    std::set<int> ranks;
    for (const auto* skin : skins.ActorDataCharacterDadas()) ranks.insert(skin->Rank);
    // Comparing whole sets rejects a missing money level as well as a rank outside 1 to 4.
    EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4}));
    // The default skin of each money level exists, is free and dresses that level.
    const std::pair<int, int> defaults[] = {{1, 1008}, {2, 1007}, {3, 1006}, {4, 1005}};
    // Levels rise while the ids fall: level 1 has skin 1008 and level 4 has 1005.
    for (auto [level, id] : defaults) {
        const auto* skin = skins.Find(id);
        ASSERT_NE(skin, nullptr) << id;
        EXPECT_EQ(skin->Rank, level);
        EXPECT_EQ(skin->LockType, 0);
        EXPECT_FALSE(skin->MaterialName.empty());
    }
    auto& cars = game::ActorDataCarDataManager::Instance();
    EXPECT_GE(cars.GetAllCount(), 7);
    ASSERT_NE(cars.Find(2001), nullptr);
    EXPECT_EQ(cars.Find(2001)->LockType, 0);
    for (const auto* car : cars.ActorDataCarDadas()) {
        EXPECT_FALSE(car->Model.empty());
        if (car->LockType == 1) {
            EXPECT_GT(car->LockNum, 0) << car->Id;
        }
    }
    auto& actors = game::ActorDataManager::Instance();
    for (int id : {3001, 3005, 3007, 3010, 3012}) EXPECT_NE(actors.GetItem(id), nullptr) << id;
    // 3001 is the character used when the chosen one is locked or unknown, so it has to be free
    // itself.
    EXPECT_EQ(actors.GetItem(3001)->LockType, 0);

    // The fallback of -1 differs from the expected 10, so a missing or unreadable value cannot
    // pass.
    EXPECT_EQ(game::GlobalDataManager::Instance().GetIntValue("DiamondRate", -1), 10);
    auto& flags = game::FlagDataManager::Instance();
    ASSERT_GE(flags.GetAllCount(), 2);
    // Counting from 1 to the number of rows demands ids without gaps: with 3 rows, ids 1, 2 and 4
    // would fail at 3.
    for (int id = 1; id <= flags.GetAllCount(); ++id) {
        ASSERT_NE(flags.GetItem(id), nullptr) << "leaderboard ids run from 1: " << id;
        EXPECT_EQ(flags.GetItem(id)->CountryCode.size(), 2u);
    }
}

TEST_F(PackagedTablesTest, ChannelTableHoldsTheChannelsTheGameTests) {
    auto& channels = game::ChannelDataManager::Instance();
    std::set<std::string> names;
    double share = 0;
    for (const auto& row : channels.GetAllItem()) {
        names.insert(row->Name);
        share += row->Percent;
    }
    for (const auto& name : {"110_side", "116_banner", "118_hard", "121_pifu", "122_xinchangjing", "124_xinwanfa"})
        EXPECT_TRUE(names.contains(name)) << name;
    // The shares must fill the range up to 1, since a draw above the sum falls to the first row
    // and would skew the split. The tolerance allows for float rounding.
    EXPECT_NEAR(share, 1.0, 1e-5);
}

// Every key the game looks up, in every language, each line with a cell per language.
TEST_F(PackagedTablesTest, LanguagesHoldEveryKeyInEveryLanguage) {
    // The file is read as raw text, not through the manager, so that the cell count of each line
    // can be compared with the header.
    std::ifstream in(datatest::SourceAssets() / "tables" / "Languages.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The split lines are views: keep the text they point into alive.
    const std::string contents = text.str();
    auto lines = TableParser::SplitLines(contents);
    ASSERT_GE(lines.size(), 3u);
    const size_t columns = TableParser::SplitCells(lines[1]).size();
    for (size_t i = 1; i < lines.size(); ++i) {
        auto cells = TableParser::SplitCells(lines[i]);
        EXPECT_EQ(cells.size(), columns) << "line " << i + 1;
        for (auto cell : cells) EXPECT_FALSE(cell.empty()) << "line " << i + 1;
    }

    std::vector<std::string> keys = {"network_failed", "storage_not_enough", "guanggao_shangxian",
                                     "unable_to_find_mp3_file", "diy_tanchuang", "get", "songs_easy", "songs_normal",
                                     "songs_hard", "challenge", "ordinary", "decent", "rich", "billionaire",
                                     "pushtitle3", "pushcontent3", "revive_last_checkpoint", "subscribe_now"};
    // Adds twelve keys, from 2001_title to 2023_title, for the odd numbers only.
    for (int door = 2001; door <= 2023; door += 2) keys.push_back(std::to_string(door) + "_title");

    auto& manager = game::LanguagesManager::Instance();
    manager.Initialize("Languages", "English");
    const auto languages = manager.SupportedList();
    for (const auto& language : {"English", "Spanish", "Russian", "Arabic", "ChineseSimplified", "ChineseTraditional",
                                 "Japanese"})
        EXPECT_TRUE(std::count(languages.begin(), languages.end(), language)) << language;
    std::map<std::string, std::string> english;
    // These English texts are the baseline for the comparison below, so they must be taken before
    // the loop switches language.
    for (const auto& key : keys) english[key] = manager.Name(key);
    for (const auto& language : languages) {
        manager.Initialize("Languages", language);
        // An unknown language silently falls back to English, so this confirms that the requested
        // one was really loaded.
        EXPECT_EQ(manager.CurrentLanguage(), language);
        for (const auto& key : keys) {
            // Name never fails for a missing key but returns a readable form of it, so the key
            // itself has to be looked for.
            ASSERT_TRUE(manager.GetAllItem().contains(key)) << key << " in " << language;
            // A text equal to the English one counts as untranslated; songs_normal is exempt and
            // may be the same.
            if (language != "English" && key != "songs_normal") {
                EXPECT_NE(manager.Name(key), english[key]) << key << " is not translated into " << language;
            }
        }
    }
    // The manager outlives this test, so it is left on English rather than on the last language of
    // the loop.
    manager.Initialize("Languages", "English");
}

}  // namespace
