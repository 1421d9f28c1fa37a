/*
 * Connects the user-song classes to the rest of the game by storing callbacks: two card makers, a
 * window opener, a console command and two host-message receivers. No window is opened and no song
 * imported here; that happens when a callback runs, and the router system added last brings the
 * host's messages to their receivers.
 */
#include "usersongs/InstallUserSongs.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "screens/CheatWnd2.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"
#include "usersongs/DIYSearchWnd.h"
#include "usersongs/DIYSongCards.h"
#include "usersongs/HostMessageRouter.h"
#include "usersongs/MusicMakerMono.h"
#include "usersongs/SongImport.h"

namespace game {

void InstallUserSongs(engine::Engine& engine) {
    SongCardFactory& cards = SongCardFactory::Instance();
    cards.Set(SongCardKind::DIYSongCard, [](engine::GameObject* content, float) -> std::unique_ptr<UIScrollViewItem> {
        return UIItem::Create<DIYSongCard>(content ? content->GetTransform() : nullptr);
    });
    cards.Set(SongCardKind::DIYSongLoadCard, [](engine::GameObject* content, float) -> std::unique_ptr<UIScrollViewItem> {
        return UIItem::Create<DIYSongLoadCard>(content ? content->GetTransform() : nullptr);
    });
    UIRoot::DIYSearchWndOpener() = [] { OpenWnd<DIYSearchWnd>(); };
    ConsoleTargets::Instance().importSongs = [] { MusicMakerMono::GetOrCreate()->InputSongs(); };

    // Initialize comes before Find so that a finished export can be received even when nothing has
    // set up the importer yet; the null check covers Find still returning nothing.
    HostMessageRouter::SetReceiver(SongImport::kObjectName, "onSongExportFinish", [](const std::string& path) {
        SongImport::Initialize();
        if (SongImport* receiver = SongImport::Find()) receiver->onSongExportFinish(path);
    });
    HostMessageRouter::SetReceiver("UIRoot", "OpenDIYSearchWndDirect", [](const std::string& argument) {
        if (UIRoot* root = UIRoot::Find()) root->OpenDIYSearchWndDirect(argument);
    });
    engine.GetOrAddSystem<HostMessageRouter>();
}

}  // namespace game
