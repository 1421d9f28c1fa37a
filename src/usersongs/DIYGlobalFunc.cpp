#include "usersongs/DIYGlobalFunc.h"

#include <filesystem>
#include <memory>

#include "data/DIYData.h"
#include "data/SongDataManager.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "foundation/HostServices.h"
#include "resources/AssetManagers.h"
#include "resources/ResPath.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "screens/AdWatingWnd.h"
#include "screens/DownloadWnd.h"
#include "screens/HintBoxWnd.h"
#include "screens/ScreenBinding.h"
#include "ui/UIGlobalFunc.h"
#include "ui/UIRoot.h"
#include "usersongs/DIYChartMaker.h"
#include "usersongs/DIYNotesWriter.h"
#include "usersongs/DIYSearchWnd.h"
#include "usersongs/DIYSongCofirmWnd.h"
#include "usersongs/SongImport.h"
#include "usersongs/SongImportWorker.h"

namespace game {

namespace {

// The end of an import that cannot go on: nothing is stored and the current song stays.
void FailImport(const std::string& reason) {
    EngineLog::Error(reason);
    HintBoxWnd::Show(screens::Text("unable_to_find_mp3_file"));
    if (auto downloadWnd = DownloadWnd::Live()) downloadWnd->Close();
    AdWatingWnd::SetClose();
}

}  // namespace

bool DIYGlobalFunc::IsUsableSongName(const std::string& name) {
    return GameScene::IsSafeChartName(name);
}

void DIYGlobalFunc::GetPerMissionScanning() {
    GlobalFunc::SetOpenAdWaitTime(60, true);
    const auto& host = HostServices::Instance().Activity();
    int64_t result = -2;
    try {
        if (host) result = platform::HostResultAs<int64_t>(host->Call("GetPermission", {}), "GetPermission");
    } catch (const platform::HostCallError& error) {
        EngineLog::Error(std::string("GetPermission: ") + error.what());
    }
    EngineLog::Error("GetPerMissionScanning result:  " + std::to_string(result));
    if (result == 0 || result == -1) {
        try {
            host->Call("myRequestPersmission", {});
        } catch (const platform::HostCallError& error) {
            EngineLog::Error(std::string("myRequestPersmission: ") + error.what());
        }
    } else if (result == 1) {
        OpenWnd<DIYSearchWnd>();
    } else {
        EngineLog::Error("GetPerMissionScanning Error:   result=" + std::to_string(result));
    }
}

void DIYGlobalFunc::StartDIY(const std::string& path) {
    if (UIRoot* root = UIRoot::Find()) {
        root->StartRoutine(loadSong(path));
        return;
    }
    SongImport::Initialize();
    if (SongImport* receiver = SongImport::Find()) receiver->StartRoutine(loadSong(path));
}

engine::Routine DIYGlobalFunc::loadSong(std::string path) {
    GameLog::Debug("path:" + path);
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    // The address the sound layer keeps; encoded, so spaces and '#' in names survive it.
    const std::string audioUrl = ResPath::FileUrl(file);
    const std::string clipName = file.stem().string();
    if (!IsUsableSongName(clipName)) {
        co_await engine::NextFrame();
        FailImport("loadSong: the file name \"" + clipName.substr(0, 200) + "\" cannot name a chart");
        co_return;
    }

    // Reading, decoding and charting run on a worker; the frames go on meanwhile.
    std::shared_ptr<SongImportWorker::Job> job = SongImportWorker::Start(file.string(), clipName);
    // The wait holds a plain pointer: the frame keeps the job alive, and GCC's coroutines
    // must not copy or destroy a shared handle inside the co_await expression.
    const SongImportWorker::Job* pending = job.get();
    co_await engine::Until([pending] { return pending->Done(); });
    SongImportWorker::Result& result = job->Get();
    if (!result.clip) {
        FailImport("loadSong: " + result.error);
        co_return;
    }
    // A song without a musical attack would be a road without items: refused, nothing stored.
    if (!DIYChartMaker::WriteChart(result.rows, clipName, NoteAssetManager::Instance().DIYNotePath())) {
        FailImport("loadSong: no chart for " + clipName);
        co_return;
    }
    // This import wrote the chart and takes it at once, so an import that writes its own
    // chart in the same frame is not left waiting for one.
    DIYNotesWriter::isWriting = true;
    SoundAssetManager::Instance().SetDIYAudio(result.clip, audioUrl);

    DIYData record;
    record.songName = clipName;
    record.songId = GlobalFunc::GetDIYSongId(clipName);
    record.audioPath = audioUrl;
    record.noteName = clipName;
    record.speed = kUserSongSpeed;
    record.type = 0;
    record.videoId = "";
    std::shared_ptr<SongData> song = SongDataManager::Instance().CreatOneDIYData(record);
    record.WriteToPresis();

    co_await engine::RealSeconds(kSettleSeconds);

    song->SetIsDIY(true);
    song->BPM = kUserSongBPM;
    GameManager::GetOrCreate()->InitCurrentSongData(*song);
    if (auto diySongCofirmWnd = DIYSongCofirmWnd::Live()) diySongCofirmWnd->Close();
    if (auto diySearchWnd = DIYSearchWnd::Live()) diySearchWnd->Close();
    AdWatingWnd::SetClose();
}

}  // namespace game
