#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TableFields.h"

namespace game {

// A table as strings, indexed [column][row]; a cell may be empty (none).
class StringGrid {
public:
    StringGrid(size_t columns, size_t rows) : columns_(columns), rows_(rows), cells_(columns * rows) {}
    size_t Columns() const { return columns_; }
    size_t Rows() const { return rows_; }
    const std::optional<std::string>& At(size_t column, size_t row) const { return cells_[column * rows_ + row]; }
    std::optional<std::string>& At(size_t column, size_t row) { return cells_[column * rows_ + row]; }

private:
    size_t columns_;
    size_t rows_;
    std::vector<std::optional<std::string>> cells_;
};

template <class M>
using TableRows = std::vector<std::shared_ptr<M>>;

// Reads the game's tab-separated tables: line 1 display names (never read), line 2 field
// names, then one row per line. Bad input is logged and gives no rows; nothing throws.
class TableParser {
public:
    using TextSource = std::function<std::optional<std::string>(std::string_view)>;

    static constexpr std::string_view kLineCountError =
        "表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：";

    // A named table through the text source (the text asset manager registers itself;
    // until then built-in resources under "Tables/").
    template <class M>
    static std::optional<TableRows<M>> Parse(std::string_view name);

    // Text in hand. The result holds startArray's rows, the new rows, then additionArrLen
    // empty slots.
    template <class M>
    static std::optional<TableRows<M>> ParseValue(std::string_view text, int additionArrLen = 0,
                                                  const TableRows<M>* startArray = nullptr);

    // A named table from built-in resources ("tables/" + name) as a string grid.
    static std::optional<StringGrid> ParseTable(std::string_view name);

    // Returns the earlier source; an empty source restores the default.
    static TextSource SetTableTextSource(TextSource source);
    static TextSource SetBuiltinTextSource(TextSource source);

    // Internal steps, public for the row parser below and for tests.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);          // keeps empty cells
    static std::vector<std::string_view> SplitNonEmptyCells(std::string_view line);  // drops them

    struct CellError {
        size_t row;     // among the non-empty lines, the first data line being 3
        size_t column;  // 1-based among the field names
        std::string name;
        std::string want;
        std::string got;
    };
    static void ReportCellError(const CellError& error);

private:
    template <class M>
    static std::vector<const typename TableFields<M>::Field*> ColumnMap(std::string_view fieldLine);
    template <class M>
    static std::optional<CellError> ParseObject(M& row, std::string_view line, size_t lineNumber,
                                                const std::vector<const typename TableFields<M>::Field*>& columns);
    template <class M>
    static std::optional<TableRows<M>> ParseLines(const std::vector<std::string_view>& lines, size_t firstSlot,
                                                  size_t slots, std::optional<CellError>& error);

    static std::optional<std::string> FetchTableText(std::string_view name);
    static std::optional<std::string> FetchBuiltinText(std::string_view path);
    static void LogParseRequest(std::string_view name);
    static void LogError(std::string_view text);
};

template <class M>
std::vector<const typename TableFields<M>::Field*> TableParser::ColumnMap(std::string_view fieldLine) {
    const TableFields<M>& fields = M::Fields();
    std::vector<const typename TableFields<M>::Field*> columns;
    for (std::string_view name : SplitNonEmptyCells(fieldLine)) columns.push_back(fields.Find(name));
    return columns;
}

template <class M>
std::optional<TableParser::CellError> TableParser::ParseObject(
    M& row, std::string_view line, size_t lineNumber, const std::vector<const typename TableFields<M>::Field*>& columns) {
    size_t column = 0;
    size_t start = 0;
    // Walks the cells in place; cells past the last named column are never looked at.
    while (column < columns.size() && start <= line.size()) {
        // Cells are short: a plain scan beats a library search call per cell.
        size_t end = start;
        while (end < line.size() && line[end] != '\t') ++end;
        size_t tab = end < line.size() ? end : std::string_view::npos;
        std::string_view cell = line.substr(start, end - start);
        const auto* field = columns[column];
        if (field && !cell.empty() && !field->set(row, cell))
            return CellError{lineNumber, column + 1, field->name, field->typeName, std::string(cell)};
        ++column;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return std::nullopt;
}

template <class M>
std::optional<TableRows<M>> TableParser::ParseLines(const std::vector<std::string_view>& lines, size_t firstSlot,
                                                    size_t slots, std::optional<CellError>& error) {
    auto columns = ColumnMap<M>(lines[1]);
    TableRows<M> rows(slots);
    for (size_t i = 2; i < lines.size(); ++i) {
        auto row = std::make_shared<M>();
        error = ParseObject(*row, lines[i], i + 1, columns);
        if (error) {
            ReportCellError(*error);
            return std::nullopt;
        }
        rows[firstSlot + i - 2] = std::move(row);
    }
    return rows;
}

template <class M>
std::optional<TableRows<M>> TableParser::Parse(std::string_view name) {
    LogParseRequest(name);
    std::optional<std::string> text = FetchTableText(name);
    if (!text) return std::nullopt;
    std::vector<std::string_view> lines = SplitLines(*text);
    if (lines.size() < 3) {
        LogError(std::string(kLineCountError) + std::string(name));
        return std::nullopt;
    }
    std::optional<CellError> error;
    auto rows = ParseLines<M>(lines, 0, lines.size() - 2, error);
    if (!rows) {
        LogError("表格文件解析错误：name:" + std::string(name) + ",error:cell " + error->got +
                 " is not a " + error->want);
    }
    return rows;
}

template <class M>
std::optional<TableRows<M>> TableParser::ParseValue(std::string_view text, int additionArrLen,
                                                    const TableRows<M>* startArray) {
    if (text.empty()) {
        LogError("数据为空");
        return std::nullopt;
    }
    std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() < 3) {
        LogError(std::string(kLineCountError) + std::string(text));
        return std::nullopt;
    }
    size_t start = startArray ? startArray->size() : 0;
    size_t extra = additionArrLen > 0 ? static_cast<size_t>(additionArrLen) : 0;
    std::optional<CellError> error;
    auto rows = ParseLines<M>(lines, start, start + lines.size() - 2 + extra, error);
    if (!rows) {
        LogError("表格文件行数错误：" + std::string(text));
        return std::nullopt;
    }
    for (size_t i = 0; i < start; ++i) (*rows)[i] = (*startArray)[i];
    return rows;
}

}  // namespace game
