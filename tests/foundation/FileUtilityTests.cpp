/*
 * Exercises file access against a real temporary folder that takes the place of the persistent
 * data folder during each test. The fixture saves the shared path, points it at a folder of its
 * own and puts it back afterwards. Tests create files through the fixture, call the utility, and
 * then look at the returned value, the disk or the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "foundation/FileUtility.h"
#include "foundation/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using game::FileUtility;

class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix gives each test its own folder, so leftovers or parallel runs do not
        // mix.
        root = fs::temp_directory_path() / ("fileutil-" + std::to_string(random()));
        fs::create_directories(root);
        previous = FileUtility::PersistentDataPath();
        FileUtility::SetPersistentDataPath(root);
    }
    void TearDown() override {
        // The path is static state, so it is restored before the folder it points to is deleted.
        FileUtility::SetPersistentDataPath(previous);
        fs::remove_all(root);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(root / name) << text;
        return root / name;
    }
    fs::path root, previous;
    game::LogCapture capture;
};

TEST_F(FileUtilityTest, JoinsWithOutsideInputStayInsideTheFolder) {
    // Refused are an absolute path, a direct and a buried climb out of the folder, a backslash and
    // an empty name.
    for (const char* bad : {"/etc/passwd", "../x", "a/../../x", "a\\b", ""})
        EXPECT_FALSE(FileUtility::GetWritablePath(bad)) << bad;
    EXPECT_EQ(FileUtility::GetWritablePath("DIYNotes/a.txt"), (root / "DIYNotes/a.txt").string());
    EXPECT_FALSE(FileUtility::LoadFile("../secret", false));
}

TEST_F(FileUtilityTest, LoadFileReadsWholeFilesOrNone) {
    Write("d/a.bin", "abc");
    auto bytes = FileUtility::LoadFile("d/a.bin", false);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "abc");
    // The flag true goes with a full path, false with one relative to the data folder.
    EXPECT_TRUE(FileUtility::LoadFile((root / "d/a.bin").string(), true));
    EXPECT_FALSE(FileUtility::LoadFile("d/missing", false));
    EXPECT_FALSE(FileUtility::LoadFile("", true));
}

TEST_F(FileUtilityTest, SafeDeleteAndRename) {
    // An empty path and a missing file both count as deleted.
    EXPECT_TRUE(FileUtility::SafeDeleteFile(""));
    EXPECT_TRUE(FileUtility::SafeDeleteFile((root / "missing").string()));
    fs::path source = Write("tmp.part", "new");
    fs::path dest = Write("final.bin", "old");
    // The destination already exists and must be replaced, as the text read back shows.
    EXPECT_TRUE(FileUtility::SafeRenameFile(source.string(), dest.string()));
    EXPECT_FALSE(fs::exists(source));
    std::ifstream in(dest);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
    // Nothing to move is not a success.
    EXPECT_FALSE(FileUtility::SafeRenameFile((root / "gone.part").string(), dest.string()));
    EXPECT_FALSE(FileUtility::SafeRenameFile("", dest.string()));
    // A destination in a missing folder fails with the fixed line.
    fs::path again = Write("again.part", "x");
    EXPECT_FALSE(FileUtility::SafeRenameFile(again.string(), (root / "no/such/dir/f").string()));
    bool logged = false;
    for (const auto& line : capture.Lines()) logged = logged || line.text.starts_with("SafeRenameFile failed! path = ");
    EXPECT_TRUE(logged);
}

TEST_F(FileUtilityTest, ListsFilesOfSubfolders) {
    Write("a.txt", "1");
    Write("sub/b.txt", "2");
    auto files = FileUtility::GetAllFilesInFolder(root.string());
    ASSERT_TRUE(files);
    // Only the two files count; the folder "sub" is not an entry. An empty path gives no list at
    // all, not an empty one.
    EXPECT_EQ(files->size(), 2u);
    EXPECT_FALSE(FileUtility::GetAllFilesInFolder(""));
}

}  // namespace
