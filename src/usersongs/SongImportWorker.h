#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "data/ChartRows.h"
#include "engine/audio/AudioClip.h"

namespace game {

// The slow half of a user-song import, off the main thread: reading the file, decoding it
// and laying its chart rows. The job touches nothing but its own result; the importer
// polls Done() once per frame and takes the result on the main thread. A job nobody polls
// any more still runs to its end, and the program waits for running jobs when it exits.
class SongImportWorker {
public:
    struct Result {
        std::shared_ptr<engine::AudioClip> clip;  // null when the file could not be read or decoded
        std::vector<RingData> rows;               // empty for a song without a musical attack
        std::string error;                        // why there is no clip
    };

    class Job {
    public:
        bool Done() const { return done_.load(std::memory_order_acquire); }
        // Valid once Done().
        Result& Get() { return result_; }

    private:
        friend class SongImportWorker;
        std::atomic<bool> done_{false};
        Result result_;
    };

    // Starts the work on the file `file`, naming the clip `clipName`.
    static std::shared_ptr<Job> Start(const std::string& file, const std::string& clipName);

    // The whole job, on the calling thread (the worker runs this).
    static Result Run(const std::string& file, const std::string& clipName);
};

}  // namespace game
