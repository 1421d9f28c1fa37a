/*
 * Checks the resource path rules, the two version list parsers and the merge of a cached list with
 * a packaged one. Path and parser tests call static functions on literal text. Merge tests write
 * real files below temporary roots, build a manager over them, run InitLocal and read the merged
 * records back, so the files have to be in place before InitLocal. The last test compares the
 * shipped lists with the shipped files.
 */
#include <gtest/gtest.h>

#include "ResourceTestKit.h"
#include "resources/ResPath.h"
#include "resources/VersionText.h"

using namespace game;
using namespace restest;

namespace {

TEST(ResPathTest, RefusesNamesThatCouldLeaveTheirRoot) {
    // Refusal covers more than climbing: "a//b" has an empty segment in the middle, "a/" has one
    // at its end, and "a/C:x" hides a drive in a later segment.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "./a", "C:/x", "a/C:x", "a/"}) {
        EXPECT_FALSE(ResPath::Normalize(bad).has_value()) << bad;
    }
    // The explicit length keeps the zero byte and the "b"; without it the string would end at "a"
    // and test nothing.
    EXPECT_FALSE(ResPath::Normalize(std::string("a\0b", 3)).has_value());
    EXPECT_EQ(ResPath::Normalize("notes\\song.txt"), "notes/song.txt");
    EXPECT_EQ(ResPath::Normalize("covers/cover_a.png"), "covers/cover_a.png");
}

TEST(ResPathTest, ResolveRefusesASymbolicLinkOutOfTheRoot) {
    TempRoots roots;
    // "escape/data/x" holds no ".." and no drive, so its text alone gives no reason to refuse it.
    // The link has to be followed on disk.
    fs::create_directory_symlink(roots.Root(), roots.Packaged() / "escape");
    EXPECT_FALSE(ResPath::Resolve(roots.Packaged(), "escape/data/x").has_value());
    EXPECT_TRUE(ResPath::Resolve(roots.Packaged(), "inside/x").has_value());
}

struct GroupFileCase {
    const char* name;
    std::string text;
    VersionText::Form form;
    bool parses;
    // Records accepted, not the header's FileCount; compared only when the text parses.
    size_t files;
};

class GroupFileParseTest : public ::testing::TestWithParam<GroupFileCase> {};

TEST_P(GroupFileParseTest, Parses) {
    const GroupFileCase& c = GetParam();
    std::vector<std::string> errors;
    auto parsed = VersionText::ParseGroupFile(c.text, c.form, errors);
    ASSERT_EQ(parsed.has_value(), c.parses);
    if (parsed) {
        EXPECT_EQ(parsed->files.size(), c.files);
    }
}

