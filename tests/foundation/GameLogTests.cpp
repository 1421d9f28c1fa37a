/*
 * Checks which messages the game log lets through, how it formats them and that logging does not
 * throw at its caller. The level is shared static state, so the fixture returns it to 0 after each
 * test, and a capture object collects the written lines for comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/GameLog.h"
#include "foundation/LogCapture.h"

namespace logtest {
struct CountedArgument {
    int* conversions;
};
// Found by argument-dependent lookup from the log's format form.
inline std::string ToText(const CountedArgument& argument) {
    // Counting here shows whether the log converted an argument at all, which the written text
    // alone cannot tell for a suppressed message.
    ++*argument.conversions;
    return "counted";
}
}  // namespace logtest

namespace {

using logtest::CountedArgument;
using game::EDebugLevel;
using game::GameLog;
using game::LogCapture;
using game::LogChannel;

class GameLogTest : public ::testing::Test {
protected:
    void TearDown() override { GameLog::SetDebugLevel(0); }
    LogCapture capture;
};

void WriteOneOfEach() {
    GameLog::Debug("d");
    GameLog::Info("i");
    GameLog::Warn("w");
    GameLog::Error("e");
}

TEST_F(GameLogTest, ThresholdAdmitsLevelsAtOrAboveIt) {
    struct Case {
        int level;
        std::vector<std::string> written;
    };
    // Debug, Info, Warn and Error rank 1 to 4, and a message passes when its rank is at least the
    // level. Level 3 therefore keeps Warn and Error; 0 and 1 both admit everything, and 5 admits
    // nothing.
    const Case cases[] = {
        {0, {"[DEBUG]--d", "[INFO]--i", "[WARN]--w", "[ERROR]--e"}},
        {1, {"[DEBUG]--d", "[INFO]--i", "[WARN]--w", "[ERROR]--e"}},
        {2, {"[INFO]--i", "[WARN]--w", "[ERROR]--e"}},
        {3, {"[WARN]--w", "[ERROR]--e"}},
        {4, {"[ERROR]--e"}},
        {5, {}},
    };
    for (const Case& c : cases) {
        capture.Clear();
        GameLog::SetDebugLevel(c.level);
        WriteOneOfEach();
        EXPECT_EQ(capture.Texts(), c.written) << "level " << c.level;
    }
}

TEST_F(GameLogTest, LevelsGoToTheirEngineChannels) {
    // Depends on level 0, at which all four messages are written. Debug and Info share one channel
    // and differ only in their prefix.
    WriteOneOfEach();
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].channel, LogChannel::Info);
    EXPECT_EQ(capture.Lines()[1].channel, LogChannel::Info);
    EXPECT_EQ(capture.Lines()[2].channel, LogChannel::Warning);
    EXPECT_EQ(capture.Lines()[3].channel, LogChannel::Error);
}

TEST_F(GameLogTest, ExceptionWritesNothingAtAnyLevel) {
    for (int level = 0; level <= 5; ++level) {
        GameLog::SetDebugLevel(level);
        GameLog::Exception(std::runtime_error("boom"));
    }
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GameLogTest, FormatFormFillsNumberedPlaceholders) {
    GameLog::SetDebugLevel(EDebugLevel::Info);
    GameLog::Info("loaded {0} of {1}", 3, 7);
    // Placeholders may repeat and come in any order, and doubled braces stand for single ones.
    GameLog::Warn("{1}-{0}-{1} {{literal}}", "a", 2.5f);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[INFO]--loaded 3 of 7", "[WARN]--2.5-a-2.5 {literal}"}));
}

TEST_F(GameLogTest, SuppressedFormatDoesNotConvertItsArguments) {
    int conversions = 0;
    CountedArgument argument{&conversions};
    GameLog::SetDebugLevel(EDebugLevel::Warn);
    GameLog::Info("{0}", argument);
    EXPECT_EQ(conversions, 0);
    EXPECT_TRUE(capture.Lines().empty());
    GameLog::Warn("{0}", argument);
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"[WARN]--counted"});
}

TEST_F(GameLogTest, MismatchedFormatWritesTheRawText) {
    // With two arguments the valid indices are 0 and 1, so {2} is out of range; the others are
    // unclosed, stray, non-numeric, empty or negative. In each case the format text itself is
    // logged, so the message is not lost.
    const char* formats[] = {"missing {2}", "open {0", "stray } brace", "{x}", "{}", "{-1}"};
    for (const char* format : formats) {
        capture.Clear();
        EXPECT_NO_THROW(GameLog::Error(format, 1, 2));
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{std::string("[ERROR]--") + format}) << format;
    }
}

TEST_F(GameLogTest, FaultySinkNeverReachesTheCaller) {
    // The throwing sink replaces the current one, which is kept and put back afterwards so later
    // messages do not reach the faulty one.
    auto previous = game::EngineLog::SetSink([](LogChannel, std::string_view) { throw std::runtime_error("disk"); });
    EXPECT_NO_THROW(GameLog::Error("e"));
    game::EngineLog::SetSink(previous);
}

}  // namespace
