/*
 * Sends requests through HttpClient to a real server on the loopback address and checks both what
 * the request reports and which bytes end up on disk. The fixture registers handlers for different
 * server behaviours, such as honouring ranges, ignoring them, cutting the transfer or stalling,
 * and then starts the server. Tests send a request, pump the client until it ends and compare the
 * result with a shared payload. Two handlers store the Range header they received, which tells a
 * test whether the client asked to resume.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Resources.h"
#include "engine/net/HttpClient.h"
#include "../core/TestEngine.h"
#include "LoopbackServer.h"

using namespace engine;

namespace {

// The letter advances by 7 per byte and by one more every 13 bytes, so byte 0 is 'a', byte 1 is
// 'h' and byte 13 is 'o' ((91 + 1) % 26 = 14). The text repeats only every 169 bytes, so a resume
// that joins at a wrong offset shows up unless it is off by a multiple of 169.
std::string Payload(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& http = server.Http();
        http.Get("/hello.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        // set_content honours Range requests with 206 answers.
        http.Get("/big.bin", [this](const httplib::Request& req, httplib::Response& res) {
            lastRange = req.get_header_value("Range");
            res.set_content(big, "application/octet-stream");
        });
        // Ignores Range and answers the whole file with 200.
        http.Get("/norange.bin", [this](const httplib::Request& req, httplib::Response& res) {
            lastRange = req.get_header_value("Range");
            res.status = 200;
            // Chunked answers are never cut to a range.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                if (offset >= big.size()) {
                    sink.done();
                    return true;
                }
                // With 300000 bytes this writes four blocks of 65536 and one of 37856; the next
                // call has offset 300000 and ends the stream.
                sink.write(big.data() + offset, std::min<size_t>(65536, big.size() - offset));
                return true;
            });
        });
        // Sends a third of the file, then drops the connection.
        http.Get("/drop.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(big.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The answer announces 300000 bytes. The first call
                                         // writes 100000, and the second, at offset 100000,
                                         // returns false, which makes httplib give up the
                                         // connection.
                                         if (offset >= big.size() / 3) return false;
                                         sink.write(big.data() + offset, big.size() / 3 - offset);
                                         return true;
                                     });
        });
        http.Get("/range-error.bin", [](const httplib::Request&, httplib::Response& res) {
            res.status = 416;
            res.set_content("bad range", "text/plain");
        });
        http.Get("/stall.bin", [](const httplib::Request&, httplib::Response& res) {
            // Returning true without writing leaves the transfer open, so httplib calls again; the
            // sleep keeps that loop from spinning.
            res.set_content_provider(100, "application/octet-stream", [](size_t, size_t, httplib::DataSink&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return true;  // never writes: a stalled transfer
            });
        });
        server.Start();
    }

    HttpRequestPtr Run(HttpRequestOptions options) {
        auto r = client.Send(std::move(options));
        client.WaitAll(10.0);
        return r;
    }
    HttpRequestOptions ToFile(const std::string& path, const std::filesystem::path& file, bool resume = false) {
        HttpRequestOptions o;
        o.url = server.Url(path);
        o.file = file;
        o.resume = resume;
        return o;
    }

    // Declaration order matters: members are destroyed in reverse, so the client goes first, then
    // the server joins its thread, and only after that the payload and lastRange that the handlers
    // use.
    std::string big = Payload(300000);
    std::string lastRange;
    enginetest::TempDir dir;
    enginetest::LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetsTextAndReportsFailuresOnceThroughTheCallback) {
    int calls = 0;
    HttpRequestOptions o;
    o.url = server.Url("/hello.txt");
    auto ok = client.Send(o);
    // Set after Send returns, so the test relies on completion being delivered from WaitAll or
    // Update and not from inside Send.
    ok->onComplete = [&](HttpRequest& r) {
        ++calls;
        EXPECT_TRUE(r.Succeeded());
    };
    client.WaitAll(10.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ok->Text(), "hello");
    EXPECT_EQ(ok->ResponseCode(), 200);
    EXPECT_EQ(ok->ContentLength(), 5);
    EXPECT_FLOAT_EQ(ok->Progress(), 1.f);

    o.url = server.Url("/missing.txt");
    auto missing = client.Send(o);
    int failures = 0;
    missing->onComplete = [&](HttpRequest& r) {
        ++failures;
        EXPECT_FALSE(r.Succeeded());
    };
    client.WaitAll(10.0);
    // One more pump after the end would expose a second callback.
    client.Update();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Error(), "HTTP 404");

    o.url = "http://127.0.0.1:1/refused";
    auto refused = Run(o);
    EXPECT_EQ(refused->GetState(), HttpRequest::State::Failed);
    EXPECT_FALSE(refused->Error().empty());
}

TEST_F(HttpClientTest, ResumesAfterADroppedConnectionWithARangeHeader) {
    // The dl folder does not exist yet; the client has to create it.
    auto file = dir.Path() / "dl" / "big.bin.tmp";
    auto first = Run(ToFile("/drop.bin", file));
    EXPECT_FALSE(first->Succeeded()) << "a cut transfer is a failure";
    auto partial = std::filesystem::file_size(file);
    EXPECT_EQ(partial, big.size() / 3);

    auto second = Run(ToFile("/big.bin", file, true));
    ASSERT_TRUE(second->Succeeded()) << second->Error();
    // The offset comes from the size of the partial file: 300000 / 3 gives "bytes=100000-".
    EXPECT_EQ(lastRange, "bytes=" + std::to_string(partial) + "-");
    EXPECT_EQ(second->ResponseCode(), 206);
    EXPECT_EQ(second->ResumeOffset(), static_cast<int64_t>(partial));
    EXPECT_TRUE(ReadTextFile(file).value_or("") == big) << "file differs from the served payload";
}

TEST_F(HttpClientTest, A200ToARangeRequestRewritesTheFileFromTheStart) {
    // 1000 good bytes and 14 bad ones. Appending the full 200 answer would leave 301014 bytes, so
    // the old content has to go and the reported offset is 0.
    auto file = dir.Write("big.tmp", big.substr(0, 1000) + "CORRUPTED-TAIL");
    auto r = Run(ToFile("/norange.bin", file, true));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_FALSE(lastRange.empty());
    EXPECT_EQ(r->ResumeOffset(), 0);
    EXPECT_TRUE(ReadTextFile(file).value_or("") == big) << "file differs from the served payload";
}

TEST_F(HttpClientTest, ErrorBodiesNeverReachTheFile) {
    auto file = dir.Write("keep.bin", "GOOD");
    auto r = Run(ToFile("/range-error.bin", file, true));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->ResponseCode(), 416);
    EXPECT_EQ(ReadTextFile(file).value_or(""), "GOOD");
    EXPECT_FALSE(r->Text().empty()) << "the error page is kept in memory";

    // This request does not resume, so it also shows that the old file is not emptied before the
    // status is known.
    auto missing = Run(ToFile("/missing.bin", file));
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(ReadTextFile(file).value_or(""), "GOOD");
}

TEST_F(HttpClientTest, AbortAndTimeoutEndTheRequest) {
    HttpRequestOptions o;
    o.url = server.Url("/stall.bin");
    auto aborted = client.Send(o);
    int calls = 0;
    aborted->onComplete = [&](HttpRequest& r) {
        ++calls;
        EXPECT_EQ(r.GetState(), HttpRequest::State::Aborted);
    };
    client.Update();
    aborted->Abort();
    client.Update();
    client.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.ActiveCount(), 0u);

    // Far below the ten seconds Run waits, so the timeout ends the request; it counts as Failed,
    // not Aborted.
    o.totalTimeoutSeconds = 0.3;
    auto timed = Run(o);
    EXPECT_EQ(timed->GetState(), HttpRequest::State::Failed);
}

TEST_F(HttpClientTest, ReadsFileUrlsWithResume) {
    auto source = dir.Write("packaged/a.bin", big);
    HttpRequestOptions o;
    o.url = "file://" + source.string();
    auto whole = Run(o);
    ASSERT_TRUE(whole->Succeeded()) << whole->Error();
    EXPECT_EQ(whole->Bytes().size(), big.size());

    // Starts from 5000 correct bytes; appending the whole source to them would give 305000 bytes
    // and fail the comparison.
    auto target = dir.Write("copy.bin", big.substr(0, 5000));
    o.file = target;
    o.resume = true;
    auto resumed = Run(o);
    ASSERT_TRUE(resumed->Succeeded()) << resumed->Error();
    EXPECT_TRUE(ReadTextFile(target).value_or("") == big) << "file differs from the source";

    HttpRequestOptions missing;
    missing.url = "file://" + (dir.Path() / "nope.bin").string();
    EXPECT_FALSE(Run(missing)->Succeeded());
}

}  // namespace
