/*
 * Turns a pattern file into chart rows, writes rows as tab-separated text and checks such text
 * against the chart grammar. ChartPattern::Load collects the score, legend, blocks and placements;
 * Generate then lays the blocks over the score's sections and turns beats into milliseconds.
 * WriteChart and CheckChart share only the text format, so charts from elsewhere can be checked
 * too. Loading and generating throw at the first problem, whereas the checker gathers its findings
 * in a report. RequiredFeatures lists the kinds to look for in the reports' counts.
 */
#include "chart.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace audiosynth {

namespace {

// CheckChart treats these as markers only when they stand alone in a cell. The gap and storey
// markers switch a state on and off; the other two are merely counted.
constexpr int kGapMarker = 5555;
constexpr int kStoreyMarker = 6666;
constexpr int kBumpMarker = 7777;
constexpr int kHoleMarker = 9999;

// Marker ids are left out because CheckChart handles bare markers before it looks here. A marker
// with data attached, such as 5555_1, is therefore reported as an unknown kind.
const std::set<int>& KnownKinds() {
    static const std::set<int> kinds = [] {
        std::set<int> k = {1001, 1002, 1003, 1004, 1005, 1006, 1010, 1011, 1101, 1102, 1103, 1104, 1105, 1106, 1107,
                           1201, 1202, 1203, 1204, 1205, 1301, 1302, 1401, 1402, 1403, 1501, 1502, 1503, 1601, 1602,
                           8888, 20000, 20001, 20002, 20003, 20010, 20011, 20100, 30000};
        for (int id = 2001; id <= 2024; ++id) k.insert(id);
        return k;
    }();
    return kinds;
}

// The whole text must be digits after an optional sign. std::stoi alone would read "12ab" as 12,
// so callers test here before converting.
bool IsInteger(const std::string& text) {
    if (text.empty()) return false;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Accepts exactly what ParseNumber accepts, using its exception as the answer.
bool IsDecimal(const std::string& text) {
    try {
        ParseNumber(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsObstacle(int kind) { return (kind >= 1101 && kind <= 1107) || kind == 8888; }

}  // namespace

int ChartBlock::Cells() const {
    size_t cells = 0;
    // The longest lane sets the length; Generate treats the missing tail of a shorter lane as
    // empty.
    for (const auto& lane : lanes) cells = std::max(cells, lane.size());
    return static_cast<int>(cells);
}

ChartPattern ChartPattern::Load(const std::string& path) {
    ChartPattern pattern;
    pattern.path_ = path;
    // Set before the file is read, so a legend line in the pattern can replace either symbol.
    pattern.legend_['~'] = std::to_string(kGapMarker);
    pattern.legend_['='] = std::to_string(kStoreyMarker);
    pattern.ReadFile(path);
    return pattern;
}

// Calls itself for include lines, and all the files fill the same score, legend, blocks and
// placements. Order matters: a block must have been read before an 'at' line names it.
void ChartPattern::ReadFile(const std::string& path) {
    LineReader reader(path);
    // Points into blocks_, where map entries keep their address. While it is set, each line is a
    // lane or "end", so no include or second block can begin inside a block.
    ChartBlock* open = nullptr;
    try {
        while (reader.Next()) {
            const auto& w = reader.Words();
            if (open) {
                if (w[0] == "end") {
                    open = nullptr;
                    continue;
                }
                // A first word that is not a number makes stoi throw, and the handler below
                // reports it with this reader's position.
                int lane = std::stoi(w[0]);
                if (lane < 1 || lane > kLaneCount) reader.Fail("lane must be 1 to 10");
                std::string cells;
                // Spaces between groups of cells are for the eye only. A lane given again in the
                // same block continues where it stopped, so a long lane can be spread over several
                // lines.
                for (size_t i = 1; i < w.size(); ++i) cells += w[i];
                open->lanes[lane - 1] += cells;
                continue;
            }
            if (w[0] == "score" && w.size() == 2) {
                score_ = Score::Load(DirName(path) + "/" + w[1]);
            } else if (w[0] == "include" && w.size() == 2) {
                ReadFile(DirName(path) + "/" + w[1]);
            } else if (w[0] == "legend") {
                for (size_t i = 1; i < w.size(); ++i) {
                    // In "b=1101" the symbol is the single character before the sign and the cell
                    // is everything from the third character on, so three characters are the
                    // minimum.
                    if (w[i].size() < 3 || w[i][1] != '=') reader.Fail("legend entries are symbol=cell");
                    // Generate skips '.' before it looks at the legend, so a meaning given to it
                    // would have no effect.
                    if (w[i][0] == '.') reader.Fail("'.' is the empty cell");
                    legend_[w[i][0]] = w[i].substr(2);
                }
            } else if (w[0] == "block" && w.size() >= 2) {
                ChartBlock block;
                Params options(w, 2);
                block.res = static_cast<int>(options.Num("res", 1));
                // A later block of the same name replaces the earlier one. The pointer is taken
                // from the map entry, not the local copy, so that the lanes land in the stored
                // block.
                blocks_[w[1]] = block;
                open = &blocks_[w[1]];
            } else if (w[0] == "at" && w.size() >= 2) {
                Placement placement{w[1], ExpandRepeats(w, 2), reader.LineNumber()};
                // An entry such as "rest:4" is a pause and needs no block.
                for (const auto& b : placement.blocks)
                    if (b.rfind("rest:", 0) != 0 && !blocks_.contains(b)) reader.Fail("unknown block '" + b + "'");
                placements_.push_back(std::move(placement));
            } else {
                reader.Fail("unknown line '" + reader.Text() + "'");
            }
        }
    } catch (const FormatError&) {
        // Passed on unchanged, so an error from an included file is not reported again at this
        // reader's position.
        throw;
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    if (open) reader.Fail("block without end");
    // Covers every block read so far, those of included files too. With res 4, 8 cells make 2
    // beats, while 6 cells are refused.
    for (const auto& [name, block] : blocks_) {
        if (block.Cells() % block.res != 0)
            throw std::runtime_error(path + ": block " + name + " is not a whole number of beats");
    }
}

std::vector<ChartRow> ChartPattern::Generate() const {
    if (score_.arrangement.empty()) throw std::runtime_error(path_ + ": no score line");
    // Fewer 'at' lines are allowed; the sections left over at the end get no rows.
    if (placements_.size() > score_.arrangement.size())
        throw std::runtime_error(path_ + ": more 'at' lines than the song has sections");
    auto starts = score_.ArrangementStartBeats();
    double beatMs = 60000.0 / score_.tempo;
    std::vector<ChartRow> rows;
    for (size_t a = 0; a < placements_.size(); ++a) {
        const Placement& placement = placements_[a];
        // Placements pair with sections by position, so a section that the song repeats needs an
        // 'at' line for each time it plays.
        if (placement.section != score_.arrangement[a])
            throw std::runtime_error(path_ + ":" + std::to_string(placement.line) + ": section " + std::to_string(a + 1) +
                                     " of the song is " + score_.arrangement[a] + ", not " + placement.section);
        // Beats used so far within this section; rests and blocks both move it on.
        double beat = 0;
        int sectionBeats = score_.SectionBeats(placement.section);
        for (const auto& name : placement.blocks) {
            if (name.rfind("rest:", 0) == 0) {
                beat += ParseNumber(name.substr(5));
                continue;
            }
            const ChartBlock& block = blocks_.at(name);
            int cells = block.Cells();
            for (int c = 0; c < cells; ++c) {
                ChartRow row;
                bool any = false;
                for (int lane = 0; lane < kLaneCount; ++lane) {
                    if (c >= static_cast<int>(block.lanes[lane].size()) || block.lanes[lane][c] == '.') continue;
                    auto symbol = legend_.find(block.lanes[lane][c]);
                    if (symbol == legend_.end())
                        throw std::runtime_error(path_ + ": block " + name + " uses '" + std::string(1, block.lanes[lane][c]) +
                                                 "', which the legend does not define");
                    row.cells[lane] = symbol->second;
                    any = true;
                }
                // A step with no item writes no row, but it still takes up its time because the
                // position comes from c.
                if (!any) continue;
                // For a section at beat 16, 4 beats in, cell 3 of a block with res 4 lies at beat
                // 20.75, which is 10375 ms at 120 bpm. Rounding is done on the absolute time, so
                // errors do not add up along the song.
                double at = starts[a] + beat + static_cast<double>(c) / block.res;
                row.timeMs = static_cast<int>(std::lround(at * beatMs));
                rows.push_back(row);
            }
            beat += static_cast<double>(cells) / block.res;
        }
        // The small margin absorbs floating-point error from adding fractions. A section may be
        // left partly empty but not overfilled.
        if (beat > sectionBeats + 1e-9)
            throw std::runtime_error(path_ + ":" + std::to_string(placement.line) + ": " + std::to_string(beat) +
                                     " beats of blocks in a section of " + std::to_string(sectionBeats));
    }
    return rows;
}

// The first line holds titles for people and the second the field names by which CheckChart finds
// its columns. Empty cells keep their tabs, so each item stays under its own lane.
std::string WriteChart(const std::vector<ChartRow>& rows) {
    std::ostringstream out;
    out << "Time (ms)";
    for (int i = 1; i <= kLaneCount; ++i) out << "\t" << (i <= 5 ? "Ground " : "Storey ") << (i <= 5 ? i : i - 5);
    out << "\nStartTime";
    for (int i = 1; i <= kLaneCount; ++i) out << "\tLine" << i;
    out << "\n";
    for (const auto& row : rows) {
        out << row.timeMs;
        for (const auto& cell : row.cells) out << "\t" << cell;
        out << "\n";
    }
    return out.str();
}

// Gathers errors instead of stopping at the first, except when the header is unusable. A null
// score turns off the grid and end-of-music checks.
ChartReport CheckChart(const std::string& text, const Score* score) {
    ChartReport report;
    auto error = [&report](int line, const std::string& what) {
        report.errors.push_back("line " + std::to_string(line) + ": " + what);
    };
    // Lines as the table reader sees them: split at CR and LF, empty ones dropped.
    std::vector<std::pair<int, std::string>> lines;
    {
        int number = 1;
        std::string current;
        for (char c : text) {
            if (c == '\n' || c == '\r') {
                if (!current.empty()) lines.emplace_back(number, current);
                current.clear();
                // Only LF advances the number, so CR LF counts as one line end. Dropped blank
                // lines still count, which keeps the reported numbers in step with the text.
                if (c == '\n') ++number;
            } else {
                current += c;
            }
        }
        if (!current.empty()) lines.emplace_back(number, current);
    }
    if (lines.size() < 3) {
        report.errors.push_back("a chart needs display names, field names and at least one row");
        return report;
    }
    std::vector<std::string> names;
    for (const auto& n : Split(lines[1].second, '\t'))
        if (!n.empty()) names.push_back(n);
    std::map<std::string, int> column;
    for (size_t i = 0; i < names.size(); ++i) {
        if (column.contains(names[i])) error(lines[1].first, "field " + names[i] + " twice");
        column[names[i]] = static_cast<int>(i);
    }
    if (!column.contains("StartTime")) error(lines[1].first, "no StartTime column");
    for (int i = 1; i <= kLaneCount; ++i)
        if (!column.contains("Line" + std::to_string(i))) error(lines[1].first, "no Line" + std::to_string(i) + " column");
    // The row loop looks columns up with operator[], which would quietly create a missing name as
    // column 0, so it must not run without all of them.
    if (!report.errors.empty()) return report;

    // Length of one grid step: 120 bpm with 4 steps per beat gives 125 ms.
    double subMs = score ? 60000.0 / score->tempo / score->stepsPerBeat : 0.0;
    int lastTime = 0;
    int gapRows = 0, storeyRows = 0;
    bool inGap = false, inStorey = false;
    int storeyStart = 0;
    std::vector<std::pair<int, int>> storeyStretches;
    std::vector<std::pair<int, int>> storeyItemTimes;  // (time, line) of storey items
    for (size_t li = 2; li < lines.size(); ++li) {
        int ln = lines[li].first;
        auto cells = Split(lines[li].second, '\t');
        std::string timeText = static_cast<size_t>(column["StartTime"]) < cells.size() ? cells[column["StartTime"]] : "";
        if (!IsInteger(Trim(timeText))) {
            error(ln, "StartTime '" + timeText + "' is not an integer");
            continue;
        }
        int time = std::stoi(Trim(timeText));
        ++report.rows;
        if (time < lastTime) error(ln, "time goes backwards");
        // Keeps the latest time seen, so one early row does not lower the bar for those after it.
        // Rows with equal times are accepted.
        lastTime = std::max(lastTime, time);
        if (score) {
            double k = std::round(time / subMs);
            // Charts hold whole milliseconds, hence the margin of 1. At 140 bpm with 4 steps per
            // beat, step 3 is at 321.43 ms: 321 passes and 323 does not.
            if (std::fabs(time - k * subMs) > 1.0) error(ln, "time " + std::to_string(time) + " ms is off the beat grid");
        }
        bool gapHere = false, storeyHere = false;
        for (int lane = 1; lane <= kLaneCount; ++lane) {
            size_t c = static_cast<size_t>(column["Line" + std::to_string(lane)]);
            // A row may stop before the last column; the lanes it lacks count as empty.
            if (c >= cells.size() || cells[c].empty()) continue;
            const std::string& cell = cells[c];
            // The kind comes first and its data after the underscore: "1301_+50" splits into 1301
            // and "+50".
            auto parts = Split(cell, '_');
            if (!IsInteger(parts[0])) {
                error(ln, "cell '" + cell + "' does not start with an item kind");
                continue;
            }
            int kind = std::stoi(parts[0]);
            bool isMarker = parts.size() == 1 &&
                            (kind == kGapMarker || kind == kStoreyMarker || kind == kBumpMarker || kind == kHoleMarker);
            if (isMarker) {
                // These are flags, not counts, so the same marker in several lanes of one row
                // switches the state only once.
                if (kind == kGapMarker && lane <= 5) gapHere = true;
                if (kind == kStoreyMarker && lane > 5) storeyHere = true;
                if ((kind == kGapMarker && lane > 5) || (kind == kStoreyMarker && lane <= 5))
                    error(ln, "marker " + cell + " has no effect in Line" + std::to_string(lane));
                report.kindCounts[kind]++;
                continue;
            }
            if (!KnownKinds().contains(kind)) {
                error(ln, "unknown item kind " + parts[0]);
                continue;
            }
            std::string data = parts.size() > 1 ? parts[1] : "";
            if (kind == 1301 || kind == 1302) {
                // "1301_+50" passes, "1301_50" lacks its operator, and "1301_-50" belongs to kind
                // 1302.
                if (data.size() < 2 || std::string("+-*/").find(data[0]) == std::string::npos || !IsDecimal(data.substr(1)))
                    error(ln, "door " + cell + " needs an operator and a number");
                else if (kind == 1301 && (data[0] == '-' || data[0] == '/'))
                    error(ln, "door " + cell + " takes money: write it as 1302");
            }
            if (kind == 20100 && !IsDecimal(data)) error(ln, "swing " + cell + " needs its release z");
            if (kind == 30000 && !IsInteger(data)) error(ln, "door sign " + cell + " needs a door kind");
            // inGap still holds the state from before this row, since it flips after the lanes are
            // read. An obstacle on the row that opens a gap passes, while one on the closing row
            // is reported.
            if (inGap && lane <= 5 && IsObstacle(kind)) error(ln, "obstacle inside a gap");
            // Judged after the loop, because the end of the current stretch is not known yet.
            if (lane > 5) storeyItemTimes.emplace_back(time, ln);
            report.kindCounts[kind]++;
        }
        if (gapHere) {
            ++gapRows;
            inGap = !inGap;
        }
        if (storeyHere) {
            ++storeyRows;
            // A stretch is recorded only when its second marker arrives, so an unclosed one covers
            // no items.
            if (!inStorey) storeyStart = time;
            else storeyStretches.emplace_back(storeyStart, time);
            inStorey = !inStorey;
        }
    }
    if (gapRows % 2 != 0) report.errors.push_back("the last gap is never closed");
    if (storeyRows % 2 != 0) report.errors.push_back("a storey marker has no partner");
    for (const auto& [time, ln] : storeyItemTimes) {
        // Both ends are included, so an item on the same row as a storey marker counts as inside.
        bool inside = std::any_of(storeyStretches.begin(), storeyStretches.end(),
                                  [time = time](const auto& s) { return time >= s.first && time <= s.second; });
        if (!inside) error(ln, "storey item outside every storey stretch");
    }
    // Markers are counted by row and paired, so five marker rows make two gaps, besides the error
    // above.
    report.gaps = gapRows / 2;
    report.storeys = storeyRows / 2;
    report.lastMs = lastTime;
    if (score && lastTime > score->TotalSeconds() * 1000.0) report.errors.push_back("the chart runs past the end of the music");
    return report;
}

// Any one kind in a set satisfies its feature; the doors added below get a set each, so every one
// of them has to appear.
std::vector<std::pair<std::string, std::set<int>>> RequiredFeatures() {
    std::vector<std::pair<std::string, std::set<int>>> features = {
        {"gap (swing)", {kGapMarker}},
        {"storey", {kStoreyMarker}},
        {"stairs (before a box, jerrican or barrier, or placed)", {1101, 1102, 1103, 20000}},
        {"slot machine", {1601}},
        {"magnet", {1602}},
        {"hair shop", {1201, 1202, 1203, 1204, 1205}},
    };
    for (int kind : {1301, 1302, 1401, 1402, 1403, 1501, 1502, 1503}) features.push_back({"door " + std::to_string(kind), {kind}});
    for (int kind = 2001; kind <= 2024; ++kind) features.push_back({"door " + std::to_string(kind), {kind}});
    return features;
}

}  // namespace audiosynth
