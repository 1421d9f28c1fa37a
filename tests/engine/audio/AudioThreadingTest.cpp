// The device pulls from its own thread while the game thread changes voices: nothing may
// crash, deadlock or tear (run under -fsanitize=thread to check for data races).
#include <atomic>
#include <chrono>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/AudioEngine.h"

using namespace engine;
using namespace audiotest;

namespace {

// A stand-in for a real device: a thread calling the render callback in 256-frame buffers.
class ThreadedDevice final : public AudioDevice {
public:
    ~ThreadedDevice() override { Stop(); }
    const char* Name() const override { return "test-thread"; }
    int SampleRate() const override { return 48000; }
    int Channels() const override { return 2; }
    bool Start(AudioRenderCallback render) override {
        Stop();
        running_ = true;
        thread_ = std::thread([this, render = std::move(render)] {
            std::vector<float> buffer(256 * 2);
            while (running_) {
                render(buffer.data(), 256);
                for (float s : buffer) {
                    if (!(s >= -1.0f && s <= 1.0f)) bad_ = true;
                }
                ++buffers_;
            }
        });
        return true;
    }
    void Stop() override {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    std::atomic<int> buffers_{0};
    std::atomic<bool> bad_{false};

private:
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace

TEST(AudioThreading, GameThreadChangesVoicesWhileAudioThreadMixes) {
    auto* device = new ThreadedDevice;
    {
        AudioEngine audio{std::unique_ptr<AudioDevice>(device)};
        auto song = AudioClip::Create("song", Sine(440, 44100, 2.0, 2, 0.5f), 2, 44100);
        auto sfx = AudioClip::Create("sfx", Sine(880, 48000, 0.05, 1, 0.5f), 1, 48000);
        auto music = audio.CreateVoice();
        music->SetClip(song);
        music->SetLoop(true);
        music->Play();
        std::vector<float> spectrum(512);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        int i = 0;
        while (std::chrono::steady_clock::now() < end || device->buffers_ < 50) {
            ++i;
            auto temp = audio.CreateVoice();
            temp->SetClip(i % 2 ? song : sfx);
            temp->SetPitch(0.5f + float(i % 5) * 0.5f);
            temp->Play();
            temp->PlayOneShot(sfx, 0.5f);
            audio.PlayOneShot(sfx, 0.2f);
            music->SetTime(double(i % 20) * 0.1);
            music->SetVolume(float(i % 10) / 10.0f);
            if (i % 7 == 0) music->Pause();
            if (i % 7 == 3) music->UnPause();
            if (i % 11 == 0) song->SetData(std::vector<float>(64, 0.1f), i % 1000);
            audio.Listener().SetVolume(float(i % 3) / 2.0f);
            (void)music->Time();
            (void)music->IsPlaying();
            audio.GetSpectrumData(spectrum.data(), 512, -1, FFTWindow::Hanning);
            std::this_thread::yield();
            // temp dies here, while the audio thread may be mixing it
        }
        device->Stop();
        EXPECT_GT(device->buffers_.load(), 0);
        EXPECT_FALSE(device->bad_.load());
    }  // the engine stops the device (again) before its mixer goes
}
