/*
 * Decodes sound files piece by piece through one of three libraries, chosen from the file's first
 * bytes, and keeps a sliding window of decoded frames for a playing voice. Frames answers from
 * that window when it can; otherwise it moves the window, takes over the block read ahead, decodes
 * what is still lacking and asks the thread for the next block. The decoder, its position and the
 * ahead_ buffer change hands through aheadWanted_, so the caller waits for that flag to clear
 * before using them. A failure drops the decoder, and from then on the missing frames are filled
 * with zeros.
 */
#include "engine/audio/AudioStream.h"

#include <mpg123.h>
#include <sndfile.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/audio/Mpg123Output.h"

namespace engine {
namespace {

bool FormatOk(int channels, long rate) {
    return channels >= 1 && channels <= AudioClip::kMaxChannels && rate >= AudioClip::kMinFrequency &&
           rate <= AudioClip::kMaxFrequency;
}

// ---------------------------------------------------------------- libvorbisfile

class VorbisStream final : public AudioStreamDecoder {
public:
    ~VorbisStream() override {
        if (open_) ov_clear(&vf_);
    }

    bool Open(const std::filesystem::path& path, std::string& error) {
        if (ov_fopen(path.c_str(), &vf_) != 0) {
            error = "cannot decode the Vorbis stream";
            return false;
        }
        // Set before the checks below, so that the destructor also clears a stream they reject and
        // closes its file.
        open_ = true;
        const vorbis_info* vi = ov_info(&vf_, -1);
        const ogg_int64_t total = ov_pcm_total(&vf_, -1);
        // ov_pcm_total gives a negative code when the length cannot be told, as in an unseekable
        // stream, so this test refuses both that and an empty stream.
        if (!vi || !FormatOk(vi->channels, vi->rate) || total <= 0) {
            error = "unsupported or unknown Vorbis format or length";
            return false;
        }
        info_ = {AudioFormat::Ogg, vi->channels, int(vi->rate), std::int64_t(total)};
        return true;
    }

    // The library hands out one array per channel and often fewer frames than asked, so the loop
    // goes on until the request is met or the stream ends. An error gives -1 even when earlier
    // turns have already written frames, and the caller then counts none of them.
    std::int64_t Read(float* out, std::int64_t frames) override {
        std::int64_t done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int section = 0;
            // The cap lets a 64-bit frame count fit the int parameter.
            const long got = ov_read_float(&vf_, &pcm, int(std::min<std::int64_t>(frames - done, 4096)), &section);
            if (got == 0) break;
            if (got < 0) {
                error_ = "corrupt or unreadable data (Vorbis error " + std::to_string(got) + ")";
                return -1;
            }
            // A chained Ogg file can switch to a section with its own format. The channel count is
            // checked before the copy because pcm holds one array per channel of the current
            // section.
            const vorbis_info* now = ov_info(&vf_, section);
            if (!now || now->channels != info_.channels) {
                error_ = "the stream changes format midway";
                return -1;
            }
            const int ch = info_.channels;
            // Interleaves the channels: in stereo with done = 100, i = 2 and c = 1 the sample goes
            // to index (100 + 2) * 2 + 1 = 205.
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < ch; ++c) out[(done + i) * ch + c] = pcm[c][i];
            done += got;
        }
        return done;
    }

    bool Seek(std::int64_t frame) override {
        if (ov_pcm_seek(&vf_, frame) != 0) {
            error_ = "cannot seek to frame " + std::to_string(frame);
            return false;
        }
        return true;
    }

private:
    OggVorbis_File vf_{};
    bool open_ = false;
};

// ---------------------------------------------------------------- libmpg123

class Mp3Stream final : public AudioStreamDecoder {
public:
    ~Mp3Stream() override {
        if (mh_) {
            mpg123_close(mh_);
            mpg123_delete(mh_);
        }
    }

