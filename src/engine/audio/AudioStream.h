#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {

// Decodes a sound file a piece at a time (the same libraries as AudioDecoder.h, reading from
// the open file instead of memory).
class AudioStreamDecoder {
public:
    struct Info {
        AudioFormat format = AudioFormat::Unknown;
        int channels = 0;
        int frequency = 0;
        std::int64_t frames = 0;  // exact length in frames per channel
    };

    virtual ~AudioStreamDecoder() = default;
    const Info& Format() const { return info_; }
    // Up to `frames` interleaved frames into out: the count, 0 at the end, -1 on a decode or
    // read error (Error() says which).
    virtual std::int64_t Read(float* out, std::int64_t frames) = 0;
    // The next Read starts at `frame`; false (Error() set) when the decoder cannot go there.
    virtual bool Seek(std::int64_t frame) = 0;
    const std::string& Error() const { return error_; }

protected:
    Info info_;
    std::string error_;
};

// Opens `path` for decoding: null (and `error` set, not logged) when the file is missing,
// not audio, or of unknown length.
std::unique_ptr<AudioStreamDecoder> OpenAudioStream(const std::filesystem::path& path,
                                                    std::string& error);

// A voice's window onto a streamed clip. While the voice plays one window, the reader's own
// thread decodes the next, so the mixer's thread neither decodes nor reads the file in steady
// play; a seek (or a loop back to the start) waits for that thread and decodes at once. The
// frames are the same either way: the read-ahead changes when decoding happens, never what
// is played. Frames the file cannot give (it vanished, was cut short or is damaged) read as
// silence, after one logged error.
//
// Threading: one caller at a time (the mixer, under its lock); the read-ahead thread is
// internal and stopped by the destructor.
class AudioStreamReader {
public:
    static constexpr std::int64_t kWindowFrames = 8192;

    // Opens the clip's file; `readAhead` false decodes only when asked (one-off reads).
    explicit AudioStreamReader(const AudioClip& clip, bool readAhead = true);
    ~AudioStreamReader();
    AudioStreamReader(const AudioStreamReader&) = delete;
    AudioStreamReader& operator=(const AudioStreamReader&) = delete;

    // `count` (1..kWindowFrames) interleaved frames from `first`; first + count must not pass
    // the clip's length. Valid until the next call.
    const float* Frames(std::int64_t first, std::int64_t count);

private:
    void Fail(const std::string& why);
    void Fill();
    void AwaitAhead();
    bool TakeAhead();
    void StartAhead();
    void RunAhead(std::stop_token stop);

    std::string label_;
    int channels_;
    std::int64_t length_;
    // Owned by the read-ahead thread while aheadWanted_, else by the caller.
    std::unique_ptr<AudioStreamDecoder> decoder_;  // null after a failure
    std::int64_t decoderAt_ = 0;                   // the frame the decoder's next Read gives
    std::vector<float> window_;                    // room for two windows
    std::int64_t windowStart_ = 0;
    std::int64_t windowFrames_ = 0;

    std::mutex aheadMutex_;
    std::condition_variable_any aheadChanged_;
    bool aheadWanted_ = false;  // the thread is asked for (or decoding) the next window
    bool aheadReady_ = false;   // ahead_ holds a decoded window not yet taken
    std::int64_t aheadStart_ = 0;
    std::int64_t aheadFrames_ = 0;
    std::string aheadError_;
    std::vector<float> ahead_;
    std::jthread aheadThread_;  // last: stopped and joined before the rest goes
};

}  // namespace engine
