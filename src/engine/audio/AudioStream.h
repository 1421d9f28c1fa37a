#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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

// A voice's window onto a streamed clip: it decodes ahead in blocks of up to kWindowFrames
// and seeks the decoder when the wanted frame is not the next one. Frames the file cannot
// give (it vanished, was cut short or is damaged) read as silence, after one logged error.
class AudioStreamReader {
public:
    static constexpr std::int64_t kWindowFrames = 8192;

    explicit AudioStreamReader(const AudioClip& clip);  // opens the clip's file
    AudioStreamReader(const AudioStreamReader&) = delete;
    AudioStreamReader& operator=(const AudioStreamReader&) = delete;

    // `count` (1..kWindowFrames) interleaved frames from `first`; first + count must not pass
    // the clip's length. Valid until the next call.
    const float* Frames(std::int64_t first, std::int64_t count);
    bool Failed() const { return decoder_ == nullptr; }

private:
    void Fail(const std::string& why);
    void Fill();

    std::string label_;
    int channels_;
    std::int64_t length_;
    std::unique_ptr<AudioStreamDecoder> decoder_;  // null after a failure
    std::vector<float> window_;
    std::int64_t windowStart_ = 0;
    std::int64_t windowFrames_ = 0;
    std::int64_t decoderAt_ = 0;  // the frame the decoder's next Read gives
};

}  // namespace engine
