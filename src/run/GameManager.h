#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/SongData.h"
#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"
#include "run/RunServices.h"

namespace game {

// What a run has come to, as the report and the tests read it.
enum class RunResult { None, Playing, Dead, Win };

// The run's flow: the current and the last song, loading a song, starting, pausing, dying,
// reviving and winning a run. Kept across scene loads; the run controller, the song loader,
// the end sequence and the screens call it.
class GameManager : public MonoSingleton<GameManager>, public IRunFlow {
public:
    static constexpr float kReviveDelay = 1.2f;
    static constexpr const char* kCurrentSongKey = "CurrentSongData_Id";
    static constexpr const char* kLastSongKey = "LastSongData_Id";

    // ---- run data kept between windows ----
    int CurrentSceneSongId = 0;
    int LastStartCount = 0;
    int m_diamondCount = 0;
    bool IsFirstOpenSongListWnd = true;
    float songListWnd_contentAnchorPos = 0.f;
    float songListWnd_scrollViewSizeHeight = 0.f;
    int SongListTabNumber = 1;
    bool PauseGame = false;
    int SelectDoopNumbrMax = 0;

    // ---- songs ----
    // The user song in memory, else the stored table song, else the song of sort id 1; the
    // song found gets IsPlay. Null only when the catalogue is empty.
    SongData* GetCurrentSongData();
    void SetCurrentSongData(const SongData& song);
    // The table row stored as the last song, or null.
    SongData* GetLastSongData();
    // Stores a catalogue song as the last song; a song the table does not know changes nothing.
    void SetLastSongData(const SongData& song);

    int StarCount() const { return m_starCount; }
    void SetStarCount(int value);

    // ---- flow ----
    void InitCurrentSongData(const SongData& songData) override;
    void StartGame();
    void GamePause();
    // The pause window's continue.
    void ContinueGame();
    void PlayerDead(bool IsFallDown) override;
    void GameRevive();
    void GameWin() override;
    void LoadFailAndBack(bool isAuto) override;
    bool IsCanBuy(int needDiamondCout, std::function<void()> AdsCallBack);
    void ClearDataStartGame();

    // ---- IRunFlow ----
    const SongData* CurrentSongData() override { return GetCurrentSongData(); }
    const std::string& SongNoteAsset() const override { return m_SongNoteAsset; }
    void SetSongNoteAsset(std::string text) { m_SongNoteAsset = std::move(text); }
    void AddSelectDoopNumbrMax() override { ++SelectDoopNumbrMax; }

    // ---- state read by the report and tests ----
    RunResult Result() const { return m_Result; }
    // The runner's money when the last run was won.
    int LastRunMoney() const { return m_LastRunMoney; }
    // The revive window is due (the 1.2 s wait after a fall) or open.
    bool IsRevivePending() const { return m_RevivePending; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine OpenReviveAfter(float seconds);
    void OpenReviveWnd();
    void Settle();
    // Puts the music where the road is, less the player's calibrated delay.
    void ApplyMusicDelay();

    std::string m_SongNoteAsset;
    std::optional<SongData> m_currentSongData;
    int m_starCount = 0;
    int m_LastRunMoney = 0;
    RunResult m_Result = RunResult::None;
    bool m_RevivePending = false;
    engine::RoutineHandle m_ReviveRoutine;
};

}  // namespace game
