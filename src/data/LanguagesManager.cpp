/*
 * Loads one language column of a text grid into a key-to-text map and answers lookups from it.
 * Initialize() first collects the language names from the header row, then picks a language, then
 * copies that column; the order matters because MyDataManager::Language() consults the list just
 * collected. Once the map is complete, listeners are told and can read the new texts through
 * Name(). Name() with arguments passes the found text on to FillPlaceholders(), which works on its
 * own and needs no loaded table.
 */
#include "data/LanguagesManager.h"

#include <algorithm>

#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/text/ArabicFixer.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/TableParser.h"

namespace game {

namespace {

// Blank text gives an empty string, which the header loop uses to skip unnamed columns. Spaces
// inside the text are kept.
std::string Trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

// Turns the two characters backslash and n, as typed in a table cell, into one line break.
// Stepping one past it resumes the search right after the new character.
std::string UnescapeLineBreaks(std::string text) {
    size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
    return text;
}

// The search string must not be empty: it would match at every position and the loop would not
// end. Skipping over the inserted text means a replacement is not searched again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// ASCII digits only. Arabic-Indic digits are several bytes each and fail here, which is why Name()
// converts them beforehand.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

LanguagesManager::LanguagesManager() { GameLog::Debug("Language Manager Construct"); }

void LanguagesManager::Initialize(const std::string& tableName, const std::string& language) {
    localizedText.clear();
    supportedList.clear();
    supportedListShow.clear();

    std::optional<StringGrid> grid = TableParser::ParseTable(tableName);
    if (!grid) {
        // Keys then show their own names; the game goes on.
        EngineLog::Error("LanguagesManager: the table " + tableName + " could not be read");
        // Counts as loaded although the map is empty, so Name() turns underscores into spaces
        // instead of returning the raw key. Listeners are not called on this path.
        loaded_ = true;
        return;
    }
    const size_t header = 0;  // line 2 of the file is row 0 of the grid
    size_t keyColumn = 0;
    std::vector<size_t> languageColumns;
    bool keyFound = false;
    for (size_t column = 0; column < grid->Columns(); ++column) {
        const auto& cell = grid->At(column, header);
        std::string name = cell ? Trim(*cell) : std::string();
        if (name.empty()) continue;
        if (name == defaultKey) {
            keyColumn = column;
            keyFound = true;
            continue;
        }
        // Skipped columns make list positions differ from grid columns, so the column is stored
        // next to the name. With headers Key, blank, English, French this holds 2 and 3, and
        // French at position 1 leads to column 3.
        languageColumns.push_back(column);
        supportedList.push_back(name);
        // Row 1 holds the display names. A missing cell, or a grid with just the header row, falls
        // back to the header name.
        const auto& show = grid->Rows() > 1 ? grid->At(column, 1) : std::nullopt;
        supportedListShow.push_back(show ? Trim(*show) : name);
    }
    if (!keyFound) EngineLog::Error("LanguagesManager: no \"Key\" column, the first column is used");

    // The stored language comes back from Language() without a check against the table, so it may
    // still be missing from the list and needs the fallback below.
    std::string chosen = language.empty() ? MyDataManager::Language() : language;
    auto position = std::find(supportedList.begin(), supportedList.end(), chosen);
    if (position == supportedList.end()) {
        chosen = defaultLanguage;
        position = std::find(supportedList.begin(), supportedList.end(), chosen);
    }
    // Empty when neither the chosen language nor English has a column; no texts are loaded then
    // and lookups show names derived from the keys.
    currentLanguage_ = position == supportedList.end() ? std::string() : chosen;
    if (position != supportedList.end()) {
        // Texts come from the language's own column; a line that lacks the cell is skipped
        // instead of taking a neighbour's text.
        size_t textColumn = languageColumns[static_cast<size_t>(position - supportedList.begin())];
        // Shaping is applied while loading, so a change through SetArabicShaping() shows up at the
        // next Initialize().
        const bool arabic = chosen == "Arabic" && arabicShaping_ == ArabicShaping::PreShaped;
        for (size_t row = 1; row < grid->Rows(); ++row) {
            const auto& key = grid->At(keyColumn, row);
            if (!key || key->empty()) continue;
            const auto& cell = grid->At(textColumn, row);
            if (!cell) {
                EngineLog::Error("LanguagesManager: " + *key + " has no " + chosen + " text (line " +
                                 std::to_string(row + 2) + ")");
                continue;
            }
            // Line breaks are restored before shaping, so the shaper meets real breaks and not a
            // backslash followed by a letter.
            std::string text = UnescapeLineBreaks(*cell);
            if (arabic) text = engine::ArabicFixer::Fix(text);
            // If a key occurs twice, the later row wins.
            localizedText.insert_or_assign(*key, std::move(text));
        }
    }
    loaded_ = true;

    // The dispatcher message depends on this test too: without listeners neither is sent.
    if (!OnLanguageChange.HasListeners()) return;
    OnLanguageChange.Invoke();
    if (engine::Engine::Exists())
        engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::LanguagleChangeUI), 0);
}

// Before any load the key comes back unchanged. Afterwards an unknown key is made readable:
// "PLAY_NOW" shows as "PLAY NOW".
std::string LanguagesManager::Name(const std::string& key) const {
    if (!loaded_) return key;
    if (auto it = localizedText.find(key); it != localizedText.end()) return it->second;
    std::string shown = key;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown;
}

std::string LanguagesManager::Name(const std::string& key, std::span<const std::string> args) const {
    std::string text = Name(key);
    // Arabic texts may write the placeholder numbers with Arabic-Indic digits. Zero and one are
    // converted; a higher number in those digits stays in the text as written.
    if (MyDataManager::Language() == "Arabic") {
        text = ReplaceAll(std::move(text), "{\u0660}", "{0}");
        text = ReplaceAll(std::move(text), "{\u0661}", "{1}");
    }
    return FillPlaceholders(text, args);
}

std::string LanguagesManager::FillPlaceholders(std::string_view text, std::span<const std::string> args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Doubled braces stand for one literal brace and are tested first, so "{{0}}" comes out as
        // "{0}" and no argument is inserted.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            // When a closing brace exists, the digit loop stops at it at the latest, so text[j] in
            // the test below stays in range.
            size_t close = text.find('}', i);
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // The limit keeps the number from overflowing. In "{12345}" reading stops after 1234,
            // the next character is a digit, and the placeholder counts as malformed.
            while (j < text.size() && IsDigit(text[j]) && index < 1000) {
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            // "{n}" or "{n:format}"; the format is accepted and not applied.
            bool wellFormed = digits && close != std::string_view::npos && (j == close || text[j] == ':' || text[j] == ',');
            // The argument goes to the output and is not scanned again, so braces inside it stay
            // as they are. "{0:N2}" with the argument "5" gives "5".
            if (wellFormed && index < args.size()) {
                out += args[index];
                i = close + 1;
                continue;
            }
            if (wellFormed) {
                out.append(text.substr(i, close - i + 1));  // past the arguments: left as written
                i = close + 1;
                continue;
            }
        }
        // A malformed brace is copied alone and scanning goes on right after it, so "{a {0}" with
        // the argument "x" still gives "{a x".
        out += c;
        ++i;
    }
    return out;
}

}  // namespace game
