/*
 * Runs the analytics classes on a throwaway folder: two tests read back the JSON lines left there,
 * one watches which thread a callback runs on. An inner block in each test destroys the writing
 * object before its file is read or its folder removed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Json.h"
#include "platform/AnalyticsSdks.h"

namespace {

std::filesystem::path TempFolder() {
    std::random_device random;
    return std::filesystem::temp_directory_path() / ("analytics-sdk-" + std::to_string(random()));
}

std::vector<engine::Json> ReadLines(const std::filesystem::path& file) {
    std::vector<engine::Json> lines;
    std::ifstream in(file);
    // parse throws on a line that is not JSON, so a malformed line fails the test rather than
    // being skipped.
    for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
    return lines;
}

TEST(JsonLinesFile, WritesOneTypedObjectPerLine) {
    const auto folder = TempFolder();
    {
        platform::JsonLinesFile file(folder, "svc");
        const platform::SdkProperties params{{"s", std::string("x")}, {"i", int32_t{3}}, {"l", int64_t{4}},
                                             {"d", 1.5}, {"b", false}};
        file.Write("event", "named", &params);
        file.Write("start", "", nullptr);
    }
    const auto lines = ReadLines(folder / "svc.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // The types object keeps what JSON numbers lose, such as int against long for the values 3 and
    // 4.
    EXPECT_EQ(lines[0], (engine::Json{{"service", "svc"}, {"kind", "event"}, {"name", "named"},
                                      {"params", {{"s", "x"}, {"i", 3}, {"l", 4}, {"d", 1.5}, {"b", false}}},
                                      {"types", {{"s", "string"}, {"i", "int"}, {"l", "long"}, {"d", "double"}, {"b", "bool"}}}}));
    // An empty name and null properties leave their keys out instead of writing empty values.
    EXPECT_EQ(lines[1], (engine::Json{{"service", "svc"}, {"kind", "start"}}));
    std::filesystem::remove_all(folder);
}

TEST(FirebaseSdk, DependencyCheckAnswersOnAWorkerThread) {
    const auto folder = TempFolder();
    {
        platform::FirebaseSdk sdk(folder);
        std::atomic<bool> done{false};
        std::atomic<bool> otherThread{false};
        const auto caller = std::this_thread::get_id();
        sdk.CheckDependencies([&](platform::FirebaseSdk::DependencyStatus status) {
            // Stored before done, so once the loop below sees done this answer is already in
            // place. Both are atomic because the callback runs on another thread.
            otherThread = std::this_thread::get_id() != caller;
            done = status == platform::FirebaseSdk::DependencyStatus::Available;
        });
        while (!done) std::this_thread::yield();
        EXPECT_TRUE(otherThread);
    }
    std::filesystem::remove_all(folder);
}

TEST(ThinkingDataSdk, DropsEverythingWhileTrackingIsOff) {
    const auto folder = TempFolder();
    {
        platform::ThinkingDataSdk sdk(folder);
        sdk.EnableTracking(false);
        sdk.Track("ignored");
        sdk.UserSet({{"k", int32_t{1}}});
        // Calls made while tracking was off are dropped, not queued: turning it on again brings
        // neither of them back.
        sdk.EnableTracking(true);
        sdk.Track("kept");
    }
    const auto lines = ReadLines(folder / "thinkingdata.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
    std::filesystem::remove_all(folder);
}

}  // namespace
