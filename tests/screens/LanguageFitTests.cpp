// Every window and UI item template in every language of the localisation table, laid out
// with the real fonts: no label may run out of its rect, lose lines or break inside a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "RunWindowsWorld.h"
#include "WindowsTestWorld.h"
#include "data/LanguagesManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextService.h"
#include "resources/ResmgrNative.h"
#include "screens/GetCarWnd.h"
#include "screens/GetDiamondWnd.h"
#include "screens/GetRewardWnd.h"
#include "screens/IngameWnd.h"
#include "screens/LanguageWnd.h"
#include "screens/PauseWnd.h"
#include "screens/PrepareWnd.h"
#include "screens/ReviveWnd.h"
#include "screens/SettingWnd.h"
#include "screens/SettlementWnd.h"
#include "screens/SearchWnd.h"
#include "screens/ShopWnd.h"
#include "screens/SongListWnd.h"
#include "screens/StartUpWnd.h"
#include "screens/StoreWnd.h"
#include "screens/TutorialWnd.h"
#include "screens/AdjustDelayWnd.h"
#include "screens/SensitivityWnd.h"
#include "screens/RateUsWnd.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

using namespace game;

namespace {

// Gives the paths in the form Templates::Instantiate takes, without assets directory or extension:
// Foo.json in UI/Item becomes "UI/Item/Foo". The listing does not go into subfolders, and a folder
// that does not exist makes directory_iterator throw, which fails the test.
std::vector<std::string> TemplatesUnder(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_ASSETS_DIR) / folder))
        if (entry.path().extension() == ".json") out.push_back(folder + "/" + entry.path().stem().string());
    // A directory listing comes in no fixed order; sorting keeps the order of the misfit report
    // the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Climbs from the object towards `root` and puts each parent's name in front, leaving out root's
// own name. A Label in a Cell in a List under root reads "List/Cell/Label".
std::string PathOf(engine::GameObject* object, engine::GameObject* root) {
    std::string path = object->Name();
    for (engine::Transform* t = object->GetTransform()->Parent(); t && t->GetGameObject() != root; t = t->Parent())
        path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

// What is wrong with one label as laid out in its rect, or empty.
std::string Misfit(engine::ui::Text& text) {
    auto* rect = engine::ui::RectOf(text.GetGameObject());
    // Without a rect there are no bounds to compare with, so the label counts as fitting.
    if (!rect) return "";
    const engine::ui::Rect box = rect->GetRect();
    const engine::TextLayout& layout = text.CurrentLayout();
    std::ostringstream out;
    if (layout.splitWords) out << " breaks inside a word;";
    if (layout.truncated) out << " is cut (" << layout.lines.size() << " of " << layout.totalLineCount << " lines);";
    if (layout.overflowsWidth) out << " runs out of its " << box.width << " wide rect;";
    // The height is judged only for labels that may overflow downwards; the other modes are left
    // to the line check above. A rect of zero height sets no limit, and one unit of slack absorbs
    // rounding: 41 high in a 40 high rect passes, 41.5 does not.
    if (box.height > 0.f && layout.preferredHeight > box.height + 1.f &&
        text.Style().verticalOverflow == engine::VerticalWrapMode::Overflow)
        out << " is " << layout.preferredHeight << " high in a " << box.height << " high rect;";
    return out.str();
}

// Every label under `root` that shows a text, checked; misfits appended to `out`.
int CheckLabels(engine::GameObject* root, const std::string& where, std::ostringstream& out) {
    int checked = 0;
    for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>(true)) {
        // Empty labels are skipped before counting, so the total tells how many texts were really
        // measured.
        if (text->GetText().empty()) continue;
        ++checked;
        const std::string misfit = Misfit(*text);
        // One label gives one line of the report, even when several things are wrong with it.
        if (!misfit.empty())
            out << where << ':' << PathOf(text->GetGameObject(), root) << " \"" << text->GetText() << "\"" << misfit << '\n';
    }
    return checked;
}

// A window opened as the game opens it, its texts filled by its own code (shop cells,
// level names, amounts), then closed.
template <class W>
int CheckWindow(runwindows::RunWindowsWorld& world, const std::string& language, std::ostringstream& out) {
    // A window that does not open is written into the misfits, so it fails the final comparison
    // while the remaining windows are still checked.
    if (!OpenWnd<W>()) {
        out << language << ' ' << W::Prefab.prefabName << ": does not open\n";
        return 0;
    }
    // The predicate never returns true, so this always runs the full half second. It is used for
    // its side effect: each call advances the resource manager by a sixtieth of a second, giving
    // loads the window started time to finish.
    world.StepUntil([] {
        ResmgrNative::Instance().Update(1.f / 60.f);
        return false;
    }, 0.5f);
    int checked = 0;
    // The window may have closed itself meanwhile; without this check GetOrCreate could build a
    // fresh one and that would be measured instead.
    if (W::Live()) {
        checked = CheckLabels(W::GetOrCreate()->WndObject(), language + " " + std::string(W::Prefab.prefabName), out);
        W::GetOrCreate()->Close();
        // Lets the closing take effect before the next window opens.
        world.Frames(1);
    }
    return checked;
}

}  // namespace

