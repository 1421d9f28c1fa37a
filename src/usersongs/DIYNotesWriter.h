#pragma once

#include <filesystem>
#include <string>
#include <vector>


namespace game {

class RingData;  // data/ChartRows.h

// Writes user note charts: a tab-separated table of display names, field names and one
// line per row, as the run's chart reader takes them. Its flag is also the hand-over
// between a chart producer and the routines that wait for one chart each.
class DIYNotesWriter {
public:
    // True while no completed chart is waiting to be taken: set when a write starts and by
    // each consumer that took a chart, cleared when a write has finished.
    static inline bool isWriting = true;
    // Rows of the last completed write.
    static inline int noteNum = 0;

    static constexpr const char* kDisplayNames = "类型\t轨道\t开始时间\t结束时间\t音效\t音量\t特殊\t音轨1\t音轨2\t音轨3\t\t";
    static constexpr const char* kFieldNames =
        "Type\tPath\tStartTime\tEndTime\tSound\tVolume\tAction\tLine1\tLine2\tLine3\tLine0";

    // Writes txtPath/name (name carries its extension), replacing an earlier file of that
    // name only once the new one is complete. False, with the reason logged, for a name
    // that is not a plain file name or a file that cannot be written; the flag then stays
    // set, since no chart is waiting, and the earlier file is kept.
    static bool write(const std::string& name, const std::vector<RingData>& noteDatas, const std::filesystem::path& txtPath);

    // The text of a chart of these rows.
    static std::string ChartText(const std::vector<RingData>& noteDatas);
};

}  // namespace game
