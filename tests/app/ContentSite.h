/*
 * Runs an HTTP server on its own thread over one folder and records every path it is asked for. A
 * request goes through Serve, which takes its fault from Next, looks up the file and then sends it
 * whole or spoils the answer; a missing file gets a 404 whatever the fault. Tests set faults and
 * read requests while the server's threads handle others, so mutex_ guards both.
 */
#pragma once

// A static content server on loopback for the whole-program tests: serves a published
// folder at "/", and answers chosen paths badly, one fault per request in turn.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Resources.h"

namespace apptest {

class ContentSite {
public:
    enum class Fault { None, Stall, CutOff, WrongHash, Whole200, Status404, Status416, Status500 };

    explicit ContentSite(std::filesystem::path root) : root_(std::move(root)) {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // Binding comes before the thread so that port_ is fixed when Address() is first called.
        // The loop below holds the constructor until the server runs, so a test's first request
        // cannot come too early.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentSite() {
        // Set before stop(): a stalled response ends only when it sees this or the client leaves,
        // and the join would wait for it.
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // The faults the next requests for `path` meet, in order; the last one stays.
    void SetFaults(const std::string& path, std::vector<Fault> faults) {
        std::lock_guard lock(mutex_);
        faults_[path] = std::move(faults);
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void ClearRequests() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

private:
    // Records the request even when no fault is set. With {CutOff, Whole200, Stall} the first
    // request gets CutOff, the second Whole200, the third and all later ones Stall.
    Fault Next(const std::string& path) {
        std::lock_guard lock(mutex_);
        seen_.push_back(path);
        auto it = faults_.find(path);
        if (it == faults_.end() || it->second.empty()) return Fault::None;
        Fault fault = it->second.front();
        if (it->second.size() > 1) it->second.erase(it->second.begin());
        return fault;
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        const Fault fault = Next(path);
        std::optional<std::vector<uint8_t>> bytes;
        if (engine::Resources::IsSafeRelativePath(path)) bytes = engine::ReadBinaryFile(root_ / path);
        if (!bytes || !std::filesystem::is_regular_file(root_ / path)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // httplib calls the content providers after Serve has returned, so they share ownership of
        // the body instead of pointing at a local.
        auto shared = std::make_shared<std::string>(bytes->begin(), bytes->end());
        switch (fault) {
            case Fault::Stall:
                // Headers and nothing else until the client gives up.
                res.set_content_provider(shared->size(), "application/octet-stream",
                                         [this](size_t, size_t, httplib::DataSink& sink) {
                                             // Returning true with nothing written makes httplib
                                             // call again, so the announced length never arrives;
                                             // the sleep keeps the loop from spinning.
                                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                             return !stopping_.load() && sink.is_writable();
                                         });
                return;
            case Fault::CutOff:
                res.set_content_provider(shared->size(), "application/octet-stream",
                                         [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                             // The full length is announced but only a third is
                                             // sent: of 900 bytes 300, then false ends the
                                             // response. A range starting at 300 or later gets no
                                             // bytes at all.
                                             const size_t cut = shared->size() / 3;
                                             if (offset >= cut) return false;  // drop the connection
                                             sink.write(shared->data() + offset, cut - offset);
                                             return true;
                                         });
                return;
            // One changed byte in the middle leaves the length right, so only the hash tells.
            case Fault::WrongHash:
                (*shared)[shared->size() / 2] ^= 0x5A;
                break;
            case Fault::Whole200:
                // Set by hand so that a range request too is answered with 200, not 206.
                res.status = 200;
                res.set_chunked_content_provider("application/octet-stream", [shared](size_t offset, httplib::DataSink& sink) {
                    if (offset < shared->size()) sink.write(shared->data() + offset, shared->size() - offset);
                    sink.done();
                    return true;
                });
                return;
            case Fault::Status404:
            case Fault::Status416:
            case Fault::Status500:
                res.status = fault == Fault::Status404 ? 404 : fault == Fault::Status416 ? 416 : 500;
                res.set_content("error page", "text/plain");
                return;
            case Fault::None:
                break;
        }
        res.set_content(*shared, "application/octet-stream");
    }

    std::filesystem::path root_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Fault>> faults_;
    std::vector<std::string> seen_;
};

}  // namespace apptest
