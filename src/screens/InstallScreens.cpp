/*
 * Connects the screens to the layers below them by assigning callbacks to shared hook tables such
 * as RunScreens, PlayHooks and DataHooks, so those layers can drive windows without knowing their
 * classes. InstallScreens is the entry point: it registers the component types first, then runs
 * the installers one after another. The lambdas assigned here capture nothing and look their
 * window up when they are called, so they can be installed before a window exists and stay usable
 * after it closes. A hook that goes through Live() skips a window that is not open.
 */
#include "screens/InstallScreens.h"

#include <functional>
#include <map>
#include <string>

#include "data/DataHooks.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/MainScript.h"
#include "resources/ResourceHooks.h"
#include "run/PlayHooks.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"
#include "screens/AdPanel.h"
#include "screens/AdWatingWnd.h"
#include "screens/CheatWnd2.h"
#include "screens/ComStar.h"
#include "screens/DebugItems.h"
#include "screens/DengjiSet.h"
#include "screens/DownloadWnd.h"
#include "screens/GetCarWnd.h"
#include "screens/GuideWnd.h"
#include "screens/HintBoxWnd.h"
#include "screens/IngameWnd.h"
#include "screens/NamedWindows.h"
#include "screens/InstallSongList.h"
#include "screens/InstallShop.h"
#include "screens/InstallSettingsScreens.h"
#include "screens/PauseWnd.h"
#include "screens/PresentationHooks.h"
#include "screens/PrepareWnd.h"
#include "screens/ReviveWnd.h"
#include "screens/ScreenPresentationInstall.h"
#include "screens/SettlementWnd.h"
#include "screens/ShopWnd.h"
#include "screens/SlotMachine.h"
#include "screens/StartUpWnd.h"
#include "screens/UIResourceBar.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

// Runs f on the in-game window if it is live and does nothing otherwise. f runs before this
// returns, so callers may hand in lambdas that capture their own parameters by reference.
template <class F>
void WithIngame(F f) {
    if (auto ingameWnd = IngameWnd::Live()) f(*ingameWnd);
}

// The windows of the run's flow by name.
NamedWindowTable RunWindowsByName() {
    // The key is the name a caller passes to openWnd or closeWnd, and the template argument picks
    // the class that answers. The two are written separately, so renaming a class does not change
    // the name callers must use.
    return {
        {"StartUpWnd", NamedWindow<StartUpWnd>()},
        {"DownloadWnd", NamedWindow<DownloadWnd>()},
        {"PrepareWnd", NamedWindow<PrepareWnd>()},
        {"GuideWnd", NamedWindow<GuideWnd>()},
        {"PauseWnd", NamedWindow<PauseWnd>()},
        {"IngameWnd", NamedWindow<IngameWnd>()},
        {"ReviveWnd", NamedWindow<ReviveWnd>()},
        // The settlement's class name differs from its template's.
        {"SettlementWnd", NamedWindow<SettlementWnd>(std::string(SettlementWnd::Prefab.PrefabeName()))},
        {"GetCarWnd", NamedWindow<GetCarWnd>()},
        {"HintBoxWnd", NamedWindow<HintBoxWnd>()},
        {"AdWatingWnd", NamedWindow<AdWatingWnd>()},
        {"CheatWnd2", NamedWindow<CheatWnd2>()},
    };
}

// The lower layers open, close and ask about windows by name through one registry, filled
// once from every screen family.
void InstallWindowsByName() {
    // The registry is filled before the four hooks are set, so a name can be resolved from the
    // first call on. A new window family needs its table added to this list, or its names stay
    // unknown to openWnd and the other hooks.
    WindowsByName& windows = WindowsByName::Instance();
    windows.Fill({RunWindowsByName(), ShopWindowsByName(), SongListWindowsByName(), SettingsWindowsByName()});
    RunScreens& s = RunScreens::Instance();
    // The action is taken by value and moved on, so the caller's callback is handed over without a
    // second copy.
    s.openWnd = [](const std::string& name, std::function<void()> action) {
        WindowsByName::Instance().Open(name, std::move(action));
    };
    s.wndExists = [](const std::string& name) { return WindowsByName::Instance().Exists(name); };
    s.closeWnd = [](const std::string& name) { WindowsByName::Instance().Close(name); };
    s.preloadWnd = [](const std::string& name) { WindowsByName::Instance().Preload(name); };
}

// Fills the RunScreens members that are not about windows by name; InstallWindowsByName,
// InstallShopScreens and InstallSongListScreens set other members of the same object, so none of
// the four overwrites another.
void InstallRunScreens() {
    RunScreens& s = RunScreens::Instance();
    s.updateSlider = &SliderUI::UpdateSlider;
    s.closeSliderUI = &SliderUI::CloseSliderUI;
    // The back button belongs to the download window, so the request is dropped when that window
    // is not live; it is not remembered for the next opening.
    s.setBackBtnActive = [](bool on) {
        if (auto downloadWnd = DownloadWnd::Live()) downloadWnd->SetBackBtnActive(on);
    };
    s.showHint = [](const std::string& msg) { HintBoxWnd::Show(msg); };
    s.localize = [](const std::string& key) { return UILocalization::Name(key); };
}

