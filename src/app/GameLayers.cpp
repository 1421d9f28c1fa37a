/*
 * Builds the game's layers on an engine by filling process-wide hooks, and empties those hooks
 * again. InstallGameLayers calls ResetGameLayers, then sets the host, the tables, the component
 * types and the image decoder, followed by the services, the run, the screens and the user songs,
 * leaving early at the layer asked for. The hooks live in singletons and statics rather than in
 * the engine, so a second set-up in one process acts on the same state as the first.
 */
#include "app/GameLayers.h"

#include "data/DataHooks.h"
#include "data/DataTables.h"
#include "engine/render/Texture.h"
#include "foundation/HostServices.h"
#include "foundation/MainScript.h"
#include "foundation/MyTimer.h"
#include "resources/ResourceHooks.h"
#include "run/CameraManager.h"
#include "run/GameComponents.h"
#include "run/GameController.h"
#include "run/ItemFunction.h"
#include "run/PlayHooks.h"
#include "run/PlayerAI.h"
#include "run/RunParts.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"
#include "run/TrackMover.h"
#include "screens/CheatWnd2.h"
#include "screens/InstallScreens.h"
#include "screens/NamedWindows.h"
#include "services/OpenAdManager.h"
#include "services/ReportOutlets.h"
#include "services/ServicesStartup.h"
#include "ui/PagedScrollRect.h"
#include "ui/ScrollViewAutoCentered.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIRoot.h"
#include "ui/Window.h"
#include "usersongs/HostMessageRouter.h"
#include "usersongs/InstallUserSongs.h"
#ifdef GAME_HAS_WINDOW
#include "engine/backend/sdl/ImageCodec.h"
#endif

namespace app {

namespace {

// Images decode through the platform backend's codec, which the lower layers cannot link.
void InstallImageDecoding() {
#ifdef GAME_HAS_WINDOW
    engine::image::InstallTextureLoader();
    // Set after the reset has cleared ResourceHooks; a build without GAME_HAS_WINDOW leaves
    // decodeImage as the reset left it.
    game::ResourceHooks::Instance().decodeImage = [](const std::vector<uint8_t>& bytes,
                                                     const std::string& name) -> std::shared_ptr<engine::Texture> {
        auto image = engine::image::Decode(bytes, name);
        // A failed decode becomes a null texture, so users of the hook must test the pointer.
        if (!image) return nullptr;
        return engine::Texture::Create(name, image->width, image->height, std::move(image->pixels));
    };
#endif
}

}  // namespace

game::RunReportProviders InstallGameLayers(engine::Engine& engine, const GameLayerOptions& options) {
    // The reset must come first: run later, it would wipe the host, the decoder and the autopilot
    // setting made below.
    ResetGameLayers();
    if (options.host) game::HostServices::Instance().SetActivity(options.host);
    // Foundation, resources and data.
    game::DataTables::UsePackagedTablesUnlessSourced();
    game::DataTables::InstallFoundationHooks();
    game::RegisterGameComponents();
    InstallImageDecoding();
    // Services.
    if (options.services) {
        game::ServicesStartup::Instance().InstallHooks();
        game::ServicesStartup::Instance().StartServices();
    }
    // The window framework steps the open windows.
    engine.GetOrAddSystem<game::WindowUpdateSystem>();
    // The run, with its headless defaults.
    game::RunParts::Install();
    game::RunParts::SetAutoplay(options.autoplay);
    game::RunReportProviders providers = game::RunInstall::Install();
    // The probe looks the controller up at each call instead of keeping a pointer, so it can be
    // installed before a controller exists and answers false while there is none.
    game::OpenAdManager::SetRunPlayingProbe([] {
        game::GameController* controller = game::GameController::Find();
        return controller && controller->IsPlay();
    });
    // The providers come from the run layer, so a set-up that stops here returns the same ones as
    // a full set-up; the later steps only add to the hooks.
    if (options.top == TopLayer::Run) return providers;
    // The screens replace the run's defaults with their windows.
    game::InstallScreens();
    if (options.top == TopLayer::Screens) return providers;
    game::InstallUserSongs(engine);
    return providers;
}

void ResetGameLayers() {
    game::HostServices::Instance().SetActivity(nullptr);
    // Assigning a default-constructed value clears the table in place: the accessor returns a
    // reference, so the next reader sees the emptied table.
    game::MainScript::Hooks() = game::MainScriptHooks();
    game::ResourceHooks::Instance().Reset();
    game::DataHooks::Instance().Reset();
    game::AdvertisementHooks::Instance().Reset();
    game::OpenAdManager::SetRunPlayingProbe(nullptr);
    game::MyTimer::SetPausedSource(nullptr);
    game::CommonComponentMakers::Instance() = game::CommonComponentMakers();
    game::ScrollRectBase::PageDotsRefresher() = nullptr;
    game::ScrollViewAutoCentered::CardFactory() = nullptr;
    game::SongCardFactory::Instance().Clear();
    game::SongRowAccess::Instance() = game::SongRowAccess();
    game::UIRoot::DIYSearchWndOpener() = nullptr;
    game::RunServices::Instance().Reset();
    game::RunScreens::Instance().Reset();
    game::PlayHooks::Instance().Reset();
    game::ItemFunction::Instance().Clear();
    game::ResourceTrackMoverManager::Services() = game::ResourceTrackMoverManager::Hooks();
    game::CameraManager::Instance() = game::CameraManager();
    game::PlayerAI::SetAutoplay(false);
    game::WindowsByName::Instance().Clear();
    game::ConsoleTargets::Instance().importSongs = nullptr;
    game::HostMessageRouter::ClearReceivers();
    game::AnalyticsSdks::Instance().CloseSdks();
}

}  // namespace app
