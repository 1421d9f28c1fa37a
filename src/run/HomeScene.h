#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "run/BaseScene.h"

namespace game {

// The boot scene's start-up: number culture, frame rate, country lookup, resource update,
// daily reset, language, start-up bar, then every table, then scene "Game".
class HomeScene : public BaseScene {
public:
    static constexpr int kDefaultMaxTaskCount = 5;
    static constexpr float kTableShare = 0.2f;

    std::vector<std::string> ResGroup{"Android"};
    int MaxTaskCount = kDefaultMaxTaskCount;
    // The content server ("<base>/{0}"); empty: the configured one (ServerAddresses), and
    // when that is empty too no server is asked.
    std::string RemoteUrl;
    // The geolocation endpoint; empty: the configured one, else the lookup is skipped.
    std::string CountryUrl;

    void OnAwake() override;

    void OnDownLoadFinish();
    void OnFinishLoadTables();
    static void InitAllTables();
    static void LoadGameScene();

    // 30 frames per second for device classes 1 and 2, else 60.
    static int TargetFrameRateFor(int deviceLevel) { return deviceLevel <= 2 ? 30 : 60; }
    // The start-up bar while tables load: (loaded / total) x 0.2.
    static float TableProgress(int total, int outstanding);
    // The country code of a geolocation answer: a JSON object whose "country" is a string of
    // two ASCII letters, upper-cased; nullopt for anything else.
    static std::optional<std::string> ParseCountryAnswer(std::string_view answer);

    int OutstandingTables() const { return m_Outstanding; }
    bool TablesDone() const { return m_TablesDone; }

private:
    engine::Routine LoadCountryInfo();
    engine::Routine LoadTables();

    int m_Outstanding = 0;
    bool m_TablesDone = false;
};

}  // namespace game
