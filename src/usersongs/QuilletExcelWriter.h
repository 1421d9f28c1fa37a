#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// Writes rows into the song workbook, which in this game is the folder of song tables: a
// sheet is the table "<folder>/<sheet>.txt". Rows are tab-separated; the used range is the
// file's lines up to its last non-empty one.
class QuilletExcelWriter {
public:
    // Appends dataStr (cut at every tab, empty pieces kept) as the row after the used range
    // of each sheet, in order. Logs "错误：" and rethrows on the first sheet that cannot be
    // read or written; sheets written before it keep their new row.
    static void AddExcelData(const std::filesystem::path& path, const std::vector<std::string>& sheetNames,
                             const std::string& dataStr);
    // Removes the last used row of each sheet.
    static void DeleteLastExcelData(const std::filesystem::path& path, const std::vector<std::string>& sheetNames);

    // The used rows of a sheet (tests, and the tool's column order).
    static std::vector<std::string> UsedRows(const std::filesystem::path& path, const std::string& sheetName);
};

}  // namespace game
