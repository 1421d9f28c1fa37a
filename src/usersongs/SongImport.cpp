/*
 * Keeps one receiver for the exported song's path and turns a usable path into a confirm window,
 * whose continue callback starts the DIY step.
 */
#include "usersongs/SongImport.h"

#include "engine/core/GameObject.h"
#include "foundation/EngineLog.h"
#include "ui/UIGlobalFunc.h"
#include "usersongs/DIYGlobalFunc.h"
#include "usersongs/DIYSongCofirmWnd.h"

namespace game {

void SongImport::Initialize() {
    if (_Instance) return;
    engine::GameObject* found = engine::GameObject::Find(kObjectName);
    // An inactive object, or an active one without this component, is passed over and a new object
    // is created.
    if (found && found->ActiveInHierarchy()) {
        if (SongImport* receiver = found->GetComponent<SongImport>()) {
            _Instance = receiver;
            return;
        }
    }
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    _Instance = object->AddComponent<SongImport>();
}

void SongImport::onSongExportFinish(const std::string& filePath) {
    EngineLog::Error("On Export Finish " + filePath);
    if (filePath.empty() || filePath == "not_mp3") return;
    if (!OpenWnd<DIYSongCofirmWnd>()) return;
    auto wnd = DIYSongCofirmWnd::GetOrCreate();
    wnd->SetChestData(filePath);
    // The path is captured by value because the callback runs after this method has returned.
    wnd->continueEvent = [filePath] {
        DIYGlobalFunc::StartDIY(filePath);
        // Cleared after StartDIY, since clearing the callback can destroy the captured path.
        if (auto diySongCofirmWnd = DIYSongCofirmWnd::Live()) diySongCofirmWnd->continueEvent = nullptr;
    };
}

}  // namespace game
