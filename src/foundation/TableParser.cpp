/*
 * Fetches table text, cuts it into lines and cells, and converts cells to typed values or to a
 * string grid. Text comes from an installed source or, without one, from built-in resources; both
 * sources are process-wide state changed through the two setters. Lines and cells are views into
 * the fetched text, so that text must outlive them. The table_cells conversions are what the
 * setters in TableFields call for each non-empty cell. Failures travel back as false or an empty
 * optional.
 */
#include "foundation/TableParser.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

#include "foundation/BuiltinResources.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"

namespace game {

namespace table_cells {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign and decimal digits, with blanks around.
bool ParseInteger(std::string_view cell, long long& out) {
    std::string_view text = Trim(cell);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Eighteen digits always fit in a long long, so the loop below cannot overflow. Leading zeros
    // count towards the limit.
    if (text.empty() || text.size() > 18) return false;
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    out = negative ? -value : value;
    return true;
}

// A decimal number: blanks around, a sign, digits with commas as thousands separators
// in the integer part, a point, an exponent. Rewritten to what from_chars reads.
bool NormaliseDecimal(std::string_view cell, std::string& out) {
    std::string_view text = Trim(cell);
    out.clear();
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A leading plus is dropped because from_chars does not accept one.
        if (text[i] == '-') out += '-';
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            out += text[i];
            digits = true;
        } else if (text[i] == ',' && digits) {
            // Commas after the first digit are skipped without checking the grouping: 1,234.5
            // becomes 1234.5, and 1,2 becomes 12.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        out += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            out += text[i];
            digits = true;
        }
    }
    // At least one digit is needed before or after the point, so a lone sign or point fails.
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        bool exponentDigits = false;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            out += text[i];
            exponentDigits = true;
        }
        if (!exponentDigits) return false;
    }
    // Anything left over, such as a unit or a second point, makes the cell invalid.
    return i == text.size();
}

// Digits and points with an optional leading minus: already what from_chars reads.
bool IsPlainDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digits = false;
    for (char c : text) {
        // Points are not counted here: 1.2.3 passes as plain, and ParseDecimal rejects it because
        // from_chars stops at the second point.
        if (IsDigit(c)) digits = true;
        else if (c != '.') return false;
    }
    return digits;
}

template <class F>
bool ParseDecimal(std::string_view cell, F& out) {
    std::string_view plain = Trim(cell);
    // Most plain numbers can be read straight from the cell; only signs with a plus, commas or
    // exponents need the rewritten copy.
    if (IsPlainDecimal(plain)) {
        F value{};
        auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (ec != std::errc() || ptr != plain.data() + plain.size()) return false;
        out = value;
        return true;
    }
    std::string normalised;
    if (!NormaliseDecimal(cell, normalised)) return false;
    F value{};
    auto [ptr, ec] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    // Out of range is as bad a cell as a non-number.
    if (ec != std::errc() || ptr != normalised.data() + normalised.size()) return false;
    out = value;
    return true;
}

}  // namespace

