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

#include "engine/audio/AudioLog.h"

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
        open_ = true;
        const vorbis_info* vi = ov_info(&vf_, -1);
        const ogg_int64_t total = ov_pcm_total(&vf_, -1);
        if (!vi || !FormatOk(vi->channels, vi->rate) || total <= 0) {
            error = "unsupported or unknown Vorbis format or length";
            return false;
        }
        info_ = {AudioFormat::Ogg, vi->channels, int(vi->rate), std::int64_t(total)};
        return true;
    }

    std::int64_t Read(float* out, std::int64_t frames) override {
        std::int64_t done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int section = 0;
            const long got = ov_read_float(&vf_, &pcm, int(std::min<std::int64_t>(frames - done, 4096)), &section);
            if (got == 0) break;
            if (got < 0) {
                error_ = "corrupt or unreadable data (Vorbis error " + std::to_string(got) + ")";
                return -1;
            }
            const vorbis_info* now = ov_info(&vf_, section);
            if (!now || now->channels != info_.channels) {
                error_ = "the stream changes format midway";
                return -1;
            }
            const int ch = info_.channels;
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
        static std::once_flag initOnce;
        std::call_once(initOnce, [] { mpg123_init(); });
        int err = MPG123_OK;
        mh_ = mpg123_new(nullptr, &err);
        if (!mh_) {
            error = std::string("mpg123: ") + mpg123_plain_strerror(err);
            return false;
        }
        mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT | MPG123_GAPLESS, 0);
        mpg123_format_none(mh_);
        const long* rates = nullptr;
        std::size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (std::size_t i = 0; i < rateCount; ++i)
            mpg123_format(mh_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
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

    std::int64_t Read(float* out, std::int64_t frames) override {
        const std::size_t frameBytes = sizeof(float) * std::size_t(info_.channels);
        auto* dst = reinterpret_cast<unsigned char*>(out);
        std::size_t want = std::size_t(frames) * frameBytes, have = 0;
        while (have < want) {
            std::size_t got = 0;
            const int rc = mpg123_read(mh_, dst + have, want - have, &got);
            have += got;
            if (rc == MPG123_DONE) break;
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
            if (got == 0) break;
        }
        return std::int64_t(have / frameBytes);
    }

    bool Seek(std::int64_t frame) override {
        if (mpg123_seek(mh_, off_t(frame), SEEK_SET) < 0) {
            error_ = std::string("cannot seek: ") + mpg123_strerror(mh_);
            return false;
        }
        return true;
    }

private:
    mpg123_handle* mh_ = nullptr;
};

// ---------------------------------------------------------------- libsndfile (WAV, other Ogg)

class SndfileStream final : public AudioStreamDecoder {
public:
    explicit SndfileStream(AudioFormat format) { info_.format = format; }
    ~SndfileStream() override {
        if (sf_) sf_close(sf_);
    }

    bool Open(const std::filesystem::path& path, std::string& error) {
        SF_INFO info{};
        sf_ = sf_open(path.c_str(), SFM_READ, &info);
        if (!sf_) {
            error = std::string("cannot decode: ") + sf_strerror(nullptr);
            return false;
        }
        if (!FormatOk(info.channels, info.samplerate) || info.frames <= 0 || info.frames >= SF_COUNT_MAX) {
            error = "unsupported or unknown format or length";
            return false;
        }
        sf_command(sf_, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
        info_ = {info_.format, info.channels, info.samplerate, std::int64_t(info.frames)};
        return true;
    }

    std::int64_t Read(float* out, std::int64_t frames) override {
        const sf_count_t got = sf_readf_float(sf_, out, frames);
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
    const std::span<const std::uint8_t> bytes(head, got);
    const AudioFormat format = DetectAudioFormat(bytes);
    // The first Ogg packet says the codec: Vorbis goes to libvorbisfile, the rest to libsndfile.
    const bool vorbis = format == AudioFormat::Ogg && got >= 27 && got >= 27 + std::size_t(head[26]) + 7 &&
                        std::memcmp(head + 27 + head[26], "\x01vorbis", 7) == 0;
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
    if (!ok) return nullptr;
    return decoder;
}

// ---------------------------------------------------------------- AudioStreamReader

AudioStreamReader::AudioStreamReader(const AudioClip& clip)
    : label_(clip.StreamFile().string()),
      channels_(clip.Channels()),
      length_(clip.Samples()),
      window_(std::size_t(kWindowFrames) * std::size_t(clip.Channels()), 0.0f) {
    std::string error;
    decoder_ = OpenAudioStream(clip.StreamFile(), error);
    if (!decoder_) {
        Fail(error);
    } else if (decoder_->Format().channels != channels_ || decoder_->Format().frames < length_) {
        Fail("the file changed since it was opened (now " + std::to_string(decoder_->Format().frames) +
             " frames, " + std::to_string(decoder_->Format().channels) + " channels)");
    }
}

void AudioStreamReader::Fail(const std::string& why) {
    LogAudioError(label_ + ": " + why + "; playing silence");
    decoder_.reset();
}

void AudioStreamReader::Fill() {
    const std::int64_t wanted = std::min(kWindowFrames, length_ - windowStart_);
    while (decoder_ && windowFrames_ < wanted) {
        const std::int64_t got = decoder_->Read(window_.data() + windowFrames_ * channels_, wanted - windowFrames_);
        if (got <= 0) {
            Fail(got < 0 ? decoder_->Error()
                         : "the file ends at frame " + std::to_string(decoderAt_) + " of " +
                               std::to_string(length_) + " (cut short or replaced while playing)");
            break;
        }
        windowFrames_ += got;
        decoderAt_ += got;
    }
    if (windowFrames_ < wanted) {
        std::fill(window_.begin() + windowFrames_ * channels_, window_.begin() + wanted * channels_, 0.0f);
        windowFrames_ = wanted;
    }
}

const float* AudioStreamReader::Frames(std::int64_t first, std::int64_t count) {
    const std::int64_t windowEnd = windowStart_ + windowFrames_;
    if (first >= windowStart_ && first + count <= windowEnd)
        return window_.data() + (first - windowStart_) * channels_;
    if (first >= windowStart_ && first <= windowEnd && decoderAt_ == windowEnd) {
        // Playing on: keep what is left and decode after it.
        const std::int64_t keep = windowEnd - first;
        std::copy(window_.begin() + (first - windowStart_) * channels_, window_.begin() + windowFrames_ * channels_,
                  window_.begin());
        windowStart_ = first;
        windowFrames_ = keep;
    } else {
        windowStart_ = first;
        windowFrames_ = 0;
        if (decoder_ && decoderAt_ != first) {
            if (decoder_->Seek(first))
                decoderAt_ = first;
            else
                Fail(decoder_->Error());
        }
    }
    Fill();
    return window_.data();
}

}  // namespace engine
