/*
 * These tests drive a DownloadQueue frame by frame against a misbehaving loopback server and check
 * what each callback receives and what is left on disk. A test puts bytes or a behaviour on the
 * server, calls Load with a callback, then steps the queue through Pump until the callback has set
 * a local variable. Frame time is virtual, while the transfers run in real time, so timeouts can
 * be covered quickly. Several tests keep stepping after the answer, because a second callback
 * would only show up in later frames.
 */
#include <gtest/gtest.h>

#include "ResourceTestKit.h"
#include "resources/DownloadQueue.h"

using namespace game;
using namespace restest;
using Mode = ContentServer::Mode;

namespace {

// The queue is declared last and so destroyed first, while the server and the folders that its
// transfers use still exist.
class DownloadQueueTest : public ::testing::Test {
protected:
    // A fixed amount of free space keeps the result independent of the disk of the machine running
    // the tests.
    void SetUp() override { queue.SetFreeDiskSource([] { return int64_t{4096}; }); }
    std::string Url(const std::string& path) const {
        // The base address ends in the three characters "{0}", which are replaced by the path:
        // "a.txt" gives ".../Public/a.txt".
        std::string base = server.Base();
        return base.replace(base.find("{0}"), 3, path);
    }
    DownloadTarget Target(const std::string& name, std::optional<std::string> hash = std::nullopt,
                          std::optional<int64_t> size = std::nullopt) const {
        return {roots.Cache() / name, std::move(hash), size};
    }
    bool Pump(const std::function<bool()>& done, float dt = 1.f / 60.f) {
        return PumpUntil([&](float step) { queue.Step(step); }, done, dt);
    }

    ContentServer server;
    TempRoots roots;
    DownloadQueue queue;
};

TEST_F(DownloadQueueTest, DroppedDownloadResumesWithRangeAndEndsWhole) {
    const std::string body = Payload(300000);
    server.Put("big.bin", body);
    // The server announces 300000 bytes, sends the first 100000 and cuts the connection; the next
    // request for the path is answered normally.
    server.SetMode("big.bin", Mode::DropOnce);
    std::vector<DownResult> results;
    queue.Load(Url("big.bin"), "big.bin", "t", [&](const DownResult& r) { results.push_back(r); }, nullptr,
               Target("big.bin", Hash(body), static_cast<int64_t>(body.size())));
    ASSERT_TRUE(Pump([&] { return !results.empty(); }));

    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok) << results[0].error;
    EXPECT_EQ(results[0].fileHash, Hash(body));
    EXPECT_EQ(ReadFile(roots.Cache() / "big.bin"), body);
    // The partial file has to be gone once the download ends, or a later download of the same
    // target would find it.
    EXPECT_FALSE(fs::exists(roots.Cache() / "big.bin.temp"));
    std::vector<ContentServer::Seen> seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].range, "");
    // The second request must start where the first broke off: 300000 / 3 gives "bytes=100000-". A
    // restart from zero would also end with the right file, so only this line proves the resume.
    EXPECT_EQ(seen[1].range, "bytes=" + std::to_string(body.size() / 3) + "-");
}

TEST_F(DownloadQueueTest, RunsAtMostFiveAndHandlesOneFinishedRunnerPerFrame) {
    for (int i = 0; i < 7; ++i) {
        server.Put("f" + std::to_string(i), "x");
        server.SetMode("f" + std::to_string(i), Mode::Slow);
    }
    int answered = 0;
    for (int i = 0; i < 7; ++i)
        queue.Load(Url("f" + std::to_string(i)), "f", "", [&](const DownResult& r) { answered += r.ok; });
    queue.Step(0.01f);
    // Seven loads and one step: five become runners and two stay queued as tasks.
    EXPECT_EQ(queue.runnerCount(), 5u);
    EXPECT_EQ(queue.taskCount(), 2u);

    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // all five answered by now
    // The highest runner count over the remaining frames shows that the limit also holds while the
    // two waiting tasks take freed places.
    size_t most = 0;
    ASSERT_TRUE(Pump([&] {
        most = std::max(most, queue.runnerCount());
        return answered == 7;
    }));
    EXPECT_LE(most, 5u);
    EXPECT_EQ(answered, 7);
}

