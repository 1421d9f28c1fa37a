/*
 * Builds the tab-separated text of a chart and puts it on disk through a temporary file. write
 * checks the name, has ChartText render all rows, then renames the finished file over the target.
 * The static isWriting and noteNum change to the new chart's values only after that rename, so a
 * failure at any step leaves the flag set.
 */
#include "usersongs/DIYNotesWriter.h"

#include "data/ChartRows.h"

#include <fstream>
#include <system_error>

#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "resources/ResPath.h"

namespace game {

namespace {

// One builder for every row line, so a long chart makes no builder per row.
std::string& RowBuilder() {
    // The string keeps its capacity between rows and calls. It is shared by all callers, so two
    // threads must not build chart text at once.
    static std::string tempSb;
    return tempSb;
}

void AppendCell(std::string& line, int value) {
    line += std::to_string(value);
    line += '\t';
}

// Values go in unescaped, so a tab or newline inside one would shift the columns after it.
void AppendCell(std::string& line, const std::string& value) {
    line += value;
    line += '\t';
}

}  // namespace

std::string DIYNotesWriter::ChartText(const std::vector<RingData>& noteDatas) {
    std::string text;
    // A size estimate that saves regrowth, not a limit: 100 rows reserve 4096 bytes.
    text.reserve(96 + noteDatas.size() * 40);
    text += kDisplayNames;
    text += '\n';
    text += kFieldNames;
    text += '\n';
    std::string& tempSb = RowBuilder();
    for (const RingData& row : noteDatas) {
        tempSb.clear();
        // The cells must follow the order of kFieldNames, which puts Line0 last, after Line3.
        AppendCell(tempSb, row.Type);
        AppendCell(tempSb, row.Path);
        AppendCell(tempSb, row.StartTime);
        AppendCell(tempSb, row.EndTime);
        AppendCell(tempSb, row.Sound);
        AppendCell(tempSb, row.Volumn);
        AppendCell(tempSb, row.Action);
        AppendCell(tempSb, row.Line1);
        AppendCell(tempSb, row.Line2);
        AppendCell(tempSb, row.Line3);
        AppendCell(tempSb, row.Line0);
        text += tempSb;
        text += '\n';
    }
    return text;
}

bool DIYNotesWriter::write(const std::string& name, const std::vector<RingData>& noteDatas,
                           const std::filesystem::path& txtPath) {
    isWriting = true;
    GameLog::Debug("write to path :         " + txtPath.string() + "/" + name);
    // The name comes from a music file of the player: it must stay a file in the folder.
    if (!ResPath::IsFileName(name)) {
        EngineLog::Error("DIYNotesWriter: refused chart name \"" + name.substr(0, 200) + "\"");
        return false;
    }
    const std::filesystem::path target = txtPath / name;
    const std::filesystem::path part = txtPath / (name + ".part");
    {
        // Binary mode keeps each line end a single '\n' on every platform. The enclosing block
        // closes the stream before the rename below.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) {
            const std::string text = ChartText(noteDatas);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        // Covers both a failed open and a failed write; the partial file is removed.
        if (!out) {
            EngineLog::Error("DIYNotesWriter: cannot write " + part.string());
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, target, error);
    if (error) {
        EngineLog::Error("DIYNotesWriter: cannot replace " + target.string() + ": " + error.message());
        // Reuses error, so the rename's message has to be logged before this call.
        std::filesystem::remove(part, error);
        return false;
    }
    // Set before the flag clears, so whoever sees isWriting false finds this chart's count.
    noteNum = static_cast<int>(noteDatas.size());
    isWriting = false;
    return true;
}

}  // namespace game
