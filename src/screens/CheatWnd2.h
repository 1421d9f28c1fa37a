#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "foundation/Singleton.h"
#include "ui/Window.h"

namespace game {

// What the console reaches in layers above the screens; each installs its part at start-up.
struct ConsoleTargets : Singleton<ConsoleTargets> {
    std::function<void()> importSongs;      // the song authoring tool's import

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("importSongs", importSongs);
    }
};

// The hidden developer console: a text field whose typed command changes stored settings,
// counters and switches of the running game.
class CheatWnd2 : public Window<CheatWnd2> {
public:
    static constexpr WindowPrefabAttribute Prefab{"CheatWnd2"};

    bool OnOpen() override;

    // Runs every command row the field's text matches, in table order.
    void CheatClick();
    // The same on a given text (the field's, or a test's).
    void RunCommand(const std::string& text);
    void SwitchLang();
    void SwitchWin();

    engine::ui::InputField* InputField() const { return mInputField.Get(); }

    // The argument readings: the current culture is en-US, blanks around are allowed.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    // The text with every occurrence of `command` removed.
    static std::string ArgumentOf(const std::string& text, std::string_view command);

private:
    engine::Ref<engine::ui::InputField> mInputField;
};

}  // namespace game