    bool Open(const std::filesystem::path& path, std::string& error) {
        detail::InitMpg123Once();
        int err = MPG123_OK;
        mh_ = mpg123_new(nullptr, &err);
        if (!mh_) {
            error = std::string("mpg123: ") + mpg123_plain_strerror(err);
            return false;
        }
        // Asked for before the file is opened. The encoding test further down refuses the file if
        // the library settled on another sample type, because Read treats the bytes it gets as
        // floats.
        detail::UseFloatOutput(mh_);
        long rate = 0;
        int channels = 0, encoding = 0;
        // The scan walks every frame once: an exact length and a seek index, no decoding.
        if (mpg123_open(mh_, path.c_str()) != MPG123_OK || mpg123_scan(mh_) != MPG123_OK ||
            mpg123_getformat(mh_, &rate, &channels, &encoding) != MPG123_OK) {
            error = std::string("mpg123: ") + mpg123_strerror(mh_);
            return false;
        }
        const off_t length = mpg123_length(mh_);
        if (!FormatOk(channels, rate) || encoding != MPG123_ENC_FLOAT_32 || length <= 0) {
            error = "unsupported or unknown MP3 format or length";
            return false;
        }
        info_ = {AudioFormat::Mp3, channels, int(rate), std::int64_t(length)};
        return true;
    }

    // mpg123 counts in bytes, so the request is converted on the way in and back on the way out:
    // 1000 stereo frames are 8000 bytes.
    std::int64_t Read(float* out, std::int64_t frames) override {
        const std::size_t frameBytes = sizeof(float) * std::size_t(info_.channels);
        auto* dst = reinterpret_cast<unsigned char*>(out);
        std::size_t want = std::size_t(frames) * frameBytes, have = 0;
        while (have < want) {
            std::size_t got = 0;
            const int rc = mpg123_read(mh_, dst + have, want - have, &got);
            // Counted before the result code is looked at, since the library can deliver bytes in
            // the same call that reports the end.
            have += got;
            if (rc == MPG123_DONE) break;
            // This code is a notice and not a failure. Reading goes on if the rate and channel
            // count are still those found by Open, because info_ and the caller's buffer layout
            // depend on them.
            if (rc == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat(mh_, &rate, &channels, &encoding);
                if (rate != info_.frequency || channels != info_.channels) {
                    error_ = "the stream changes format midway";
                    return -1;
                }
                continue;
            }
            if (rc != MPG123_OK) {
                error_ = std::string("corrupt or unreadable data: ") + mpg123_strerror(mh_);
                return -1;
            }
            // Success without any bytes would otherwise keep the loop turning forever.
            if (got == 0) break;
        }
        return std::int64_t(have / frameBytes);
    }

    bool Seek(std::int64_t frame) override {
        // Layer III frames lean on the ones before them (overlap, bit reservoir): right after
        // a seek mpg123 gives silence, so land earlier and decode up to the frame.
        const std::int64_t landing = std::max<std::int64_t>(0, frame - kSeekPreroll);
        // For frame 10000 the landing is 10000 - 4608 = 5392, and 4608 frames are then decoded and
        // thrown away. For frame 1000 it is 0, and 1000 frames are dropped.
        const off_t at = mpg123_seek(mh_, off_t(landing), SEEK_SET);
        // The return value is the position really reached. Landing early is made up for by
        // decoding, but nothing here could make up for landing beyond the frame.
        if (at < 0 || at > frame) {
            error_ = std::string("cannot seek: ") + mpg123_strerror(mh_);
            return false;
        }
        // Holds one preroll. If the library lands earlier than asked, more than that is left to
        // drop, and the loop does it in several reads.
        std::vector<float> skip(std::size_t(kSeekPreroll) * info_.channels);
        for (std::int64_t left = frame - at; left > 0;) {
            const std::int64_t got = Read(skip.data(), std::min<std::int64_t>(left, kSeekPreroll));
            if (got <= 0) {
                // Read has set error_ itself when it returns -1, but reaching the end sets
                // nothing, so the message is made here.
                if (got == 0) error_ = "cannot seek: the file ends before frame " + std::to_string(frame);
                return false;
            }
            left -= got;
        }
        return true;
    }

private:
    static constexpr std::int64_t kSeekPreroll = 4 * 1152;  // four MPEG-1 layer III frames
    mpg123_handle* mh_ = nullptr;
};

