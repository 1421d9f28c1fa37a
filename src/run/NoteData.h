#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TableFields.h"
#include "foundation/TableManager.h"

namespace game {

// One row of a note chart: its time and ten lane cells (1-5 ground, 6-10 raised storey).
// An empty cell stays empty, which the chart treats as absent.
class NoteData : public ITableItem {
public:
    int StartTime = 0;
    std::string Line1, Line2, Line3, Line4, Line5, Line6, Line7, Line8, Line9, Line10;

    static const TableFields<NoteData>& Fields();
    // Chart rows are never indexed.
    int Key() const override { return 0; }

    // Cell of lane 1 to 10; empty for any other lane.
    const std::string& Cell(int lane) const;
};

using NoteRows = std::vector<std::shared_ptr<NoteData>>;

// The marker numbers that shape the road instead of making items.
enum class ChartMarker : int { Gap = 5555, Storey = 6666, Bump = 7777, Hole = 9999 };

// The chart's cell grammar: "<kind>[_<data>[_ignored...]]".
struct ChartCell {
    int kind = 0;
    std::string data;

    // A kind that does not read as an integer becomes 1001 (Money1).
    static ChartCell Parse(std::string_view text);
    // A marker is a cell without "_" whose whole text is the marker's number.
    static bool IsMarker(std::string_view text, ChartMarker marker);
};

// The longest song a chart may time: three hours, in milliseconds.
constexpr int kLongestChartMs = 3 * 60 * 60 * 1000;

// The chart text as rows, in file order. nullopt (logged by the table reader) for an empty
// or malformed chart; rows timed outside 0 to kLongestChartMs are logged and left out.
std::optional<NoteRows> ParseNoteChart(std::string_view text);

}  // namespace game
