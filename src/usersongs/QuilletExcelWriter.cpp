/*
 * Edits song tables by reading a whole sheet into a list of lines, changing the end of that list
 * and writing the sheet back. Adding and deleting share this path: SheetFile checks the name,
 * UsedRows loads the lines and WriteRows swaps the new file in. Sheets are handled one by one in
 * the caller's order, and nothing undoes the earlier ones when a later one fails.
 */
#include "usersongs/QuilletExcelWriter.h"

#include <fstream>
#include <sstream>

#include "foundation/EngineLog.h"
#include "resources/ResPath.h"

namespace game {

namespace {

// The extension is added before the check, so the name tested is exactly the one joined to the
// folder.
std::filesystem::path SheetFile(const std::filesystem::path& path, const std::string& sheetName) {
    if (!ResPath::IsSafeSegment(sheetName + ".txt")) throw std::runtime_error("bad sheet name " + sheetName);
    return path / (sheetName + ".txt");
}

void WriteRows(const std::filesystem::path& file, const std::vector<std::string>& rows) {
    const std::filesystem::path part = file.string() + ".part";
    {
        // The inner scope closes the stream, so its buffer is written out before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const std::string& row : rows) out << row << '\n';
        if (!out) throw std::runtime_error("cannot write " + part.string());
    }
    std::filesystem::rename(part, file);  // the sheet is replaced whole or not at all
}

}  // namespace

// Blank lines inside the sheet are kept and only those at the end go: "a", "", "b", "" gives three
// rows, and an added row lands right after "b".
std::vector<std::string> QuilletExcelWriter::UsedRows(const std::filesystem::path& path, const std::string& sheetName) {
    const std::filesystem::path file = SheetFile(path, sheetName);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("no sheet " + file.string());
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the '\r' of a CRLF line in place, so it is cut here; WriteRows then
        // ends lines with '\n' alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

void QuilletExcelWriter::AddExcelData(const std::filesystem::path& path, const std::vector<std::string>& sheetNames,
                                      const std::string& dataStr) {
    try {
        for (const std::string& sheet : sheetNames) {
            std::vector<std::string> rows = UsedRows(path, sheet);
            rows.push_back(dataStr);
            WriteRows(SheetFile(path, sheet), rows);
            EngineLog::Info(sheet + "成功~");
        }
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("错误：") + error.what());
        throw;
    }
}

void QuilletExcelWriter::DeleteLastExcelData(const std::filesystem::path& path, const std::vector<std::string>& sheetNames) {
    try {
        for (const std::string& sheet : sheetNames) {
            std::vector<std::string> rows = UsedRows(path, sheet);
            // pop_back on an empty vector is undefined, so a sheet without rows is just written
            // back empty.
            if (!rows.empty()) rows.pop_back();
            WriteRows(SheetFile(path, sheet), rows);
            EngineLog::Error(sheet + "删除最后一行成功~");
        }
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("错误：") + error.what());
        // Sheets before the failing one have already lost their row; those after it are untouched.
        throw;
    }
}

}  // namespace game
