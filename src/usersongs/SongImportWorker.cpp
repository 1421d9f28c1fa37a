/*
 * Turns a song file into a clip and its chart rows: size check, read, decode, then row making,
 * with the first failure ending the run with an error text. Run does this on the calling thread,
 * and Start does it on a new one. The thread and the caller share the Job, whose done flag
 * publishes the result. A process-wide list owns the threads and joins them.
 */
#include "usersongs/SongImportWorker.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Resources.h"
#include "usersongs/DIYChartMaker.h"

namespace game {

namespace {

// A whole song, decoded, is held in memory; a file far beyond any song is refused.
constexpr uintmax_t kMaxMusicFileBytes = 256ull * 1024 * 1024;

// The running workers; joined when the program exits, so none outlives what it uses.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }
    void Add(std::shared_ptr<SongImportWorker::Job> job, std::thread thread) {
        std::lock_guard lock(mutex_);
        // Finished workers are let go as new ones come.
        for (auto it = running_.begin(); it != running_.end();) {
            if (it->first->Done()) {
                // Done() is set as the thread's last step, so this join hardly waits.
                it->second.join();
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
        running_.emplace_back(std::move(job), std::move(thread));
    }
    ~Workers() {
        for (auto& [job, thread] : running_) thread.join();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::shared_ptr<SongImportWorker::Job>, std::thread>> running_;
};

}  // namespace

SongImportWorker::Result SongImportWorker::Run(const std::string& file, const std::string& clipName) {
    Result result;
    std::error_code error;
    // The error_code form does not throw; when the size cannot be read, the read below gets to
    // report the problem. A file of exactly 268,435,456 bytes still passes.
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxMusicFileBytes) {
        result.error = file + " is too large for a song (" + std::to_string(size) + " bytes)";
        return result;
    }
    std::optional<std::vector<uint8_t>> bytes = engine::ReadBinaryFile(file);
    if (!bytes) {
        result.error = file + ": " + std::strerror(errno);
        return result;
    }
    if (bytes->empty()) {
        result.error = file + " is empty";
        return result;
    }
    engine::AudioLoadResult decoded = engine::DecodeAudioClip(*bytes, clipName);
    bytes.reset();  // the encoded file is not needed once decoded
    if (!decoded) {
        result.error = "cannot decode " + file + ": " + decoded.error;
        return result;
    }
    // The rows are made before the clip is moved out, as MakeRows needs it.
    result.rows = DIYChartMaker::MakeRows(*decoded.clip);
    result.clip = std::move(decoded.clip);
    return result;
}

std::shared_ptr<SongImportWorker::Job> SongImportWorker::Start(const std::string& file, const std::string& clipName) {
    Workers& workers = Workers::Instance();
    auto job = std::make_shared<Job>();
    // The captured shared_ptr keeps the job alive even when the caller drops its own, and the
    // strings are copied for the same reason.
    std::thread thread([job, file, clipName] {
        job->result_ = Run(file, clipName);
        // This must stay after the result is stored: the release pairs with the acquire in Done(),
        // so a caller that sees true also sees the whole result.
        job->done_.store(true, std::memory_order_release);
    });
    workers.Add(job, std::move(thread));
    return job;
}

}  // namespace game
