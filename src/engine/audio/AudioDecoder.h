#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decoding WAV, OGG and MP3 into an AudioClip (the whole file is decoded on load), or opening
// one to stream (OpenStreamedClip, decoded as it plays: AudioStream.h).
//
// Libraries (Debian packages, see scripts/packages.txt):
//  - WAV goes through libsndfile, which also takes the other codecs a WAV may hold (8/16/24/32
//    bit PCM, float, IMA/MS ADPCM), from memory through its virtual I/O.
//  - Ogg Vorbis goes through libvorbisfile, the reference decoder: exact length from the last
//    granule, OV_HOLE on damaged pages. libsndfile 1.2.0 can read Vorbis too, but it leaks
//    the decoder state (about 6 KB) every time a corrupt Vorbis header makes its open fail
//    (seen under AddressSanitizer). Other Ogg codecs (Opus, FLAC) fall back to libsndfile.
//  - MP3 goes through libmpg123 directly. Debian's libsndfile 1.2 does read MP3 (it is built
//    against mpg123 itself), but that is a build option other distributions turn off, and
//    calling mpg123 ourselves gives us gapless trimming (LAME encoder delay and padding) and
//    its own error reporting.
//
// The format is taken from the content, never from the file extension.
// Bad input never crashes and never yields a clip: an empty, non-audio, truncated or corrupt
// file gives a result with clip == null and a one-line error ("<name>: <what is wrong>"),
// which is also logged through AudioLog (stderr by default).
// Truncation is checked on the container before decoding: a WAV data chunk longer than the
// bytes present, an Ogg page cut off or a stream without its end-of-stream page, an MP3 frame
// cut off or fewer frames than its Xing/Info header announces.

enum class AudioFormat { Unknown, Wav, Ogg, Mp3 };
const char* ToString(AudioFormat format);

struct AudioLoadResult {
    std::shared_ptr<AudioClip> clip;  // null on failure
    std::string error;                // empty on success
    AudioFormat format = AudioFormat::Unknown;

    bool Ok() const { return clip != nullptr; }
    explicit operator bool() const { return Ok(); }
};

// Looks at the first bytes only (RIFF/WAVE, OggS, ID3 or an MPEG audio frame header).
AudioFormat DetectAudioFormat(std::span<const std::uint8_t> bytes);
// Whether an Ogg stream's first packet (in `bytes`, its first page) is a Vorbis header.
bool IsOggVorbis(std::span<const std::uint8_t> bytes);

// The clip is named after the file stem ("assets/music/song.ogg" -> "song").
AudioLoadResult LoadAudioClip(const std::filesystem::path& path);
AudioLoadResult DecodeAudioClip(std::span<const std::uint8_t> bytes, std::string name = "memory");
// A streamed clip of the file (AudioClip::IsStreamed): the container is checked whole as
// LoadAudioClip does and the format and exact length are read, but nothing is decoded until
// a voice plays it. Fails as LoadAudioClip does; also for a file whose length is not known
// up front (a WAV written without its sizes), which LoadAudioClip still takes.
AudioLoadResult OpenStreamedClip(const std::filesystem::path& path);

}  // namespace engine
