/*
 * This kit gives the resource tests temporary folders, a loopback HTTP server with faults on
 * demand, and a loop that steps the code under test. TempRoots and ContentServer hold the same
 * kinds of lists and files, one on disk and one over HTTP, with Hash producing the digests that
 * the lists carry. Requests are served on the server's own threads, so the tables they share with
 * the test are guarded by a mutex. PumpUntil joins the two clocks: it passes virtual frame time to
 * the code and lets real time go by for the transfers.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Crypto.h"
#include "resources/ResmgrNative.h"

namespace restest {

namespace fs = std::filesystem;

// Base64 of the 20 raw digest bytes, not of their hex form, which gives 28 characters. The lists
// and the expected file hashes in the tests use this form.
inline std::string Hash(const std::string& bytes) {
    engine::Sha1Digest d = engine::Sha1(bytes);
    return engine::Base64Encode(std::span<const uint8_t>(d.data(), d.size()));
}

// Repeatable text: the first letters for seed 1 are 'b' and 'i'. The i / 13 term shifts the
// pattern, which would otherwise repeat every 26 bytes, so it repeats only after 338 and most
// wrongly joined pieces show up. Seeds that differ by a multiple of 26 give the same text.
inline std::string Payload(size_t n, int seed = 1) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13 + seed) % 26);
    return s;
}

inline void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Replaces existing content. The temporary stream closes at the end of the statement, so the
    // bytes are written out before the caller goes on; binary mode keeps line ends unchanged for
    // the hashes.
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a test that must tell it from an empty
// file needs fs::exists.
inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder with a packaged root and a persistent root, removed afterwards.
class TempRoots {
public:
    TempRoots() {
        std::random_device random;
        // Two random numbers keep test processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("resources-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(Packaged());
        fs::create_directories(Persistent());
    }
    ~TempRoots() {
        std::error_code error;
        // The overload with an error code is used because a throw from a destructor would end the
        // test program.
        fs::remove_all(root_, error);
    }
    fs::path Packaged() const { return root_ / "packaged"; }
    fs::path Persistent() const { return root_ / "data"; }
    // Not created by the constructor, so a test can tell whether the code under test made it.
    fs::path Cache() const { return Persistent() / "vercache"; }
    fs::path Root() const { return root_; }

    // Packaged lists for groups of (name -> files), every file in its folder.
    void Package(const std::map<std::string, std::map<std::string, std::string>>& groups, int ver = 1) const {
        std::string all = "Ver:" + std::to_string(ver) + "\n";
        for (const auto& [group, files] : groups) {
            // An empty group still gets a list, with "FileCount:0" and no file lines.
            std::string list = "Ver:" + std::to_string(ver) + "|FileCount:" + std::to_string(files.size()) + "\n";
            for (const auto& [name, bytes] : files) {
                WriteFile(Packaged() / group / name, bytes);
                list += name + "|" + Hash(bytes) + "|" + std::to_string(bytes.size()) + "\n";
            }
            WriteFile(Packaged() / (group + ".ver.txt"), list);
            // The hash covers the whole list text and so must be taken after the last file line is
            // added.
            all += group + "||" + Hash(list) + "|" + std::to_string(files.size()) + "\n";
        }
        WriteFile(Packaged() / "config/allver-118.ver.txt", all);
    }

private:
    fs::path root_;
};

// The content server on loopback: serves a file tree under "/Public/" and misbehaves on
// request, one behaviour per path.
class ContentServer {
public:
    enum class Mode { Normal, DropOnce, Stall, Ignore416Range, Always200, Status, Slow, Corrupt };
    // One logged request; the range is empty when the request had no Range header.
    struct Seen {
        std::string path;
        std::string range;
    };

    ContentServer() {
        server_.Get(R"(/Public/(.*))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // The system picks a free port, so parallel runs do not collide. Binding before the thread
        // starts means the port is known when Base is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentServer() { Stop(); }
    void Stop() {
        // Set before the server is stopped, because a stalled answer ends only when it sees this
        // flag and its thread would otherwise keep the shutdown waiting.
        stopping_ = true;
        server_.stop();
        // The check lets the destructor call Stop again after a test has already done so.
        if (thread_.joinable()) thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Public/{0}"; }
    void Put(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    // The behaviour holds for the path until it is replaced, except DropOnce, which resets itself
    // after one request. The status is used only by Mode::Status.
    void SetMode(const std::string& path, Mode mode, int status = 0) {
        std::lock_guard lock(mutex_);
        modes_[path] = {mode, status};
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        // Returns a copy in order of arrival, so the caller can read it while further requests are
        // being logged.
        return seen_;
    }
    size_t RequestCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const Seen& s : seen_) n += s.path == path;
        return n;
    }

private:
    // Runs on the server's threads. What it needs is copied under the lock and the answer is made
    // after releasing it, so a slow answer does not block other requests or the test.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
        std::string body;
        std::pair<Mode, int> mode{Mode::Normal, 0};
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            // Logged before the outcome is decided, so requests that end in an error count too.
            seen_.push_back({path, req.get_header_value("Range")});
            if (auto it = files_.find(path); it != files_.end()) {
                body = it->second;
                found = true;
            }
            if (auto it = modes_.find(path); it != modes_.end()) {
                mode = it->second;
                // Reset under the same lock, so just one request sees the drop; the copy in mode
                // still holds it for this one.
                if (mode.first == Mode::DropOnce) it->second = {Mode::Normal, 0};
            }
        }
        switch (mode.first) {
            case Mode::Status:
                res.status = mode.second;
                res.set_content("error page " + std::to_string(mode.second), "text/plain");
                return;
            case Mode::Stall:
                // Promises 100 bytes and writes none, returning every 20 ms to check for the stop.
                // The client sees an open answer without progress.
                res.set_content_provider(100, "application/octet-stream", [this](size_t, size_t, httplib::DataSink&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return !stopping_.load();
                });
                return;
            case Mode::Slow:
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                break;
            case Mode::DropOnce: {
                // The provider is called after Serve has returned, so it shares ownership of the
                // body instead of referring to the local one.
                auto shared = std::make_shared<std::string>(body);
                res.set_content_provider(shared->size(), "application/octet-stream",
                                         [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                             // With 300000 bytes the first call sends 100000. The
                                             // next arrives at offset 100000 and returns false,
                                             // which breaks the connection short of the announced
                                             // length.
                                             size_t cut = shared->size() / 3;
                                             if (offset >= cut) return false;  // drop the connection
                                             sink.write(shared->data() + offset, cut - offset);
                                             return true;
                                         });
                return;
            }
            case Mode::Always200: {
                auto shared = std::make_shared<std::string>(body);
                // Setting 200 explicitly and sending the body in chunks from its start plays a
                // server that ignores Range.
                res.status = 200;
                res.set_chunked_content_provider("application/octet-stream", [shared](size_t offset, httplib::DataSink& sink) {
                    if (offset < shared->size()) sink.write(shared->data() + offset, shared->size() - offset);
                    sink.done();
                    return true;
                });
                return;
            }
            case Mode::Corrupt:
                // Changes one byte in the middle and keeps the length, so only a hash check can
                // notice. An empty body has no byte to change.
                if (!body.empty()) body[body.size() / 2] ^= 0x5A;
                break;
            default:
                break;
        }
        if (!found) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // For content set this way httplib answers a Range request itself with the requested part,
        // which is what lets a dropped download resume.
        res.set_content(body, "application/octet-stream");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::pair<Mode, int>> modes_;
    std::vector<Seen> seen_;
};

// Steps until `done` or a real-time limit, with a virtual frame time.
template <class Stepper>
inline bool PumpUntil(Stepper&& step, const std::function<bool()>& done, float dt = 1.f / 60.f, double seconds = 10.0) {
    auto start = std::chrono::steady_clock::now();
    // The condition is checked first, so nothing is stepped when it already holds.
    while (!done()) {
        step(dt);
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
        // The short real sleep gives the server and the transfers time to run; at the default
        // frame time virtual time passes up to about sixteen times faster than real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Calling it again with the same roots acts as a restart: the new manager finds the files the
// previous one left.
inline std::unique_ptr<game::ResmgrNative> MakeManager(const TempRoots& roots, int64_t freeDiskMb = 4096) {
    auto manager = std::make_unique<game::ResmgrNative>(roots.Packaged(), roots.Persistent());
    manager->Queue().SetFreeDiskSource([freeDiskMb] { return freeDiskMb; });
    return manager;
}

// Starts from the lists on disk without contacting a server; false means the callback did not come
// within the time limit of PumpUntil.
inline bool InitLocal(game::ResmgrNative& manager, std::vector<std::string> groups = {"game-118", "resources"}) {
    bool done = false;
    manager.InitLocal(std::move(groups), [&] { done = true; });
    return PumpUntil([&](float dt) { manager.Update(dt); }, [&] { return done; });
}

}  // namespace restest