// Forwards events of the run to the in-game window. All but openCarOffer go through WithIngame, so
// an event that arrives while that window is not live has no effect.
void InstallPlayHooks() {
    PlayHooks& p = PlayHooks::Instance();
    p.showPerfect = [](bool perfect) { WithIngame([perfect](IngameWnd& w) { w.ShowPerfect(perfect); }); };
    p.showHairInfo = [] { WithIngame([](IngameWnd& w) { w.ShowHairInfo(); }); };
    // onStop is captured by reference and moved into the window only if there is one. This relies
    // on WithIngame calling the lambda at once; a deferred call would find the parameter gone.
    p.showGamblingMachine = [](int reward, std::function<void()> onStop) {
        WithIngame([reward, &onStop](IngameWnd& w) { w.ShowGamblingMachine(reward, std::move(onStop)); });
    };
    p.setDropPosZ = [](float z) { WithIngame([z](IngameWnd& w) { w.SetDropPos(z); }); };
    p.showMoneyEffect = [](int money) { WithIngame([money](IngameWnd& w) { w.ShowMoneyEffect(money); }); };
    p.showTurntable = [] { WithIngame([](IngameWnd& w) { w.ShowTurntable(); }); };
    p.hideTurntable = [] { WithIngame([](IngameWnd& w) { w.HideTurntable(); }); };
    p.setCarPoint = [](engine::GameObject* point) { WithIngame([point](IngameWnd& w) { w.ShowCarUI(point); }); };
    // Exactly one branch uses the callbacks: either both are moved into the opened window, or the
    // window did not open and onClose runs here while it still holds its target.
    p.openCarOffer = [](const ActorDataCarData& car, std::function<void()> onGet, std::function<void()> onClose) {
        if (OpenWnd<GetCarWnd>()) GetCarWnd::GetOrCreate()->SetCarData(car, std::move(onGet), std::move(onClose));
        else if (onClose) onClose();  // without the window the end sequence must still go on
    };
}

// Supplies factories for the shared UI items and the diamond refresh. The explicit return types
// turn each concrete item into a pointer to UIItem, so the callers depend on the base class alone.
void InstallCommonItems() {
    auto& makers = CommonComponentMakers::Instance();
    makers.resourceBar = [](engine::Transform* parent) -> std::unique_ptr<UIItem> {
        return UIItem::Create<UIResourceBar>(parent);
    };
    makers.win = [](engine::Transform* parent) -> std::unique_ptr<UIItem> { return UIItem::Create<UIWIN>(parent); };
    makers.kesh = [](engine::Transform* parent) -> std::unique_ptr<UIItem> { return UIItem::Create<UIKesh>(parent); };
    makers.fps = [](engine::Transform* parent) -> std::unique_ptr<UIItem> { return UIItem::Create<UIFps>(parent); };
    // ResourceBar() is typed more generally than needed, so the cast both narrows it and filters
    // out a missing or different bar. The root may be absent too; the shop is still updated in
    // that case.
    DataHooks::Instance().updateDiamond = [](bool isDoT) {
        if (UIRoot* root = UIRoot::Find())
            if (auto* bar = dynamic_cast<UIResourceBar*>(root->ResourceBar())) bar->UpdateDiamond(isDoT);
        // The shop's own counter follows every change while it is open (purchases, the
        // diamond offer's reward), not only the balance it opened with.
        if (auto shopWnd = ShopWnd::Live()) shopWnd->UpdateMoney(MyDataManager::DiamondCount());
    };
}

// Gives the main script and the resource layer the same toast and text lookup that
// InstallRunScreens gives the run, so messages from all three end up in HintBoxWnd. Each layer has
// its own table, so a changed toast must be changed in each.
void InstallOverlayHooks() {
    MainScriptHooks& h = MainScript::Hooks();
    h.showAdWaitWindow = [](float t) { AdWatingWnd::Show(t); };
    h.closeAdWaitWindow = &AdWatingWnd::SetClose;
    h.showHint = [](const std::string& msg) { HintBoxWnd::Show(msg); };
    h.localize = [](const std::string& key) { return UILocalization::Name(key); };
    // The resource layer's toasts (a song file that cannot be found).
    ResourceHooks& resources = ResourceHooks::Instance();
    resources.showHint = [](const std::string& msg) { HintBoxWnd::Show(msg); };
    resources.localize = [](const std::string& key) { return UILocalization::Name(key); };
}

}  // namespace

// In each Field call the string and the member pointer are independent: removing a member breaks
// the build, but a mistyped string still compiles. Keep the strings as they are when renaming
// members.
void RegisterScreenComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<ComStar>("ComStar")
        .Field("starBg", &ComStar::starBg)
        .Field("star", &ComStar::star)
        .Field("activeEffect", &ComStar::activeEffect)
        .Field("timeScale", &ComStar::timeScale);
    r.Register<DengjiSet>("DengjiSet")
        .Field("imagePlus", &DengjiSet::imagePlus)
        .Field("lefColor", &DengjiSet::lefColor)
        .Field("rightColor", &DengjiSet::rightColor);
    r.Register<AdPanelView>("AdPanelView")
        .Field("countdown", &AdPanelView::countdown)
        .Field("closeButton", &AdPanelView::closeButton);
    RegisterSlotLeverPoses();
}

// Component registration comes first, so the types are known before any hook that can open a
// window is in place.
void InstallScreens() {
    RegisterScreenComponents();
    InstallWindowsByName();
    InstallRunScreens();
    InstallShopScreens();
    InstallPlayHooks();
    InstallCommonItems();
    InstallOverlayHooks();
    InstallSongListScreens();
    InstallSettingsScreens();
    InstallScreenPresentationHooks();
    InstallFoundationPresentationHooks();
}

}  // namespace game
