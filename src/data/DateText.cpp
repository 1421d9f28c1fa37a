/*
 * Writes dates as month/day/year and parses that form or year-month-day. Parse cuts off the time,
 * splits the rest and passes the numbers to Make, which accepts real calendar dates only.
 */
#include "data/DateText.h"

#include <charconv>
#include <vector>

namespace game {

namespace {

// Four characters at most, so the int cannot overflow. The whole part must be consumed: "12a"
// fails. A minus sign can pass here, but Make refuses values below 1.
bool ReadNumber(std::string_view part, int& out) {
    if (part.empty() || part.size() > 4) return false;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && end == part.data() + part.size();
}

// Empty pieces are kept, so "1//2" gives three parts. The views point into text and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Needs a month from 1 to 12; Make tests that before calling. February 2024 gives 29, February
// 2023 gives 28.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LocalDateTime::IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<LocalDateTime> Make(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return LocalDateTime{year, month, day};
}

}  // namespace

std::string DateText::ShortDate(const LocalDateTime& date) {
    return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}

std::optional<LocalDateTime> DateText::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // The time of day is dropped: these keys hold calendar dates.
    std::string_view date = text.substr(0, text.find_first_of(" T"));
    int a = 0, b = 0, c = 0;
    if (auto parts = Split(date, '/'); parts.size() == 3) {
        if (!ReadNumber(parts[0], a) || !ReadNumber(parts[1], b) || !ReadNumber(parts[2], c) || parts[2].size() != 4)
            return std::nullopt;
        // Month comes first in this form, so "3/7/2024" becomes Make(2024, 3, 7).
        return Make(c, a, b);
    }
    if (auto parts = Split(date, '-'); parts.size() == 3) {
        if (parts[0].size() != 4 || !ReadNumber(parts[0], a) || !ReadNumber(parts[1], b) || !ReadNumber(parts[2], c))
            return std::nullopt;
        return Make(a, b, c);
    }
    return std::nullopt;
}

}  // namespace game