TEST_F(DownloadQueueTest, OneStepEndsOnlyOneOfSeveralFinishedRunners) {
    for (int i = 0; i < 3; ++i) server.Put("q" + std::to_string(i), "y");
    int answered = 0;
    for (int i = 0; i < 3; ++i) queue.Load(Url("q" + std::to_string(i)), "q", "", [&](const DownResult&) { ++answered; });
    // The first step only starts the transfers; a frame time of zero keeps timeouts out of this
    // test.
    queue.Step(0.f);
    queue.Http().WaitAll(5.0);  // every transfer is done before the next step looks
    // All three transfers are already complete, so each step must deliver exactly one more answer:
    // 1, 2, then 3.
    for (int expected = 1; expected <= 3; ++expected) {
        queue.Step(0.f);
        EXPECT_EQ(answered, expected);
    }
}

TEST_F(DownloadQueueTest, StalledRequestIsResentAtFiveAndTenSecondsThenFailsOnce) {
    server.SetMode("stall.bin", Mode::Stall);
    float now = 0.f;
    std::vector<float> sendTimes;
    int calls = 0;
    DownResult last;
    queue.Load(Url("stall.bin"), "stall.bin", "", [&](const DownResult& r) {
        ++calls;
        last = r;
    }, nullptr, Target("stall.bin"));
    // Fifteen virtual seconds are 150 steps of 0.1. With the 20 ms sleep in each, that is a little
    // over 3 seconds of real time, well inside the limit of 30 passed below.
    const float dt = 0.1f;
    size_t seen = 0;
    ASSERT_TRUE(PumpUntil([&](float step) {
        queue.Step(step);
        now += step;
        // Real time enough for the server to see a resend within the same frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Each request the server has newly counted is stamped with the current virtual time; the
        // counter persists between frames so that none is stamped twice.
        for (size_t n = server.RequestCount("stall.bin"); seen < n; ++seen) sendTimes.push_back(now);
    }, [&] { return calls > 0; }, dt, 30.0));

    // One first send and two resends. The failure comes only after the last one has had its own
    // five seconds, at about 15.
    ASSERT_EQ(sendTimes.size(), 3u);
    EXPECT_NEAR(sendTimes[0], 0.f, 2 * dt);
    // The server sees a resend a little after the runner sends it.
    EXPECT_NEAR(sendTimes[1], 5.f, 1.f);
    EXPECT_NEAR(sendTimes[2], 10.f, 1.f);
    EXPECT_NEAR(now, 15.f, 1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last.ok);
    EXPECT_EQ(last.hint, LoadHint::NetworkFailed);
}

TEST_F(DownloadQueueTest, RangeNotSatisfiableDeletesTheTemporaryFile) {
    // The leftover partial file is what a resume would build on. If it survived a 416, the next
    // attempt could ask for the same refused range again.
    WriteFile(roots.Cache() / "r.bin.temp", "stale partial");
    server.SetMode("r.bin", Mode::Status, 416);
    DownResult result;
    bool done = false;
    queue.Load(Url("r.bin"), "r.bin", "", [&](const DownResult& r) { result = r, done = true; }, nullptr, Target("r.bin"));
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 416);
    EXPECT_FALSE(fs::exists(roots.Cache() / "r.bin.temp"));
}

// One kind of bad answer and what it should leave behind; the status matters only for
// Mode::Status.
struct BadAnswerCase {
    const char* name;
    Mode mode;
    int status;
    // Whether the ".temp" file should still exist after the failure.
    bool keepsTemp;
};

class BadAnswerTest : public DownloadQueueTest, public ::testing::WithParamInterface<BadAnswerCase> {};

// A good cached file is never replaced by an error page or a corrupted download, and
// each failure reaches its callback exactly once.
TEST_P(BadAnswerTest, FailsOnceAndKeepsTheGoodFile) {
    const BadAnswerCase& c = GetParam();
    const std::string good = "old good content";
    const std::string fresh = Payload(5000, 3);
    // The good file sits at the very path the download targets, so any early overwrite would show.
    WriteFile(roots.Cache() / "f.bin", good);
    server.Put("f.bin", fresh);
    server.SetMode("f.bin", c.mode, c.status);
    int calls = 0;
    // The corrupted case changes one byte, at index 2500 of 5000, and keeps the length. The size
    // therefore matches and only the hash can expose it.
    DownResult result;
    queue.Load(Url("f.bin"), "f.bin", "", [&](const DownResult& r) { ++calls, result = r; }, nullptr,
               Target("f.bin", Hash(fresh), static_cast<int64_t>(fresh.size())));
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    // Extra frames give a wrongly repeated callback the chance to arrive before the count is
    // checked.
    for (int i = 0; i < 5; ++i) queue.Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadFile(roots.Cache() / "f.bin"), good);
    EXPECT_EQ(fs::exists(roots.Cache() / "f.bin.temp"), c.keepsTemp);
}

