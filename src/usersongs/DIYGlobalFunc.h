#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace game {

// The steps of a user-song import that outlive its windows: the storage permission before
// the search window, and the loading routine that turns a music file into the current song.
class DIYGlobalFunc {
public:
    static constexpr float kSettleSeconds = 0.15f;
    // Run speed in the song table's unit (cm/s): 10 m/s, the pace of the catalogue's
    // middle songs. A speed of 20 would crawl at 0.2 m/s and pack the road into 25 m.
    static constexpr int kUserSongSpeed = 1000;
    static constexpr float kUserSongBPM = 200.f;

    // Holds app-open advertisements back for 60 s, asks the host for the storage
    // permission, then opens the search window (granted), asks the host to request it
    // (0 or -1) or logs the unexpected answer.
    static void GetPerMissionScanning();
    // Starts loadSong on the UI root's object (else the import receiver's), so it outlives
    // the windows it closes.
    static void StartDIY(const std::string& path);
    // Decodes and charts the file on a worker while the frames go on, then writes the chart,
    // stores the user song and makes it the current song; a file that cannot be read, decoded
    // or charted (no musical attack) ends with the toast "unable_to_find_mp3_file" and
    // nothing stored.
    static engine::Routine loadSong(std::string path);

    // A file name that can name a chart in the user-charts folder and be read back by the run.
    static bool IsUsableSongName(const std::string& name);
};

}  // namespace game
