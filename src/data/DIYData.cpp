/*
 * Loads and stores a user song's record in Prefs, with the song id appended to each key.
 */
#include "data/DIYData.h"

#include "data/Prefs.h"
#include "foundation/GlobalFunc.h"

namespace game {

void DIYData::GetFromPresis(const std::string& name) {
    songId = GlobalFunc::GetDIYSongId(name);
    songName = name;
    const std::string id = std::to_string(songId);
    // An absent key empties audioPath, while the reads below pass the current field as fallback
    // and so keep it.
    audioPath = Prefs::GetString("DIYaudioPath" + id, "");
    noteName = Prefs::GetString("DIYnoteName" + id, noteName);
    speed = Prefs::GetInt("DIYspeed" + id, speed);
    type = Prefs::GetInt("DIYtype" + id, type);
    videoId = Prefs::GetString("DIYvideoId" + id, videoId);
}

void DIYData::WriteToPresis() const {
    // songId must be set before this; songName is not stored.
    const std::string id = std::to_string(songId);
    Prefs::SetString("DIYaudioPath" + id, audioPath);
    Prefs::SetString("DIYnoteName" + id, noteName);
    Prefs::SetInt("DIYspeed" + id, speed);
    Prefs::SetInt("DIYtype" + id, type);
    Prefs::SetString("DIYvideoId" + id, videoId);
}

}  // namespace game
