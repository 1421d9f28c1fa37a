#pragma once

#include <string>

namespace game {

// The stored record of a user song (a music file of the device entered by the player).
struct DIYData {
    std::string songName;
    int songId = 0;  // negative
    std::string audioPath;
    std::string noteName;
    int speed = 0;
    int type = 0;
    std::string videoId;

    // The record of the user song called name from the stored keys "DIYaudioPath" + id
    // and the others; a key that is absent keeps the field's current value.
    void GetFromPresis(const std::string& name);
    // Stores audioPath, noteName, speed, type and videoId under the keys of songId; a record
    // stored again under the same id overwrites all five.
    void WriteToPresis() const;
};

}  // namespace game
