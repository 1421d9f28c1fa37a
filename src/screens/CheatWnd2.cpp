/*
 * Turns text typed into the console into effects through a table of commands. RunCommand tests the
 * text against the rows in order and does not stop at the first match. For a match it cuts the
 * command word out, parses the rest as the type the row asks for, runs the effect and then closes,
 * hides or keeps the window as the row says. After the table come two special forms: a sensitivity
 * command that tolerates bad numbers, and a bare integer that picks a channel. The parsers return
 * an empty optional on bad input, and the caller decides what that means.
 */
#include "screens/CheatWnd2.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <variant>
#include <vector>

#include "data/ChannelData.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "data/Prefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/GoldFingerManager.h"
#include "run/GameController.h"
#include "screens/GetRewardWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AdDataStore.h"
#include "services/AdsManager.h"
#include "services/ServicesStartup.h"
#include "services/Taichi.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

std::string_view Trim(std::string_view text) {
    // isspace has undefined behaviour for negative char values, hence the cast; Lower takes
    // unsigned char for the same reason with tolower.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Contains accepts the command anywhere in the text. EqualsAnyCase lowers the typed text but not
// the row's, so such a row must be written in lower case.
enum class Match { Contains, Equals, EqualsAnyCase };
enum class Then { Close, Hide, Stay };

// What a row does with its argument: none, a float, an integer or the text itself.
struct NoArgument {};
struct FloatArgument {};
struct IntArgument {};
struct TextArgument {};
using Argument = std::variant<NoArgument, FloatArgument, IntArgument, TextArgument>;
using Value = std::variant<std::monostate, float, int, std::string>;

// The alternative held in argument decides which alternative of Value the effect receives. The two
// must agree: an effect that reads a float in a row declared with IntArgument would make std::get
// throw.
struct Command {
    const char* text;
    Match match;
    Argument argument;
    std::function<void(const Value&)> effect;
    Then then;
};

float FloatOf(const Value& v) { return std::get<float>(v); }
int IntOf(const Value& v) { return std::get<int>(v); }

void StoreFloat(const char* key, const Value& v) { Prefs::SetFloat(key, FloatOf(v)); }

void SetIngameDebug(bool on) {
    if (GameController* controller = GameController::Find()) controller->SetIngameDebugActive(on);
}

void RunTarget(const std::function<void()>& target, const char* what) {
    // The target is a hook that may not be set, and calling an empty std::function would throw, so
    // that case is logged instead.
    if (target) return target();
    GameLog::Error(std::string("[CheatWnd2] ") + what + " is not in this build");
}

void ToggleFps() {
    GoldFingerManager* switches = GoldFingerManager::GetOrCreate();
    // The switch is flipped first and the widget follows it, so the setting changes even when
    // there is no UI root or counter to show it.
    switches->setShowFps(!switches->showFps());
    if (UIRoot* root = UIRoot::Find())
        if (UIItem* fps = root->Fps()) fps->SetActive(switches->showFps());
}

void ClearAndQuit() {
    // Also wipes the keys that other rows write, such as "MusicDelayTime". The row for this
    // matches the exact text "clear", so a longer text that merely contains the word deletes
    // nothing.
    Prefs::Store().DeleteAll();
    GameLog::Warn("[CheatWnd2] every stored preference deleted; quitting");
    engine::Engine::Instance().Quit();
}

void ShowMediationDebugger() {
    if (platform::DesktopMediationSdk* sdk = ServicesStartup::Instance().DesktopAds()) sdk->ShowMediationDebugger();
    else GameLog::Error("[CheatWnd2] no advertisement SDK to debug");
}

const std::vector<Command>& Commands() {
    // Built on the first call and kept from then on. Row order is the order in which effects run
    // when a text matches several rows. Pairs such as "autorun" and "autorunno" depend on
    // whole-text matching: with Contains, the longer word would trigger both rows.
    static const std::vector<Command> commands{
        {"sawspeed@", Match::Contains, FloatArgument{}, [](const Value& v) { StoreFloat("SawMoveSpeed", v); }, Then::Close},
        {"lmd@", Match::Contains, FloatArgument{}, [](const Value& v) { StoreFloat("Sensitivity", v); }, Then::Close},
        {"debugopen", Match::Contains, NoArgument{}, [](const Value&) { SetIngameDebug(true); }, Then::Close},
        {"debugclose", Match::Contains, NoArgument{}, [](const Value&) { SetIngameDebug(false); }, Then::Close},
        {"lmd@", Match::Contains, FloatArgument{}, [](const Value& v) { StoreFloat("Sensitivity", v); }, Then::Close},
        {"cm@", Match::Contains, FloatArgument{}, [](const Value& v) { StoreFloat("CMDeadZoneWidth", v); }, Then::Close},
        {"tj@", Match::Contains, FloatArgument{},
         [](const Value& v) { Taichi::GetOrCreate()->ImpressionSuccessRevenue001Event(FloatOf(v)); }, Then::Close},
        {"cameraxd@", Match::Contains, FloatArgument{}, [](const Value&) {}, Then::Close},
        {"logshow", Match::Contains, NoArgument{},
         [](const Value&) {
             // Stored first and then read back, so the running level follows the stored one; the 4
             // would apply only if the key were absent.
             Prefs::SetInt("DebugLevel", static_cast<int>(EDebugLevel::Debug));
             GameLog::SetDebugLevel(Prefs::GetInt("DebugLevel", 4));
         },
         Then::Close},
        {"zhengdong@", Match::Contains, FloatArgument{}, [](const Value&) {}, Then::Close},
        {"addebug", Match::Contains, NoArgument{}, [](const Value&) { ShowMediationDebugger(); }, Then::Close},
        {"clear", Match::Equals, NoArgument{}, [](const Value&) { ClearAndQuit(); }, Then::Stay},
        {"openadshow", Match::Contains, NoArgument{}, [](const Value&) {}, Then::Stay},
        {"zs@", Match::Contains, IntArgument{},
         [](const Value& v) {
             SongGlobalFunc::AddDiamond(IntOf(v));
         },
         Then::Close},
        {"fps", Match::Equals, NoArgument{}, [](const Value&) { ToggleFps(); }, Then::Hide},
        {"channel@", Match::Contains, TextArgument{},
         [](const Value& v) { MyDataManager::SetChannel(std::get<std::string>(v)); }, Then::Close},
        {"mdt@", Match::Contains, IntArgument{}, [](const Value& v) { Prefs::SetInt("MusicDelayTime", IntOf(v)); },
         Then::Close},
        {"adicount@", Match::Contains, IntArgument{},
         [](const Value& v) { VonkaGameLibs::DataManager::Instance().SetDayAdiCount(IntOf(v)); }, Then::Close},
        {"advcount@", Match::Contains, IntArgument{},
         [](const Value& v) { VonkaGameLibs::DataManager::Instance().SetDayAdvCount(IntOf(v)); }, Then::Close},
        {"autorun", Match::EqualsAnyCase, NoArgument{}, [](const Value&) { MyDataManager::Runtime().isAutoRun = true; },
         Then::Close},
        {"autorunno", Match::EqualsAnyCase, NoArgument{}, [](const Value&) { MyDataManager::Runtime().isAutoRun = false; },
         Then::Close},
        {"camera@", Match::Contains, FloatArgument{}, [](const Value& v) { StoreFloat("CMCameraDistanRate", v); },
         Then::Close},
        {"showreward", Match::EqualsAnyCase, NoArgument{},
         [](const Value&) { GetRewardWnd::GetOrCreate()->Open(); },
         Then::Close},
        {"xianzhen@", Match::Contains, IntArgument{}, [](const Value& v) { engine::Time::SetTargetFrameRate(IntOf(v)); },
         Then::Close},
        {"musicmaker", Match::EqualsAnyCase, NoArgument{},
         [](const Value&) { RunTarget(ConsoleTargets::Instance().importSongs, "the song authoring tool"); }, Then::Close},
        {"greenc", Match::EqualsAnyCase, NoArgument{}, [](const Value&) { Prefs::SetFlag("UseGreenScene", true); },
         Then::Close},
        {"greencno", Match::EqualsAnyCase, NoArgument{}, [](const Value&) { Prefs::SetFlag("UseGreenScene", false); },
         Then::Close},
    };
    return commands;
}

bool Matches(const Command& command, const std::string& text) {
    switch (command.match) {
        // The argument may stand on either side of the command: "zs@50" and "50zs@" both match and
        // both leave "50".
        case Match::Contains: return text.find(command.text) != std::string::npos;
        case Match::Equals: return text == command.text;
        case Match::EqualsAnyCase: return Lower(text) == command.text;
    }
    return false;
}

}  // namespace

