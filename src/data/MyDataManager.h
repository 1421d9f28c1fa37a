/*
 * Puts typed static accessors over the string-keyed preference store. Most pairs are a single read
 * with a default and a single write under the same key; the setters and getters defined out of
 * line also notify hooks, fall back to other sources or recompute derived values. State that
 * should not outlast the process lives in MyDataRuntime, reached through Runtime(). Two of its
 * fields are caches in front of the store, the car list and the first-game flag, and
 * ResetRuntime() empties both.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Prefs.h"
#include "engine/core/Math.h"
#include "foundation/LocalDateTime.h"
#include "foundation/Singleton.h"

namespace game {

// Values of the facade that live only for the process.
struct MyDataRuntime : Singleton<MyDataRuntime> {
    // The fields of this struct have no preference key of their own. Each process starts from the
    // initialisers written here, and ResetRuntime() goes back to them.
    int DefalutOpenAdWaitTime = 0;
    std::string ChannelTag = "[NewChannel] ";
    // After the first call it is 1 if an earlier process left its mark in the store and 0 if this
    // is the first one; it then keeps that value for the rest of the process.
    int mIsFirst = -1;  // cache of IsNoFirstGame: -1 not read yet
    int PopRateUsTimesDuringThisRunning = 0;
    int GetThreeStarTimes = 0;
    // True at the start of each process, unlike IsFirstStart(), which is stored and stays false
    // once it has been set so.
    bool FirstStart = true;
    bool HideBuilding = false;
    // Separate from the stored AutoRun() setting: SetAutoRun() does not change this field.
    bool isAutoRun = false;
    std::string CountryCodeByIp;
    // No value means not loaded yet, while an empty vector means loaded with no cars parked.
    // InitCarLst() relies on that difference to parse the store once.
    std::optional<std::vector<int>> m_CarLst;  // the parked cars once loaded
};

// The player's stored progress and settings. Every value is read from and written to the
// preference store at once; only the parked-car list and the first-game flag are cached.
class MyDataManager {
public:
    // Hands out the single shared instance for reading and writing. Changes made through it are
    // seen by all callers at once and are not stored.
    static MyDataRuntime& Runtime() { return MyDataRuntime::Instance(); }

    // Text colours of the difficulty labels.
    static constexpr engine::Color EasyColor{34 / 255.f, 201 / 255.f, 6 / 255.f, 1.f};
    // Channels run from 0 to 1 and are written as 8-bit values over 255, so 150 / 255.f is about
    // 0.588. Keep the f suffix: 150 / 255 is an integer division and gives 0.
    static constexpr engine::Color HardColor{1.f, 150 / 255.f, 0.f, 1.f};
    static constexpr engine::Color ExpertColor{249 / 255.f, 84 / 255.f, 1.f, 1.f};
    static constexpr engine::Color ChallengeColor{1.f, 205 / 255.f, 1.f, 1.f};
    static constexpr engine::Color NormalColor{94 / 255.f, 248 / 255.f, 172 / 255.f, 1.f};
    static constexpr engine::Color AdColor{1.f, 64 / 255.f, 184 / 255.f, 1.f};
    static constexpr engine::Color DiamondColor{0.f, 226 / 255.f, 1.f, 1.f};
    static constexpr int Vibrate_Time_Fierce = 25;

    // The second argument is what a player gets who has nothing stored under the key. Changing
    // such a default, here or in the getters below, changes behaviour for those players and leaves
    // stored values alone. A key must match between getter and setter.
    static int DebugLevel() { return Prefs::GetInt("DebugLevel", 4); }
    static void SetDebugLevel(int v) { Prefs::SetInt("DebugLevel", v); }

    // The channel assigned by the channel table (drawn on first use).
    static std::string OtherChannel();
    // Writes the preference directly, whereas OtherChannel() asks the channel table's manager, so
    // the two do not form a plain pair.
    static void SetChannel(const std::string& name) { Prefs::SetString("OtherChannel", name); }

    static std::string Language();
    // Stores the choice and nothing more; the texts on screen change when LanguagesManager loads
    // again. Storing an empty string returns the choice to the device language.
    static void SetLanguage(const std::string& v) { Prefs::SetString("Language", v); }
    // The same answer as Language(), so a language chosen by the player takes precedence over the
    // device's here too.
    static std::string SystemLanguage() { return Language(); }

    static int LastPlaySongId();
    // Storing 0 amounts to forgetting the song: LastPlaySongId() then returns the first one by
    // sort order.
    static void SetLastPlaySongId(int v) { Prefs::SetInt("LastPlaySong", v); }
    static int StarCount() { return Prefs::GetInt("StarCount", 0); }
    // A plain write, unlike SetDiamondCount(), which also runs the hooks.
    static void SetStarCount(int v) { Prefs::SetInt("StarCount", v); }
    static int DiamondCount() { return Prefs::GetInt("DiamondCount", 0); }
    static void SetDiamondCount(int v);
    static float TotalPayNum() { return Prefs::GetFloat("TotalPayNum", 0.f); }
    static void SetTotalPayNum(float v) { Prefs::SetFloat("TotalPayNum", v); }
    // Stays true until SetIsFirstStart(false) is called; reading it does not use it up.
    static bool IsFirstStart() { return Prefs::GetPositiveFlag("my_is_first_start", true); }
    static void SetIsFirstStart(bool v) { Prefs::SetFlag("my_is_first_start", v); }
    static float ControllerSensitivity() { return Prefs::GetFloat("ControllerSensitivity", 1.6f); }
    static void SetControllerSensitivity(float v) { Prefs::SetFloat("ControllerSensitivity", v); }
    static bool IsFirstInGameWnd() { return Prefs::GetPositiveFlag("is_first_InGameWnd", true); }
    static void SetIsFirstInGameWnd(bool v) { Prefs::SetFlag("is_first_InGameWnd", v); }
    static int GameDayofYear() { return Prefs::GetInt("GameDayofYear", 0); }
    static void SetGameDayofYear(int v) { Prefs::SetInt("GameDayofYear", v); }
    static bool IsOldUserNextDay() { return Prefs::GetFlag("IsOldUserNextDay", false); }
    static void SetIsOldUserNextDay(bool v) { Prefs::SetFlag("IsOldUserNextDay", v); }
    static int OpenVipWndTimesDay() { return Prefs::GetInt("OpenVipWndTimesDay", 0); }
    // The daily and the total count have separate keys. Raising one does not raise the other, so a
    // caller that wants both must write both.
    static void SetOpenVipWndTimesDay(int v) { Prefs::SetInt("OpenVipWndTimesDay", v); }
    static int OpenVipWndTimes() { return Prefs::GetInt("OpenVipWndTimes", 0); }
    static void SetOpenVipWndTimes(int v) { Prefs::SetInt("OpenVipWndTimes", v); }
    static bool DayAutoPopPrepareSkin() { return Prefs::GetFlag("DayAutoPopPrepareSkin", false); }
    static void SetDayAutoPopPrepareSkin(bool v) { Prefs::SetFlag("DayAutoPopPrepareSkin", v); }
    static bool NewUserAutoPopPrepareSkinPanel() { return Prefs::GetFlag("NewUserAutoPopPrepareSkinPanel", false); }
    static void SetNewUserAutoPopPrepareSkinPanel(bool v) { Prefs::SetFlag("NewUserAutoPopPrepareSkinPanel", v); }
    // More than a read: the first call in a process also writes the mark that makes the next
    // process answer true. Calling it earlier or from a new place can therefore settle that answer
    // sooner.
    static bool IsNoFirstGame();
    static bool IsVibrate() { return Prefs::GetFlag("IsVibrate", true); }
    static void SetIsVibrate(bool v);
    static int FirstLoadAdTimes() { return Prefs::GetInt("FirstLoadAdTimes", 0); }
    static void SetFirstLoadAdTimes(int v) { Prefs::SetInt("FirstLoadAdTimes", v); }
    // The key is "PlayGameTimes", not the method's name. Renaming it would reset the count of
    // existing players.
    static int OpenSettlementWndTimes() { return Prefs::GetInt("PlayGameTimes", 0); }
    static void SetOpenSettlementWndTimes(int v) { Prefs::SetInt("PlayGameTimes", v); }
    static LocalDateTime LastPrePareWndDate();
    static void SetLastPrePareWndDate(const LocalDateTime& v);
    static int NotClickWeaponBtnInPlayGameWndTimes() { return Prefs::GetInt("NotClickWeaponBtnInPlayGameWndTimes", 0); }
    static void SetNotClickWeaponBtnInPlayGameWndTimes(int v) { Prefs::SetInt("NotClickWeaponBtnInPlayGameWndTimes", v); }
    static int ReviveTimes() { return Prefs::GetInt("ReviveTimes", 0); }
    static void SetReviveTimes(int v) { Prefs::SetInt("ReviveTimes", v); }
    static int ATTResult() { return Prefs::GetInt("ATTResult", 0); }
    static void SetATTResult(int v) { Prefs::SetInt("ATTResult", v); }
    static bool IsVIP() { return Prefs::GetFlag("IsVIP", false); }
    static void SetIsVIP(bool v);
    static int MusicDelayTime() { return Prefs::GetInt("MusicDelayTime", 0); }
    static void SetMusicDelayTime(int v) { Prefs::SetInt("MusicDelayTime", v); }
    static float DragSensitive() { return Prefs::GetFloat("DragSensitive", 8.f); }
    static void SetDragSensitive(float v) { Prefs::SetFloat("DragSensitive", v); }
    static bool RateUsIsAlready() { return Prefs::GetFlag("RateUsIsAlready", false); }
    static void SetRateUsIsAlready(bool v) { Prefs::SetFlag("RateUsIsAlready", v); }
    static std::string PopRateUsDateAndTimes();
    // Stores the text as given. The getter's default is a date, "#" and a count, so writers should
    // keep that shape for readers that split it.
    static void SetPopRateUsDateAndTimes(const std::string& v) { Prefs::SetString("PopRateUsDateAndTimes", v); }
    static int OpenRateUsWndTimes() { return Prefs::GetInt("OpenRateUsWndTimes", 0); }
    static void SetOpenRateUsWndTimes(int v) { Prefs::SetInt("OpenRateUsWndTimes", v); }
    static bool ClickPrepareWndSkinBtn() { return Prefs::GetFlag("ClickPrepareWndSkinBtn", false); }
    static void SetClickPrepareWndSkinBtn(bool v) { Prefs::SetFlag("ClickPrepareWndSkinBtn", v); }
    static bool ClickMainMenuShopBtn() { return Prefs::GetFlag("ClickMainMenuShopBtn", false); }
    static void SetClickMainMenuShopBtn(bool v) { Prefs::SetFlag("ClickMainMenuShopBtn", v); }
    static bool ClickShopIAPTab() { return Prefs::GetFlag("ClickShopIAPTab", false); }
    static void SetClickShopIAPTab(bool v) { Prefs::SetFlag("ClickShopIAPTab", v); }
    static bool AutoRun() { return Prefs::GetFlag("AutoRun", false); }
    static void SetAutoRun(bool v) { Prefs::SetFlag("AutoRun", v); }
    static int DayAdvCount() { return Prefs::GetInt("DayAdvCount", 0); }
    // Nothing in this pair looks at the date, so starting again at zero for a new day is up to the
    // caller.
    static void SetDayAdvCount(int v) { Prefs::SetInt("DayAdvCount", v); }
    static int DayAdiCount() { return Prefs::GetInt("DayAdiCount", 0); }
    static void SetDayAdiCount(int v) { Prefs::SetInt("DayAdiCount", v); }
    static bool UseGreenScene() { return Prefs::GetFlag("UseGreenScene", false); }
    static void SetUseGreenScene(bool v) { Prefs::SetFlag("UseGreenScene", v); }
    static bool IsFreeRevive() { return Prefs::GetFlag("IsFreeRevive", false); }
    static void SetIsFreeRevive(bool v) { Prefs::SetFlag("IsFreeRevive", v); }
    // This switch and the two unlock flags below have their own keys. SetIsVIP() does not touch
    // them, so code that grants them together has to set each one.
    static bool RemoveInterAd() { return Prefs::GetFlag("RemoveInterAd", false); }
    static void SetRemoveInterAd(bool v) { Prefs::SetFlag("RemoveInterAd", v); }
    static bool UnlockAllSkins() { return Prefs::GetFlag("UnlockAllSkins", false); }
    static void SetUnlockAllSkins(bool v) { Prefs::SetFlag("UnlockAllSkins", v); }
    static bool UnlockAllSongs() { return Prefs::GetFlag("UnlockAllSongs", false); }
    static void SetUnlockAllSongs(bool v) { Prefs::SetFlag("UnlockAllSongs", v); }
    static float GetDiamondsPercent() { return Prefs::GetFloat("GetDiamondsPercent", 0.f); }
    // The value itself is named GetDiamondsPercent, hence the doubled verb.
    static void SetGetDiamondsPercent(float v) { Prefs::SetFloat("GetDiamondsPercent", v); }
    // Skin 0 is treated as not chosen: both a missing key and a stored 0 give 1, so callers do not
    // see 0. Other numbers pass through without a check against any table.
    static int PlayerSkinID() {
        int id = Prefs::GetInt("PlayerSkinID", 1);
        return id == 0 ? 1 : id;
    }
    static void SetPlayerSkinID(int v) { Prefs::SetInt("PlayerSkinID", v); }
    // The level is kept under "UnlockedSongsCount" and starts at 1. Search for the key as well as
    // the method name when tracing who changes it.
    static int PlayerLevel() { return Prefs::GetInt("UnlockedSongsCount", 1); }
    static void SetPlayerLevel(int v) { Prefs::SetInt("UnlockedSongsCount", v); }
    // One of three separate settings with similar names: this one defaults to 7,
    // ControllerSensitivity() to 1.6 and DragSensitive() to 8. Setting one leaves the others as
    // they are.
    static float Sensitivity() { return Prefs::GetFloat("Sensitivity", 7.f); }
    static void SetSensitivity(float v) { Prefs::SetFloat("Sensitivity", v); }
    static float CMDeadZoneWidth() { return Prefs::GetFloat("CMDeadZoneWidth", 0.8f); }
    static void SetCMDeadZoneWidth(float v) { Prefs::SetFloat("CMDeadZoneWidth", v); }
    static float CMCameraDistanRate() { return Prefs::GetFloat("CMCameraDistanRate", 1.f); }
    static void SetCMCameraDistanRate(float v) { Prefs::SetFloat("CMCameraDistanRate", v); }
    static float CMCameraMaxDamping() { return Prefs::GetFloat("CMCameraMaxDamping", 3.f); }
    static void SetCMCameraMaxDamping(float v) { Prefs::SetFloat("CMCameraMaxDamping", v); }
    // Stored 1 for true and 2 for false.
    static bool ShowShopRedPoint() { return Prefs::GetInt("ShowShopRedPoint", 1) == 1; }
    // The getter compares with 1, so a stored 0 or any other number also reads as false, while a
    // missing key reads as true.
    static void SetShowShopRedPoint(bool v) { Prefs::SetInt("ShowShopRedPoint", v ? 1 : 2); }
    // True means the prompt may still appear, although the key is called "IsClickRate". Keep the
    // value's sense in mind when reading the store directly.
    static bool IsCanPopRateUs() { return Prefs::GetFlag("IsClickRate", true); }
    static void SetIsCanPopRateUs(bool v) { Prefs::SetFlag("IsClickRate", v); }
    static bool SongListRedPoint() { return Prefs::GetFlag("SongListRedPoint", true); }
    static void SetSongListRedPoint(bool v) { Prefs::SetFlag("SongListRedPoint", v); }
    static std::string LastPopRateUsWndTime() { return Prefs::GetString("LastPopRateUsWndTime", ""); }
    static void SetLastPopRateUsWndTime(const std::string& v) { Prefs::SetString("LastPopRateUsWndTime", v); }
    // Returns -1 as long as nothing is stored, so a caller has to tell that apart from a real
    // speed.
    static float SawMoveSpeed() { return Prefs::GetFloat("SawMoveSpeed", -1.f); }
    static void SetSawMoveSpeed(float v) { Prefs::SetFloat("SawMoveSpeed", v); }
    static int CurrentSceneId() { return Prefs::GetInt("CurrentSceneId", 1001); }
    static void SetCurrentSceneId(int v) { Prefs::SetInt("CurrentSceneId", v); }
    static int RankScore() { return Prefs::GetInt("RankScore", 0); }
    // Replaces the whole score. To add to it use AddRankScore(), which also handles the range
    // limit.
    static void SetRankScore(int v) { Prefs::SetInt("RankScore", v); }
    // Adds a run's money to the rank score, saturating instead of wrapping.
    static void AddRankScore(int64_t money) { Prefs::AddClamped("RankScore", money); }
    static int LastRank() { return Prefs::GetInt("LastRank", 999); }
    static void SetLastRank(int v) { Prefs::SetInt("LastRank", v); }
    static int MyFlagInit() { return Prefs::GetInt("MyFlagInit", 0); }
    // 0 means the country lookup has not run yet. Writing 0 again makes the next MyFlag() call ask
    // the host once more.
    static void SetMyFlagInit(int v) { Prefs::SetInt("MyFlagInit", v); }
    static int EndingShowADUICount() { return Prefs::GetInt("EndingShowADUICount", 0); }
    static void SetEndingShowADUICount(int v) { Prefs::SetInt("EndingShowADUICount", v); }
    static int EndingShowADUICarIndex() { return Prefs::GetInt("EndingShowADUICarIndex", 0); }
    static void SetEndingShowADUICarIndex(int v) { Prefs::SetInt("EndingShowADUICarIndex", v); }
    static std::string MyFlag();
    static void SetMyFlag(const std::string& v) { Prefs::SetString("MyFlag", v); }
    static int IsFristShowRevive() { return Prefs::GetInt("IsFristShowRevive", 1); }
    static void SetIsFristShowRevive(int v) { Prefs::SetInt("IsFristShowRevive", v); }

    // Each level has its own key made from the number, so level 3 reads "SkinLevelID3". 0 means
    // none stored. Any level can be stored, but the money bonus counts levels 1 to 4.
    static int GetSkinID(int level) { return Prefs::GetInt("SkinLevelID" + std::to_string(level), 0); }
    static void SetSkinID(int level, int id);
    // A derived value without a setter of its own. Reading it does not recompute it, so after a
    // change to the bonus tables it keeps the old sum until a skin or car changes or
    // CalculationMoneyAddPercent() is called.
    static int MoneyAddPercent() { return Prefs::GetInt("MoneyAddPercent", 0); }
    static void CalculationMoneyAddPercent();

    // Loads the list if needed and returns a reference to the cached vector. AddCar() and
    // RemoveCar() change that same vector, so copy it before looping over it with either of them
    // in the body.
    static const std::vector<int>& GetCarLst();
    static void AddCar(int id);
    static void RemoveCar(int id);
    // Calling this early is optional, since the other list methods do it on demand; repeated calls
    // return at once.
    static void InitCarLst();
    static void SaveCarLst();

    // Forgets the process caches (the next read goes to the store again), as a new
    // process would. Tests and the headless restart use it.
    static void ResetRuntime();
};

}  // namespace game