INSTANTIATE_TEST_SUITE_P(Answers, BadAnswerTest,
                         ::testing::Values(BadAnswerCase{"NotFound", Mode::Status, 404, false},
                                           BadAnswerCase{"ServerError", Mode::Status, 500, false},
                                           BadAnswerCase{"Corrupted", Mode::Corrupt, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadQueueTest, WholeFileAnswerToARangeRequestReplacesThePartialFile) {
    const std::string body = Payload(20000, 5);
    // With a partial file present the queue asks for a range, but this mode answers 200 with the
    // whole body. Appending that to the garbage would spoil the file.
    WriteFile(roots.Cache() / "w.bin.temp", "garbage that is not the start of the file");
    server.Put("w.bin", body);
    server.SetMode("w.bin", Mode::Always200);
    DownResult result;
    bool done = false;
    queue.Load(Url("w.bin"), "w.bin", "", [&](const DownResult& r) { result = r, done = true; }, nullptr,
               Target("w.bin", Hash(body), static_cast<int64_t>(body.size())));
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadFile(roots.Cache() / "w.bin"), body);
    // Without a range in the first request the test would pass without having covered its case.
    EXPECT_FALSE(server.Requests().at(0).range.empty());
}

TEST_F(DownloadQueueTest, TwoCallersOfOneAddressAreEachAnsweredOnceWithTheirTags) {
    server.Put("a.txt", "hello");
    std::vector<std::string> tags;
    queue.Load(Url("a.txt"), "a.txt", "first", [&](const DownResult& r) { tags.push_back(r.tag + ":" + r.Text()); });
    // Both loads are made before any step, so the second joins a download that has not been
    // answered yet.
    queue.Load(Url("a.txt"), "a.txt", "second", [&](const DownResult& r) { tags.push_back(r.tag + ":" + r.Text()); });
    ASSERT_TRUE(Pump([&] { return tags.size() == 2; }));
    for (int i = 0; i < 5; ++i) queue.Step(0.1f);
    EXPECT_EQ(tags, (std::vector<std::string>{"first:hello", "second:hello"}));
    // Two answers from a single request show that the callers shared one transfer.
    EXPECT_EQ(server.RequestCount("a.txt"), 1u);
}

TEST_F(DownloadQueueTest, TooLittleDiskRefusesADownloadBeforeReturning) {
    // Replaces the 4096 from SetUp with a value too small for the download to be accepted.
    queue.SetFreeDiskSource([] { return int64_t{10}; });
    bool called = false;
    DownResult result;
    queue.Load(Url("x.bin"), "x.bin", "", [&](const DownResult& r) { called = true, result = r; }, nullptr, Target("x.bin"));
    // No step has run yet, so the callback must have been called inside Load itself. Callers have
    // to be ready for that.
    EXPECT_TRUE(called);
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.hint, LoadHint::StorageNotEnough);
    EXPECT_EQ(queue.taskCount(), 0u);
}

TEST_F(DownloadQueueTest, ACallbackThatThrowsStillLetsTheOtherCallersRun) {
    server.Put("b.txt", "b");
    int second = 0;
    // The throwing callback is registered first, so an exception that escaped the answering loop
    // would keep the second from running.
    queue.Load(Url("b.txt"), "b.txt", "", [](const DownResult&) { throw std::runtime_error("boom"); });
    queue.Load(Url("b.txt"), "b.txt", "", [&](const DownResult&) { ++second; });
    ASSERT_TRUE(Pump([&] { return second == 1; }));
    EXPECT_TRUE(queue.TaskFinished() || !queue.Busy());
}

TEST_F(DownloadQueueTest, TaskFinishRunsOnceWhenTheQueueEmpties) {
    server.Put("c.txt", "c");
    int finished = 0;
    bool loaded = false;
    queue.Load(Url("c.txt"), "c.txt", "", [&](const DownResult&) { loaded = true; });
    // Registered while the load is still pending, so it has to wait for the queue to empty.
    queue.WaitForTaskFinish([&] { ++finished; });
    ASSERT_TRUE(Pump([&] { return finished > 0; }));
    // Further steps on the now empty queue must not run the finish callback again.
    for (int i = 0; i < 3; ++i) queue.Step(0.1f);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(finished, 1);
}

}  // namespace
