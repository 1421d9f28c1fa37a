#include "usersongs/DIYGlobalFunc.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <memory>

#include "data/DIYData.h"
#include "data/SongDataManager.h"
#include "engine/audio/AudioDecoder.h"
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

namespace game {

namespace {

// A whole song, decoded, is held in memory; a file far beyond any song is refused.
constexpr uintmax_t kMaxMusicFileBytes = 256ull * 1024 * 1024;

// The end of an import that cannot go on: nothing is stored and the current song stays.
void FailImport(const std::string& reason) {
    EngineLog::Error(reason);
    HintBoxWnd::Show(screens::Text("unable_to_find_mp3_file"));
    if (DownloadWnd::Exist()) DownloadWnd::Instance()->Close();
    AdWatingWnd::SetClose();
}

// The whole music file; nullopt (logged) for a missing, unreadable or empty one.
std::optional<std::vector<uint8_t>> ReadMusicFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxMusicFileBytes) {
        EngineLog::Error("loadSong: " + file.string() + " is too large for a song (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        EngineLog::Error("loadSong: " + file.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace

bool DIYGlobalFunc::IsUsableSongName(const std::string& name) {
    return ResPath::IsSafeSegment(name + ".txt") && GameScene::IsSafeChartName(name);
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
    if (UIRoot* root = UIRoot::Instance()) {
        root->StartRoutine(loadSong(path));
        return;
    }
    SongImport::Initialize();
    if (SongImport* receiver = SongImport::Instance()) receiver->StartRoutine(loadSong(path));
}

engine::Routine DIYGlobalFunc::loadSong(std::string path) {
    GameLog::Debug("path:" + path);
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    // The address the sound layer keeps; encoded, so spaces and '#' in names survive it.
    const std::string audioUrl = ResPath::FileUrl(file);
    std::optional<std::vector<uint8_t>> bytes = ReadMusicFile(file);
    co_await engine::NextFrame();  // the waiting overlay is drawn before the decode holds the frame
    if (!bytes) {
        FailImport("loadSong: cannot read " + file.string());
        co_return;
    }

    const std::string clipName = file.stem().string();
    if (!IsUsableSongName(clipName)) {
        FailImport("loadSong: the file name \"" + clipName.substr(0, 200) + "\" cannot name a chart");
        co_return;
    }
    engine::AudioLoadResult decoded = engine::DecodeAudioClip(*bytes, clipName);
    bytes.reset();  // the encoded file is not needed once decoded
    if (!decoded) {
        FailImport("loadSong: cannot decode " + file.string());
        co_return;
    }
    SoundAssetManager::Instance().SetDIYAudio(decoded.clip, audioUrl);

    // The chart producer of this game: an onset chart of the decoded song.
    if (!DIYChartMaker::MakeChart(*decoded.clip, clipName, NoteAssetManager::Instance().DIYNotePath())) {
        FailImport("loadSong: no chart for " + clipName);
        co_return;
    }
    const float waitStart = engine::Time::RealtimeSinceStartup();
    co_await engine::Until([waitStart] {
        return !DIYNotesWriter::isWriting || engine::Time::RealtimeSinceStartup() - waitStart > kChartWaitSeconds;
    });
    if (DIYNotesWriter::isWriting) {
        FailImport("loadSong: the chart of " + clipName + " did not come");
        co_return;
    }

    DIYData record;
    record.songName = clipName;
    record.songId = GlobalFunc::GetDIYSongId(clipName);
    record.audioPath = audioUrl;
    record.noteName = clipName;
    record.speed = kUserSongSpeed;
    record.type = 0;
    record.videoId = "";
    DIYNotesWriter::isWriting = true;  // the next import waits for its own chart
    std::shared_ptr<SongData> song = SongDataManager::Instance().CreatOneDIYData(record);
    record.WriteToPresis();

    co_await engine::RealSeconds(kSettleSeconds);

    song->SetIsDIY(true);
    song->BPM = kUserSongBPM;
    if (GameManager* flow = GameManager::Instance()) flow->InitCurrentSongData(*song);
    else EngineLog::Error("loadSong: no run flow to play " + clipName);
    if (DIYSongCofirmWnd::Exist()) DIYSongCofirmWnd::Instance()->Close();
    if (DIYSearchWnd::Exist()) DIYSearchWnd::Instance()->Close();
    AdWatingWnd::SetClose();
}

}  // namespace game
