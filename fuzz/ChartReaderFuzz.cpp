// The note-chart reader and the cell grammar on any text. A row the reader keeps must be
// timed inside a song: the road builder computes with those times.
#include <cstdlib>

#include "FuzzSupport.h"
#include "run/NoteData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        fuzz::QuietLogs();
        return true;
    }();
    (void)quiet;
    auto rows = game::ParseNoteChart(fuzz::Text(data, size));
    if (!rows) return 0;
    for (const auto& row : *rows) {
        if (row->StartTime < 0 || row->StartTime > game::kLongestChartMs) std::abort();
        for (int lane = 0; lane <= 11; ++lane) {
            const std::string& cell = row->Cell(lane);
            game::ChartCell::Parse(cell);
            for (auto marker : {game::ChartMarker::Gap, game::ChartMarker::Storey, game::ChartMarker::Bump, game::ChartMarker::Hole})
                game::ChartCell::IsMarker(cell, marker);
        }
    }
    return 0;
}