// ---------------------------------------------------------------- libsndfile (WAV, other Ogg)

class SndfileStream final : public AudioStreamDecoder {
public:
    // The detected format is kept in info_ from the start, and Open carries it over when it fills
    // in the rest.
    explicit SndfileStream(AudioFormat format) { info_.format = format; }
    ~SndfileStream() override {
        if (sf_) sf_close(sf_);
    }

    bool Open(const std::filesystem::path& path, std::string& error) {
        SF_INFO info{};
        sf_ = sf_open(path.c_str(), SFM_READ, &info);
        if (!sf_) {
            // There is no handle after a failed open; a null one asks the library for the error of
            // that open.
            error = std::string("cannot decode: ") + sf_strerror(nullptr);
            return false;
        }
        // libsndfile reports SF_COUNT_MAX as the frame count when the length is unknown.
        if (!FormatOk(info.channels, info.samplerate) || info.frames <= 0 || info.frames >= SF_COUNT_MAX) {
            error = "unsupported or unknown format or length";
            return false;
        }
        // Makes integer samples of whatever width come out as floats in the range -1 to 1.
        sf_command(sf_, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
        info_ = {info_.format, info.channels, info.samplerate, std::int64_t(info.frames)};
        return true;
    }

    std::int64_t Read(float* out, std::int64_t frames) override {
        const sf_count_t got = sf_readf_float(sf_, out, frames);
        // A short count can mean the end of the file or a read error, and only the handle's error
        // state tells them apart.
        if (sf_error(sf_) != SF_ERR_NO_ERROR) {
            error_ = std::string("corrupt or unreadable data: ") + sf_strerror(sf_);
            return -1;
        }
        return std::int64_t(std::max<sf_count_t>(got, 0));
    }

    bool Seek(std::int64_t frame) override {
        if (sf_seek(sf_, sf_count_t(frame), SEEK_SET) < 0) {
            error_ = std::string("cannot seek: ") + sf_strerror(sf_);
            return false;
        }
        return true;
    }

private:
    SNDFILE* sf_ = nullptr;
};

}  // namespace

// Reads up to 4096 bytes to recognise the format, closes the file, and lets the chosen decoder
// open the path again for itself.
std::unique_ptr<AudioStreamDecoder> OpenAudioStream(const std::filesystem::path& path, std::string& error) {
    std::uint8_t head[4096];
    std::size_t got = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    } else {
        error = std::string("cannot open: ") + std::strerror(errno);
        return nullptr;
    }
    // Covers only the bytes really read, so a file shorter than the buffer never exposes
    // uninitialised ones.
    const std::span<const std::uint8_t> bytes(head, got);
    const AudioFormat format = DetectAudioFormat(bytes);
    // The first Ogg packet says the codec: Vorbis goes to libvorbisfile, the rest to libsndfile.
    const bool vorbis = format == AudioFormat::Ogg && IsOggVorbis(bytes);
    std::unique_ptr<AudioStreamDecoder> decoder;
    bool ok = false;
    if (format == AudioFormat::Unknown) {
        error = "not an audio file";
    } else if (format == AudioFormat::Mp3) {
        auto mp3 = std::make_unique<Mp3Stream>();
        ok = mp3->Open(path, error);
        decoder = std::move(mp3);
    } else if (vorbis) {
        auto ogg = std::make_unique<VorbisStream>();
        ok = ogg->Open(path, error);
        decoder = std::move(ogg);
    } else {
        auto other = std::make_unique<SndfileStream>(format);
        ok = other->Open(path, error);
        decoder = std::move(other);
    }
    // The decoder is destroyed here after a failed Open, and its destructor releases whatever Open
    // had acquired; the message is already in error.
    if (!ok) return nullptr;
    return decoder;
}

