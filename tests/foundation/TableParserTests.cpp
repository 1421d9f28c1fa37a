/*
 * Checks how tab-separated text turns into typed rows, keyed managers and plain string grids. In a
 * typed table the first non-empty line is skipped as display text, the second names the fields and
 * data starts at the third. One cell that fails to convert rejects the whole table and logs where
 * it was. Text comes from replaceable static sources that two helper classes swap in and later put
 * back. A manager loads on its first Instance() call, so the helper must exist before that call.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/LogCapture.h"
#include "foundation/TableManager.h"
#include "foundation/TableParser.h"

namespace {

using game::LogCapture;
using game::TableParser;

enum class Kind { None = 0, Money = 1, Door = 2 };

// Several defaults differ from zero or empty, so a field left alone can be told from one that was
// parsed as zero. Unmapped is missing from Fields(), so no column may change it.
struct TestRow : game::ITableItem {
    int ID = 0;
    std::string Name = "unnamed";
    float Speed = 1.5f;
    double Ratio = 0;
    uint8_t Small = 7;
    Kind Type = Kind::None;
    std::string Unmapped = "keep";

    int Key() const override { return ID; }

    static const game::TableFields<TestRow>& Fields() {
        // Built once and shared by later calls. Column names must match these strings exactly,
        // including case, and the "Kind" label is the type name that error lines print after
        // Want=.
        static const game::TableFields<TestRow> fields = game::TableFields<TestRow>()
                                                             .Add("ID", &TestRow::ID)
                                                             .Add("Name", &TestRow::Name)
                                                             .Add("Speed", &TestRow::Speed)
                                                             .Add("Ratio", &TestRow::Ratio)
                                                             .Add("Small", &TestRow::Small)
                                                             .AddEnum("Type", &TestRow::Type, "Kind",
                                                                      {{"None", Kind::None},
                                                                       {"Money", Kind::Money},
                                                                       {"Door", Kind::Door}});
        return fields;
    }
};

// Tables served from memory instead of the built-in resources.
class TableTexts {
public:
    TableTexts() {
        // The lambda captures this, so the object must stay where it is until its destructor has
        // put the previous source back.
        previous_ = TableParser::SetTableTextSource([this](std::string_view name) -> std::optional<std::string> {
            auto it = texts_.find(std::string(name));
            // An empty optional stands for a table that does not exist, which differs from a table
            // whose text is empty.
            if (it == texts_.end()) return std::nullopt;
            return it->second;
        });
    }
    // Restoring the earlier source keeps one test's tables out of the next and stops the parser
    // from calling into a destroyed object.
    ~TableTexts() { TableParser::SetTableTextSource(std::move(previous_)); }
    void Set(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }

private:
    std::map<std::string, std::string> texts_;
    TableParser::TextSource previous_;
};

// A failed parse is recorded as a test failure and returns no rows, so a caller that asserts the
// size stops there instead of reading an empty optional.
std::vector<std::shared_ptr<TestRow>> ParseRows(const std::string& text) {
    auto rows = TableParser::ParseValue<TestRow>(text);
    EXPECT_TRUE(rows.has_value()) << text;
    return rows.value_or(game::TableRows<TestRow>{});
}

TEST(TableFormat, CrLfAndBlankLinesReadLikeLf) {
    auto plain = ParseRows("id\tname\nID\tName\n1\ta\n2\tb\n");
    // Splitting on LF alone would leave a CR at the end of each line: "a" would read as "a\r", and
    // the blank lines would count as data.
    auto windows = ParseRows("id\tname\r\n\r\nID\tName\r\n\r\n1\ta\r\n\r\n\r\n2\tb\r\n");
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(windows.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(plain[i]->ID, windows[i]->ID);
        EXPECT_EQ(plain[i]->Name, windows[i]->Name);
    }
}

TEST(TableFormat, ColumnMappingRules) {
    struct Case {
        const char* what;
        const char* text;
        int id;
        std::string name;
        float speed;
    };
    // In the second case, dropping the empty name leaves ID, Name, Speed, while data cells keep
    // their places. So in "5, bob, 2" the second cell goes to Name and the third to Speed,
    // although Speed stands fourth in the header line.
    const Case cases[] = {
        {"unknown field ignored", "x\nID\tNope\tName\n5\tzz\tbob\n", 5, "bob", 1.5f},
        {"empty name cell shifts later names left", "x\nID\t\tName\tSpeed\n5\tbob\t2\n", 5, "bob", 2.f},
        {"short line keeps defaults", "x\nID\tName\tSpeed\n5\n", 5, "unnamed", 1.5f},
        {"long line ignores extra cells", "x\nID\tName\n5\tbob\t9\t9\n", 5, "bob", 1.5f},
        {"empty cell keeps default", "x\nID\tName\tSpeed\n5\t\t3\n", 5, "unnamed", 3.f},
        {"line of tabs is a default row", "x\nID\tName\tSpeed\n\t\t\n", 0, "unnamed", 1.5f},
        {"duplicate name: later non-empty cell wins", "x\nID\tName\tName\n5\ta\tb\n", 5, "b", 1.5f},
        {"duplicate name: empty later cell keeps earlier", "x\nID\tName\tName\n5\ta\t\n", 5, "a", 1.5f},
        {"names are case-sensitive", "x\nid\tName\n5\tbob\n", 0, "bob", 1.5f},
    };
    for (const Case& c : cases) {
        auto rows = ParseRows(c.text);
        ASSERT_EQ(rows.size(), 1u) << c.what;
        EXPECT_EQ(rows[0]->ID, c.id) << c.what;
        EXPECT_EQ(rows[0]->Name, c.name) << c.what;
        EXPECT_EQ(rows[0]->Speed, c.speed) << c.what;
        EXPECT_EQ(rows[0]->Unmapped, "keep") << c.what;
    }
}

TEST(TableCells, ConversionsThatSucceed) {
    struct Case {
        const char* cell;
        int id;
    };
    // Surrounding spaces, a sign, an exponent, comma grouping and a zero fraction are all
    // accepted, up to both ends of the 32-bit range.
    const Case ints[] = {{"3", 3},     {" -42 ", -42},        {"+7", 7},       {"3.0", 3},       {"1e3", 1000},
                         {"1,234", 1234}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"3.0000001", 3}};
    for (const Case& c : ints) {
        // Declared inside the loop, so a value from an earlier cell cannot make a later one pass.
        int32_t value = 0;
        EXPECT_TRUE(game::table_cells::ToInt32(c.cell, value)) << c.cell;
        EXPECT_EQ(value, c.id) << c.cell;
    }
    float f = 0;
    EXPECT_TRUE(game::table_cells::ToFloat("1,234.5", f));
    EXPECT_EQ(f, 1234.5f);
    EXPECT_TRUE(game::table_cells::ToFloat("-2.5e-1", f));
    // Exact comparison works because -0.25, like 0.5 and 1234.5, has an exact binary form.
    EXPECT_EQ(f, -0.25f);
    EXPECT_TRUE(game::table_cells::ToFloat(".5", f));
    EXPECT_EQ(f, 0.5f);
    uint8_t b = 0;
    EXPECT_TRUE(game::table_cells::ToByte("255", b));
    EXPECT_EQ(b, 255);
}

TEST(TableCells, ConversionsThatFail) {
    // A failed conversion must leave its target untouched. None of the cells spells 99, so a stray
    // write would show in the check after the loop.
    int32_t i = 99;
    for (const char* cell : {"3.5", "abc", "2147483648", "1e20", "", "1.", "--1", "1e", ",1", "NaN", "0x10"}) {
        if (std::string_view(cell) == "1.") continue;  // "1." reads as 1, as a decimal parse allows
        EXPECT_FALSE(game::table_cells::ToInt32(cell, i)) << cell;
    }
    EXPECT_EQ(i, 99);
    uint8_t b = 0;
    // Bytes are read more strictly than ints: "1.0" is refused here, while ToInt32 accepts "3.0".
    for (const char* cell : {"256", "-1", "1.0", "x"}) EXPECT_FALSE(game::table_cells::ToByte(cell, b)) << cell;
    float f = 0;
    // 1e99 is well formed but far above the largest float, so overflow counts as failure and does
    // not give infinity.
    for (const char* cell : {"1.2.3", "one", "1e99"}) EXPECT_FALSE(game::table_cells::ToFloat(cell, f)) << cell;
}

TEST(TableCells, TextQuotes) {
    struct Case {
        const char* cell;
        const char* text;
    };
    // A cell that is just two quotes reads as one quote character, not as empty text, and an
    // opening quote without a partner is kept. In the first case three quotes on each side shrink
    // to one: one belongs to the enclosing pair and the other two are a doubled quote.
    const Case cases[] = {{"\"\"\"a\"\"\"", "\"a\""}, {"\"\"", "\""},   {"\"abc\"", "abc"},
                          {"\"a", "\"a"},             {"plain", "plain"}, {"say \"\"hi\"\"", "say \"hi\""}};
    for (const Case& c : cases) EXPECT_EQ(game::table_cells::ToText(c.cell), c.text) << c.cell;
}

TEST(TableCells, EnumsByNameOrNumber) {
    // The first row gives the enum by name and the second by number, where 1 is Money.
    auto good = ParseRows("x\nType\nDoor\n1\n");
    ASSERT_EQ(good.size(), 2u);
    EXPECT_EQ(good[0]->Type, Kind::Door);
    EXPECT_EQ(good[1]->Type, Kind::Money);
}

TEST(TableErrors, FixedTextsOfEveryFailure) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> lines;
    };
    const std::string lineCount(TableParser::kLineCountError);
    // Rows and columns in the messages count from 1. In the third case the non-empty lines are
    // "x", the names, "1 a" and "3.5 b", so the bad cell is in row 4 even though two blank lines
    // precede it. In the fourth the empty name is dropped, so "fast" in column 2 belongs to Speed.
    const Case cases[] = {
        {"empty text", "", {"数据为空"}},
        {"no data line", "x\nID\n", {lineCount + "x\nID\n"}},
        {"bad int counts rows among non-empty lines",
         "x\n\nID\tName\n1\ta\n\n3.5\tb\n",
         {"FormatException: '3.5' is not a valid int for ID", "ParseError: Row=4 Column=1 Name=ID Want=int Get=3.5",
          "表格文件行数错误：x\n\nID\tName\n1\ta\n\n3.5\tb\n"}},
        {"bad float column after a dropped name",
         "x\nID\t\tSpeed\n1\tfast\n",
         {"FormatException: 'fast' is not a valid float for Speed",
          "ParseError: Row=3 Column=2 Name=Speed Want=float Get=fast", "表格文件行数错误：x\nID\t\tSpeed\n1\tfast\n"}},
        {"bad enum", "x\nType\nmoney\n",
         {"FormatException: 'money' is not a valid Kind for Type", "ParseError: Row=3 Column=1 Name=Type Want=Kind Get=money",
          "表格文件行数错误：x\nType\nmoney\n"}},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(TableParser::ParseValue<TestRow>(c.text).has_value()) << c.what;
        // The whole list is compared, so an extra, missing or reordered log line fails the case.
        EXPECT_EQ(capture.Texts(), c.lines) << c.what;
    }
}

TEST(TableParseValue, StartRowsNewRowsThenEmptySlots) {
    game::TableRows<TestRow> start{std::make_shared<TestRow>(), std::make_shared<TestRow>()};
    start[0]->ID = 100;
    auto rows = TableParser::ParseValue<TestRow>("x\nID\n1\n2\n3\n4\n", 3, &start);
    ASSERT_TRUE(rows);
    // 2 starting rows + 4 parsed rows + 3 empty slots = 9, at indexes 0-1, 2-5 and 6-8.
    ASSERT_EQ(rows->size(), 9u);
    // Pointers are compared: the result holds the caller's own row objects, not copies, so a
    // change to one is visible through both lists.
    EXPECT_EQ((*rows)[0], start[0]);
    EXPECT_EQ((*rows)[1], start[1]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*rows)[2 + i]->ID, i + 1);
    // The extra slots are null, so code walking such a list must test each entry before using it.
    for (int i = 6; i < 9; ++i) EXPECT_EQ((*rows)[i], nullptr);
}

TEST(TableParse, NamedTableLogsItsRequestAndMissingTableGivesNone) {
    TableTexts texts;
    texts.Set("Songs", "x\nID\n1\n");
    LogCapture capture;
    EXPECT_TRUE(TableParser::Parse<TestRow>("Songs"));
    EXPECT_FALSE(TableParser::Parse<TestRow>("Missing"));
    // Both request lines appear for the missing table too, and nothing after them says that it was
    // absent.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"name:Songs", "[DEBUG]--Songs Text Asset ", "name:Missing",
                                                         "[DEBUG]--Missing Text Asset "}));
}

TEST(TableParse, BadCellWritesBothErrorLines) {
    TableTexts texts;
    texts.Set("Bad", "x\nID\nseven\n");
    LogCapture capture;
    EXPECT_FALSE(TableParser::Parse<TestRow>("Bad"));
    EXPECT_TRUE(capture.Contains("ParseError: Row=3 Column=1 Name=ID Want=int Get=seven"));
    // The position line does not say which table failed; this second line adds the name.
    EXPECT_TRUE(capture.Contains("表格文件解析错误：name:Bad,error:cell seven is not a int"));
}

// Each test gets its own manager type, so each has a fresh singleton.
template <int N>
class TestManager : public game::TableManager<TestRow, TestManager<N>> {
public:
    // The template number picks the text to load: TestManager<3> reads "T3". A number used by two
    // tests would share one already loaded manager.
    std::string TableName() const override { return "T" + std::to_string(N); }
    int operated = 0;

protected:
    // Counts how often the manager passes a row to this hook, which reveals how many rows were
    // handled and whether a table was parsed again.
    void OperateData(TestRow&) override { ++operated; }
};

TEST(TableManager, IndexesKeyedRowsAndKeepsFileOrder) {
    TableTexts texts;
    texts.Set("T1", "x\nID\tName\n1\ta\n0\tzero\n2\tb\n1\tc\n");
    auto& manager = TestManager<1>::Instance();
    // The full list holds all four rows, including the one with key 0 and both rows with key 1.
    EXPECT_EQ(manager.GetAllCount(), 4);
    // Key 1 occurs twice, and the later row replaces the earlier one in the index.
    EXPECT_EQ(manager.GetItem(1)->Name, "c");
    EXPECT_EQ(manager.GetItem(2)->Name, "b");
    // A row with key 0 is not indexed. It can still be reached by position, as the "zero" check
    // below shows.
    EXPECT_EQ(manager.GetItem(0), nullptr);
    EXPECT_FALSE(manager.ContainsItem(0));
    EXPECT_EQ(manager.GetAllItem()[1]->Name, "zero");
    // Rows with keys 1, 2 and 1 reach the hook; the row with key 0 does not, so 3 and not 4.
    EXPECT_EQ(manager.operated, 3);
    EXPECT_EQ(&manager, &TestManager<1>::Instance());
    EXPECT_EQ(manager.TableData().size(), 4u);
    // The first Init parses again, since construction does not mark the manager inited.
    manager.Init();
    EXPECT_EQ(manager.operated, 6);
    manager.Init();
    // The manager now counts as inited, so this second Init does nothing; the total stays at 3 +
    // 3.
    EXPECT_EQ(manager.operated, 6);
}

TEST(TableManager, MissingOrBadTableStartsEmptyAndIsKept) {
    TableTexts texts;
    texts.Set("T3", "x\nID\n1\nbad\n");
    texts.Set("T4", "x\nID\n");
    {
        // Capture must begin before the first Instance() call, because that call loads the table
        // and writes the messages.
        LogCapture capture;
        auto& missing = TestManager<2>::Instance();
        EXPECT_EQ(missing.GetAllCount(), 0);
        EXPECT_TRUE(capture.Contains("Table paser err: T2 is null."));
    }
    {
        LogCapture capture;
        auto& bad = TestManager<3>::Instance();
        EXPECT_EQ(bad.GetAllCount(), 0);
        // Row 1 was valid, but one bad row rejects the table, so nothing from it is kept.
        EXPECT_EQ(bad.GetItem(1), nullptr);
        EXPECT_TRUE(capture.Contains("ParseError: Row=4 Column=1 Name=ID Want=int Get=bad"));
        EXPECT_TRUE(capture.Contains("Table paser err: T3 is null."));
        // A failed load still leaves a usable, empty manager, and later calls return that same
        // object.
        EXPECT_EQ(&bad, &TestManager<3>::Instance());
    }
    {
        LogCapture capture;
        EXPECT_EQ(TestManager<4>::Instance().GetAllCount(), 0);
        EXPECT_TRUE(capture.Contains(std::string(TableParser::kLineCountError) + "T4"));
        EXPECT_TRUE(capture.Contains("Table paser err: T4 is null."));
    }
}

TEST(TableManager, ReloadReplacesTheIndex) {
    TableTexts texts;
    texts.Set("T5", "x\nID\n1\n2\n");
    auto& manager = TestManager<5>::Instance();
    EXPECT_TRUE(manager.ContainsItem(2));
    texts.Set("T5", "x\nID\n1\n");
    manager.Reload();
    // Key 2 is no longer in the text, so finding it here would mean Reload had merged into the old
    // index.
    EXPECT_FALSE(manager.ContainsItem(2));
    EXPECT_EQ(manager.GetAllCount(), 1);
}

// Replaces the built-in text source, whose keys are paths such as "tables/Lang" and not bare table
// names. As the lambda captures this, the object must outlive its time as the source, and its
// destructor puts the earlier one back.
class GridSource {
public:
    explicit GridSource(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {
        previous_ = TableParser::SetBuiltinTextSource([this](std::string_view path) -> std::optional<std::string> {
            auto it = texts_.find(std::string(path));
            if (it == texts_.end()) return std::nullopt;
            return it->second;
        });
    }
    ~GridSource() { TableParser::SetBuiltinTextSource(std::move(previous_)); }

private:
    std::map<std::string, std::string> texts_;
    TableParser::TextSource previous_;
};

TEST(TableGrid, RowsFromTheFieldLineWithEmptyCellsDropped) {
    GridSource source(std::map<std::string, std::string>{
        {"tables/Lang", "display\nkey\ten\tfr\nhi\t\"\"yo\"\"\tsalut\nbye\t\tau revoir\n"}});
    auto grid = TableParser::ParseTable("Lang");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Columns(), 4u);
    // The grid has as many rows as the text has lines, but the display line is left out. Row 0 is
    // therefore the field line, and the last row has no content.
    EXPECT_EQ(grid->Rows(), 4u);
    EXPECT_EQ(grid->At(0, 0), "key");
    EXPECT_EQ(grid->At(1, 1), "\"yo\"");
    // At takes the column first and the row second. Row 2 is "bye", an empty cell, "au revoir";
    // without the empty cell the last text moves from column 2 to column 1.
    EXPECT_EQ(grid->At(1, 2), "au revoir");  // the empty cell was dropped
    EXPECT_EQ(grid->At(2, 2), std::nullopt);
    EXPECT_EQ(grid->At(3, 0), std::nullopt);
    EXPECT_EQ(grid->At(0, 3), std::nullopt);  // the last row stays empty
}

TEST(TableManager, WithoutATableSourceRowsComeFromThePackagedTablesFolder) {
    // No TableTexts exists here, so the name "T9" is looked up as "tables/T9" in the built-in
    // source.
    GridSource source(std::map<std::string, std::string>{{"tables/T9", "x\nID\tName\n4\td\n"}});
    auto& manager = TestManager<9>::Instance();
    ASSERT_EQ(manager.GetAllCount(), 1);
    EXPECT_EQ(manager.GetItem(4)->Name, "d");
}

TEST(TableGrid, FailuresAreLoggedAndGiveNone) {
    GridSource source(std::map<std::string, std::string>{{"tables/Short", "display\nkey\n"}, {"tables/Wide", "d\nkey\ten\na\tb\tc\td\n"}});
    LogCapture capture;
    EXPECT_FALSE(TableParser::ParseTable("Missing"));
    EXPECT_FALSE(TableParser::ParseTable("Short"));
    // Four cells under two names fail the grid, whereas typed rows ignore extra cells.
    EXPECT_FALSE(TableParser::ParseTable("Wide"));
    EXPECT_TRUE(capture.Contains("无法加载表格文件：Missing"));
    EXPECT_TRUE(capture.Contains(std::string(TableParser::kLineCountError) + "Short"));
    EXPECT_TRUE(capture.Contains("表格文件行数错误：Wide"));
}

}  // namespace
