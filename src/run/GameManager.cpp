#include "run/GameManager.h"

#include <cmath>

#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "data/SongDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "foundation/Vibration.h"
#include "resources/ResmgrNative.h"
#include "resources/SoundManager.h"
#include "run/GameController.h"
#include "run/GameScene.h"
#include "run/HeadlessSettlement.h"
#include "run/ItemFunction.h"
#include "run/PlayHooks.h"
#include "run/RoadManager.h"
#include "run/RunScreens.h"
#include "services/AnalyticHelper.h"

namespace game {

namespace {
constexpr const char* kReviveWnd = "ReviveWnd";

SongData* TableSong(int id) { return id == 0 ? nullptr : SongDataManager::Instance().GetItem(id); }
}  // namespace

void GameManager::Awake() {
    MonoSingleton<GameManager>::Awake();
    if (Find() && Find() != this) return;
    // The run controller, the map build and the end sequence reach the flow through these.
    RunServices::Instance().flow = this;
}

void GameManager::OnDestroy() {
    if (RunServices::Instance().flow == this) RunServices::Instance().flow = nullptr;
    MonoSingleton<GameManager>::OnDestroy();
}

void GameManager::Start() {
    Vibration::Init();
    EngineLog::Error("InitVibration");
    Vibration::SetEnabled([] { return MyDataManager::IsVibrate(); });
}

// ---------------------------------------------------------------- songs

SongData* GameManager::GetCurrentSongData() {
    if (m_currentSongData && m_currentSongData->IsDIY()) {
        m_currentSongData->IsPlay = true;
        return &*m_currentSongData;
    }
    SongData* song = TableSong(Prefs::GetInt(kCurrentSongKey, 0));
    if (!song) song = SongDataManager::Instance().GetSongBySortId(1);
    if (!song) {
        GameLog::Error("GameManager: the song catalogue has no song of sort id 1");
        return nullptr;
    }
    song->IsPlay = true;
    return song;
}

void GameManager::SetCurrentSongData(const SongData& song) {
    m_currentSongData = song;
    m_currentSongData->IsPlay = true;
    if (SongData* row = TableSong(song.SongId)) row->IsPlay = true;
    Prefs::SetInt(kCurrentSongKey, song.SongId);
}

SongData* GameManager::GetLastSongData() { return TableSong(Prefs::GetInt(kLastSongKey, 0)); }

void GameManager::SetLastSongData(const SongData& song) {
    // A user song is not in the song table: the player's place in the catalogue stays.
    if (!TableSong(song.SongId)) return;
    Prefs::SetInt(kLastSongKey, song.SongId);
}

void GameManager::SetStarCount(int value) {
    m_starCount = value;
    if (value > LastStartCount) LastStartCount = value;
}

// ---------------------------------------------------------------- flow

void GameManager::InitCurrentSongData(const SongData& songData) {
    RunScreens& screens = RunScreens::Instance();
    // The first load after start-up shows its progress on the start-up bar.
    if (!MyDataManager::Runtime().FirstStart) screens.OpenWnd("DownloadWnd");
    if (screens.WndExists("PrepareWnd")) screens.CloseWnd("PrepareWnd");
    if (GameController* controller = GameController::Find()) controller->ClearAllDatas();
    EngineLog::Error("开始游戏");
    // Copy first: the argument may be the stored row or the very copy being replaced.
    SongData song = songData;
    SetCurrentSongData(song);
    EngineLog::Error("BPM:" + std::to_string(song.BPM));
    m_Result = RunResult::None;
    m_RevivePending = false;
    m_ReviveRoutine.Stop();
    PauseGame = false;
    if (GameScene* loader = GameScene::Find())
        loader->LoadSongData();
    else
        GameLog::Error("GameManager: no song loader, song " + std::to_string(song.SongId) + " is not loaded");
    if (SongData* current = GetCurrentSongData()) current->SetIsEntered(true);
}

void GameManager::StartGame() {
    RunScreens::Instance().PreloadWnd("SettlementWnd");
    m_diamondCount = 0;
    m_starCount = 0;
    if (SongData* song = GetCurrentSongData()) {
        // A user song's audio is the clip its import decoded, not a named song clip.
        if (song->IsDIY()) SoundManager::GetOrCreate()->PlayMusicDIY(false, 0.f);
        else SoundManager::GetOrCreate()->PlayMusic(song->File, 0.f, false);
    }
    ApplyMusicDelay();
    ItemFunction::Instance().ReduceCount = 0;
    m_Result = RunResult::Playing;
}

void GameManager::ApplyMusicDelay() {
    // The calibration stores milliseconds by which the picture should lead the sound, as
    // its panel draws the beat: the road runs that far ahead of the music.
    const double delay = MyDataManager::MusicDelayTime() / 1000.0;
    GameController* controller = GameController::Find();
    const IRunner* player = controller ? controller->m_player.get() : nullptr;
    engine::AudioSource* music = SoundManager::GetOrCreate()->MusicSource();
    if (!player || !music || !music->Clip() || !std::isfinite(delay)) return;
    const double at = static_cast<double>(player->RunTime()) - delay;
    // Past the song's end (the road outlasts the music) the music stays as it is.
    if (at >= music->Clip()->Length()) return;
    if (at >= 0.0) {
        music->SetTime(at);
        if (!music->IsPlaying()) music->Play();
        return;
    }
    // The road starts first: the music waits until the road is `delay` ahead.
    music->Stop();
    music->SetTime(0.0);
    music->PlayDelayed(-at);
}

void GameManager::GamePause() {
    GameController* controller = GameController::Find();
    if (!controller) return;
    controller->SetIsPlay(false);
    PauseGame = true;
    // A death has paused the music already; the revive window's own flow goes on.
    if (m_RevivePending || RunScreens::Instance().WndExists(kReviveWnd)) return;
    SoundManager::GetOrCreate()->PauseMusic();
    RunScreens::Instance().OpenWnd("PauseWnd");
}

void GameManager::ContinueGame() {
    GameController* controller = GameController::Find();
    if (!controller) return;
    PauseGame = false;
    controller->SetIsPlay(true);
    SoundManager::GetOrCreate()->UnPauseMusic();
    ApplyMusicDelay();
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) {
        engine::Time::SetTimeScale(1.f);
        return;
    }
    GameController* controller = GameController::Find();
    if (!controller || !controller->IsPlay() || !RunScreens::Instance().WndExists("IngameWnd")) return;
    if (controller->m_player && controller->m_player->IsTrusteeshipMode()) return;
    GamePause();
}

