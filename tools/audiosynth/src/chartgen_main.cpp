// chartgen: writes note charts from pattern files and checks charts against the grammar.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "chart.hpp"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  chartgen PATTERN OUT.txt                 generate a chart\n"
                 "  chartgen --check CHART [--score SCORE]   check a chart (and its beat grid)\n"
                 "  chartgen --coverage CHART...             check that the charts together show every feature\n");
    // Distinct from 1, which stands for a failed check or an error.
    return 2;
}

// Kinds outside the three groups, such as 1601 or the markers, are not added to any sum. Gaps and
// storeys come from the report's own pairs, because the marker counts would include every lane
// that holds one.
void PrintSummary(const std::string& path, const audiosynth::ChartReport& report) {
    int money = 0, obstacles = 0, doors = 0;
    for (const auto& [kind, count] : report.kindCounts) {
        if (kind < 1100) money += count;
        else if ((kind >= 1101 && kind <= 1107) || kind == 8888) obstacles += count;
        else if ((kind >= 1301 && kind <= 1503) || (kind >= 2001 && kind <= 2024)) doors += count;
    }
    std::printf("%s: %d rows, last at %.1f s, %d money, %d obstacles, %d doors, %d gaps, %d storeys\n", path.c_str(),
                report.rows, report.lastMs / 1000.0, money, obstacles, doors, report.gaps, report.storeys);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace audiosynth;
    if (argc < 3) return Usage();
    try {
        if (std::strcmp(argv[1], "--check") == 0) {
            std::optional<Score> score;
            // The option is recognised only directly after the chart path.
            if (argc >= 5 && std::strcmp(argv[3], "--score") == 0) score = Score::Load(argv[4]);
            // Without a score the pointer is null and the chart is checked for grammar alone.
            ChartReport report = CheckChart(ReadFile(argv[2]), score ? &*score : nullptr);
            for (const auto& e : report.errors) std::fprintf(stderr, "%s: %s\n", argv[2], e.c_str());
            if (!report.errors.empty()) return 1;
            PrintSummary(argv[2], report);
            return 0;
        }
        if (std::strcmp(argv[1], "--coverage") == 0) {
            std::map<int, int> seen;
            for (int i = 2; i < argc; ++i)
                for (const auto& [kind, count] : CheckChart(ReadFile(argv[i]), nullptr).kindCounts) seen[kind] += count;
            int missing = 0;
            for (const auto& [label, kinds] : RequiredFeatures()) {
                bool found = false;
                // A key exists in seen only if some chart had that kind, so its presence is
                // enough.
                for (int k : kinds) found = found || seen.contains(k);
                if (!found) {
                    std::fprintf(stderr, "chartgen: no chart has a %s\n", label.c_str());
                    ++missing;
                }
            }
            if (missing) return 1;
            std::printf("chartgen: all %zu features appear in the catalogue\n", RequiredFeatures().size());
            return 0;
        }
        ChartPattern pattern = ChartPattern::Load(argv[1]);
        std::string text = WriteChart(pattern.Generate());
        // The text is checked against the pattern's own score before the output is opened, so a
        // pattern that fails leaves an existing file as it was.
        ChartReport report = CheckChart(text, &pattern.GetScore());
        for (const auto& e : report.errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
        if (!report.errors.empty()) return 1;
        // Binary mode keeps the line ends as plain LF on Windows too.
        std::ofstream out(argv[2], std::ios::binary);
        out << text;
        // Also catches a failed open, since writing to an unopened stream sets its error state.
        // The exception ends in the handler below with exit code 1.
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        PrintSummary(argv[2], report);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chartgen: %s\n", e.what());
        return 1;
    }
}