bool ToInt32(std::string_view cell, int32_t& out) {
    long long integer = 0;
    // Plain integers are settled here, including the range failure. Other spellings, such as 1,000
    // or 1e3 or 5.0, go on to the decimal path.
    if (ParseInteger(cell, integer)) {
        if (integer < std::numeric_limits<int32_t>::min() || integer > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(integer);
        return true;
    }
    double number = 0;
    if (!ParseDecimal(cell, number) || !std::isfinite(number)) return false;
    double truncated = std::trunc(number);
    double difference = std::fabs(truncated - number);
    double larger = std::max(std::fabs(truncated), std::fabs(number));
    // Accepts a number lying just above a whole one in magnitude, relative to its size: 3.0000001
    // gives 3, while 2.9999999 truncates to 2, differs by almost 1 and fails. The allowance grows
    // with the number, so 1234567.5 gives 1234567. The second test lets zero through, since a
    // relative allowance of 0 would reject 0.0.
    bool whole = difference < larger * 1e-6 || difference < 8 * std::numeric_limits<float>::denorm_min();
    if (!whole) return false;
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (truncated < std::numeric_limits<int32_t>::min() || truncated > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(truncated);
    return true;
}

bool ToByte(std::string_view cell, uint8_t& out) {
    long long integer = 0;
    // There is no decimal path here, so 5.0 is refused although ToInt32 takes it.
    if (!ParseInteger(cell, integer) || integer < 0 || integer > 255) return false;
    out = static_cast<uint8_t>(integer);
    return true;
}

bool ToFloat(std::string_view cell, float& out) { return ParseDecimal(cell, out); }

bool ToDouble(std::string_view cell, double& out) { return ParseDecimal(cell, out); }

std::string ToText(std::string_view cell) {
    // Text without quotes is returned untouched, surrounding blanks included.
    if (std::none_of(cell.begin(), cell.end(), [](char c) { return c == '"'; })) return std::string(cell);
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        text += cell[i];
        // Skips the second quote of a pair, so two become one.
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    // Outer quotes are removed after the pairs are merged, and only when something lies between
    // them: "say ""hi""" first becomes "say "hi"" and then say "hi".
    if (text.size() >= 3 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

bool ToEnumValue(std::string_view cell, std::span<const std::pair<std::string_view, int>> names, int& out) {
    for (const auto& [name, value] : names) {
        // Names are compared with the untrimmed cell, and the first match wins.
        if (name == cell) {
            out = value;
            return true;
        }
    }
    long long number = 0;
    // A number only has to fit in an int; it is not checked against the listed enumerators.
    if (!ParseInteger(cell, number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(number);
    return true;
}

}  // namespace table_cells

namespace {

// Being a local static, the source is constructed on first use and can be installed whatever the
// order of static initialisation.
TableParser::TextSource& TableTextSource() {
    static TableParser::TextSource source;
    return source;
}

TableParser::TextSource& BuiltinTextSource() {
    static TableParser::TextSource source;
    return source;
}

// Pairs of double quotes stand for one; grid cells keep their outer quotes.
std::string UnescapeQuotes(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        text += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return text;
}

}  // namespace

std::vector<std::string_view> TableParser::SplitLines(std::string_view text) {
    // Lines end at LF, CR or both; memchr finds them a word at a time.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        std::string_view segment = text.substr(0, end);
        // Cuts the LF-ended piece again at each CR. Empty pieces are dropped, so CRLF ends one
        // line and blank lines vanish: a, CRLF, CRLF, b gives two lines. Line numbers in error
        // messages therefore count non-empty lines.
        while (!segment.empty()) {
            const void* cr = std::memchr(segment.data(), '\r', segment.size());
            size_t cut = cr ? static_cast<size_t>(static_cast<const char*>(cr) - segment.data()) : segment.size();
            if (cut > 0) lines.push_back(segment.substr(0, cut));
            // The last piece has no terminator to skip, so the step is clamped; removing more than
            // the view holds would be undefined.
            segment.remove_prefix(std::min(cut + 1, segment.size()));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string_view> TableParser::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            // The rest after the last tab is a cell too, even when empty, so an empty line gives
            // one empty cell and a trailing tab adds one.
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::vector<std::string_view> TableParser::SplitNonEmptyCells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (std::string_view cell : SplitCells(line)) {
        if (!cell.empty()) cells.push_back(cell);
    }
    return cells;
}

void TableParser::ReportCellError(const CellError& error) {
    EngineLog::Write(LogChannel::Exception,
                     "FormatException: '" + error.got + "' is not a valid " + error.want + " for " + error.name);
    std::string_view format = "ParseError: Row={0} Column={1} Name={2} Want={3} Get={4}";
    // The order must follow the placeholder numbers in the format above.
    const std::string args[] = {std::to_string(error.row), std::to_string(error.column), error.name, error.want,
                                error.got};
    EngineLog::Error(FormatComposite(format, args).value_or(std::string(format)));
}

std::optional<StringGrid> TableParser::ParseTable(std::string_view name) {
    // Goes to the built-in text directly, so a source set with SetTableTextSource has no effect on
    // grids.
    std::optional<std::string> text = FetchBuiltinText(std::string(Const::ResTables) + "/" + std::string(name));
    if (!text) {
        LogError("无法加载表格文件：" + std::string(name));
        return std::nullopt;
    }
    std::vector<std::string_view> lines = SplitLines(*text);
    if (lines.size() < 3) {
        LogError(std::string(kLineCountError) + std::string(name));
        return std::nullopt;
    }
    size_t columns = SplitNonEmptyCells(lines[1]).size() + 1;
    StringGrid grid(columns, lines.size());
    for (size_t line = 1; line < lines.size(); ++line) {
        // Empty cells are dropped before placing, so later cells move left: with a gap between 1
        // and 3, the 3 lands in column 1.
        std::vector<std::string_view> cells = SplitNonEmptyCells(lines[line]);
        // StringGrid::At does no bounds check, so a line that is too long has to be stopped here.
        if (cells.size() > columns) {
            EngineLog::Write(LogChannel::Exception, "IndexOutOfRangeException: line " + std::to_string(line + 1) +
                                                        " has more cells than the table has columns");
            LogError("表格文件行数错误：" + std::string(name));
            return std::nullopt;
        }
        for (size_t column = 0; column < cells.size(); ++column)
            grid.At(column, line - 1) = UnescapeQuotes(cells[column]);
    }
    return grid;
}

TableParser::TextSource TableParser::SetTableTextSource(TextSource source) {
    // The old source is moved out before the new one is stored, so a caller can keep it and put it
    // back later.
    TextSource previous = std::move(TableTextSource());
    TableTextSource() = std::move(source);
    return previous;
}

TableParser::TextSource TableParser::SetBuiltinTextSource(TextSource source) {
    TextSource previous = std::move(BuiltinTextSource());
    BuiltinTextSource() = std::move(source);
    return previous;
}

std::optional<std::string> TableParser::FetchTableText(std::string_view name) {
    // An empty std::function tests false. The fallback still passes through the built-in source,
    // so replacing that one also affects tables that have no source of their own.
    if (TableTextSource()) return TableTextSource()(name);
    return FetchBuiltinText(std::string(Const::ResTables) + "/" + std::string(name));
}

std::optional<std::string> TableParser::FetchBuiltinText(std::string_view path) {
    if (BuiltinTextSource()) return BuiltinTextSource()(path);
    return BuiltinResources::LoadText(path);
}

void TableParser::LogParseRequest(std::string_view name) {
    EngineLog::Error("name:" + std::string(name));
    GameLog::Debug("{0} Text Asset ", name);
}

void TableParser::LogError(std::string_view text) { EngineLog::Error(text); }

}  // namespace game
