#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "foundation/Singleton.h"

namespace game {

class SongData;

// A value of an analytics parameter.
using AnalyticsValue = std::variant<int64_t, double, std::string, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// What the data layer asks of higher layers. Each hook is installed by the layer that owns
// the service (UI root, analytics router, sound player) at start-up; an empty hook means the
// service is not there yet and the call is skipped.
class DataHooks : public Singleton<DataHooks> {
public:
    // The resource bar's diamond refresh; empty while there is no UI root or no bar.
    std::function<void(bool isDoT)> updateDiamond;
    // A user property for the ThinkingData outlet ("diamond", "total_song").
    std::function<void(const std::string& name, const AnalyticsParams& params)> addUserSet;
    // An event for the ThinkingData outlet only.
    std::function<void(const std::string& name, const AnalyticsParams& params)> fireShushuEvent;
    // The open song list recomputes its scroll view (membership change).
    std::function<void()> songListSetScrollViewSize;
    // The application's version text, compared by the channel re-draw rule.
    std::function<std::string()> applicationVersion;

    // Song preview through the sound layer: the preview song, and a one-resource audio
    // preload reporting progress and then 0 (loaded) or -1 (failed).
    std::function<void(const SongData* song)> setPreviewSong;
    std::function<const SongData*()> previewSong;
    std::function<void(const std::string& file, std::function<void(float)> onProgress,
                       std::function<void(int index)> onDone)>
        preloadSongAudio;

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("updateDiamond", updateDiamond);
        visit("addUserSet", addUserSet);
        visit("fireShushuEvent", fireShushuEvent);
        visit("songListSetScrollViewSize", songListSetScrollViewSize);
        visit("applicationVersion", applicationVersion);
        visit("setPreviewSong", setPreviewSong);
        visit("previewSong", previewSong);
        visit("preloadSongAudio", preloadSongAudio);
    }

    // Helpers that skip an empty hook.
    void AddUserSet(const std::string& name, const AnalyticsParams& params) const {
        if (addUserSet) addUserSet(name, params);
    }
    void FireShushuEvent(const std::string& name, const AnalyticsParams& params) const {
        if (fireShushuEvent) fireShushuEvent(name, params);
    }
    std::string ApplicationVersion() const { return applicationVersion ? applicationVersion() : "1.0"; }

    // Back to no hooks (tests).
    void Reset() { *this = DataHooks(); }
};

}  // namespace game
