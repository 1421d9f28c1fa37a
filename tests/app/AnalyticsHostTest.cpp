// What the analytics learn of the machine the game runs on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameProcess.h"
#include "platform/SystemInfo.h"

namespace {

using apptest::GameProcess;

// The ThinkingData stand-in's lines of one kind.
std::vector<engine::Json> Lines(const std::filesystem::path& file, const std::string& kind) {
    std::vector<engine::Json> lines;
    const std::string text = engine::ReadTextFile(file).value_or("");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            engine::Json line = engine::Json::parse(text.substr(start, end - start));
            if (line.value("kind", "") == kind) lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

TEST_F(GameProcess, SuperPropertiesDescribeTheHostAndTheShippedVersion) {
    setenv("GAME_SYSTEM_MEMORY_MB", "3072", 1);
    const int status = Run("--headless --seed 7 --seconds 12 --data-dir " + Data().string());
    unsetenv("GAME_SYSTEM_MEMORY_MB");
    ASSERT_EQ(status, 0) << Output();
    const auto supers = Lines(Data() / "analytics" / "thinkingdata.jsonl", "super_properties");
    ASSERT_EQ(supers.size(), 1u) << Output();
    const engine::Json& p = supers[0]["params"];
    EXPECT_EQ(p["ram"], 3072);
    EXPECT_EQ(p["app_vision"], "1.0.0") << "the version in Config/AppInfo";
    EXPECT_EQ(p["brand"], platform::ReadDeviceModel());
    EXPECT_FALSE(p["brand"].get<std::string>().empty());
    // The headless screen: 1080 x 1920 at 160 dpi is about 13.8 inches with sides under 1:2.
    EXPECT_EQ(p["is_phone"], "Pad");
}

}  // namespace
