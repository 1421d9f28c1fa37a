/*
 * Implements the settings that need more than one read or write of the preference store: side
 * effects, fallbacks, one-time steps and the parked-car list. The car list is parsed from one
 * comma-separated text on first use, kept in the runtime struct and written back after each
 * change. The money bonus is derived from skins and cars, so SetSkinID() and SaveCarLst()
 * recompute it after storing their own data.
 */
#include "data/MyDataManager.h"

#include <algorithm>
#include <charconv>

#include "data/ActorTables.h"
#include "data/ChannelData.h"
#include "data/DataHooks.h"
#include "data/DateText.h"
#include "data/DeviceLanguage.h"
#include "data/LanguagesManager.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "foundation/Constants.h"
#include "foundation/GlobalFunc.h"
#include "foundation/Vibration.h"

namespace game {

std::string MyDataManager::OtherChannel() { return ChannelDataManager::Instance().GetChannel(); }

// The old balance must be read before the write, or no rise could be seen. The update hook runs on
// each call, also when the balance falls; the user property is sent just for a rise of more than
// 10, so 100 to 110 does not count and 100 to 111 does.
void MyDataManager::SetDiamondCount(int value) {
    const int old = DiamondCount();
    Prefs::SetInt("DiamondCount", value);
    // In 64 bits: a balance near the int32 limit must not wrap the comparison.
    const bool bigRise = static_cast<int64_t>(old) + 10 < static_cast<int64_t>(value);
    const DataHooks& hooks = DataHooks::Instance();
    if (hooks.updateDiamond) hooks.updateDiamond(bigRise);
    if (bigRise) hooks.AddUserSet("diamond", {{"diamond", int64_t{value}}});
}

void MyDataManager::SetIsVIP(bool value) {
    Prefs::SetFlag("IsVIP", value);
    // Switching VIP off is stored and nothing else; neither the list resize nor the refresh
    // message follows.
    if (!value) return;
    if (const auto& resize = DataHooks::Instance().songListSetScrollViewSize) resize();
    if (engine::Engine::Exists())
        engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::VIPRefresh));
}

void MyDataManager::SetIsVibrate(bool value) {
    Prefs::SetFlag("IsVibrate", value);
    // The switch is a callback that holds its own copy of the value, so it must be replaced on
    // each change.
    Vibration::SetSwitch([value] { return value; });
}

// A stored language wins and is returned unchecked. Otherwise the device language is used if the
// loaded table lists it; before the first load that list is empty and the answer is "English".
std::string MyDataManager::Language() {
    std::string stored = Prefs::GetString("Language", "");
    if (!stored.empty()) return stored;
    std::string candidate = DeviceLanguage::Current();
    if (candidate == "Chinese") candidate = "ChineseSimplified";
    if (candidate == "Unknown") candidate = "English";
    const auto& supported = LanguagesManager::Instance().SupportedList();
    if (std::find(supported.begin(), supported.end(), candidate) != supported.end()) return candidate;
    return "English";
}

// A stored 0 counts as no song. The first song by sort order stands in, and 0 comes back if there
// is none.
int MyDataManager::LastPlaySongId() {
    int stored = Prefs::GetInt("LastPlaySong", 0);
    if (stored != 0) return stored;
    const SongData* first = SongDataManager::Instance().GetSongBySortId(1);
    return first ? first->SongId : 0;
}

bool MyDataManager::IsNoFirstGame() {
    MyDataRuntime& runtime = Runtime();
    if (runtime.mIsFirst == -1) {
        // The read has to come before the write below. A day of the year is at least 1, so the
        // stored number makes the next process answer true, while the cache keeps this one at its
        // first answer.
        runtime.mIsFirst = Prefs::GetInt("is_first_game", 0) > 0 ? 1 : 0;
        Prefs::SetInt("is_first_game", LocalDateTime::Now().DayOfYear());
    }
    return runtime.mIsFirst == 1;
}

// Missing or unreadable text gives the epoch date, so callers get a valid date in either case.
LocalDateTime MyDataManager::LastPrePareWndDate() {
    std::string text = Prefs::GetString("LastPrePareWndDate", DateText::ShortDate(DateText::Epoch()));
    return DateText::Parse(text).value_or(DateText::Epoch());
}

