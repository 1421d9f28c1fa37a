/*
 * Measures the download path's file work: writing and hashing a 50 MB file, hashing alone, the
 * system's sha1sum as a yardstick, and queueing many small loads. The benchmarks share one scratch
 * folder, and the two that only hash read the file that BM_WriteAndHash50MB leaves there, so it
 * has to run before them in the same process.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "resources/DownloadQueue.h"
#include "resources/FileDigest.h"
#include "resources/ResPath.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kDownloadBytes = 50u * 1024 * 1024;

// The static is set up by the first call, so later calls in this process get the same folder,
// while another process draws its own suffix.
fs::path BenchDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("resources-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Fills one chunk with a fixed pattern (7, 38, 69 and so on, wrapping at a byte), so each run
// hashes the same content.
std::vector<char> Chunk() {
    std::vector<char> chunk(game::FileDigest::kChunkSize);
    for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31 + 7);
    return chunk;
}

// A 50 MB download as the queue handles it: chunks appended to the temporary file, then
// the whole file hashed in chunks before it is kept.
void BM_WriteAndHash50MB(benchmark::State& state) {
    const std::vector<char> chunk = Chunk();
    const fs::path file = BenchDir() / "download.bin";
    for (auto _ : state) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            // The last write is cut to what remains, so the file is exactly 52,428,800 bytes even
            // if the chunk size does not divide that.
            for (size_t written = 0; written < kDownloadBytes; written += chunk.size())
                out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), kDownloadBytes - written)));
        }
        // The inner block has closed the stream by now, which flushes its buffer; hashing earlier
        // could miss the end of the file.
        benchmark::DoNotOptimize(game::FileDigest::OfFile(file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}
BENCHMARK(BM_WriteAndHash50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HashOnly50MB(benchmark::State& state) {
    const fs::path file = BenchDir() / "download.bin";
    for (auto _ : state) benchmark::DoNotOptimize(game::FileDigest::OfFile(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}
BENCHMARK(BM_HashOnly50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the system's sha1sum over the same file (includes starting the process).
void BM_Sha1sum50MB(benchmark::State& state) {
    const std::string command = "sha1sum " + (BenchDir() / "download.bin").string() + " > /dev/null";
    for (auto _ : state) {
        // The exit status is checked because a missing tool or file would otherwise pass for a
        // very fast hash.
        if (std::system(command.c_str()) != 0) state.SkipWithError("sha1sum failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}
BENCHMARK(BM_Sha1sum50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 small loads queued in one frame and the frame's queue step.
void BM_Queue1000SmallLoadsPerFrame(benchmark::State& state) {
    const fs::path dir = BenchDir() / "small";
    fs::create_directories(dir);
    std::vector<std::string> urls;
    for (int i = 0; i < 1000; ++i) {
        fs::path file = dir / ("f" + std::to_string(i) + ".txt");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its URL is queued.
        std::ofstream(file) << "small " << i;
        urls.push_back(game::ResPath::FileUrl(file));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh queue for each iteration keeps earlier loads out of the figure; building and
        // destroying it happen with the timer paused, leaving the 1,000 Load calls and one Step.
        auto queue = std::make_unique<game::DownloadQueue>();
        state.ResumeTiming();
        for (const std::string& url : urls) queue->Load(url, "f", "", [](const game::DownResult&) {});
        queue->Step(1.f / 60.f);
        state.PauseTiming();
        queue.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Queue1000SmallLoadsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
