#pragma once

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"

namespace game {

// One song-table row of the authoring tool, waiting for its sort id.
struct TempSongData {
    std::string songDataStr;
    int noteNumPerMinutes = 0;
    // 1 when this row has more notes per minute, else -1 (never 0).
    int CompareTo(const TempSongData& other) const { return noteNumPerMinutes > other.noteNumPerMinutes ? 1 : -1; }
};

// The developer's song authoring tool: turns a folder of "<title> by <author> Artlist.mp3"
// files into songs of the catalogue: audio copied under its note name, a chart made and
// graded by notes per minute, and rows appended, easiest first, to the song tables.
class MusicMakerMono : public MonoSingleton<MusicMakerMono> {
public:
    static inline const std::vector<std::string> kSheets{"songdata_en", "songdata_es", "songdata_ru"};

    // Developer settings: GAME_MUSICMAKER_TABLES (default the built-in tables folder) and
    // GAME_MUSICMAKER_SOURCE (default "<persistent data>/MusicMaker").
    std::filesystem::path tablePath;
    std::filesystem::path musicSourceDicPath;
    // The game's data folder (the built-in resources) that receives the audio and charts.
    std::filesystem::path dataFolder;

    static inline std::filesystem::path musicTargetDicPath;
    static inline std::filesystem::path noteTargetDicPath;
    static inline std::filesystem::path noteTargetDicPathToResources;
    static inline int startIndex = 1000;
    static inline int startSortId = 0;

    void Init() override;
    void InputSongs();
    static int GetZMusicNum();
    engine::Routine GetFile(std::filesystem::path root);
    // False for a name without " by " (the file is then left alone).
    bool GetSongDataStr(const std::string& fileName, std::string& noteName);
    engine::Routine CreateNotePoint(std::filesystem::path path);
    void SortSongDataStr();

    bool IsRunning() const { return running_; }
    const std::vector<TempSongData>& Rows() const { return songDataStrList; }

    // Title case: each word's first letter upper-case and the rest lower-case; words all in
    // capitals stay as they are.
    static std::string TitleCase(const std::string& text);
    static int Grade(int notesPerMinute) { return notesPerMinute > 150 ? 4 : notesPerMinute < 135 ? 2 : 3; }
    static int NotesPerMinute(int noteNum, double seconds);

private:
    std::string RowText(const std::string& title, const std::string& author, const std::string& noteName) const;

    std::vector<TempSongData> songDataStrList;
    std::vector<std::string> columns_;
    bool running_ = false;
};

}  // namespace game