void GameManager::PlayerDead(bool IsFallDown) {
    SoundManager::GetOrCreate()->PauseMusic();
    m_Result = RunResult::Dead;
    m_RevivePending = true;
    if (IsFallDown)
        m_ReviveRoutine = StartRoutine(OpenReviveAfter(kReviveDelay));
    else
        OpenReviveWnd();
    GameController* controller = GameController::Find();
    if (controller && controller->m_player) controller->m_player->Die(IsFallDown);
}

engine::Routine GameManager::OpenReviveAfter(float seconds) {
    co_await engine::Seconds(seconds);
    OpenReviveWnd();
}

void GameManager::OpenReviveWnd() { RunScreens::Instance().OpenWnd(kReviveWnd); }

void GameManager::GameRevive() {
    m_ReviveRoutine.Stop();
    m_RevivePending = false;
    PauseGame = false;
    m_Result = RunResult::Playing;
    GameController* controller = GameController::Find();
    if (!controller) return;
    controller->SetIsPlay(true);
    controller->Revive();
    ApplyMusicDelay();
}

void GameManager::GameWin() {
    GameController* controller = GameController::Find();
    const SongData* song = GetCurrentSongData();
    const RunOutcome& outcome = PlayHooks::Instance().outcome;
    ReportParams params;
    params["song_id"] = song ? song->SongId : 0;
    params["song_name"] = song ? song->Name : std::string();
    params["end_position"] = outcome.m_Multiple;
    params["end_position_20"] = outcome.m_SelectMultiple;
    params["2nd_floor"] = controller ? controller->m_floor : 0;
    AnalyticHelper::FireEvent(std::string(EventName(Event_DataType::game_finish)), params, {FireEventType::ShuShu});
    EngineLog::Info("GameFinish: end_position_20 = " + std::to_string(outcome.m_SelectMultiple));
    if (controller) {
        m_LastRunMoney = controller->m_player ? controller->m_player->Money() : 0;
        MyDataManager::AddRankScore(m_LastRunMoney);
        m_diamondCount = controller->ScoreToDiamond();
        controller->Close();
    }
    RoadManager::Instance().HideLadder();
    m_Result = RunResult::Win;
    Settle();
}

void GameManager::Settle() {
    RunScreens& screens = RunScreens::Instance();
    if (screens.openWnd) {
        screens.OpenWnd("SettlementWnd");
        return;
    }
    // Without the screens the stored progress is settled here, as the settlement window would.
    SongData* song = GetCurrentSongData();
    if (!song) return;
    // A won run has passed the road's end, where the in-run display lights its third star.
    if (!screens.WndExists("IngameWnd")) SetStarCount(HeadlessSettlement::kWinStars);
    HeadlessSettlement::Settle(*song, m_diamondCount, m_starCount);
}

void GameManager::LoadFailAndBack(bool isAuto) {
    SongData* failed = GetCurrentSongData();
    int failedId = failed ? failed->SongId : 0;
    if (failed) failed->IsPlay = false;
    SongData* last = GetLastSongData();
    if (last) SetCurrentSongData(*last);
    if (isAuto) RunScreens::Instance().ShowLocalizedHint(GlobalFunc::IsFreeDiskSpace() ? "network_failed" : "storage_not_enough");
    if (GameScene* loader = GameScene::Find()) loader->StopCheckLoaded();
    // Retrying the song that has just failed would fail again for ever: the list comes instead.
    if (last && last->SongId != failedId) {
        InitCurrentSongData(*last);
        return;
    }
    if (last) GameLog::Warn("GameManager: the last song " + std::to_string(failedId) + " failed itself, opening the song list");
    RunScreens& screens = RunScreens::Instance();
    if (screens.WndExists("SongListWnd")) screens.CloseWnd("SongListWnd");
    screens.OpenWnd("SongListWnd", [] {
        RunScreens& s = RunScreens::Instance();
        if (s.WndExists("DownloadWnd")) s.CloseWnd("DownloadWnd");
        if (s.WndExists("StartUpWnd")) s.CloseWnd("StartUpWnd");
        if (s.fadeInSongList) s.fadeInSongList();
    });
}

bool GameManager::IsCanBuy(int needDiamondCout, std::function<void()> AdsCallBack) {
    if (MyDataManager::DiamondCount() >= needDiamondCout) return true;
    if (const auto& queue = RunScreens::Instance().queueDiamondOffer) queue(std::move(AdsCallBack));
    return false;
}

void GameManager::ClearDataStartGame() {
    m_diamondCount = 0;
    m_starCount = 0;
}

}  // namespace game
