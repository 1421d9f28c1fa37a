/*
 * Loads the templates of a run, then turns a song and its chart text into a map, a road and items.
 * ResourceLoad has to be called first and its loads must have finished, since Build gives up
 * without the templates. Build checks chart and templates before it creates the map, so a failed
 * build leaves the controller's map as it was, though the camera is already reset and the speed
 * set.
 */
#include "run/MapBuild.h"

#include <array>

#include "engine/core/Number.h"
#include "foundation/GameLog.h"
#include "resources/ResmgrNative.h"
#include "run/CameraManager.h"
#include "run/GameController.h"
#include "run/ItemManager.h"
#include "run/RoadManager.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"

namespace game {

namespace {
// Stands in position by position for thresholds that are missing or unreadable in the song's text;
// the list below is used whole when the song has no text, and differs in its last value.
constexpr std::array<float, 4> kLevelDefaults = {0.2f, 0.45f, 0.75f, 1.5f};
constexpr std::array<float, 4> kLevelAbsent = {0.2f, 0.45f, 0.75f, 1.2f};
const std::string kEmptyText;
}  // namespace

void MapBuild::ResourceLoad() {
    RunServices& services = RunServices::Instance();
    RunScreens::Instance().UpdateSlider(0.6f);
    // Cleared before the request so that the result of an earlier load cannot pass for this one;
    // it turns true when a non-null template arrives.
    m_PlayerTemplateLoaded = false;
    ResmgrNative::Instance().PreLoadObject(
        "Actor/Player", [this](std::shared_ptr<const engine::ObjectTemplate> obj) { m_PlayerTemplateLoaded = obj != nullptr; });
    if (services.effects) services.effects->ResourceLoad();
    RoadManager::Instance().ResourceLoad();
    ItemManager::Instance().ResourceLoad();
}

float MapBuild::RunSpeedOf(const SongData& song) {
    float speed = static_cast<float>(song.RunSpeed) / 100.f;
    // Written as a negated test so that NaN would also fall back. A RunSpeed of 650 gives 6.5 m/s,
    // while 0 or -100 gives the default.
    if (!(speed > 0.f)) {
        GameLog::Warn("MapBuild: run speed {0} of song {1} is not positive, using 10 m/s", song.RunSpeed, song.SongId);
        return kDefaultSpeed;
    }
    return speed;
}

bool MapBuild::Build(const SongData& _sData) {
    RunServices& services = RunServices::Instance();
    return Build(_sData, services.flow ? std::string_view(services.flow->SongNoteAsset()) : std::string_view(kEmptyText));
}

bool MapBuild::Build(const SongData& _sData, std::string_view noteText) {
    RunServices& services = RunServices::Instance();
    GameController* controller = GameController::Find();
    CameraManager::Instance().Reset();
    float speed = RunSpeedOf(_sData);
    if (controller) controller->m_ActorSpeed = speed;

    // A chart that fails to parse and one left with no rows end the same way, before any road or
    // item is built.
    std::optional<NoteRows> rows = ParseNoteChart(noteText);
    if (!rows || rows->empty()) {
        GameLog::Error("MapBuild: the chart of song {0} has no rows, leaving the song", _sData.SongId);
        services.LoadFailAndBack(true);
        return false;
    }
    RoadManager& road = RoadManager::Instance();
    if (!road.HasTemplates() || !m_PlayerTemplateLoaded) {
        GameLog::Error("MapBuild: the road, ladder or runner template is missing, leaving song {0}", _sData.SongId);
        services.LoadFailAndBack(true);
        return false;
    }

    auto map = std::make_shared<Map>();
    map->m_SongData = _sData;
    map->m_NoteData = std::move(*rows);
    // The map is shared from here on: the controller keeps this pointer, and the road and item
    // builders below get the same map, with its thresholds already filled in.
    if (controller) controller->m_Map = map;

    if (services.effects) services.effects->PreLoadEffect();
    LevelDataInit(*map);
    RunScreens::Instance().UpdateSlider(0.8f);
    road.BuildRoad(map, speed);
    RunScreens::Instance().UpdateSlider(0.85f);
    ItemManager::Instance().BuildItem(map, speed);
    RunScreens::Instance().UpdateSlider(0.9f);
    return true;
}

void MapBuild::LevelDataInit(Map& map) {
    map.m_LevelData.clear();
    const std::string& levelup = map.m_SongData.levelup;
    if (levelup.empty()) {
        map.m_LevelData.assign(kLevelAbsent.begin(), kLevelAbsent.end());
        return;
    }
    // Empty parts are kept, so "250__900" has three parts and 900 stays in third place.
    std::vector<std::string_view> parts;
    std::string_view rest = levelup;
    for (;;) {
        size_t cut = rest.find('_');
        parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest = rest.substr(cut + 1);
    }
    // Runs over the defaults, not the parts, so the list ends up with four values and extra parts
    // are ignored. "300_x_800" gives 0.3, 0.45, 0.8 and 1.5.
    for (size_t i = 0; i < kLevelDefaults.size(); ++i) {
        int value = 0;
        if (i < parts.size() && engine::ParseInt(parts[i], value))
            map.m_LevelData.push_back(static_cast<float>(value) / 1000.f);
        else
            map.m_LevelData.push_back(kLevelDefaults[i]);
    }
}

float MapBuild::GetLevelDefault(int Index) {
    if (Index < 0 || Index >= static_cast<int>(kLevelDefaults.size())) return 0.f;
    return kLevelDefaults[static_cast<size_t>(Index)];
}

}  // namespace game