// ---------------------------------------------------------------- AudioStreamReader

namespace {

std::string EndedEarly(std::int64_t at, std::int64_t length) {
    return "the file ends at frame " + std::to_string(at) + " of " + std::to_string(length) +
           " (cut short or replaced while playing)";
}

}  // namespace

// Two windows of room are enough for Frames: what it keeps is shorter than one request, so under
// 8192 frames, and at most 8192 are appended. A file that has become longer than the clip is
// accepted, with length_ still setting the end.
AudioStreamReader::AudioStreamReader(const AudioClip& clip, bool readAhead)
    : label_(clip.StreamFile().string()),
      channels_(clip.Channels()),
      length_(clip.Samples()),
      window_(std::size_t(2 * kWindowFrames) * std::size_t(clip.Channels()), 0.0f) {
    std::string error;
    decoder_ = OpenAudioStream(clip.StreamFile(), error);
    if (!decoder_) {
        Fail(error);
    } else if (decoder_->Format().channels != channels_ || decoder_->Format().frames < length_) {
        Fail("the file changed since it was opened (now " + std::to_string(decoder_->Format().frames) +
             " frames, " + std::to_string(decoder_->Format().channels) + " channels)");
    }
    // Started last, once the decoder is known to be usable and ahead_ has its full size, because
    // the thread uses both without further checks.
    if (decoder_ && readAhead) {
        ahead_.assign(std::size_t(kWindowFrames) * std::size_t(channels_), 0.0f);
        aheadThread_ = std::jthread([this](std::stop_token stop) { RunAhead(stop); });
    }
}

// The thread does not look at the stop request while decoding, so destruction may have to wait for
// the current block to finish.
AudioStreamReader::~AudioStreamReader() = default;

// Dropping the decoder is also what keeps the error from being logged again, since later decoding
// steps test for it first. It may be called only while the thread is idle, as the thread uses
// decoder_ without the lock.
void AudioStreamReader::Fail(const std::string& why) {
    LogAudioError(label_ + ": " + why + "; playing silence");
    decoder_.reset();
}

// Extends the window to 8192 frames or to the clip's end: with length 20000 and a start at 16000,
// wanted is 4000. If there is a decoder, it must already stand at the window's end.
void AudioStreamReader::Fill() {
    const std::int64_t wanted = std::min(kWindowFrames, length_ - windowStart_);
    while (decoder_ && windowFrames_ < wanted) {
        const std::int64_t got = decoder_->Read(window_.data() + windowFrames_ * channels_, wanted - windowFrames_);
        if (got <= 0) {
            Fail(got < 0 ? decoder_->Error() : EndedEarly(decoderAt_, length_));
            break;
        }
        windowFrames_ += got;
        decoderAt_ += got;
    }
    if (windowFrames_ < wanted) {
        std::fill(window_.begin() + windowFrames_ * channels_, window_.begin() + wanted * channels_, 0.0f);
        // Silence counts as valid frames, so later requests inside this range are answered without
        // another attempt to decode.
        windowFrames_ = wanted;
    }
}

// Waits for a request, decodes one block and publishes it. A stop ends the wait, but a block
// already asked for is still decoded first, because the wait then returns the value of
// aheadWanted_.
void AudioStreamReader::RunAhead(std::stop_token stop) {
    std::unique_lock lock(aheadMutex_);
    for (;;) {
        if (!aheadChanged_.wait(lock, stop, [this] { return aheadWanted_; })) return;  // stopped
        const std::int64_t start = aheadStart_;
        const std::int64_t wanted = std::min(kWindowFrames, length_ - start);
        // Decoding runs unlocked. The caller stays away from the decoder and ahead_ meanwhile
        // because aheadWanted_ remains true.
        lock.unlock();
        std::int64_t frames = 0;
        std::string error;
        while (frames < wanted) {
            const std::int64_t got = decoder_->Read(ahead_.data() + frames * channels_, wanted - frames);
            if (got <= 0) {
                error = got < 0 ? decoder_->Error() : EndedEarly(start + frames, length_);
                break;
            }
            frames += got;
        }
        lock.lock();
        // The results are stored under the same lock that clears aheadWanted_, so a waiting caller
        // sees the complete block with its count and error.
        decoderAt_ = start + frames;
        aheadFrames_ = frames;
        aheadError_ = std::move(error);
        aheadReady_ = true;
        aheadWanted_ = false;
        aheadChanged_.notify_all();
    }
}

