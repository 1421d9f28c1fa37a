/*
 * Drives the window framework through small recording windows and checks hook order, registration,
 * layers, styles, preferences, fades and pop-up queues. The hooks append to one shared list, and
 * the tests compare that list, or positions in it, with the order they expect. The fixture empties
 * the list and registers prefab templates first; a body then opens windows, often clears the list
 * again, and triggers the step under test. Windows are reached through their class, while
 * WindowManager holds the registered ones and the queues. Queue tests set priority and cutOff on
 * instances, which the overridden getters hand to the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UIFrameworkEnv.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/Canvas.h"
#include "ui/UIGlobalFunc.h"
#include "ui/Window.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

// The function-local static is built at first use and lives until the process ends, so entries
// from one test would show up in the next if the fixture did not empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A window that records its hooks as "<name>:<hook>".
template <class Self, ECanvasLayer Layer>
class RecordingWnd : public Window<Self> {
public:
    // The layer is fixed per class by the template argument, but priority and cut-off are read
    // from fields at each call, so a test can change them on an instance before queuing it.
    ECanvasLayer CanvasLayer() const override { return Layer; }
    int PopWndPriority() const override { return priority; }
    bool IsCutOff() const override { return cutOff; }
    bool OnOpen() override { return Note("open"); }
    // The note is made before the veto, so a "close" entry means that a close was tried, not that
    // the window is gone. The hook returns true either way; only the CancelClose call carries the
    // refusal.
    bool OnClose() override {
        Note("close");
        if (vetoClose) this->CancelClose();
        return true;
    }
    bool OnShow() override { return Note("show"); }
    bool OnHide() override { return Note("hide"); }
    // The one recording hook that also runs the base version. What Window does on activation
    // therefore still happens, and it is done by the time the note is made.
    void OnActive() override {
        Window<Self>::OnActive();
        Note("active");
    }
    void OnDeactive() override { Note("deactive"); }
    void EventSubmit(const WindowBase::EventData*) override { Note("submit"); }

    // Lower values leave a pop-up queue first: of 1, 2 and 3, the window with 1 is popped first.
    // Windows left at the default tie.
    int priority = 100;
    // When set, the window ends its queue: windows with a higher priority number wait in the ready
    // list instead of behind it.
    bool cutOff = false;
    bool vetoClose = false;

private:
    // Returns true so that a hook can record itself and report success in one expression. The
    // this-> is needed because PrefabName comes from a base class that depends on Self.
    bool Note(const char* hook) {
        Calls().push_back(this->PrefabName() + ":" + hook);
        return true;
    }
};

// Sits on the SubWindow layer, which an open Popup window outranks. Tests use this to pass the
// active state between AWnd and BWnd.
class AWnd : public RecordingWnd<AWnd, ECanvasLayer::SubWindow> {
public:
    // Opening looks for the template "UI/Window/" plus this name, so it has to match an entry in
    // the fixture's list.
    static constexpr WindowPrefabAttribute Prefab{"AWnd"};
};
class BWnd : public RecordingWnd<BWnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"BWnd"};
};
class CWnd : public RecordingWnd<CWnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"CWnd"};
};
// Names a template that is not registered, so opening it fails at the template lookup.
class MissingWnd : public RecordingWnd<MissingWnd, ECanvasLayer::SubWindow> {
public:
    static constexpr WindowPrefabAttribute Prefab{"NoSuchTemplateWnd"};
};
// Leaves out the Prefab member. It still compiles; the failure comes at run time, when opening
// logs an error that names WindowPrefabAttribute.
class NoAttributeWnd : public RecordingWnd<NoAttributeWnd, ECanvasLayer::SubWindow> {};
// Gains InRootLayer only in its open hook.
class LateRootWnd : public RecordingWnd<LateRootWnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"LateRootWnd"};
    // Replaces the recording hook, so no "LateRootWnd:open" entry is made. The + operator returns
    // a new style and leaves its operand alone, hence the explicit set.
    bool OnOpen() override {
        SetWinStyle(WinStyle() + WindowStyle::InRootLayer);
        return true;
    }
};
class MaskWnd : public RecordingWnd<MaskWnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"MaskWnd"};
    // Set in the constructor, so the style is in place before the window opens, unlike the bit
    // that LateRootWnd adds inside its hook.
    MaskWnd() { SetWinStyle(WindowStyle(WindowStyle::CullingMask)); }
};

// GoogleTest builds a new fixture object for each test, so every body starts with its own env. As
// a member, env is ready before the constructor body adds templates to it.
struct WindowTest : ::testing::Test {
    UIFrameworkEnv env;
    WindowTest() {
        Calls().clear();
        // Body is inactive and OkButton below it is not marked so itself; the Control test needs
        // exactly this difference.
        for (const char* name : {"AWnd", "BWnd", "CWnd", "LateRootWnd", "MaskWnd"})
            env.AddTemplate(std::string("UI/Window/") + name,
                            uitest::RectTemplate(name, 1080, 1920, R"([{"name":"Body","active":false,"children":[{"name":"OkButton"}]}])"));
        env.Frames(1);
    }
    static bool Has(const std::string& call) {
        return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
    }
    // Gives the first match, so clear the list beforehand if an earlier step may have made the
    // same call. A missing call gives -1, which is below every real position.
    static long IndexOf(const std::string& call) {
        auto it = std::find(Calls().begin(), Calls().end(), call);
        return it == Calls().end() ? -1 : it - Calls().begin();
    }
};

}  // namespace

TEST(WindowStyleTest, BitArithmetic) {
    // Adding sets bits and subtracting clears them, with no carry or borrow. 4 | 64 | 2 is 70:
    // adding 64 leaves 70, taking 64 away gives 6. Taking 68 from 0 stays 0.
    struct Case {
        int32_t start, bits;
        int32_t plus, minus;
    } cases[] = {
        {0, 68, 68, 0},
        {4 | 64 | 2, 64, 70, 6},
        {0x7FFFFFFF, 1, 0x7FFFFFFF, 0x0FFFFFFE},  // subtraction also clears bits 28 and up
        {1024, 1024, 1024, 0},
    };
    for (const auto& c : cases) {
        const WindowStyle style(c.start);
        EXPECT_EQ((style + c.bits).option, c.plus) << c.start;
        EXPECT_EQ((style - c.bits).option, c.minus) << c.start;
        EXPECT_EQ(style.option, c.start) << "operands stay unchanged";
    }
    WindowStyle s(WindowStyle::Background | WindowStyle::Return);
    // One shared bit is enough for Contains: s has Return but not MainMenu, and the pair still
    // matches. To require several bits, ask for them one by one.
    EXPECT_TRUE(s.Contains(WindowStyle::Return | WindowStyle::MainMenu));
    EXPECT_FALSE(s.Contains(WindowStyle::MainMenu));
    EXPECT_FALSE(s.IsEmpty());
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(WindowTest, InstanceLivesAsLongAsItsObject) {
    auto first = AWnd::GetOrCreate();
    EXPECT_NE(first, AWnd::GetOrCreate()) << "no object yet: every read makes a fresh window";
    EXPECT_FALSE(AWnd::Live());

    bool ran = false;
    // The action has run by the time OpenWnd returns, with no frame stepped in between, and it
    // already finds the window live with its object built.
    ASSERT_TRUE(OpenWnd<AWnd>([&] {
        ran = true;
        EXPECT_TRUE(AWnd::Live());
        EXPECT_EQ(AWnd::GetOrCreate()->WndObject()->Name(), "AWnd");
    }));
    EXPECT_TRUE(ran);
    // The same comparison as before the open, now equal: once the window has an object, reads give
    // that instance back.
    EXPECT_EQ(AWnd::GetOrCreate(), AWnd::GetOrCreate());
    EXPECT_EQ(IndexOf("AWnd:open"), 0);
    EXPECT_EQ(AWnd::GetOrCreate()->WndObject()->GetTransform()->Parent()->GetGameObject()->Name(), "SafeArea");

    // Closing takes effect at once. The window is no longer live and the registration is gone
    // before the next line, without a frame.
    AWnd::GetOrCreate()->Close();
    EXPECT_FALSE(AWnd::Live());
    EXPECT_TRUE(WindowManager::AllWindows().empty());
}

TEST_F(WindowTest, LiveAnswersOnlyTheOpenWindow) {
    EXPECT_EQ(AWnd::Live(), nullptr);
    EXPECT_NE(AWnd::GetOrCreate(), nullptr);
    EXPECT_EQ(AWnd::Live(), nullptr) << "an instance without an object is not open";
    ASSERT_TRUE(OpenWnd<AWnd>());
    auto open = AWnd::Live();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open, AWnd::GetOrCreate());
    open->Close();
    EXPECT_EQ(AWnd::Live(), nullptr);
    EXPECT_NE(AWnd::GetOrCreate(), open) << "opening again starts from a fresh window";
}

TEST_F(WindowTest, ActiveWindowFollowsLayersAndVisibility) {
    OpenWnd<AWnd>();
    OpenWnd<BWnd>();
    // BWnd is on the Popup layer and so takes over from AWnd on SubWindow.
    EXPECT_EQ(WindowManager::ActiveWindow(), BWnd::GetOrCreate());
    EXPECT_LT(IndexOf("AWnd:deactive"), IndexOf("BWnd:active")) << "the old window hears first";
    // Names come top window first. AllWindows runs the other way, with the top window at the back.
    EXPECT_EQ(OpenWindowNames(), (std::vector<std::string>{"BWnd", "AWnd"}));

    Calls().clear();
    BWnd::GetOrCreate()->Hide();
    EXPECT_EQ(WindowManager::ActiveWindow(), AWnd::GetOrCreate());
    // The whole list is compared, so the order is fixed: the active state has already moved to
    // AWnd when BWnd's hide hook runs.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BWnd:deactive", "AWnd:active", "BWnd:hide"}));

    Calls().clear();
    BWnd::GetOrCreate()->Hide();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BWnd:hide"})) << "hiding a hidden window only runs the hook";

    // Opening through the helper shows the hidden window without building it again.
    Calls().clear();
    bool ran = false;
    // BWnd is open but hidden here, so the helper runs the show hook and the action, and OnOpen is
    // skipped.
    OpenWnd<BWnd>([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(BWnd::GetOrCreate()->Visible());
    EXPECT_FALSE(Has("BWnd:open"));
    EXPECT_TRUE(Has("BWnd:show"));

    // Closing the active window activates the next one, after the closed one's deactive.
    Calls().clear();
    BWnd::GetOrCreate()->Close();
    EXPECT_LT(IndexOf("BWnd:deactive"), IndexOf("AWnd:active"));
    EXPECT_EQ(WindowManager::ActiveWindow(), AWnd::GetOrCreate());
}

TEST_F(WindowTest, ShowOnNeverOpenedWindowOnlyRunsHooks) {
    auto w = CWnd::GetOrCreate();
    w->Show();
    // Show runs its two hooks even though there is no object, and it does not build one. An extra
    // open or active entry would fail this exact comparison.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CWnd:show", "CWnd:submit"}));
    EXPECT_FALSE(CWnd::Live());
}

TEST_F(WindowTest, OpenOnHiddenWindowMovesItToTheTopWithoutOnOpen) {
    OpenWnd<BWnd>();
    // CWnd shares the Popup layer with BWnd and is opened later, so the layer cannot decide
    // between them. BWnd becomes active again only by moving above it.
    OpenWnd<CWnd>();
    BWnd::GetOrCreate()->Hide();
    Calls().clear();
    BWnd::GetOrCreate()->Open();
    EXPECT_FALSE(Has("BWnd:open"));
    EXPECT_EQ(WindowManager::ActiveWindow(), BWnd::GetOrCreate());
    EXPECT_LT(IndexOf("CWnd:deactive"), IndexOf("BWnd:active"));
}

TEST_F(WindowTest, CancelCloseKeepsTheWindow) {
    OpenWnd<AWnd>();
    AWnd::GetOrCreate()->vetoClose = true;
    AWnd::GetOrCreate()->Close();
    EXPECT_TRUE(AWnd::Live());
    // A vetoed Close keeps the registration as well as the object. A vetoed CloseAll keeps the
    // object alone, as the end of the CloseAll test shows.
    EXPECT_EQ(WindowManager::AllWindows().size(), 1u);
}

TEST_F(WindowTest, FirstActivationClearsTheFirstShowPreference) {
    auto& prefs = env.engine->Preferences();
    // The 1 passed to GetInt is the default for a key that is not stored, so an unseen window
    // reads as a first show. The key is "show_", the prefab name and "_first".
    EXPECT_EQ(prefs.GetInt("show_AWnd_first", 1), 1);
    OpenWnd<AWnd>();
    EXPECT_EQ(prefs.GetInt("show_AWnd_first", 1), 0);
    EXPECT_EQ(AWnd::GetOrCreate()->IsFirstShow(), 0);
    // Each window keeps its own value: opening the second one clears only its own.
    EXPECT_EQ(prefs.GetInt("show_BWnd_first", 1), 1);
    OpenWnd<BWnd>();
    EXPECT_EQ(prefs.GetInt("show_BWnd_first", 1), 0);
    // A window opened under an active pop-up never becomes active and keeps its first show.
    AWnd::GetOrCreate()->Close();
    // Puts the flag back by hand, since the first open above cleared it. BWnd is still open on
    // Popup, so AWnd now opens beneath it.
    prefs.SetInt("show_AWnd_first", 1);
    OpenWnd<AWnd>();
    EXPECT_NE(WindowManager::ActiveWindow(), AWnd::GetOrCreate());
    EXPECT_EQ(AWnd::GetOrCreate()->IsFirstShow(), 1);
    // With the pop-up gone AWnd becomes active, and that, not the earlier open, is what clears its
    // flag.
    BWnd::GetOrCreate()->Close();
    EXPECT_EQ(AWnd::GetOrCreate()->IsFirstShow(), 0) << "cleared once it became active";
}

TEST_F(WindowTest, FadesTakeOneSecond) {
    OpenWnd<AWnd>();
    bool over = false;
    // The first argument chooses what follows the fade: false leaves the window open at alpha 0,
    // true closes it. After 30 frames the fade must still be running, and after 30 + 32 = 62 it
    // must be over.
    AWnd::GetOrCreate()->FadeClose(false, [&] { over = true; });
    env.Frames(30);
    EXPECT_FALSE(over);
    EXPECT_GT(AWnd::GetOrCreate()->CanvasGroup()->alpha, 0.f);
    env.Frames(32);
    EXPECT_TRUE(over);
    EXPECT_TRUE(AWnd::Live()) << "open, fully transparent";
    EXPECT_FLOAT_EQ(AWnd::GetOrCreate()->CanvasGroup()->alpha, 0.f);

    AWnd::GetOrCreate()->FadeShow();
    env.Frames(62);
    EXPECT_FLOAT_EQ(AWnd::GetOrCreate()->CanvasGroup()->alpha, 1.f);

    // This time the window closes when the fade ends and its close hook runs. A null action is
    // accepted.
    AWnd::GetOrCreate()->FadeClose(true, nullptr);
    env.Frames(62);
    EXPECT_FALSE(AWnd::Live());
    EXPECT_TRUE(Has("AWnd:close"));
}

TEST_F(WindowTest, StyleBitsAddedInOnOpenDoNotMoveTheWindow) {
    OpenWnd<LateRootWnd>();
    auto* parent = LateRootWnd::GetOrCreate()->WndObject()->GetTransform()->Parent();
    // The parent is not revised after the hook, so a bit added that late leaves the window where
    // it was put.
    EXPECT_EQ(parent->GetGameObject()->Name(), "SafeArea");
}

TEST_F(WindowTest, CullingMaskStyleShowsOnlyTheGuiLayerWhileOpen) {
    // The mask style finds its layer by the name "GUI", so the name has to be set before the
    // window opens.
    engine::LayerMask::SetLayerName(9, "GUI");
    auto* camera = UIRoot::Find()->MainUICamera();
    ASSERT_NE(camera, nullptr);
    // 0x3 covers layers 0 and 1 but not 9, so both the switch to the GUI layer and the return to
    // the old mask show up in the checks.
    camera->SetCullingMask(0x3u);
    OpenWnd<MaskWnd>();
    EXPECT_EQ(camera->CullingMask(), engine::LayerMask::Bit(9));
    MaskWnd::GetOrCreate()->Close();
    EXPECT_EQ(camera->CullingMask(), 0x3u);
    // Layer names are set through static calls and not through env, so the test resets them itself
    // to keep them out of later tests.
    engine::LayerMask::ResetNames();
}

TEST_F(WindowTest, ControlFindsChildrenIgnoringCaseIncludingInactive) {
    OpenWnd<AWnd>();
    auto w = AWnd::GetOrCreate();
    // Inactive objects are included by default; passing false leaves out OkButton because its
    // parent is inactive.
    EXPECT_NE(w->Control("okbutton"), nullptr);
    EXPECT_EQ(w->Control("okbutton", false), nullptr) << "under an inactive parent";
    EXPECT_EQ(w->Control("Nothing"), nullptr);
    engine::LogCapture log;
    // BWnd was not opened in this test, so its fresh instance has no object to search. The result
    // is null plus a log line.
    EXPECT_EQ(BWnd::GetOrCreate()->Control("Body", true), nullptr);
    EXPECT_TRUE(log.Contains("mWndObject==null"));
}

TEST_F(WindowTest, FailedOpensAreLoggedAndSkipTheAction) {
    struct Case {
        const char* what;
        // Runs just before the row's open. The scene is not rebuilt between rows, so damage adds
        // up: a new row that needs SafeArea or UICamera has to stand before the row that destroys
        // it.
        std::function<void()> breakIt;
        std::function<bool(std::function<void()>)> open;
        const char* logged;
    };
    const Case cases[] = {
        {"template", [] {}, [](auto a) { return OpenWnd<MissingWnd>(a); }, "UI/Window/NoSuchTemplateWnd"},
        {"attribute", [] {}, [](auto a) { return OpenWnd<NoAttributeWnd>(a); }, "WindowPrefabAttribute"},
        {"SafeArea",
         [] { engine::GameObject::DestroyImmediate(UIRoot::Find()->SafeLayer(ECanvasLayer::SubWindow)->GetGameObject()); },
         [](auto a) { return OpenWnd<AWnd>(a); }, "SafeArea"},
        {"UICamera", [] { engine::GameObject::DestroyImmediate(engine::GameObject::Find("UICamera")); },
         [](auto a) { return OpenWnd<BWnd>(a); }, "UICamera"},
    };
    for (const auto& c : cases) {
        c.breakIt();
        // Created after the damage is done, so the lines it catches come from the open and not
        // from destroying objects.
        engine::LogCapture log;
        bool ran = false;
        EXPECT_FALSE(c.open([&] { ran = true; })) << c.what;
        EXPECT_FALSE(ran) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogChannel::Error, c.logged)) << c.what;
    }
    // None of the failed opens may leave a registered window behind.
    EXPECT_TRUE(WindowManager::AllWindows().empty());
}

TEST_F(WindowTest, StaleWindowsRankLowestAndAreNeverDereferenced) {
    OpenWnd<AWnd>();
    OpenWnd<BWnd>();
    OpenWnd<CWnd>();
    // Objects destroyed behind the framework's back (a scene change): entries stay.
    engine::GameObject::DestroyImmediate(AWnd::GetOrCreate()->WndObject());
    // CWnd was opened last and shares BWnd's layer, so it would be on top if the loss of its
    // object did not rank it lowest.
    engine::GameObject::DestroyImmediate(CWnd::GetOrCreate()->WndObject());
    const auto& all = WindowManager::AllWindows();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& a : all)
        for (const auto& b : all) {
            // Swapping the arguments must flip the sign, or sorting with Compare would have no
            // consistent order. The pairs include each window with itself, where only 0 can
            // satisfy this.
            EXPECT_EQ(WindowManager::Compare(*a, *b), -WindowManager::Compare(*b, *a));
            if (!a->WndObject() && !b->WndObject()) {
                EXPECT_EQ(WindowManager::Compare(*a, *b), 0);
            }
        }
    // Asks for the order to be worked out again now that two objects are gone, before ActiveWindow
    // is read.
    WindowManager::SetSortingOrderDirty();
    auto active = WindowManager::ActiveWindow();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->PrefabName(), "BWnd");
    // The back of the list is the top of the order, so the one window that still has an object
    // ends up there and the stale ones lie in front.
    EXPECT_EQ(WindowManager::AllWindows().back()->PrefabName(), "BWnd");
    EXPECT_EQ(OpenWindowNames(), (std::vector<std::string>{"BWnd"}));
}

namespace {
// P1Wnd to P4Wnd serve the queue tests. The fixture does not register their templates, so a test
// that pops them, which opens them, adds the templates first. They are separate classes because a
// queue tells windows apart by template name.
class P1Wnd : public RecordingWnd<P1Wnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"P1Wnd"};
};
class P2Wnd : public RecordingWnd<P2Wnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"P2Wnd"};
};
class P3Wnd : public RecordingWnd<P3Wnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"P3Wnd"};
};
class P4Wnd : public RecordingWnd<P4Wnd, ECanvasLayer::Popup> {
public:
    static constexpr WindowPrefabAttribute Prefab{"P4Wnd"};
};

// Keeps the order of the list, so comparing names checks both membership and rank, and a failure
// prints readable text.
std::vector<std::string> Names(const std::vector<WindowPtr>& list) {
    std::vector<std::string> out;
    for (const auto& w : list) out.push_back(w->PrefabName());
    return out;
}
}  // namespace

TEST_F(WindowTest, PopQueuesKeepTwoByPriorityAndStopAtACutOff) {
    for (const char* name : {"P1Wnd", "P2Wnd", "P3Wnd"}) env.AddTemplate(std::string("UI/Window/") + name, uitest::RectTemplate(name, 10, 10));
    auto p1 = P1Wnd::GetOrCreate();
    auto p2 = P2Wnd::GetOrCreate();
    auto p3 = P3Wnd::GetOrCreate();
    p1->priority = 1, p2->priority = 2, p3->priority = 3;
    // The queue goes from {3} to {1, 3} and then, when 2 arrives, to {1, 2}. It holds two at most,
    // so 3 moves to the ready list.
    WindowManager::AddPopWnd(p3, PopListType::getDiamondWnd, nullptr);
    WindowManager::AddPopWnd(p1, PopListType::getDiamondWnd, nullptr);
    int opened = 0;
    WindowManager::AddPopWnd(p2, PopListType::getDiamondWnd, [&] {
        ++opened;
        EXPECT_TRUE(P2Wnd::Live()) << "the action runs after the open";
    });
    EXPECT_EQ(Names(WindowManager::PopQueue(PopListType::getDiamondWnd)), (std::vector<std::string>{"P1Wnd", "P2Wnd"}));
    EXPECT_EQ(Names(WindowManager::ReadyList(PopListType::getDiamondWnd)), (std::vector<std::string>{"P3Wnd"}));

    // Same template name again: the queue is only trimmed.
    WindowManager::AddPopWnd(P1Wnd::GetOrCreate(), PopListType::getDiamondWnd, nullptr);
    EXPECT_EQ(WindowManager::PopQueue(PopListType::getDiamondWnd).size(), 2u);

    EXPECT_EQ(WindowManager::GetPopWnd(PopListType::getDiamondWnd), p1);
    EXPECT_EQ(WindowManager::GetPopWnd(PopListType::getDiamondWnd), p2);
    // Both windows have been popped by now, but the action was queued with p2 alone, so it ran
    // once.
    EXPECT_EQ(opened, 1);
    // P3 is still waiting, but popping does not draw on the ready list. ReadyPopWndToNormal has to
    // move it into the queue first.
    EXPECT_EQ(WindowManager::GetPopWnd(PopListType::getDiamondWnd), nullptr);
    EXPECT_EQ(WindowManager::GetPopWnd(PopListType::songlistWnd), nullptr);

    // A cut-off window first: nothing waits behind it in the queue.
    p1->cutOff = true;
    WindowManager::AddPopWnd(p1, PopListType::settlementWnd, nullptr);
    WindowManager::AddPopWnd(p2, PopListType::settlementWnd, nullptr);
    WindowManager::AddPopWnd(p3, PopListType::settlementWnd, nullptr);
    // p1 has priority 1 and is cut off, so the queue ends with it although there is room for a
    // second window.
    EXPECT_EQ(Names(WindowManager::PopQueue(PopListType::settlementWnd)), (std::vector<std::string>{"P1Wnd"}));
    const auto ready = Names(WindowManager::ReadyList(PopListType::settlementWnd));
    EXPECT_NE(std::find(ready.begin(), ready.end(), "P3Wnd"), ready.end());
}

// Whatever order four windows are queued in (priorities 1-4, the third cut off), and
// however pops and returns from the ready list interleave, the queue holds at most two
// windows, lowest priority first, and none behind the first cut-off window.
TEST_F(WindowTest, PopQueuesNeverHoldAWindowBehindTheCutOff) {
    for (const char* name : {"P1Wnd", "P2Wnd", "P3Wnd", "P4Wnd"})
        env.AddTemplate(std::string("UI/Window/") + name, uitest::RectTemplate(name, 10, 10));
    // Equal priorities pass, and a cut-off window may only be the last entry. With 3 cut off, {1,
    // 2} and {2, 3} pass, {3, 4} fails, and {1, 4} fails while 3 is waiting.
    const auto queueIsSound = [](const std::vector<WindowPtr>& queue) {
        if (queue.size() > 2) return false;
        for (size_t i = 0; i < queue.size(); ++i) {
            if (i > 0 && queue[i - 1]->PopWndPriority() > queue[i]->PopWndPriority()) return false;
            if (queue[i]->IsCutOff() && i + 1 < queue.size()) return false;
            // Nor ahead of a cut-off window that waits: that one comes first.
            for (const WindowPtr& waiting : WindowManager::ReadyList(PopListType::getDiamondWnd))
                if (waiting->IsCutOff() && waiting->PopWndPriority() < queue[i]->PopWndPriority()) return false;
        }
        return true;
    };
    // Must start sorted: next_permutation then walks through all 24 orders and returns false after
    // the last one. The do loop makes sure the sorted order itself is tried too.
    std::vector<int> order{0, 1, 2, 3};
    do {
        // Empties the manager, so that windows left over from one order do not mix with those of
        // the next.
        WindowManager::Clear();
        // A window without object is a fresh instance on every read: hold the ones queued.
        auto p1 = P1Wnd::GetOrCreate();
        auto p2 = P2Wnd::GetOrCreate();
        auto p3 = P3Wnd::GetOrCreate();
        auto p4 = P4Wnd::GetOrCreate();
        p1->priority = 1, p2->priority = 2, p3->priority = 3, p4->priority = 4;
        p3->cutOff = true;
        // Index i holds the window with priority i + 1, so the order {0, 1, 2, 3} queues them by
        // rising priority.
        const std::vector<WindowPtr> windows{p1, p2, p3, p4};
        std::string trail;
        for (int i : order) {
            WindowManager::AddPopWnd(windows[static_cast<size_t>(i)], PopListType::getDiamondWnd, nullptr);
            trail += "add " + windows[static_cast<size_t>(i)]->PrefabName() + ", ";
            ASSERT_TRUE(queueIsSound(WindowManager::PopQueue(PopListType::getDiamondWnd))) << trail;
        }
        // One step per queued window. Each pops first and then refills from the ready list, so the
        // rules are checked after every refill. An empty queue pops null, which the trail shows as
        // "none".
        for (int step = 0; step < 4; ++step) {
            WindowPtr popped = WindowManager::GetPopWnd(PopListType::getDiamondWnd);
            WindowManager::ReadyPopWndToNormal(PopListType::getDiamondWnd);
            trail += "pop " + (popped ? popped->PrefabName() : std::string("none")) + ", ";
            const auto queue = WindowManager::PopQueue(PopListType::getDiamondWnd);
            ASSERT_TRUE(queueIsSound(queue)) << trail << "queue " << ::testing::PrintToString(Names(queue));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(WindowTest, ReadyWindowsReturnInPriorityOrderOncePerTemplate) {
    for (const char* name : {"P1Wnd", "P2Wnd", "P3Wnd", "P4Wnd"})
        env.AddTemplate(std::string("UI/Window/") + name, uitest::RectTemplate(name, 10, 10));
    auto p1 = P1Wnd::GetOrCreate();
    auto p2 = P2Wnd::GetOrCreate();
    auto p3 = P3Wnd::GetOrCreate();
    auto p4 = P4Wnd::GetOrCreate();
    p1->priority = 1, p2->priority = 2, p3->priority = 3, p4->priority = 4;
    p3->cutOff = true;
    // Added from last to first: {4}, then {3} because the cut-off sends 4 to wait, then {2, 3},
    // then {1, 2} with 3 waiting as well.
    for (const WindowPtr& w : std::vector<WindowPtr>{p4, p3, p2, p1}) WindowManager::AddPopWnd(w, PopListType::getDiamondWnd, nullptr);
    EXPECT_EQ(Names(WindowManager::PopQueue(PopListType::getDiamondWnd)), (std::vector<std::string>{"P1Wnd", "P2Wnd"}));
    EXPECT_EQ(WindowManager::GetPopWnd(PopListType::getDiamondWnd), p1);
    // Popping p1 leaves {2}. Of the waiting 3 and 4, window 3 fills the free place, and being cut
    // off it keeps 4 waiting.
    WindowManager::ReadyPopWndToNormal(PopListType::getDiamondWnd);
    EXPECT_EQ(Names(WindowManager::PopQueue(PopListType::getDiamondWnd)), (std::vector<std::string>{"P2Wnd", "P3Wnd"}));
    EXPECT_EQ(Names(WindowManager::ReadyList(PopListType::getDiamondWnd)), (std::vector<std::string>{"P4Wnd"}));

    // A key without a queue changes nothing; the ready lists of every key are emptied.
    WindowManager::AddPopWnd(p4, PopListType::settlementWnd, nullptr);
    WindowManager::ReadyPopWndToNormal(PopListType::songlistWnd);
    EXPECT_EQ(WindowManager::ReadyList(PopListType::getDiamondWnd).size(), 1u);
    // A template queued and waiting at once comes back once.
    WindowManager::AddPopWnd(p4, PopListType::getDiamondWnd, nullptr);
    // The two pops take P2 and P3 and leave the queue empty, so the refill alone decides what is
    // in it.
    WindowManager::GetPopWnd(PopListType::getDiamondWnd);
    WindowManager::GetPopWnd(PopListType::getDiamondWnd);
    WindowManager::ReadyPopWndToNormal(PopListType::getDiamondWnd);
    EXPECT_EQ(Names(WindowManager::PopQueue(PopListType::getDiamondWnd)), (std::vector<std::string>{"P4Wnd"}));
}

TEST_F(WindowTest, CloseAllFormsCloseEveryWindowButTheOnesTheyKeep) {
    struct Case {
        const char* what;
        std::function<void()> close;
        // Rows list the bottom window first. The list form is given CWnd before AWnd and still
        // expects AWnd first: the manager keeps its own order.
        std::vector<std::string> registered;  // afterwards, in order
        std::vector<std::string> closed;
    };
    const Case cases[] = {
        {"all", [] { WindowManager::CloseAll(); }, {}, {"AWnd", "BWnd", "CWnd"}},
        {"all but a class", [] { WindowManager::CloseAll(typeid(BWnd)); }, {"BWnd"}, {"AWnd", "CWnd"}},
        {"all but T, activated", [] { WindowManager::CloseAll<BWnd>(); }, {"BWnd"}, {"AWnd", "CWnd"}},
        {"all but a list", [] { WindowManager::CloseAll(std::vector<WindowPtr>{CWnd::GetOrCreate(), AWnd::GetOrCreate()}); },
         {"AWnd", "CWnd"}, {"BWnd"}},
        {"one class", [] { WindowManager::Close(typeid(CWnd)); }, {"AWnd", "BWnd"}, {"CWnd"}},
        {"a class not open", [] { WindowManager::Close(typeid(MaskWnd)); }, {"AWnd", "BWnd", "CWnd"}, {}},
    };
    // One count per row in table order. The check after the loop compares entries 1 and 2, so rows
    // added before them would shift it.
    std::vector<long> activations;
    for (const Case& c : cases) {
        // Removes the windows that the previous row kept open.
        WindowManager::CloseAll();
        OpenWnd<AWnd>();
        OpenWnd<BWnd>();
        OpenWnd<CWnd>();
        // Runs before the list is cleared, so a hook it may set off is not counted for the row.
        WindowManager::Sort();
        Calls().clear();
        c.close();
        EXPECT_EQ(Names(WindowManager::AllWindows()), c.registered) << c.what;
        for (const char* name : {"AWnd", "BWnd", "CWnd"}) {
            const bool closed = std::find(c.closed.begin(), c.closed.end(), name) != c.closed.end();
            // Compares both ways: a kept window that ran its close hook fails just like a closed
            // one that did not.
            EXPECT_EQ(Has(std::string(name) + ":close"), closed) << c.what << " " << name;
        }
        activations.push_back(std::count(Calls().begin(), Calls().end(), "BWnd:active"));
    }
    // CloseAll<T> closes as CloseAll(type) does and then activates the kept window itself.
    EXPECT_EQ(activations[2], activations[1] + 1);
    // A vetoed close keeps the window open, no longer registered.
    WindowManager::CloseAll();
    OpenWnd<AWnd>();
    AWnd::GetOrCreate()->vetoClose = true;
    WindowManager::CloseAll();
    EXPECT_TRUE(AWnd::Live());
    EXPECT_TRUE(WindowManager::AllWindows().empty());
}

TEST_F(WindowTest, GetWindowFindsTheRegisteredWindowOfExactlyThatClass) {
    // Unlike GetOrCreate, this lookup makes nothing and gives null when the class has no
    // registered window.
    EXPECT_EQ(WindowManager::GetWindow<AWnd>(), nullptr);
    OpenWnd<AWnd>();
    OpenWnd<BWnd>();
    EXPECT_EQ(WindowManager::GetWindow<AWnd>(), AWnd::GetOrCreate());
    EXPECT_EQ(WindowManager::GetWindow<BWnd>(), BWnd::GetOrCreate());
    EXPECT_EQ(WindowManager::GetWindow<CWnd>(), nullptr);
    AWnd::GetOrCreate()->Close();
    EXPECT_EQ(WindowManager::GetWindow<AWnd>(), nullptr);
}
