/*
 * Runs URL loads a few at a time, into memory or, when a DownloadTarget is given, into a file.
 * Load queues a task or joins the one already open for that URL; Step, called per frame, starts
 * runners, pumps the HTTP client, retries stalled or dropped requests and passes ended ones to
 * EndTask. Downloads grow in a temporary file that can be resumed, and take their final name only
 * after FinishDownload has checked them. Nothing here takes a lock, so Load, Step and ClearTask
 * belong on one thread.
 */
#include "resources/DownloadQueue.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/FileSync.h"
#include "engine/core/Resources.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "resources/FileDigest.h"

namespace game {

namespace {

// Appends to the whole name, so "a.bin" gives "a.bin.temp"; replacing the extension would make
// "a.bin" and "a.txt" share one partial file.
std::filesystem::path TempOf(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".temp";
    return temp;
}

void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

// Beside a partial file: which version of the file it is a prefix of ("hash|size").
std::filesystem::path PartOf(const std::filesystem::path& file) {
    std::filesystem::path part = TempOf(file);
    part += ".ver";
    return part;
}

void RemovePartial(const std::filesystem::path& file) {
    RemoveQuietly(TempOf(file));
    RemoveQuietly(PartOf(file));
}

// Keeps a partial file only for a download that knows which version it wants, and only
// when the note beside it names that version (a partial without a note, left by an older
// build, is resumed: the hash check then rejects a splice). Otherwise the download starts
// over, so two versions are never kept spliced together.
void PreparePartial(const DownloadTarget& target) {
    // Both a non-empty hash and a size are needed to name a version. For hash "ab12" and size 2048
    // the note reads "ab12|2048".
    const bool known = target.hash && !target.hash->empty() && target.size;
    const std::string wanted = known ? *target.hash + "|" + std::to_string(*target.size) : std::string();
    std::optional<std::string> noted = engine::ReadTextFile(PartOf(target.file));
    // A matching note keeps the partial file. A different note, or a target without a known
    // version, removes both the partial and its note.
    if (!known || (noted && *noted != wanted)) RemovePartial(target.file);
    // The note is written before the request is sent, so bytes that arrive are already labelled if
    // the program stops midway. A missing note also compares as different, so an unlabelled
    // partial gets one here.
    if (known && noted != wanted && !engine::WriteFileAtomically(PartOf(target.file), wanted))
        EngineLog::Error("(DownTaskHandler) cannot note the version of " + TempOf(target.file).string());
}

bool IsFileUrl(const std::string& url) { return url.rfind("file://", 0) == 0; }

// The stall time: 5 s, or GAME_DOWNLOAD_STALL_SECONDS (whole-program tests shorten it).
float StallSeconds() {
    // Read once, on the first call; later changes to the variable have no effect. Text that is not
    // a number parses as 0 and, like a negative or infinite value, falls back to the default.
    static const float seconds = [] {
        const char* text = std::getenv("GAME_DOWNLOAD_STALL_SECONDS");
        float value = 0.f;
        if (text) value = std::strtof(text, nullptr);
        return std::isfinite(value) && value > 0.f ? value : DownTaskRunner::mTimerNum;
    }();
    return seconds;
}

}  // namespace

// ---- runner ----

DownTaskRunner::DownTaskRunner(std::shared_ptr<DownTask> task, engine::HttpClient& http)
    : task_(std::move(task)), http_(http), mTimer_(StallSeconds()) {
    // The request goes out during construction, so a runner holds one of the queue's slots from
    // the start.
    WebRequest();
}

DownTaskRunner::~DownTaskRunner() {
    // Stops a request whose runner is dropped early, for example by ClearTask.
    if (www_ && !www_->IsDone()) www_->Abort();
}

// Sends a fresh request for the task; used for the first attempt and for each retry. With a
// download target it continues from the temporary file, without one it starts from nothing.
void DownTaskRunner::WebRequest() {
    engine::HttpRequestOptions options;
    options.url = task_->url;
    if (task_->download) {
        EngineLog::Info("wwwww:" + task_->url);
        std::filesystem::path temp = TempOf(task_->download->file);
        std::error_code error;
        std::filesystem::create_directories(temp.parent_path(), error);
        // Must run before the send: the resume offset comes from the size of the temporary file,
        // so an outdated partial has to be gone by then.
        PreparePartial(*task_->download);
        options.file = temp;
        options.resume = true;  // sends "Range: bytes=<temp size>-"
    }
    GameLog::Debug("下载：sendWebRequest:" + task_->url);
    www_ = http_.Send(std::move(options));
    // Each request counts its bytes from zero, so the old mark would hide the new request's
    // progress.
    lastReceived_ = 0;
    ++sends_;
}

// Advances the stall timer by one frame and returns true once the task should be given up. With a
// 5 s stall time and a counter of 3, a request that receives nothing is aborted and resent after
// each of the first two stalls and given up at the third.
bool DownTaskRunner::Update(float deltaTime) {
    if (!www_) return true;
    // The resend waits for the frame after the abort instead of following it directly.
    if (resendPending_) {
        resendPending_ = false;
        WebRequest();
        mTimer_ = StallSeconds() - deltaTime;  // this frame counts towards the new attempt
        return false;
    }
    int64_t received = www_->BytesReceived();
    // Any new byte restarts the timer, so a slow transfer is not a stall. The attempt counter is
    // not restored, so it covers the task's whole life.
    if (received > lastReceived_) {
        lastReceived_ = received;
        mTimer_ = StallSeconds();
        return false;
    }
    mTimer_ -= deltaTime;
    if (mTimer_ >= 0.f) return false;
    mTimer_ = StallSeconds();
    --mCounter_;
    Abort();
    if (mCounter_ < 1) return true;
    resendPending_ = true;
    return false;
}

// Draws on the same counter as the stalls, so drops and stalls together are limited. At a counter
// of 1 the last attempt is already in use and the failure stands; file URLs are not retried.
bool DownTaskRunner::RetryAfterDrop() {
    if (IsFileUrl(task_->url) || mCounter_ <= 1) return false;
    --mCounter_;
    mTimer_ = StallSeconds();
    WebRequest();
    return true;
}

void DownTaskRunner::Abort() {
    if (www_ && !www_->IsDone()) www_->Abort();
}

// Includes the part that was on disk before a resume: with offset 600, a remaining length of 400
// and 200 bytes received, the result is 800 / 1000 = 0.8. An unknown length gives 0 until the
// request succeeds.
float DownTaskRunner::Progress() const {
    if (!www_) return 0.f;
    if (www_->Succeeded()) return 1.f;
    int64_t length = www_->ContentLength();
    if (length <= 0) return 0.f;
    double done = static_cast<double>(www_->ResumeOffset() + www_->BytesReceived());
    double total = static_cast<double>(www_->ResumeOffset() + length);
    return static_cast<float>(done >= total ? 1.0 : done / total);
}

// ---- queue ----

DownloadQueue::DownloadQueue() : freeDisk_([] { return GlobalFunc::GetFreeDiskSpace(); }) {}
DownloadQueue::~DownloadQueue() = default;

// Answers before Load returns and without creating a task. `sent` set to false tells the caller
// that no request was made.
void DownloadQueue::Refuse(const std::string& url, const std::string& path, const std::string& tag,
                           const DownCallback& onLoad, std::string error, std::string hint) {
    if (!onLoad) return;
    DownResult result;
    result.url = url;
    result.path = path;
    result.tag = tag;
    result.sent = false;
    result.error = std::move(error);
    result.hint = std::move(hint);
    onLoad(result);
}

void DownloadQueue::Load(const std::string& url, const std::string& path, const std::string& tag, DownCallback onLoad,
                         ProgressCallback onProgress, std::optional<DownloadTarget> download) {
    // Checked before the URL lookup, so with too little space a download is refused even when the
    // same URL is already running. Loads into memory skip the check.
    if (download) {
        int64_t freeMb = FreeDiskMb();
        if (freeMb <= kMinFreeDiskMb) {
            EngineLog::Error("ResmgrNative insufficient memory :" + std::to_string(freeMb) + "MB");
            Refuse(url, path, tag, onLoad, "磁盘空间已满", LoadHint::StorageNotEnough);
            return;
        }
    }
    // A joining caller adds only its tag and callbacks; the path and download target of the first
    // caller stay in force.
    if (auto it = taskList_.find(url); it != taskList_.end()) {
        // Both callers are answered; a second caller must not silence the first.
        it->second->callers.push_back({tag, std::move(onLoad), std::move(onProgress)});
        GameLog::Debug("(ResmgrNative) 已经在下载队列" + url);
        return;
    }
    auto task = std::make_shared<DownTask>();
    task->url = url;
    task->path = path;
    task->download = std::move(download);
    task->callers.push_back({tag, std::move(onLoad), std::move(onProgress)});
    GameLog::Debug("task " + url + " path " + path + " tag " + tag);
    // The entry stays while the task waits and runs, which is what lets a later Load for the same
    // URL join it.
    taskList_.emplace(url, task);
    waiting_.push_back(std::move(task));
    ++taskState_.taskcount;
    GameLog::Debug("(ResmgrNative) 加入到下载队列" + url);
}

// One frame of work. Free slots are filled before the client is pumped, so new requests take part
// in the same frame.
void DownloadQueue::Step(float deltaTime) {
    taskFinished_ = false;
    while (static_cast<int>(runners_.size()) < taskMaxCount_ && !waiting_.empty()) {
        std::shared_ptr<DownTask> task = std::move(waiting_.front());
        waiting_.pop_front();
        runners_.push_back(std::make_unique<DownTaskRunner>(std::move(task), http_));
    }
    http_.Update();

    for (size_t i = 0; i < runners_.size();) {
        DownTaskRunner& runner = *runners_[i];
        if (runner.IsDone()) {
            const engine::HttpRequestPtr& request = runner.Request();
            // A drop is a failure after the server had already answered: a response code is
            // present and the error is not an "HTTP " one. Error statuses and connections that
            // never got a response are not retried here.
            bool dropped = request->GetState() == engine::HttpRequest::State::Failed &&
                           request->Error().rfind("HTTP ", 0) != 0 && request->ResponseCode() != 0;
            if (dropped && runner.RetryAfterDrop()) {
                EngineLog::Warning("(ResmgrNative) connection dropped, resuming " + runner.Task()->url);
                ++i;
                continue;
            }
            // The runner leaves the list before its callbacks run, because they may call back into
            // the queue, and ClearTask changes this same vector.
            std::unique_ptr<DownTaskRunner> done = std::move(runners_[i]);
            runners_.erase(runners_.begin() + static_cast<long>(i));
            EndTask(std::move(done), false);
            break;  // one finished runner per frame spreads the callbacks' work
        }
        for (const DownTask::Caller& caller : runner.Task()->callers) {
            if (caller.onProgress) caller.onProgress(runner.Progress());
        }
        // Runners that gave up do not end the loop, so several can be closed in one frame. The
        // index stays, as the erase moved the next runner into this place.
        if (runner.Update(deltaTime)) {
            std::unique_ptr<DownTaskRunner> given = std::move(runners_[i]);
            runners_.erase(runners_.begin() + static_cast<long>(i));
            EndTask(std::move(given), true);
            continue;
        }
        ++i;
    }

    if (waiting_.empty() && runners_.empty()) {
        taskFinished_ = true;
        if (!taskFinish_.empty()) {
            // Moved out before the calls, so a finish function can register another one without
            // disturbing this loop; the new one runs in a later Step.
            std::vector<std::function<void()>> finish = std::move(taskFinish_);
            taskFinish_.clear();
            for (auto& f : finish) {
                if (f) f();
            }
        }
    }
}

// Shared end for finished and abandoned tasks; downloadcount rises for failures as well.
void DownloadQueue::EndTask(std::unique_ptr<DownTaskRunner> runner, bool gaveUp) {
    DownTask& task = *runner->Task();
    // Removed before the callbacks run, so one that loads the same URL again gets a new task
    // instead of joining this ended one.
    taskList_.erase(task.url);
    ++taskState_.downloadcount;
    DownResult result = Finish(*runner, gaveUp);
    if (task.download) {
        GameLog::Debug(std::string(gaveUp ? "(GameLog)=> 下载超过三次结束 " : "(GameLog)=> 下载完成 ") + task.path + " : " +
                       std::to_string(result.progress));
    }
    Deliver(task, result);
}

DownResult DownloadQueue::Finish(DownTaskRunner& runner, bool gaveUp) {
    const DownTask& task = *runner.Task();
    const engine::HttpRequestPtr& request = runner.Request();
    DownResult result;
    result.url = task.url;
    result.path = task.path;
    result.status = request ? request->ResponseCode() : 0;
    result.progress = runner.Progress();
    // Tested first, because an abandoned request was aborted and its own error would hide the real
    // reason.
    if (gaveUp || !request) {
        result.error = "no progress after " + std::to_string(DownTaskRunner::mCounterNum) + " attempts";
        result.hint = LoadHint::NetworkFailed;
        EngineLog::Error("Download Error " + result.error + ",url" + task.url);
        return result;
    }
    if (!request->Succeeded()) {
        result.error = request->Error().empty() ? "request failed" : request->Error();
        result.hint = LoadHint::NetworkFailed;
        EngineLog::Error("Download Error " + result.error + ",url" + task.url);
        // The partial file no longer fits what the server has: start again next time.
        if (task.download && result.status == 416) RemovePartial(task.download->file);
        return result;
    }
    if (task.download) {
        FinishDownload(runner, result);
    } else {
        // An empty body still counts as success here; the code that uses the bytes decides whether
        // that is acceptable.
        result.bytes = request->Bytes();
        result.ok = true;
    }
    return result;
}

// Checks the temporary file from cheap to costly (status, presence, length, listed size, hash) and
// moves it into place only when all of them pass.
void DownloadQueue::FinishDownload(DownTaskRunner& runner, DownResult& result) {
    const DownTask& task = *runner.Task();
    const engine::HttpRequest& request = *runner.Request();
    const DownloadTarget& target = *task.download;
    const std::filesystem::path temp = TempOf(target.file);
    // Used once the content itself is in doubt: the partial and its note go, so the next attempt
    // starts from zero and does not resume bad data.
    auto reject = [&](const std::string& why) {
        EngineLog::Error("(DownTaskHandler) Download rejected " + task.url + ": " + why);
        RemovePartial(target.file);
        result.error = why;
        result.hint = LoadHint::NetworkFailed;
    };
    const long status = request.ResponseCode();
    if (!IsFileUrl(task.url) && status != 200 && status != 206) {
        // Any other 2xx is not the file; keep the partial file for the next resume.
        result.error = "unexpected status " + std::to_string(status);
        result.hint = LoadHint::NetworkFailed;
        EngineLog::Error("Download Error " + result.error + ",url" + task.url);
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(temp, error)) {
        GameLog::Debug("(DownTaskHandler) Download Failure " + temp.string());
        result.error = "download left no file";
        result.hint = LoadHint::NetworkFailed;
        return;
    }
    const int64_t onDisk = static_cast<int64_t>(std::filesystem::file_size(temp, error));
    if (error) return reject("cannot read the downloaded file");
    // The content length covers only this request, so the resumed part is added: offset 600 plus
    // length 400 must leave 1000 bytes on disk. A negative length means unknown and skips the
    // check.
    if (request.ContentLength() >= 0 && onDisk != request.ResumeOffset() + request.ContentLength())
        return reject("incomplete: " + std::to_string(onDisk) + " of " +
                      std::to_string(request.ResumeOffset() + request.ContentLength()) + " bytes");
    if (target.size && onDisk != *target.size)
        return reject("size " + std::to_string(onDisk) + " differs from the list's " + std::to_string(*target.size));
    // Computed even when the target lists no hash, because the result reports it to the caller.
    std::optional<std::string> hash = FileDigest::OfFile(temp);
    if (!hash) return reject("cannot hash the downloaded file");
    if (target.hash && !target.hash->empty() && *hash != *target.hash)
        return reject("hash " + *hash + " differs from the list's " + *target.hash);
    std::filesystem::create_directories(target.file.parent_path(), error);
    // Flushed before the rename, so that after a crash the final name does not point at data that
    // never reached the disk.
    if (!engine::SyncFile(temp)) return reject("cannot flush the downloaded file");
    // rename replaces the old file in one step: readers see the old or the new file.
    std::filesystem::rename(temp, target.file, error);
    if (error) return reject("cannot move the download into place: " + error.message());
    // The rename used up the temporary file, so only its note is left to remove.
    RemoveQuietly(PartOf(target.file));
    result.ok = true;
    result.fileSize = onDisk;
    result.fileHash = *hash;
    result.progress = 1.f;
}

void DownloadQueue::Deliver(DownTask& task, DownResult& result) {
    // Taken out of the task first, so the loop runs over a list that callbacks cannot reach.
    std::vector<DownTask::Caller> callers = std::move(task.callers);
    for (DownTask::Caller& caller : callers) {
        // The one result is shared by the callers in turn; only the tag is changed to match each
        // of them.
        result.tag = caller.tag;
        try {
            if (caller.onProgress) caller.onProgress(result.progress);
            if (caller.onload) caller.onload(result);
        } catch (const std::exception& e) {
            // The task has ended already; the other callers must still be answered.
            EngineLog::Error("(ResmgrNative) load callback failed for " + task.url + ": " + e.what());
        }
    }
}

// Drops waiting tasks of both kinds and running downloads without answering their callers. Running
// loads into memory go on and are delivered. Partial files stay on disk, so a later download can
// resume.
void DownloadQueue::ClearTask() {
    for (const auto& task : waiting_) taskList_.erase(task->url);
    waiting_.clear();
    for (size_t i = 0; i < runners_.size();) {
        if (runners_[i]->Task()->download) {
            // The URL entry goes with the runner; if it stayed, a later Load would join a task
            // that nobody runs and would never be answered.
            taskList_.erase(runners_[i]->Task()->url);
            runners_[i]->Abort();
            runners_.erase(runners_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

std::string DownloadQueue::ToString() const {
    // The task figure counts waiting and running tasks together, so it includes those shown as
    // running.
    return "[ResmgrNative loading status] running:" + std::to_string(runners_.size()) +
           " - task:" + std::to_string(taskList_.size()) + " - frametask:0";
}

}  // namespace game