// The number has to fill the whole text once blanks are trimmed: " 1.5 " and "+1.5" give 1.5,
// while "1.5x" gives nothing.
std::optional<float> CheatWnd2::ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so it is dropped here. A lone "+" becomes
    // empty and is refused by the next check.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test covers a different case: ec reports text that is no number or is out of range, end
    // reveals trailing characters, and isfinite refuses "inf" and "nan", which from_chars would
    // accept.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> CheatWnd2::ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" fails because parsing stops at the dot, and a number beyond the range of int is
    // refused, not clamped.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string CheatWnd2::ArgumentOf(const std::string& text, std::string_view command) {
    std::string argument = text;
    for (size_t at = argument.find(command); at != std::string::npos; at = argument.find(command, at))
        argument.erase(at, command.size());
    return argument;
}

bool CheatWnd2::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::KeepOriginal + WindowStyle::IgnoreBlur);
    engine::GameObject* wnd = WndObject();
    mInputField = screens::FindComponent<engine::ui::InputField>(wnd, "InputField");
    screens::OnButton(screens::Find(wnd, "Button"), [this] { CheatClick(); });
    screens::OnButton(screens::Find(wnd, "Button1"), [this] { Close(); });
    screens::OnButton(screens::Find(wnd, "DebugView"), [] {
        if (AdsManager* ads = AdsManager::Find()) ads->ShowDebugView();
    });
    screens::OnButton(screens::Find(wnd, "ButtonL"), [this] { SwitchLang(); });
    screens::OnButton(screens::Find(wnd, "ButtonR"), [this] { SwitchWin(); });
    return WindowBase::OnOpen();
}