// The packaged form drops a bad line and keeps the rest: of three lines, "x" is no size and
// "../up.txt" climbs, so one record stays. It also takes "@" as separator. The cache form refuses
// the whole text for one bad line and wants four fields split by "|".
INSTANTIATE_TEST_SUITE_P(
    Lists, GroupFileParseTest,
    ::testing::Values(
        GroupFileCase{"Plain", "Ver:3|FileCount:2\na.txt|h|1\nb.txt|h|2\n", VersionText::Form::Packaged, true, 2},
        GroupFileCase{"BomCrlfBlank", "\xEF\xBB\xBFVer:3|FileCount:2\r\n\r\na.txt|h|1\r\nb.txt@h@2\r\n",
                      VersionText::Form::Packaged, true, 2},
        GroupFileCase{"PackagedSkipsBadLines", "Ver:3|FileCount:3\na.txt|h|x\n../up.txt|h|1\nok|h|1\n",
                      VersionText::Form::Packaged, true, 1},
        GroupFileCase{"CacheRejectsAt", "Ver:3|FileCount:1\na.txt@h@1@2\n", VersionText::Form::Cache, false, 0},
        GroupFileCase{"CacheRejectsTraversal", "Ver:3|FileCount:1\n../../evil|h|1|2\n", VersionText::Form::Cache, false, 0},
        GroupFileCase{"CacheRejectsShortLine", "Ver:3|FileCount:1\na.txt|h|1\n", VersionText::Form::Cache, false, 0},
        GroupFileCase{"CacheReadsState", "Ver:3|FileCount:1\na.txt|h|1|19\n", VersionText::Form::Cache, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionTextTest, AllGroupsRefusesUnsafeGroupNamesAndPaths) {
    std::vector<std::string> errors;
    // An empty path is allowed, as in "ok||h|1". The other three lines (name "..", a climbing
    // path, too few fields) leave one error each.
    auto parsed = VersionText::ParseAllGroups("Ver:2\nok||h|1\n..||h|1\nx|../../|h|1\nshort|p\n", errors);
    ASSERT_EQ(parsed.groups.size(), 1u);
    EXPECT_EQ(parsed.groups[0].name, "ok");
    EXPECT_EQ(parsed.ver, 2);
    EXPECT_EQ(errors.size(), 3u);
}

// A cached group beside a packaged one, and what the merge keeps.
class MergeTest : public ::testing::Test {
protected:
    // Writes the group's list and the list of groups with the same version. FileCount stays 2
    // whatever is passed; tests with a single line still merge, so the header count is not
    // enforced.
    void CacheGroup(int cachedVer, const std::string& lines) {
        WriteFile(roots.Cache() / "resources.ver.txt", "Ver:" + std::to_string(cachedVer) + "|FileCount:2\n" + lines);
        WriteFile(roots.Cache() / "vercache.ver.txt", "Ver:" + std::to_string(cachedVer) + "\nresources||h|2\n");
    }
    ResInfoPtr Record(const std::string& name) { return manager->GetResInfo("resources", name); }

    TempRoots roots;
    // Declared after the roots, so it is destroyed before them.
    std::unique_ptr<ResmgrNative> manager;
};

TEST_F(MergeTest, OlderCacheTakesThePackagedRecordsAndKeepsItsOwn) {
    roots.Package({{"resources", {{"a.txt", "A"}, {"b.txt", "B"}}}}, 6);
    // Version 5 is below the packaged 6: a.txt, known to both, takes the packaged record, while
    // c.txt, known to the cache alone, survives with its stored state.
    CacheGroup(5, "a.txt|cachedhash|9|2\nc.txt|hc|3|2\n");
    manager = MakeManager(roots);
    ASSERT_TRUE(InitLocal(*manager, {"resources"}));
    EXPECT_EQ(Record("a.txt")->hash, Hash("A"));
    EXPECT_EQ(Record("a.txt")->state, ResState_UseLocal);
    ASSERT_TRUE(Record("c.txt"));
    EXPECT_EQ(Record("c.txt")->state, ResState_UseDownloaded);
    EXPECT_EQ(manager->verLocal()->FindGroup("resources")->listverid, 6);
}

TEST_F(MergeTest, NewerCacheKeepsItsRecordsAndGainsMissingPackagedOnes) {
    roots.Package({{"resources", {{"a.txt", "A"}, {"b.txt", "B"}}}}, 5);
    // 18 is 16 + 2: the record is downloaded (2) and an update is still wanted (16).
    CacheGroup(6, "a.txt|cachedhash|9|18\n");
    manager = MakeManager(roots);
    ASSERT_TRUE(InitLocal(*manager, {"resources"}));
    EXPECT_EQ(Record("a.txt")->hash, "cachedhash");
    EXPECT_EQ(Record("a.txt")->state, ResState_UseDownloaded);
    EXPECT_TRUE(Record("a.txt")->needupdate);
    EXPECT_EQ(Record("b.txt")->hash, Hash("B"));
    EXPECT_EQ(manager->verLocal()->FindGroup("resources")->listverid, 6);
}

TEST_F(MergeTest, MalformedCacheKeepsThePackagedGroup) {
    roots.Package({{"resources", {{"a.txt", "A"}}}}, 5);
    // The higher version does not help here: "@" is refused in the cache form, so the cached list
    // is dropped as a whole.
    CacheGroup(6, "a.txt@x@1@2\n");
    manager = MakeManager(roots);
    ASSERT_TRUE(InitLocal(*manager, {"resources"}));
    EXPECT_EQ(Record("a.txt")->hash, Hash("A"));
    EXPECT_EQ(manager->verLocal()->FindGroup("resources")->listverid, 5);
}

struct StoredStateCase {
    // State number plus 16 when an update is wanted, so 19 is 16 + 3 and reads back as UseRemote
    // with needupdate set.
    int stored;
    ResState state;
    bool needupdate;
};

// MergeTest is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class StoredStateTest : public MergeTest, public ::testing::WithParamInterface<StoredStateCase> {};

TEST_P(StoredStateTest, ReadsBack) {
    // The package is older than the cached version 2, so the cached record wins and its stored
    // state can be seen.
    roots.Package({{"resources", {{"a.txt", "A"}}}}, 1);
    CacheGroup(2, "a.txt|h|1|" + std::to_string(GetParam().stored) + "\n");
    manager = MakeManager(roots);
    ASSERT_TRUE(InitLocal(*manager, {"resources"}));
    EXPECT_EQ(Record("a.txt")->state, GetParam().state);
    EXPECT_EQ(Record("a.txt")->needupdate, GetParam().needupdate);
}

// 0 and 16 are never written by any step: they are read as "fetch again".
INSTANTIATE_TEST_SUITE_P(States, StoredStateTest,
                         ::testing::Values(StoredStateCase{19, ResState_UseRemote, true},
                                           StoredStateCase{2, ResState_UseDownloaded, false},
                                           StoredStateCase{0, ResState_UseRemote, false},
                                           StoredStateCase{16, ResState_UseRemote, true}));

TEST_F(MergeTest, NoCacheWritesThePackagedViewAsTheCache) {
    roots.Package({{"resources", {{"a.txt", "A"}}}, {"game-118", {}}}, 4);
    manager = MakeManager(roots);
    ASSERT_TRUE(InitLocal(*manager));
    // The two trailing numbers are the size of "A", one byte, and the state for a packaged file.
    EXPECT_EQ(ReadFile(roots.Cache() / "resources.ver.txt"), "Ver:4|FileCount:1\na.txt|" + Hash("A") + "|1|1\n");
    std::string all = ReadFile(roots.Cache() / "vercache.ver.txt");
    EXPECT_TRUE(all.starts_with("Ver:4\n")) << all;
    EXPECT_NE(all.find("resources||"), std::string::npos);
    // Nothing half-written is left beside the lists.
    for (const auto& entry : fs::directory_iterator(roots.Cache()))
        EXPECT_TRUE(entry.path().string().ends_with(".ver.txt")) << entry.path();
}

TEST_F(MergeTest, TooLittleDiskWritesNoList) {
    roots.Package({{"resources", {{"a.txt", "A"}}}}, 4);
    manager = MakeManager(roots, 5);
    ASSERT_TRUE(InitLocal(*manager, {"resources"}));
    // Failing to write the lists is not fatal: InitLocal has succeeded and the packaged file is
    // still found.
    EXPECT_FALSE(fs::exists(roots.Cache() / "vercache.ver.txt"));
    EXPECT_TRUE(manager->CheckFileExist("resources", "a.txt"));
}

TEST(PackagedListsTest, ShippedListsMatchTheShippedFiles) {
    const fs::path root = GAME_STREAMING_ASSETS_DIR;
    std::vector<std::string> errors;
    auto all = VersionText::ParseAllGroups(ReadFile(root / "config/allver-118.ver.txt"), errors);
    ASSERT_TRUE(errors.empty());
    // With no groups the loop below would pass without checking anything.
    ASSERT_FALSE(all.groups.empty());
    for (const auto& group : all.groups) {
        // Path and name are joined without a separator, so a path that is not empty must end in
        // its own slash.
        std::string text = ReadFile(root / (group.path + group.name + ".ver.txt"));
        EXPECT_EQ(Hash(text), group.hash) << group.name;
        auto list = VersionText::ParseGroupFile(text, VersionText::Form::Packaged, errors);
        ASSERT_TRUE(list);
        // The packaged form skips bad lines without failing, so it is this count that reveals a
        // dropped one.
        EXPECT_EQ(static_cast<int>(list->files.size()), group.fileCount);
        for (const auto& file : list->files) {
            std::string bytes = ReadFile(root / (group.path + group.name) / file.name);
            EXPECT_EQ(Hash(bytes), file.hash) << file.name << " changed: rebuild packaged_version_lists";
            EXPECT_EQ(static_cast<int>(bytes.size()), file.size) << file.name;
        }
    }
}

}  // namespace
