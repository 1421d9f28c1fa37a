#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpClient.h"

namespace game {

// Hints the screens show for a failed load.
struct LoadHint {
    static constexpr const char* NetworkFailed = "network_failed";
    static constexpr const char* StorageNotEnough = "storage_not_enough";
};

// What a finished load hands its callbacks.
struct DownResult {
    std::string url;
    std::string path;
    std::string tag;
    bool ok = false;
    bool sent = true;  // false: refused before any request (no disk space, bad path)
    long status = 0;
    std::string error;              // empty when ok
    std::string hint;               // LoadHint for a failure
    std::vector<uint8_t> bytes;     // the body of a read into memory
    int64_t fileSize = 0;           // a download that was kept
    std::string fileHash;           // its Base64 SHA-1
    float progress = 0.f;

    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};
using DownCallback = std::function<void(const DownResult&)>;
using ProgressCallback = std::function<void(float)>;

// A download into a file: it goes to file + ".temp" first and is moved over the file
// only when complete and matching what the server's list promised.
struct DownloadTarget {
    std::filesystem::path file;
    std::optional<std::string> hash;
    std::optional<int64_t> size;
};

struct TaskState {
    int32_t taskcount = 0;
    int32_t downloadcount = 0;
    float per() const { return taskcount == 0 ? 0.f : static_cast<float>(downloadcount) / static_cast<float>(taskcount); }
    std::string ToString() const { return std::to_string(downloadcount) + "/" + std::to_string(taskcount); }
};

// One queued load. Every caller that asked for the same address keeps its own callbacks
// and tag, and each is called exactly once when the task ends.
struct DownTask {
    struct Caller {
        std::string tag;
        DownCallback onload;
        ProgressCallback onProgress;
    };
    std::string url;
    std::string path;
    std::optional<DownloadTarget> download;
    std::vector<Caller> callers;
};

// A task being run: its current request and the stall watchdog.
class DownTaskRunner {
public:
    static constexpr float mTimerNum = 5.f;
    static constexpr int mCounterNum = 3;

    DownTaskRunner(std::shared_ptr<DownTask> task, engine::HttpClient& http);
    ~DownTaskRunner();
    DownTaskRunner(const DownTaskRunner&) = delete;
    DownTaskRunner& operator=(const DownTaskRunner&) = delete;

    const std::shared_ptr<DownTask>& Task() const { return task_; }
    const engine::HttpRequestPtr& Request() const { return www_; }
    bool IsDone() const { return !resendPending_ && www_ && www_->IsDone(); }
    int SendCount() const { return sends_; }
    int AttemptsLeft() const { return mCounter_; }
    // The watchdog: true when the task is given up. Any increase in received bytes
    // restarts the stall time, so only a transfer that stops moving is resent.
    bool Update(float deltaTime);
    // A dropped connection: resend (resuming a download) while attempts are left.
    bool RetryAfterDrop();
    void Abort();
    float Progress() const;

private:
    void WebRequest();

    std::shared_ptr<DownTask> task_;
    engine::HttpClient& http_;
    engine::HttpRequestPtr www_;
    float mTimer_ = mTimerNum;
    int mCounter_ = mCounterNum;
    int64_t lastReceived_ = 0;
    int sends_ = 0;
    // A stalled request is aborted in one step and resent in the next, once the client
    // has closed its file, so the resume offset counts every byte written.
    bool resendPending_ = false;
};

// The one queue every load of the resource system goes through: packaged files and the
// cache by file address, the content server over HTTP. Stepped once per frame on the
// main thread; at most taskMaxCount requests run at once.
class DownloadQueue {
public:
    // Free storage below this many megabytes refuses downloads.
    static constexpr int64_t kMinFreeDiskMb = 10;

    DownloadQueue();
    ~DownloadQueue();
    DownloadQueue(const DownloadQueue&) = delete;
    DownloadQueue& operator=(const DownloadQueue&) = delete;

    void SetTaskMaxCount(int count) { taskMaxCount_ = count < 1 ? 1 : count; }
    int TaskMaxCount() const { return taskMaxCount_; }
    // Free disk in megabytes; the host's answer by default.
    void SetFreeDiskSource(std::function<int64_t()> source) { freeDisk_ = std::move(source); }
    int64_t FreeDiskMb() const { return freeDisk_ ? freeDisk_() : 0; }

    void Load(const std::string& url, const std::string& path, const std::string& tag, DownCallback onLoad,
              ProgressCallback onProgress = nullptr, std::optional<DownloadTarget> download = std::nullopt);
    // Ends a load at once with a failure, through the same callback path as a request.
    static void Refuse(const std::string& url, const std::string& path, const std::string& tag,
                       const DownCallback& onLoad, std::string error, std::string hint);

    void Step(float deltaTime);
    void WaitForTaskFinish(std::function<void()> finish) { taskFinish_.push_back(std::move(finish)); }
    size_t taskCount() const { return waiting_.size(); }
    size_t runnerCount() const { return runners_.size(); }
    bool TaskFinished() const { return taskFinished_; }
    bool Busy() const { return !waiting_.empty() || !runners_.empty(); }
    // Drops waiting tasks and aborts running downloads without calling back.
    void ClearTask();
    std::string ToString() const;
    TaskState& GetTaskState() { return taskState_; }
    engine::HttpClient& Http() { return http_; }

private:
    void EndTask(std::unique_ptr<DownTaskRunner> runner, bool gaveUp);
    DownResult Finish(DownTaskRunner& runner, bool gaveUp);
    void FinishDownload(DownTaskRunner& runner, DownResult& result);
    static void Deliver(DownTask& task, DownResult& result);

    engine::HttpClient http_;
    std::deque<std::shared_ptr<DownTask>> waiting_;
    std::vector<std::unique_ptr<DownTaskRunner>> runners_;
    std::unordered_map<std::string, std::shared_ptr<DownTask>> taskList_;
    std::vector<std::function<void()>> taskFinish_;
    std::function<int64_t()> freeDisk_;
    TaskState taskState_;
    int taskMaxCount_ = 5;
    bool taskFinished_ = true;
};

}  // namespace game