TEST(LanguageFitTest, EveryWindowAsTheGameFillsItFitsInEveryLanguage) {
    runwindows::RunWindowsWorld world;
    ASSERT_NE(world.uiRoot, nullptr);
    engine::ui::TextServices::Install(nullptr);
    LanguagesManager& languages = LanguagesManager::Instance();
    languages.Initialize("Languages", "English");
    // Kept as a copy, because the loop calls Initialize again on the same singleton while walking
    // this list.
    const std::vector<std::string> list = languages.SupportedList();
    ASSERT_GE(list.size(), 2u);
    std::ostringstream misfits;
    int checked = 0;
    for (const std::string& language : list) {
        // The language is set before any window opens, since the windows fill their texts while
        // opening.
        languages.Initialize("Languages", language);
        checked += CheckWindow<PrepareWnd>(world, language, misfits);
        checked += CheckWindow<ShopWnd>(world, language, misfits);
        checked += CheckWindow<SettingWnd>(world, language, misfits);
        checked += CheckWindow<LanguageWnd>(world, language, misfits);
        checked += CheckWindow<PauseWnd>(world, language, misfits);
        checked += CheckWindow<IngameWnd>(world, language, misfits);
        checked += CheckWindow<ReviveWnd>(world, language, misfits);
        checked += CheckWindow<GetCarWnd>(world, language, misfits);
        checked += CheckWindow<GetDiamondWnd>(world, language, misfits);
        checked += CheckWindow<GetRewardWnd>(world, language, misfits);
        checked += CheckWindow<SettlementWnd>(world, language, misfits);
        checked += CheckWindow<SongListWnd>(world, language, misfits);
        checked += CheckWindow<SearchWnd>(world, language, misfits);
        checked += CheckWindow<StoreWnd>(world, language, misfits);
        checked += CheckWindow<StartUpWnd>(world, language, misfits);
        checked += CheckWindow<TutorialWnd>(world, language, misfits);
        checked += CheckWindow<AdjustDelayWnd>(world, language, misfits);
        checked += CheckWindow<SensitivityWnd>(world, language, misfits);
        checked += CheckWindow<RateUsWnd>(world, language, misfits);
    }
    // The manager outlives this test, so English is put back for whatever runs next in the
    // process.
    languages.Initialize("Languages", "English");
    // Guards against an empty success: windows that open without any text would also leave no
    // misfits.
    EXPECT_GT(checked, 100);
    EXPECT_EQ(misfits.str(), "");
}

// Here no window code runs: each template is instantiated as it is stored, so this covers texts
// that a window's own code would replace, and items that no window happens to show.
TEST(LanguageFitTest, EveryTemplateLabelFitsInEveryLanguage) {
    screenstest::WindowsTestWorld world;
    ASSERT_NE(world.uiRoot, nullptr);
    engine::ui::TextServices::Install(nullptr);  // the engine's own layout, with the real fonts
    // Templates hang under the main canvas so that stretched rects get their size from a real
    // parent.
    engine::Transform* parent = UIRoot::Find()->MainCanvas()->GetTransform();
    std::vector<std::string> templates = TemplatesUnder("UI/Window");
    for (const std::string& item : TemplatesUnder("UI/Item")) templates.push_back(item);
    for (const std::string& part : TemplatesUnder("UI/Parts")) templates.push_back(part);

    LanguagesManager& languages = LanguagesManager::Instance();
    languages.Initialize("Languages", "English");
    const std::vector<std::string> list = languages.SupportedList();
    ASSERT_GE(list.size(), 2u);
    std::ostringstream misfits;
    int checked = 0;
    for (const std::string& language : list) {
        languages.Initialize("Languages", language);
        // Proves the switch took effect; otherwise one language could be measured again and again
        // under different names.
        ASSERT_EQ(languages.CurrentLanguage(), language);
        for (const std::string& path : templates) {
            engine::GameObject* root = engine::Templates::Instantiate(path, parent);
            ASSERT_NE(root, nullptr) << path;
            // The new components get a frame to start and lay out before their labels are read.
            world.Frames(1);
            checked += CheckLabels(root, language + " " + path, misfits);
            // Removed at once, so the instances of every language and template do not pile up
            // under the canvas.
            engine::GameObject::DestroyImmediate(root);
        }
    }
    languages.Initialize("Languages", "English");
    EXPECT_GT(checked, 100);
    EXPECT_EQ(misfits.str(), "");
}