void MyDataManager::SetLastPrePareWndDate(const LocalDateTime& value) {
    Prefs::SetString("LastPrePareWndDate", DateText::ShortDate(value));
}

std::string MyDataManager::PopRateUsDateAndTimes() {
    return Prefs::GetString("PopRateUsDateAndTimes", DateText::ShortDate(DateText::Epoch()) + "#0");
}

std::string MyDataManager::MyFlag() {
    if (MyFlagInit() == 0) {
        // Set before the country is asked for, so a failed lookup is not repeated on later calls;
        // the flag then stays empty until one is set.
        SetMyFlagInit(1);
        std::string code = GlobalFunc::GetMobileCountryCode();
        // "Error" is the host's answer when it cannot tell; it is no country.
        if (!code.empty() && code != "Error") SetMyFlag(code);
    }
    return Prefs::GetString("MyFlag", "");
}

// The skin must be stored first, since the recalculation reads it back through GetSkinID().
void MyDataManager::SetSkinID(int level, int id) {
    Prefs::SetInt("SkinLevelID" + std::to_string(level), id);
    CalculationMoneyAddPercent();
}

// Adds up the bonus of the skins at levels 1 to 4 and of each parked car. Ids without a table row
// add nothing. The sum is kept in 64 bits and clamped at the end, so many large rows cannot wrap
// it.
void MyDataManager::CalculationMoneyAddPercent() {
    int64_t sum = 0;
    auto& characters = ActorDataCharacterDataManager::Instance();
    for (int level = 1; level <= 4; ++level) {
        if (const ActorDataCharacterData* row = characters.Find(GetSkinID(level))) sum += row->DiamondAddPercent;
    }
    auto& cars = ActorDataCarDataManager::Instance();
    for (int id : GetCarLst()) {
        if (const ActorDataCarData* row = cars.Find(id)) sum += row->DiamondAddPercent;
    }
    Prefs::SetInt("MoneyAddPercent", ClampToInt32(sum));
}

void MyDataManager::InitCarLst() {
    MyDataRuntime& runtime = Runtime();
    if (runtime.m_CarLst) return;
    // The list must exist before AddCar() runs, because AddCar() calls back into this method; the
    // early return then ends the recursion.
    runtime.m_CarLst.emplace();
    std::string text = Prefs::GetString("CarLstInit", "");
    if (text.empty()) {
        AddCar(2001);
        return;
    }
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // For "2001,2003" the first pass takes 4 characters from 0, the second starts at 5 and,
        // with no comma left, runs to the end.
        std::string_view part(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
        int id = 0;
        // Comparing the end pointer rejects trailing characters: "12x" parses as 12 but does not
        // use up the whole part.
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // A part that is no number is left out rather than parked as car 0.
        if (error == std::errc() && end == part.data() + part.size())
            runtime.m_CarLst->push_back(id);
        else
            EngineLog::Error("CarLstInit: '" + std::string(part) + "' is not a car id");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

const std::vector<int>& MyDataManager::GetCarLst() {
    InitCarLst();
    return *Runtime().m_CarLst;
}

void MyDataManager::AddCar(int id) {
    InitCarLst();
    std::vector<int>& cars = *Runtime().m_CarLst;
    // A car already parked is ignored, which also saves the write and the recalculation.
    if (std::find(cars.begin(), cars.end(), id) != cars.end()) return;
    cars.push_back(id);
    SaveCarLst();
}

void MyDataManager::RemoveCar(int id) {
    InitCarLst();
    std::vector<int>& cars = *Runtime().m_CarLst;
    auto it = std::find(cars.begin(), cars.end(), id);
    if (it == cars.end()) return;
    cars.erase(it);
    SaveCarLst();
}

// The list must already be loaded, since the optional is dereferenced unchecked; AddCar() and
// RemoveCar() see to that by calling InitCarLst() first.
void MyDataManager::SaveCarLst() {
    std::string text;
    for (int id : *Runtime().m_CarLst) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    Prefs::SetString("CarLstInit", text);
    CalculationMoneyAddPercent();
}

// Replaces the contents of the one instance, so a reference obtained from GetCarLst() before this
// call is no longer valid.
void MyDataManager::ResetRuntime() { MyDataRuntime::Instance() = MyDataRuntime(); }

}  // namespace game
