// The stored record of a user song with any name and values: it is stored under a song id
// below the catalogue's and reads back as it was written.
#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "data/DIYData.h"
#include "data/Prefs.h"
#include "foundation/GlobalFunc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine& engine = [] () -> engine::Engine& {
        fuzz::QuietLogs();
        return fuzz::SharedEngine();
    }();
    engine.Preferences().DeleteAll();
    FuzzedDataProvider input(data, size);
    game::DIYData record;
    record.songName = input.ConsumeRandomLengthString(256);
    record.songId = game::GlobalFunc::GetDIYSongId(record.songName);
    record.audioPath = input.ConsumeRandomLengthString(256);
    record.noteName = input.ConsumeRandomLengthString(256);
    record.speed = input.ConsumeIntegral<int>();
    record.type = input.ConsumeIntegral<int>();
    record.videoId = input.ConsumeRemainingBytesAsString();
    if (record.songId > 0) std::abort();
    record.WriteToPresis();

    game::DIYData back;
    back.GetFromPresis(record.songName);
    if (back.songId != record.songId || back.songName != record.songName || back.audioPath != record.audioPath ||
        back.noteName != record.noteName || back.speed != record.speed || back.type != record.type ||
        back.videoId != record.videoId)
        std::abort();
    return 0;
}
