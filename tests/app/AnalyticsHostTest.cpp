// What the analytics learn of the machine the game runs on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/AnalyticsLines.h"
#include "GameProcess.h"
#include "platform/SystemInfo.h"

namespace {

using apptest::GameProcess;

TEST_F(GameProcess, SuperPropertiesDescribeTheHostAndTheShippedVersion) {
    setenv("GAME_SYSTEM_MEMORY_MB", "3072", 1);
    const int status = Run("--headless --seed 7 --seconds 12 --data-dir " + Data().string());
    unsetenv("GAME_SYSTEM_MEMORY_MB");
    ASSERT_EQ(status, 0) << Output();
    const auto supers = testsupport::AnalyticsLines(Data() / "analytics" / "thinkingdata.jsonl", "super_properties");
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
