/*
 * Drives the daily reminders, the desktop notification record, the push config parser, the
 * exception log and the tracking permission manager. Calendar time is set rather than waited for:
 * a test changes env.today or installs a fixed clock, then calls the pause, resume or answer
 * method itself. Tests that touch the engine or disk build a ServicesEnv first, and the objects
 * under test keep their files below its root. Several results are read back from those files as
 * well as from memory, so a failure to save shows up too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ServicesTestEnv.h"
#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "engine/core/GameObject.h"
#include "platform/DesktopNotifications.h"
#include "services/ATTManager.h"
#include "services/DailyPush.h"
#include "services/ExceptionHandler.h"

namespace {

using game::DailyPush;
using game::LocalDateTime;
using platform::CalendarTime;
using platform::DesktopNotifications;
using servicestest::ServicesEnv;

CalendarTime Calendar(const LocalDateTime& t) { return {t.year, t.month, t.day, t.hour, t.minute, t.second}; }

// The reminders over the desktop record, the device clock being the test's day.
struct PushRig {
    // The clock lambda refers to the environment, not to a copy of its date, so a later change to
    // env.today is seen by the service at once. The environment must therefore outlive the rig.
    explicit PushRig(ServicesEnv& env) : env(env) {
        file = env.Root() / "data" / DesktopNotifications::kFileName;
        service = std::make_shared<DesktopNotifications>(file, [&env] { return Calendar(env.today); });
        push = engine::GameObject::Create("DailyPush")->AddComponent<DailyPush>(service);
        // One frame lets the component start, which registers the channel that the first
        // scheduling test looks for.
        env.Frames(1);
    }
    // at() throws for an id that is not on record, so a reminder that was never scheduled fails
    // the test instead of comparing a default date.
    CalendarTime FireTime(int id) const { return service->Entries().at(id).notification.fireTime; }

    ServicesEnv& env;
    std::filesystem::path file;
    std::shared_ptr<DesktopNotifications> service;
    DailyPush* push = nullptr;
};

// The hour itself already counts as passed: at 11:59 the noon reminder is due the same day, at
// 12:00:00 it moves to the 11th. The last case carries the step to the next day over the end of
// the year, from 31 December 2026 to 1 January 2027.
TEST(DailyPush, FireTimesAreTodayBeforeTheHourAndTomorrowFromIt) {
    struct Case {
        LocalDateTime now;
        int hour;
        LocalDateTime fire;
    };
    const Case cases[] = {
        {{2026, 3, 10, 11, 59, 0}, 12, {2026, 3, 10, 12, 0, 0}},
        {{2026, 3, 10, 12, 0, 0}, 12, {2026, 3, 11, 12, 0, 0}},
        {{2026, 3, 10, 18, 30, 0}, 19, {2026, 3, 10, 19, 0, 0}},
        {{2026, 12, 31, 19, 5, 0}, 19, {2027, 1, 1, 19, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyPush::NextFireTime(c.now, c.hour), c.fire) << c.now.hour << ":" << c.now.minute;
}

TEST(DailyPush, StartRegistersTheChannelAndAPauseSchedulesBothReminders) {
    ServicesEnv env;
    env.today = {2026, 12, 26, 18, 30, 0};
    PushRig rig(env);
    ASSERT_EQ(rig.service->Channels().size(), 1u);
    EXPECT_EQ(rig.service->Channels()[0].id, "default_channel");
    EXPECT_EQ(rig.service->Channels()[0].name, "Default Channel");
    EXPECT_EQ(rig.service->Channels()[0].importance, platform::NotificationImportance::Default);

    rig.push->OnApplicationPause(true);
    // At 18:30 noon is behind and 19:00 still ahead, so one pause gives two different dates: the
    // 27th for the first reminder and the 26th for the second.
    EXPECT_EQ(rig.FireTime(rig.push->UniversalPushID), (CalendarTime{2026, 12, 27, 12, 0, 0}));
    EXPECT_EQ(rig.FireTime(rig.push->MusicPushID), (CalendarTime{2026, 12, 26, 19, 0, 0}));
    const auto& entry = rig.service->Entries().at(rig.push->MusicPushID);
    EXPECT_EQ(entry.channel, "default_channel");
    EXPECT_EQ(entry.notification.smallIcon, "bigicon");
    EXPECT_EQ(entry.notification.largeIcon, "bigicon");

    // Still scheduled: a resume touches nothing.
    const int universal = rig.push->UniversalPushID, music = rig.push->MusicPushID;
    // The ids were copied before this call, so a reminder that was cancelled and scheduled again
    // would show up as a changed id even if the entry count stayed at two.
    rig.push->OnApplicationPause(false);
    EXPECT_EQ(rig.push->UniversalPushID, universal);
    EXPECT_EQ(rig.push->MusicPushID, music);
    EXPECT_EQ(rig.service->Entries().size(), 2u);

    // The file on disk is what a later run (or a person) reads back.
    DesktopNotifications reread(rig.file, [&env] { return Calendar(env.today); });
    EXPECT_EQ(reread.Entries().size(), 2u);
    EXPECT_NE(reread.Describe().find("2026-12-26 19:00:00 [default_channel] scheduled"), std::string::npos);
}

TEST(DailyPush, ADeliveredReminderIsCancelledAndScheduledForItsNextTime) {
    ServicesEnv env;
    env.today = {2026, 12, 26, 18, 30, 0};
    PushRig rig(env);
    rig.push->OnApplicationPause(true);
    const int universal = rig.push->UniversalPushID, music = rig.push->MusicPushID;
    // Moving the clock to 19:10 passes the second reminder only. The first is due at noon on the
    // 27th, so the resume must treat the two differently.
    env.today = {2026, 12, 26, 19, 10, 0};  // the 19:00 reminder has been shown
    rig.push->OnApplicationPause(false);
    EXPECT_EQ(rig.push->UniversalPushID, universal);
    EXPECT_NE(rig.push->MusicPushID, music);
    EXPECT_FALSE(rig.service->Entries().count(music)) << "the delivered one is cancelled";
    // 19:10 is past the hour, so the replacement lands on the 27th. The count stays at two because
    // the old entry goes as the new one arrives.
    EXPECT_EQ(rig.FireTime(rig.push->MusicPushID), (CalendarTime{2026, 12, 27, 19, 0, 0}));
    EXPECT_EQ(rig.service->Entries().size(), 2u);
}

TEST(DailyPush, ARestartTakesUpTheScheduledRemindersInsteadOfAddingMore) {
    ServicesEnv env;
    env.today = {2026, 12, 26, 10, 0, 0};
    {
        // At 10:00 both reminders are still to come that day, so neither has been delivered when
        // the second rig opens the same file. Four entries at the end would mean that the ids had
        // not been recovered from the record.
        PushRig first(env);
        first.push->OnApplicationPause(true);
    }
    PushRig second(env);  // a new run over the same device record
    second.push->OnApplicationPause(false);
    EXPECT_EQ(second.service->Entries().size(), 2u);
}

TEST(DesktopNotifications, AMalformedRecordStartsEmptyAndIsRewritten) {
    ServicesEnv env;
    const auto file = env.Root() / "notes.json";
    // The temporary stream closes at the end of this statement, so the broken text is fully on
    // disk before the service opens it.
    std::ofstream(file) << "{not json";
    DesktopNotifications service(file);
    EXPECT_TRUE(service.Entries().empty());
    const int id = service.SendNotification({"t", "x", "i", "i", {2030, 1, 1, 12, 0, 0}}, "default_channel");
    EXPECT_GT(id, 0);
    // A second service on the same file proves that the notification replaced the broken text on
    // disk. The neighbouring id checks that an id never handed out is told apart from a scheduled
    // one.
    DesktopNotifications reread(file);
    EXPECT_EQ(reread.CheckScheduledNotificationStatus(id), platform::NotificationStatus::Scheduled);
    EXPECT_EQ(reread.CheckScheduledNotificationStatus(id + 1), platform::NotificationStatus::Unknown);
}

TEST(PushConfig, EachOfTheFirstSevenLinesGivesItsFirstCell) {
    // A tab ends the first cell, so the carriage return after "noon" goes with the second cell.
    // The empty fourth line keeps its place and leaves pushtimeC empty instead of shifting "A"
    // into it, and the eighth line is ignored.
    game::PushConfig config = game::PushConfig::FromText("3\tv\n12:00\tnoon\r\n19:00\n\nA\nB\tb\nC\nextra");
    EXPECT_EQ(config.version, "3");
    EXPECT_EQ(config.pushtimeA, "12:00");
    EXPECT_EQ(config.pushtimeB, "19:00");
    EXPECT_EQ(config.pushtimeC, "");
    EXPECT_EQ(config.PushA, "A");
    EXPECT_EQ(config.PushB, "B");
    EXPECT_EQ(config.PushC, "C");
}

// Binary mode keeps the \r\n pairs that the expected text spells out. A file that cannot be opened
// gives an empty string, so the comparison fails without an exception.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExceptionHandler, ReportsOfOneSecondShareAFileAndWarningsWriteNothing) {
    ServicesEnv env;
    auto* handler = engine::GameObject::Create("ExceptionHandler")->AddComponent<game::ExceptionHandler>();
    env.Frames(1);
    ASSERT_TRUE(std::filesystem::is_directory(env.Root() / "data" / "Crashlog"));
    // With the clock fixed, both reports get the same file name and the second must be appended.
    // The name uses the 24-hour form, 13_05_09, while the text inside reads 1:05:09 PM.
    handler->SetClock([] { return LocalDateTime{2026, 12, 26, 13, 5, 9}; });
    handler->Handler("boom", "at A", game::LogType::Exception);
    handler->Handler("again", "at B", game::LogType::Error);
    handler->Handler("just a warning", "", game::LogType::Warning);
    handler->Handler("a log", "", game::LogType::Log);
    const auto file = env.Root() / "data" / "Crashlog" / "2026_12_26-13_05_09.txt";
    EXPECT_EQ(ReadAll(file),
              "[time]:12/26/2026 1:05:09 PM\r\n[type]:Exception\r\n[exception message]:boom\r\n[stack trace]:at A\r\n"
              "[time]:12/26/2026 1:05:09 PM\r\n[type]:Error\r\n[exception message]:again\r\n[stack trace]:at B\r\n");
    // A default-made directory iterator is the end marker, so this counts the folder's entries.
    // One entry means that the warning and the plain log made no file of their own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.Root() / "data" / "Crashlog"), {}), 1);

    std::filesystem::remove_all(env.Root() / "data" / "Crashlog");
    // With its folder gone a report is dropped quietly: the handler neither throws nor creates the
    // folder again.
    handler->Handler("lost", "", game::LogType::Assert);
    EXPECT_FALSE(std::filesystem::exists(env.Root() / "data" / "Crashlog"));
}

TEST(ATTManager, RequestDayIsKeyedByYearAndDayOfMonth) {
    ServicesEnv env;
    auto* att = engine::GameObject::Create("ATTManager")->AddComponent<game::ATTManager>();
    env.today = {2026, 3, 17, 9, 0, 0};
    EXPECT_TRUE(att->CheckRequestAtt());
    att->RecordRequestAtt();
    // Year 2026 and day 17 give 202617. The month takes no part, so 17 April still matches the
    // stored key and 18 April is the first date here to differ.
    EXPECT_EQ(game::Prefs::GetInt("Att_Request_Day"), 202617);
    EXPECT_FALSE(att->CheckRequestAtt());
    env.today = {2026, 4, 17, 9, 0, 0};
    EXPECT_FALSE(att->CheckRequestAtt()) << "the same day of another month has the same key";
    env.today = {2026, 4, 18, 9, 0, 0};
    EXPECT_TRUE(att->CheckRequestAtt());
}

TEST(ATTManager, TheAnswerIsReportedAndStored) {
    ServicesEnv env;
    env.WaitForFirebase();
    auto tracking = std::make_shared<platform::DesktopTrackingAuthorization>(3);
    auto* att = engine::GameObject::Create("ATTManager")->AddComponent<game::ATTManager>(tracking);
    att->RequestAuthorizationTracking();
    EXPECT_EQ(tracking->Requests(), 1);
    EXPECT_EQ(att->GetAuthorizationTrackingStatus(), 3);
    EXPECT_EQ(game::MyDataManager::ATTResult(), 1);
    // "03" would equal 3 as a number but is refused, so the answer is matched as text. An empty
    // answer is a refusal as well.
    for (const char* answer : {"2", "", "03"}) {
        att->OnReceiveCallback(answer);
        EXPECT_EQ(game::MyDataManager::ATTResult(), 0) << answer;
    }
    // Events reach the file as frames run, so the queue needs time to drain before the names are
    // read.
    env.Frames(40);
    EXPECT_EQ(env.EventNames("thinkingdata"), (std::vector<std::string>{"btn_allow_success", "show_idfa", "btn_allow_failed",
                                                                        "btn_allow_failed", "btn_allow_failed"}));
}

}  // namespace