// Returns at once when no block is on order. Afterwards the caller may use the decoder without the
// lock, since only the caller can set aheadWanted_ again.
void AudioStreamReader::AwaitAhead() {
    std::unique_lock lock(aheadMutex_);
    aheadChanged_.wait(lock, [this] { return !aheadWanted_; });
}

// Appends the finished block to the window, and returns false if there is none or it does not
// start exactly where the window ends.
bool AudioStreamReader::TakeAhead() {
    AwaitAhead();
    if (!aheadReady_) return false;
    aheadReady_ = false;
    if (aheadStart_ != windowStart_ + windowFrames_) return false;  // decoded for a window left behind
    std::copy_n(ahead_.begin(), aheadFrames_ * channels_, window_.begin() + windowFrames_ * channels_);
    windowFrames_ += aheadFrames_;
    // The frames decoded before the error are kept, so silence begins only where the data ran out.
    if (!aheadError_.empty()) Fail(aheadError_);
    return true;
}

// The thread never seeks, so a block is ordered only when the decoder already stands at the
// window's end. Must be called after AwaitAhead, as it reads decoderAt_ and decoder_ without the
// lock.
void AudioStreamReader::StartAhead() {
    const std::int64_t next = windowStart_ + windowFrames_;
    if (!aheadThread_.joinable() || !decoder_ || next >= length_ || decoderAt_ != next) return;
    {
        std::lock_guard lock(aheadMutex_);
        aheadStart_ = next;
        aheadWanted_ = true;
    }
    aheadChanged_.notify_all();
}

// Suppose the window holds frames 0 to 8191, the next 8192 are read ahead, and 512 are asked for
// from 8000. The last 192 move to the front and the block is appended, making 8384 frames from
// 8000 on, and the next block is ordered from 16384.
const float* AudioStreamReader::Frames(std::int64_t first, std::int64_t count) {
    const std::int64_t windowEnd = windowStart_ + windowFrames_;
    if (first >= windowStart_ && first + count <= windowEnd)
        return window_.data() + (first - windowStart_) * channels_;
    if (first >= windowStart_ && first <= windowEnd) {
        // Playing on: keep what is left and add the window read ahead after it.
        std::copy(window_.begin() + (first - windowStart_) * channels_, window_.begin() + windowFrames_ * channels_,
                  window_.begin());
        windowStart_ = first;
        windowFrames_ = windowEnd - first;
        TakeAhead();
    } else {
        // The block is of no use after a jump, but the thread may still be using the decoder, so
        // it has to finish before any seek.
        AwaitAhead();
        aheadReady_ = false;
        windowStart_ = first;
        windowFrames_ = 0;
    }
    // Whatever the read-ahead did not give is decoded now, from where the window ends.
    const std::int64_t end = windowStart_ + windowFrames_;
    // Seeks only if frames are lacking and the decoder stands elsewhere, so continuous playback
    // does not pay for a seek. If it fails, Fill supplies silence.
    if (decoder_ && windowFrames_ < count && decoderAt_ != end) {
        if (decoder_->Seek(end))
            decoderAt_ = end;
        else
            Fail(decoder_->Error());
    }
    if (windowFrames_ < count) Fill();
    StartAhead();
    return window_.data();
}

}  // namespace engine
