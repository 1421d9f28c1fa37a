/*
 * Runs one batch at a time as a chain of coroutines. InputSongs fixes the folders, the first free
 * id and the table columns, then starts GetFile, which takes the files one by one: GetSongDataStr
 * appends a row with placeholders, and CreateNotePoint makes the chart and fills in that row's
 * grade. When the files are done, SortSongDataStr orders the rows, gives them their sort ids and
 * writes them to the sheets. The steps share songDataStrList and startIndex, so the row being
 * worked on must stay the last in the list.
 */
#include "usersongs/MusicMakerMono.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "data/SongDataManager.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Engine.h"
#include "foundation/EngineLog.h"
#include "foundation/FileUtility.h"
#include "usersongs/DIYChartMaker.h"
#include "usersongs/DIYNotesWriter.h"
#include "usersongs/QuilletExcelWriter.h"

namespace game {

namespace {

// Longest wait for one chart, in real time, before CreateNotePoint gives up on it.
constexpr float kChartWaitSeconds = 10.f;

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// The song table's columns, when the first sheet cannot tell them.
const std::vector<std::string>& DefaultColumns() {
    static const std::vector<std::string> columns{
        "SongId", "SortId", "Name", "Author", "RightUpTag", "Cover", "Level", "UnlockType", "UnlockNum",
        "Scene", "Note", "File", "TryStart", "TryEnd", "RunSpeed", "Hard", "BPM", "levelup", "Rank",
        "Reward", "Theme", "Volume", "Version", "Snowflake", "SceneOriginalColor", "ExistHardLevel"};
    return columns;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::filesystem::path EnvPath(const char* name, std::filesystem::path fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::move(fallback);
}

}  // namespace

void MusicMakerMono::Init() {
    std::filesystem::path assets = engine::Engine::Exists() ? engine::Engine::Instance().Roots().assets : "assets";
    std::filesystem::path data = engine::Engine::Exists() ? engine::Engine::Instance().Roots().persistentData
                                                          : FileUtility::PersistentDataPath();
    dataFolder = assets;
    tablePath = EnvPath("GAME_MUSICMAKER_TABLES", assets / "tables");
    musicSourceDicPath = EnvPath("GAME_MUSICMAKER_SOURCE", data / "MusicMaker");
}

std::string MusicMakerMono::TitleCase(const std::string& text) {
    std::string out = text;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find(' ', start);
        if (end == std::string::npos) end = out.size();
        // A word without a lower-case letter is kept, which covers digits and the empty word
        // between two spaces as well as capitals: "DJ snake" becomes "DJ Snake".
        bool allCaps = std::none_of(out.begin() + start, out.begin() + end, [](unsigned char c) { return std::islower(c); });
        if (!allCaps) {
            for (size_t i = start; i < end; ++i)
                out[i] = static_cast<char>(i == start ? std::toupper(static_cast<unsigned char>(out[i]))
                                                      : std::tolower(static_cast<unsigned char>(out[i])));
        }
        start = end + 1;
    }
    return out;
}

int MusicMakerMono::NotesPerMinute(int noteNum, double seconds) {
    const double value = noteNum / seconds * 60.0;
    // Zero seconds give infinity or not-a-number, and converting such a value, or one outside the
    // range of int, is undefined. INT_MIN stands for these cases; it gets grade 2 and sorts before
    // all other rows. In the normal case 300 notes in 120 seconds give 150, which is grade 3.
    if (!std::isfinite(value) || value >= 2147483648.0 || value < -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

int MusicMakerMono::GetZMusicNum() {
    int count = 0;
    // Counts the rows whose ids start at 11000. InputSongs adds this count to 11000 to get the
    // next id, so three such rows give 11003; this relies on those ids having no gaps.
    for (const auto& row : SongDataManager::Instance().GetAllItem())
        if (row && row->SongId > 10999) ++count;
    return count;
}

void MusicMakerMono::InputSongs() {
    if (running_) {
        EngineLog::Warning("MusicMaker: already running");
        return;
    }
    musicTargetDicPath = dataFolder / "Sounds" / "Songs";
    noteTargetDicPath = dataFolder / "Notes";
    noteTargetDicPathToResources = dataFolder / "Notes";
    startIndex = startSortId = 11000 + GetZMusicNum();
    try {
        std::vector<std::string> rows = QuilletExcelWriter::UsedRows(tablePath, kSheets.front());
        columns_.clear();
        if (rows.size() >= 2) {
            std::string field;
            // The second row of the sheet holds the column names. The added tab closes the last
            // name, which would otherwise stay in field and be lost.
            for (char c : rows[1] + "\t") {
                if (c == '\t') columns_.push_back(std::exchange(field, {}));
                else field.push_back(c);
            }
        }
    } catch (const std::exception& error) {
        EngineLog::Warning(std::string("MusicMaker: ") + error.what() + "; the default columns are used");
    }
    if (columns_.empty()) columns_ = DefaultColumns();
    // Set before the routine is started and cleared by GetFile at its end, so a second call in
    // between is turned away and cannot reset the shared indices.
    running_ = true;
    StartRoutine(GetFile(musicSourceDicPath));
}

std::string MusicMakerMono::RowText(const std::string& title, const std::string& author, const std::string& noteName) const {
    std::string displayTitle = title, displayAuthor = author;
    std::replace(displayTitle.begin(), displayTitle.end(), '_', ' ');
    // Double underscores must be replaced before single ones, or they would become two spaces:
    // "A__B_C" turns into "A&B C".
    ReplaceAll(displayAuthor, "__", "&");
    std::replace(displayAuthor.begin(), displayAuthor.end(), '_', ' ');
    const std::string id = std::to_string(startIndex);
    // The cells "-sortid+", "+hard-" and "+snowflake-" are placeholders. CreateNotePoint replaces
    // the last two once the notes are counted, and SortSongDataStr the first once the order is
    // known, so their spelling must match there.
    const std::map<std::string, std::string> values{
        {"SongId", id}, {"SortId", "-sortid+"}, {"Name", TitleCase(displayTitle)}, {"Author", TitleCase(displayAuthor)},
        {"RightUpTag", "0"}, {"Cover", id}, {"Level", "1"}, {"UnlockType", "0"}, {"UnlockNum", "0"}, {"Scene", "1"},
        {"Note", noteName}, {"File", noteName}, {"TryStart", "0"}, {"TryEnd", "15"}, {"RunSpeed", "800"},
        {"Hard", "+hard-"}, {"BPM", "200"}, {"Snowflake", "+snowflake-"}, {"Volume", "100"}, {"Version", "1"},
        {"Theme", "1"}, {"SceneOriginalColor", "0"}, {"ExistHardLevel", "0"}, {"Rank", "0"}, {"Reward", "0"}};
    std::string row;
    // A column without a value still gets its tab, so the cells after it stay under their own
    // headings.
    for (const std::string& column : columns_) {
        auto it = values.find(column);
        row += it == values.end() ? std::string() : it->second;
        row += '\t';
    }
    return row;
}

bool MusicMakerMono::GetSongDataStr(const std::string& fileName, std::string& noteName) {
    // The first " by " divides the name. With startIndex 11003, "my-song by dj-x Artlist.mp3"
    // gives the title "my_song", the author "dj_x" and the note name "11003_my_song_BY_dj_x"; the
    // row shows "My Song" and "Dj X".
    const size_t by = fileName.find(" by ");
    if (by == std::string::npos) return false;
    std::string title = fileName.substr(0, by);
    std::string author = fileName.substr(by + 4);
    ReplaceAll(author, " Artlist.mp3", "");
    if (author.size() >= 4 && author.ends_with(".mp3")) author.resize(author.size() - 4);
    std::replace(title.begin(), title.end(), '-', '_');
    std::replace(author.begin(), author.end(), '-', '_');
    noteName = std::to_string(startIndex) + "_" + title + "_BY_" + author;
    songDataStrList.push_back({RowText(title, author, noteName), 0});
    return true;
}

engine::Routine MusicMakerMono::GetFile(std::filesystem::path root) {
    // The paths are collected before the work begins, because the loop below removes files from
    // the folder being listed. Sorting them makes the ids follow the path order and not the order
    // of the listing.
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    if (error) EngineLog::Error("MusicMaker: cannot list " + root.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    std::filesystem::create_directories(musicTargetDicPath, error);
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (!name.ends_with(".mp3")) continue;
        std::string noteName;
        if (!GetSongDataStr(name, noteName)) {
            EngineLog::Warning("MusicMaker: \"" + name + "\" has no \" by \" between title and author; left alone");
            continue;
        }
        const std::filesystem::path copy = musicTargetDicPath / (noteName + ".mp3");
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            EngineLog::Error("MusicMaker: cannot copy " + name + ": " + error.message());
            // Takes back the row that GetSongDataStr has just added. startIndex is not advanced
            // either, so the next file reuses the id and no gap arises.
            songDataStrList.pop_back();
            continue;
        }
        co_await CreateNotePoint(copy);
        std::filesystem::remove(file, error);
        startIndex += 1;
    }
    SortSongDataStr();
    EngineLog::Error("哦了~~");
    co_await engine::NextFrame();
    running_ = false;
}

// The path is taken by value, so the coroutine owns it while it is suspended.
engine::Routine MusicMakerMono::CreateNotePoint(std::filesystem::path path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string clipName = path.stem().string();
    engine::AudioLoadResult decoded;
    if (!bytes.empty()) decoded = engine::DecodeAudioClip(bytes, clipName);
    if (!decoded) {
        EngineLog::Error("MusicMaker: cannot load " + path.string());
        co_return;
    }
    // The chart producer: the same onset charts as user songs, into the built-in notes.
    std::error_code error;
    std::filesystem::create_directories(noteTargetDicPath, error);
    DIYChartMaker::MakeChart(*decoded.clip, clipName, noteTargetDicPath);
    // InputSongs sets both folders to the same path, and then there is nothing to copy.
    if (noteTargetDicPathToResources != noteTargetDicPath)
        std::filesystem::copy_file(noteTargetDicPath / (clipName + ".txt"), noteTargetDicPathToResources / (clipName + ".txt"),
                                   std::filesystem::copy_options::overwrite_existing, error);
    const float waitStart = engine::Time::RealtimeSinceStartup();
    co_await engine::Until([waitStart] {
        return !DIYNotesWriter::isWriting || engine::Time::RealtimeSinceStartup() - waitStart > kChartWaitSeconds;
    });
    if (DIYNotesWriter::isWriting) {
        EngineLog::Error("MusicMaker: no chart came for " + clipName);
        co_return;
    }
    // Raised again after the wait, so the finished state of this chart is not left behind for the
    // next file's wait.
    DIYNotesWriter::isWriting = true;
    EngineLog::Error(clipName + "点文件生成");
    const int perMinute = NotesPerMinute(DIYNotesWriter::noteNum, decoded.clip->Length());
    if (songDataStrList.empty()) co_return;
    // GetFile awaits this routine right after GetSongDataStr, so the last row belongs to this
    // song.
    TempSongData& row = songDataStrList.back();
    row.noteNumPerMinutes = perMinute;
    ReplaceAll(row.songDataStr, "+hard-", std::to_string(Grade(perMinute)));
    ReplaceAll(row.songDataStr, "+snowflake-", std::to_string(perMinute));
}

void MusicMakerMono::SortSongDataStr() {
    // Rows with equal counts keep the order in which their files were taken.
    std::stable_sort(songDataStrList.begin(), songDataStrList.end(),
                     [](const TempSongData& a, const TempSongData& b) { return a.noteNumPerMinutes < b.noteNumPerMinutes; });
    try {
        for (size_t i = 0; i < songDataStrList.size(); ++i) {
            std::string text = songDataStrList[i].songDataStr;
            // Sort ids follow the position after sorting, while SongId keeps the file order: with
            // startSortId 11003 the row with the fewest notes per minute gets 11003 and the next
            // one 11004.
            ReplaceAll(text, "-sortid+", std::to_string(startSortId + static_cast<int>(i)));
            QuilletExcelWriter::AddExcelData(tablePath, kSheets, text);
        }
    } catch (const std::exception&) {
        // Logged by the writer; the rows after it are not written.
    }
    // Written rows are not written again by the next run.
    songDataStrList.clear();
}

}  // namespace game
