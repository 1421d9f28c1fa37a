/*
 * Drives the static Vibration functions against a recording host and checks which requests reach
 * its vibrator. The fixture supplies the clock and the switch from its own fields, so a test moves
 * time by adding to now. Vibration and HostServices keep state between tests, so SetUp installs
 * everything anew and TearDown takes the host, clock and switch out again. The last test, outside
 * the fixture, asks for the country code per platform.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/HostServices.h"
#include "foundation/LogCapture.h"
#include "foundation/PlatformCall.h"
#include "foundation/Utils.h"
#include "foundation/Vibration.h"
#include "platform/RecordingHostActivity.h"

namespace {

using game::Vibration;
using namespace std::chrono_literals;

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_shared<platform::RecordingHostActivity>();
        game::HostServices::Instance().SetActivity(host);
        Vibration::Reset();
        Vibration::SetClock([this] { return std::chrono::duration<double>(now.time_since_epoch()).count(); });
        Vibration::SetSwitch([this] { return switchOn; });
        // Drops a predicate that an earlier test may have set, since TearDown does not touch it.
        Vibration::SetEnabled(nullptr);
    }
    void TearDown() override {
        Vibration::Reset();
        // The clock and switch lambdas capture this fixture, so they must be gone before it is
        // destroyed.
        Vibration::SetClock(nullptr);
        Vibration::SetSwitch(nullptr);
        game::HostServices::Instance().SetActivity(nullptr);
    }
    int Pulses() const { return host->Vibrator()->PulseCount(); }

    std::shared_ptr<platform::RecordingHostActivity> host;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    bool switchOn = true;
    game::LogCapture capture;
};

TEST_F(VibrationTest, AtMostOnePulsePerTenthOfASecond) {
    struct Case {
        std::chrono::milliseconds gap;
        int pulses;
    };
    const Case cases[] = {{50ms, 1}, {99ms, 1}, {100ms, 2}, {150ms, 2}};
    for (const Case& c : cases) {
        // now keeps growing from case to case, so without Reset the first pulse of a case could
        // fall within the limit of the one before. The limit itself lies between 99 ms, dropped,
        // and 100 ms, let through.
        Vibration::Reset();
        host->Vibrator()->Clear();
        Vibration::Vibrate(45);
        now += c.gap;
        Vibration::Vibrate(45);
        EXPECT_EQ(Pulses(), c.pulses) << c.gap.count();
    }
    EXPECT_EQ(host->Vibrator()->Requests().front().milliseconds, 45);
}

TEST_F(VibrationTest, SwitchOffNeitherInitialisesNorPulses) {
    switchOn = false;
    Vibration::Vibrate(45);
    EXPECT_FALSE(Vibration::IsInited());
    EXPECT_EQ(host->CallCount("getSystemService"), 0);
    EXPECT_EQ(Pulses(), 0);
}

TEST_F(VibrationTest, InitFetchesTheVibratorOnceAndLogsTheActivity) {
    Vibration::Vibrate(45);
    // A second is past the pulse limit, so the next call is a real pulse, and the single service
    // lookup shows that the vibrator is kept.
    now += 1s;
    Vibration::Vibrate(45);
    EXPECT_EQ(host->CallCount("getSystemService"), 1);
    EXPECT_TRUE(capture.Contains("安卓currentActivity:RecordingHostActivity"));
}

TEST_F(VibrationTest, DelayedPulsesComeDueAtTheirEndOfFrame) {
    Vibration::VibrateDelay(300, 3);
    Vibration::VibrateDelay(300, 1);
    Vibration::VibrateDelay(300, 0);  // never due
    EXPECT_EQ(Vibration::PendingDelayedPulses(), 2u);
    // The second argument counts ends of frame: the pulse queued with 1 fires at the first, none
    // at the second, and the one queued with 3 at the third. Moving the clock in between keeps the
    // two pulses further apart than the limit.
    Vibration::EndOfFrame();
    EXPECT_EQ(Pulses(), 1);
    EXPECT_EQ(host->Vibrator()->Requests().back().milliseconds, 15);
    now += 1s;
    Vibration::EndOfFrame();
    EXPECT_EQ(Pulses(), 1);
    Vibration::EndOfFrame();
    EXPECT_EQ(Pulses(), 2);
    EXPECT_EQ(Vibration::PendingDelayedPulses(), 0u);
}

TEST_F(VibrationTest, PatternAndCancelFollowTheEnabledPredicate) {
    const int64_t pattern[] = {0, 10, 20};
    Vibration::SetEnabled([] { return false; });
    Vibration::Vibrate(pattern, -1);
    Vibration::Cancel();
    EXPECT_TRUE(host->Vibrator()->Requests().empty());
    Vibration::SetEnabled([] { return true; });
    Vibration::Vibrate(pattern, -1);
    // The clock has not moved since the pattern, so this also shows that the pulse limit does not
    // hold back a cancel.
    Vibration::Cancel();
    ASSERT_EQ(host->Vibrator()->Requests().size(), 2u);
    EXPECT_EQ(host->Vibrator()->Requests()[0].pattern, (std::vector<int64_t>{0, 10, 20}));
    EXPECT_EQ(host->Vibrator()->Requests()[1].kind, platform::RecordingVibrator::Request::Kind::Cancel);
}

TEST_F(VibrationTest, NoVibratorServiceIsHarmless) {
    host->SetAnswer("getSystemService", platform::HostValue(std::shared_ptr<platform::HostObject>()));
    EXPECT_NO_THROW(Vibration::Vibrate(45));
    EXPECT_NO_THROW(Vibration::Vibrate());
}

TEST(PlatformCall, CountryCodePerPlatform) {
    auto host = std::make_shared<platform::RecordingHostActivity>();
    host->SetLocaleCountry("JP");
    game::HostServices::Instance().SetActivity(host);
    EXPECT_EQ(game::PlatformCallMgr(game::RuntimePlatform::Host).PlatformCall().GetCountryCode(), "JP");
    EXPECT_EQ(game::PlatformCallMgr(game::RuntimePlatform::IPhone).PlatformCall().GetCountryCode(), "");
    EXPECT_EQ(game::PlatformCallMgr(game::RuntimePlatform::Editor).PlatformCall().GetCountryCode(), "Error");
    // Capturing starts after the three direct calls, so the logged line belongs to the Utils call.
    game::LogCapture capture;
    EXPECT_EQ(game::Utils::GetCountryCode(), "JP");
    EXPECT_TRUE(capture.Contains("country code:JP"));
    game::HostServices::Instance().SetActivity(nullptr);
}

}  // namespace
