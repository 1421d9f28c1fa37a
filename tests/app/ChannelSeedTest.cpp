// A seeded headless start draws its channel from the engine's seeded random source, so the
// same seed always lands in the same channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Preferences.h"
#include "GameProcess.h"

namespace {

class SeededStart : public apptest::GameProcess {
protected:
    std::string DrawnChannel(int seed) {
        std::filesystem::remove_all(Data());
        EXPECT_EQ(Run("--headless --seed " + std::to_string(seed) + " --frames 120 --data-dir " + Data().string()), 0)
            << Output();
        engine::PreferenceStore prefs;
        EXPECT_TRUE(prefs.Open(Data() / "prefs.db").ok);
        return prefs.GetString("OtherChannel");
    }
};

TEST_F(SeededStart, SameSeedSameChannel) {
    for (int seed : {7, 11}) {
        const std::string first = DrawnChannel(seed);
        EXPECT_FALSE(first.empty()) << "seed " << seed;
        EXPECT_EQ(DrawnChannel(seed), first) << "seed " << seed;
    }
}

}  // namespace