void CheatWnd2::CheatClick() {
    if (!mInputField) return GameLog::Error("[CheatWnd2] the console has no input field");
    RunCommand(mInputField->GetText());
}

void CheatWnd2::RunCommand(const std::string& text) {
    WindowPtr keepAlive = weak_from_this().lock();  // closing may drop the last other reference
    // Several rows may close it; the first close counts.
    auto close = [this] {
        if (WndObject()) Close();
    };
    for (const Command& command : Commands()) {
        // Going on after a match lets one text run several rows that take no argument: "debugopen
        // logshow" triggers both.
        if (!Matches(command, text)) continue;
        // Stays monostate for a row without an argument, whose effect ignores it.
        Value value;
        const std::string argument = ArgumentOf(text, command.text);
        if (std::holds_alternative<FloatArgument>(command.argument)) {
            std::optional<float> number = ParseFloat(argument);
            // A bad argument ends the whole run, not just this row, though effects of earlier rows
            // remain. "zs@5cm@2" reaches the cm@ row first, leaves "zs@52" there and stops, so no
            // diamonds are added.
            if (!number) return EngineLog::Error("[CheatWnd2] \"" + argument + "\" is not a number (" + command.text + ")");
            value = *number;
        } else if (std::holds_alternative<IntArgument>(command.argument)) {
            std::optional<int> number = ParseInt(argument);
            if (!number) return EngineLog::Error("[CheatWnd2] \"" + argument + "\" is not an integer (" + command.text + ")");
            value = *number;
        } else if (std::holds_alternative<TextArgument>(command.argument)) {
            value = argument;
        }
        command.effect(value);
        // Closing does not leave the loop. Later rows and the two forms below are still tested,
        // which is why keepAlive has to hold the window until the method returns.
        if (command.then == Then::Close) close();
        else if (command.then == Then::Hide && WndObject()) Hide();
    }
    // The lenient one: a text that is no number stores 0.
    if (text.find("sensitivity@") != std::string::npos) {
        Prefs::SetFloat("ControllerSensitivity", ParseFloat(ArgumentOf(text, "sensitivity@")).value_or(0.f));
        close();
    }
    // A whole integer picks a channel of the table by key.
    if (std::optional<int> key = ParseInt(text)) {
        // Text that still contains a command word does not parse as an integer, so only a plain
        // number gets here. A key that is not in the table changes nothing and leaves the window
        // open.
        if (const ChannelData* channel = ChannelDataManager::Instance().GetItem(*key)) {
            MyDataManager::SetChannel(channel->Name);
            close();
        }
    }
}

void CheatWnd2::SwitchLang() {
    UIRoot* root = UIRoot::Find();
    if (UIItem* kesh = root ? root->Kesh() : nullptr) {
        // The new state comes from the object's current flag and not from a copy kept here, so the
        // toggle stays right when other code has shown or hidden the item.
        if (engine::GameObject* object = kesh->SelfObject()) kesh->SetActive(!object->ActiveSelf());
    }
}

void CheatWnd2::SwitchWin() {
    UIRoot* root = UIRoot::Find();
    // Without a UI root or this item, the button does nothing.
    if (UIItem* win = root ? root->WIN() : nullptr) {
        if (engine::GameObject* object = win->SelfObject()) win->SetActive(!object->ActiveSelf());
    }
}

}  // namespace game
