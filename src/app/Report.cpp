/*
 * Collects the figures of a run into one JSON object and writes it out as indented text.
 * BuildReport asks the ReportSources callbacks at the moment of the call, and WriteReport puts the
 * result on disk or fills the error text.
 */
#include "app/Report.h"

#include "engine/core/Resources.h"

namespace app {

engine::Json BuildReport(int64_t frames, double seconds, const ReportSources& sources) {
    engine::Json report = engine::Json::object();
    report["frames"] = frames;
    report["seconds"] = seconds;
    report["windows"] = sources.windows ? engine::Json(sources.windows()) : engine::Json::array();
    // No callback and no run end the same way: result "none" and zeros, so the keys are there in
    // both cases.
    RunReport run = sources.run ? sources.run().value_or(RunReport{}) : RunReport{};
    report["run"] = {{"song_id", run.songId},   {"result", run.result},   {"money", run.money},
                     {"stars", run.stars},      {"diamonds", run.diamonds}, {"multiplier", run.multiplier}};
    report["diamond_balance"] = sources.diamondBalance ? sources.diamondBalance() : 0;
    return report;
}

bool WriteReport(const std::filesystem::path& file, const engine::Json& report, std::string& error) {
    if (!engine::WriteFileAtomically(file, report.dump(2) + "\n")) {
        error = "cannot write the report to " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
