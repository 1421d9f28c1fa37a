#pragma once

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "platform/HostMessages.h"
#include "screens/AdWatingWnd.h"
#include "screens/BootWindowsWorld.h"
#include "usersongs/HostMessageRouter.h"
#include "usersongs/WavUtility.h"

namespace usersongstest {

// The windows world with the user-song path installed (and the advertisement services when
// asked) and a host whose music library is `music` (full paths in the host's order).
class UserSongsWorld : public screenstest::BootWindowsWorld {
public:
    explicit UserSongsWorld(bool advertisements = false) : BootWindowsWorld(app::TopLayer::UserSongs, advertisements) {
        platform::HostMessages::Instance().Clear();
        host->SetAnswer("GetPermission", platform::HostValue(int32_t{1}));
        host->SetAnswer("newclip", platform::HostValue());
        host->SetStaticAnswer("listcount", [this](auto) { return platform::HostValue(static_cast<int32_t>(music.size())); });
        host->SetStaticAnswer("getMusic", [this](std::span<const platform::HostValue> args) {
            return platform::HostValue(music.at(static_cast<size_t>(std::get<int32_t>(args[0]))));
        });
    }
    ~UserSongsWorld() override {
        platform::HostMessages::Instance().Clear();
        game::HostMessageRouter::ClearReceivers();
    }

    // A short WAV song of clicks under the world's folder; its full path.
    std::string WriteSong(const std::string& fileName, float seconds = 6.f) {
        const int rate = 8000;
        std::vector<float> samples(static_cast<size_t>(seconds * rate), 0.f);
        for (size_t i = 0; i < samples.size(); ++i)
            if (i % 4000 < 200) samples[i] = (i % 2 ? 0.6f : -0.6f);
        auto clip = engine::AudioClip::Create("song", std::move(samples), 1, rate);
        std::filesystem::path folder = Dir() / "Music";
        std::filesystem::create_directories(folder);
        std::filesystem::path file = folder / fileName;
        game::WavUtility::WriteAudioClipToFile(*clip, file);
        return file.string();
    }

    // Frames until `done`, for at most `seconds` of real time: an import decodes and charts on
    // a worker thread, which takes real time however fast the frames go.
    template <class F>
    bool FramesUntil(F&& done, float seconds = 10.f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until no import is running any more (the waiting overlay is down).
    bool FramesUntilImported(float seconds = 10.f) {
        return FramesUntil([] { return !game::AdWatingWnd::Live() || !game::AdWatingWnd::Live()->Visible(); }, seconds);
    }

    std::vector<std::string> music;
};

}  // namespace usersongstest
