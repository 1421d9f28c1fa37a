/*
 * Connects callbacks that lower layers expose to the UI root, the stored data, the web links and
 * the advertisement panel. The installer only stores functions; each one looks up its target when
 * it is called, so the UI root need not exist at install time.
 */
#include "screens/PresentationHooks.h"

#include "data/DataHooks.h"
#include "data/MyDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/MainScript.h"
#include "foundation/ShowFPS.h"
#include "resources/ResourceHooks.h"
#include "services/ServicesStartup.h"
#include "screens/AdPanel.h"
#include "screens/DebugItems.h"
#include "screens/WebLinks.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

void SetBannerBottomActive(bool shown) {
    UIRoot* root = UIRoot::Find();
    // Does nothing while the root or its banner object is absent.
    if (root && root->BannerBottom) root->BannerBottom->SetActive(shown);
}

// The UI root's frame-rate item; nothing to write before the root built its items.
void WriteFrameRate(const std::string& text) {
    UIRoot* root = UIRoot::Find();
    // The cast gives null for an absent item as well as for one that is not a UIFps, and the text
    // is then dropped.
    auto* item = root ? dynamic_cast<UIFps*>(root->Fps()) : nullptr;
    if (engine::ui::Text* label = item ? item->FpsText() : nullptr) label->SetText(text);
}

}  // namespace

void InstallFoundationPresentationHooks() {
    MainScriptHooks& main = MainScript::Hooks();
    main.setBannerBottomActive = SetBannerBottomActive;
    main.debugLevel = [] { return MyDataManager::DebugLevel(); };
    FrameRateText::Instance().Install(WriteFrameRate);
    DataHooks::Instance().applicationVersion = [] { return WebLinks::Info().version; };
    ResourceHooks::Instance().setSongListRedPoint = [] { MyDataManager::SetSongListRedPoint(true); };
    AdvertisementHooks& ads = AdvertisementHooks::Instance();
    ads.openAdPanel = &AdPanelView::Open;
    ads.closeAdPanel = &AdPanelView::Close;
}

}  // namespace game
