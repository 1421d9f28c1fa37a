// Cost of the preference store in a frame: a write plus the per-frame Flush(), and a read.
#include "engine/core/Preferences.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark run.
struct ScratchDb {
    ScratchDb() {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScratchDb() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path File() const { return dir / "prefs.db"; }
    fs::path dir;
};

// One changed int committed per frame, on a file (WAL, no fsync per commit).
void BM_SetIntFlush_File(benchmark::State& state) {
    ScratchDb scratch;
    engine::PreferenceStore prefs;
    if (!prefs.Open(scratch.File())) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (int i = 0; i < 200; ++i) prefs.SetInt("other." + std::to_string(i), i);
    prefs.Save();
    std::int32_t frame = 0;
    for (auto _ : state) {
        prefs.SetInt("score", ++frame);
        benchmark::DoNotOptimize(prefs.Flush());
    }
}
BENCHMARK(BM_SetIntFlush_File);

// Several changed keys in one frame's commit.
void BM_SetIntsFlush_File(benchmark::State& state) {
    ScratchDb scratch;
    engine::PreferenceStore prefs;
    if (!prefs.Open(scratch.File())) {
        state.SkipWithError("cannot open the database");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i) keys.push_back("stat." + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& k : keys) prefs.SetInt(k, frame);
        benchmark::DoNotOptimize(prefs.Flush());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetIntsFlush_File)->Arg(10)->Arg(100);

// The same with the :memory: database: the SQLite work without the file system.
void BM_SetIntFlush_Memory(benchmark::State& state) {
    engine::PreferenceStore prefs;
    prefs.OpenInMemory();
    std::int32_t frame = 0;
    for (auto _ : state) {
        prefs.SetInt("score", ++frame);
        benchmark::DoNotOptimize(prefs.Flush());
    }
}
BENCHMARK(BM_SetIntFlush_Memory);

// A frame with nothing to commit (the frame loop checks IsDirty() first anyway).
void BM_FlushClean(benchmark::State& state) {
    ScratchDb scratch;
    engine::PreferenceStore prefs;
    prefs.Open(scratch.File());
    prefs.SetInt("score", 1);
    prefs.Flush();
    for (auto _ : state) benchmark::DoNotOptimize(prefs.Flush());
}
BENCHMARK(BM_FlushClean);

// Save(): commit plus WAL checkpoint, which syncs the file (for menus, pause, quit).
void BM_SetIntSave_File(benchmark::State& state) {
    ScratchDb scratch;
    engine::PreferenceStore prefs;
    if (!prefs.Open(scratch.File())) {
        state.SkipWithError("cannot open the database");
        return;
    }
    std::int32_t frame = 0;
    for (auto _ : state) {
        prefs.SetInt("score", ++frame);
        benchmark::DoNotOptimize(prefs.Save());
    }
}
BENCHMARK(BM_SetIntSave_File)->Unit(benchmark::kMicrosecond);

// Reads come from the in-memory cache; state.range(0) keys in the store.
void BM_GetIntCached(benchmark::State& state) {
    engine::PreferenceStore prefs;
    prefs.OpenInMemory();
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i) {
        keys.push_back("settings.key." + std::to_string(i));
        prefs.SetInt(keys.back(), i);
    }
    prefs.Flush();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt(keys[i], -1));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_GetIntCached)->Arg(16)->Arg(1000);

// A read of a missing key, answered with the default.
void BM_GetIntMissing(benchmark::State& state) {
    engine::PreferenceStore prefs;
    prefs.OpenInMemory();
    for (int i = 0; i < 100; ++i) prefs.SetInt("k" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("not.there", 3));
}
BENCHMARK(BM_GetIntMissing);

}  // namespace
