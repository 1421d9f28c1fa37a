#pragma once
// Note charts: generated from a pattern file laid over a score's sections, and checked
// against the chart grammar the game reads.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "score.hpp"

namespace audiosynth {

constexpr int kLaneCount = 10;  // 1-5 ground, 6-10 storey

struct ChartRow {
    int timeMs = 0;
    std::string cells[kLaneCount];
};

// A block of lanes on a beat grid: `res` cells per beat.
struct ChartBlock {
    int res = 1;
    std::string lanes[kLaneCount];
    int Cells() const;
};

class ChartPattern {
public:
    static ChartPattern Load(const std::string& path);
    std::vector<ChartRow> Generate() const;
    const Score& GetScore() const { return score_; }

private:
    void ReadFile(const std::string& path);

    Score score_;
    std::map<char, std::string> legend_;
    std::map<std::string, ChartBlock> blocks_;
    struct Placement {
        std::string section;
        std::vector<std::string> blocks;
        int line = 0;
    };
    std::vector<Placement> placements_;
    std::string path_;
};

std::string WriteChart(const std::vector<ChartRow>& rows);

struct ChartReport {
    std::vector<std::string> errors;
    std::map<int, int> kindCounts;  // kind id -> number of cells (markers included)
    int rows = 0;
    int gaps = 0;
    int storeys = 0;
    int lastMs = 0;
};

// Parses a chart text in the game's grammar. With a score, every row must sit on a step of
// its beat grid and end before the music does.
ChartReport CheckChart(const std::string& text, const Score* score);

// The item kinds every catalogue must show somewhere, with a label for messages.
std::vector<std::pair<std::string, std::set<int>>> RequiredFeatures();

}  // namespace audiosynth
