/*
 * Turns chart text into rows of a start time and ten text cells, and splits a cell into a kind
 * number and a data string. Fields ties the column names to the members for the table parser,
 * ParseNoteChart filters the parsed rows by time, and ChartCell then interprets the text that Cell
 * returns for a lane.
 */
#include "run/NoteData.h"

#include "engine/core/Number.h"
#include "foundation/GameLog.h"
#include "foundation/TableParser.h"

namespace game {

const TableFields<NoteData>& NoteData::Fields() {
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // stays valid.
    static const TableFields<NoteData> fields = TableFields<NoteData>()
                                                    .Add("StartTime", &NoteData::StartTime)
                                                    .Add("Line1", &NoteData::Line1)
                                                    .Add("Line2", &NoteData::Line2)
                                                    .Add("Line3", &NoteData::Line3)
                                                    .Add("Line4", &NoteData::Line4)
                                                    .Add("Line5", &NoteData::Line5)
                                                    .Add("Line6", &NoteData::Line6)
                                                    .Add("Line7", &NoteData::Line7)
                                                    .Add("Line8", &NoteData::Line8)
                                                    .Add("Line9", &NoteData::Line9)
                                                    .Add("Line10", &NoteData::Line10);
    return fields;
}

const std::string& NoteData::Cell(int lane) const {
    // Static because the function returns a reference, which a local string would leave dangling.
    // Lanes count from 1, so lane 0 lands here too.
    static const std::string empty;
    switch (lane) {
        case 1: return Line1;
        case 2: return Line2;
        case 3: return Line3;
        case 4: return Line4;
        case 5: return Line5;
        case 6: return Line6;
        case 7: return Line7;
        case 8: return Line8;
        case 9: return Line9;
        case 10: return Line10;
        default: return empty;
    }
}

ChartCell ChartCell::Parse(std::string_view text) {
    ChartCell cell;
    size_t first = text.find('_');
    // Without an underscore, first is npos and substr takes the whole text as the kind.
    std::string_view kind = text.substr(0, first);
    // A kind that is not a number becomes 1001, but its data is still read: "x_5" gives kind 1001
    // and data "5".
    if (!engine::ParseInt(kind, cell.kind)) cell.kind = 1001;
    if (first != std::string_view::npos) {
        std::string_view rest = text.substr(first + 1);
        // Data ends at the next underscore and the rest is dropped: "1002_3_9" gives kind 1002 and
        // data "3".
        cell.data = std::string(rest.substr(0, rest.find('_')));
    }
    return cell;
}

bool ChartCell::IsMarker(std::string_view text, ChartMarker marker) {
    // A marker is a bare number, so a cell with data after an underscore does not count, even if
    // its kind has the marker's value.
    if (text.empty() || text.find('_') != std::string_view::npos) return false;
    int value = 0;
    return engine::ParseInt(text, value) && value == static_cast<int>(marker);
}

std::optional<NoteRows> ParseNoteChart(std::string_view text) {
    auto rows = TableParser::ParseValue<NoteData>(text);
    // No value means the table could not be parsed; a readable table whose rows are all left out
    // gives an empty list instead.
    if (!rows) return std::nullopt;
    // A time no song can reach would overflow the road's time arithmetic (and ask for
    // millions of tiles): such rows are left out.
    NoteRows kept;
    kept.reserve(rows->size());
    for (auto& row : *rows) {
        // Both ends are allowed: a row at 0 or exactly at kLongestChartMs is kept. Kept rows stay
        // in their original order.
        if (row->StartTime < 0 || row->StartTime > kLongestChartMs) {
            GameLog::Error("NoteChart: the row at StartTime {0} lies outside a song (0 to {1} ms); left out",
                           row->StartTime, kLongestChartMs);
            continue;
        }
        kept.push_back(std::move(row));
    }
    return kept;
}

}  // namespace game
