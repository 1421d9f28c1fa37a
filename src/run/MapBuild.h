#pragma once

#include <memory>
#include <string_view>

#include "foundation/Singleton.h"
#include "run/Map.h"

namespace game {

// Preloads the templates of a run and builds the map of a song: level thresholds, then the
// road, then the items (which read the road).
class MapBuild : public Singleton<MapBuild> {
public:
    static constexpr float kDefaultSpeed = 10.f;

    // Starts every template load a run needs; the loads finish over later frames.
    void ResourceLoad();
    // Builds from the flow manager's chart text of the current song.
    bool Build(const SongData& _sData);
    // Builds from chart text in hand. False (and the load abandoned) for an empty or
    // malformed chart or a missing road, ladder or runner template.
    bool Build(const SongData& _sData, std::string_view noteText);

    static void LevelDataInit(Map& map);
    static float GetLevelDefault(int Index);
    // The song's run speed in m/s; a speed of 0 or below (a bad row, a user song) is the default.
    static float RunSpeedOf(const SongData& song);

private:
    bool m_PlayerTemplateLoaded = false;
};

}  // namespace game
