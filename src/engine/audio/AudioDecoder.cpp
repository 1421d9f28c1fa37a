/*
 * Turns WAV, Ogg and MP3 bytes into clips, or into a result carrying a logged error. The format is
 * detected from the leading bytes, then the container is walked from header to header to catch
 * files that were cut short, and after that one of three libraries decodes the samples: libmpg123
 * for MP3, libvorbisfile for Ogg Vorbis and libsndfile for the rest. Each decoder gathers
 * interleaved floats under a common size limit and passes them to AudioClip::Create. Opening a
 * streamed clip runs the same container check but keeps just the path, length and format. The
 * decoders read the caller's buffer in place, so it must stay alive until they return.
 */
#include "engine/audio/AudioDecoder.h"

#include <mpg123.h>
#include <sndfile.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/audio/Mpg123Output.h"
#include "engine/audio/AudioStream.h"

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

// 2^28 floats (1 GiB) is about 50 minutes of 44.1 kHz stereo: more is a bogus header.
constexpr std::size_t kMaxDecodedSamples = std::size_t{1} << 28;

// Each byte is widened to 32 unsigned bits before shifting; as a plain int, a top byte of 0x80 or
// more would be shifted into the sign bit.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[1]) << 16 |
           std::uint32_t(p[0]) << 24;
}
// Gives false when the tag would run past the end, so callers can probe any offset without
// checking the size first. The length comes from strlen, so a tag cannot contain a zero byte.
bool Tag(Bytes b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// The one exit for failures: it logs the message, stores it in the result and leaves the clip
// unset. Writing return Fail(...) therefore reports an error exactly once.
AudioLoadResult Fail(const std::string& label, AudioFormat format, const std::string& why) {
    AudioLoadResult r;
    r.format = format;
    r.error = label + ": " + why;
    LogAudioError(r.error);
    return r;
}

// ---------------------------------------------------------------- MP3 frame headers

struct MpegHeader {
    // Length of the whole frame, including its 4 header bytes, so adding it to a frame's offset
    // gives the offset of the next header.
    int frameBytes = 0;
    int sampleRate = 0;
    int channels = 0;
    bool mpeg1 = false;
};

// Reads p[0] to p[3], so the caller must have checked that 4 bytes are there. For FF FB 90 00 the
// fields give MPEG 1, layer 3, bitrate index 9 (128 kbit/s) and rate index 0 (44100 Hz), two
// channels and no padding: 144 * 128000 / 44100 = 417 bytes. On false, h may be partly filled or
// untouched and should not be used.
bool ParseMpegHeader(const std::uint8_t* p, MpegHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
    // The two bits count downwards: 3 is layer 1, 2 is layer 2, 1 is layer 3, and 0 becomes the
    // reserved 4. The check below rejects 4 before layer - 1 is used as a table index.
    const int layer = 4 - ((p[1] >> 1) & 3);  // 4 means reserved
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 /* free format */ ||
        bitrateIndex == 15 || rateIndex == 3 || (p[3] & 3) == 2 /* reserved emphasis */)
        return false;
    static const int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000},
                                     {44100, 48000, 32000}};
    h.mpeg1 = version == 3;
    const int bitrate = kBitrates[h.mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    // Version 1 was rejected above, so 0, 2 and 3 map to rows 0, 1 and 2.
    h.sampleRate = kRates[version == 0 ? 0 : version - 1][rateIndex];
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    // The division must round down before the padding is added. Layer 1 pads by a 4-byte slot,
    // hence the padding inside the brackets, while the other layers pad by one byte. Layer 3
    // outside MPEG 1 has half as many samples per frame, hence 72 in place of 144.
    if (layer == 1)
        h.frameBytes = (12 * bitrate / h.sampleRate + padding) * 4;
    else if (layer == 3 && !h.mpeg1)
        h.frameBytes = 72 * bitrate / h.sampleRate + padding;
    else
        h.frameBytes = 144 * bitrate / h.sampleRate + padding;
    return h.frameBytes > 4;
}

// Bytes taken by the ID3v2 tags at the start (0 if none); npos if a tag runs past the end.
std::size_t SkipId3v2(Bytes b) {
    // Loops because several tags may follow one another.
    std::size_t pos = 0;
    while (Tag(b, pos, "ID3")) {
        if (b.size() < pos + 10) return std::string::npos;
        const std::uint8_t* p = b.data() + pos;
        // Tag sizes store 7 bits per byte with the high bit unused: 00 00 02 01 means 2 * 128 + 1
        // = 257 bytes, not 513.
        const std::size_t size = std::size_t(p[6] & 0x7F) << 21 | std::size_t(p[7] & 0x7F) << 14 |
                                 std::size_t(p[8] & 0x7F) << 7 | std::size_t(p[9] & 0x7F);
        // The stored size leaves out the 10-byte header, and also the 10-byte footer that flag
        // 0x10 announces.
        const std::size_t total = 10 + size + ((p[5] & 0x10) ? 10 : 0);
        if (b.size() < pos + total) return std::string::npos;
        pos += total;
    }
    return pos;
}

// A frame header at `at` that is followed by another one (or by the end of the data).
bool IsMpegFrameAt(Bytes b, std::size_t at) {
    // One matching header is weak evidence, because the sync bits can turn up by chance in other
    // data. Requiring a second header exactly where the first frame should end rules out most
    // false matches.
    MpegHeader h, next;
    if (b.size() < at + 4 || !ParseMpegHeader(b.data() + at, h)) return false;
    const std::size_t after = at + h.frameBytes;
    // With fewer than 4 bytes left there is no second header to test, so the first one decides. A
    // frame that itself runs past the end also passes here; CheckMp3 reports that as truncation.
    if (b.size() < after + 4) return true;
    return ParseMpegHeader(b.data() + after, next);
}

// ---------------------------------------------------------------- container checks
// Each returns an empty string when the container is whole, else what is wrong.

std::string CheckWav(Bytes b) {
    if (b.size() < 12) return "truncated WAV header (" + std::to_string(b.size()) + " bytes)";
    if (Tag(b, 0, "RF64")) return {};  // sizes live in the ds64 chunk; libsndfile checks those
    // RIFX is the big-endian form of RIFF, so its chunk sizes need the other byte order.
    const bool bigEndian = Tag(b, 0, "RIFX");
    auto u32 = [&](std::size_t at) { return bigEndian ? Be32(b.data() + at) : Le32(b.data() + at); };
    std::size_t pos = 12;
    // Walks chunk by chunk, each an 8-byte header (tag, size) and a body, until the data chunk is
    // met; chunks after that are not examined. The loop condition also keeps the subtraction for
    // present from going below zero.
    while (pos + 8 <= b.size()) {
        const std::uint32_t size = u32(pos + 4);
        const std::size_t body = pos + 8;
        const std::size_t present = b.size() - body;
        if (Tag(b, pos, "data")) {
            // 0 and 0xFFFFFFFF are what streaming writers leave when they could not seek back.
            if (size != 0 && size != 0xFFFFFFFFu && size > present)
                return "truncated WAV: the data chunk declares " + std::to_string(size) +
                       " bytes but only " + std::to_string(present) + " are present";
            return {};
        }
        if (size > present)
            return "truncated WAV: chunk '" +
                   std::string(reinterpret_cast<const char*>(b.data() + pos), 4) + "' is cut off";
        // Bodies of odd length are followed by one pad byte. A chunk at 12 with size 5 has its
        // body at 20, and the next chunk starts at 20 + 5 + 1 = 26.
        pos = body + size + (size & 1);
    }
    return "truncated WAV: no data chunk";
}

std::string CheckOgg(Bytes b) {
    // Kept by serial number because one file may interleave several logical streams or chain them
    // one after another, and each needs its own end page.
    std::set<std::uint32_t> open;  // logical streams begun and not yet ended
    std::size_t pos = 0;
    int pages = 0;
    while (pos < b.size()) {
        const std::size_t left = b.size() - pos;
        // Compares only the bytes that are left, so a file ending in "Og" still counts as the
        // start of a page and is reported as cut off below, not passed over as trailing bytes.
        if (std::memcmp(b.data() + pos, "OggS", std::min<std::size_t>(4, left)) != 0) {
            if (pages == 0) return "not an Ogg stream";
            break;  // trailing bytes that are not a page: ignored, as decoders do
        }
        if (left < 27 || left < 27 + std::size_t(b[pos + 26]))
            return "truncated Ogg: page header at byte " + std::to_string(pos) + " is cut off";
        const int segments = b[pos + 26];
        // The page's body size is the sum of its segment table: three entries of 255, 255 and 10
        // give 520, so the page takes 27 + 3 + 520 = 550 bytes.
        std::size_t body = 0;
        for (int i = 0; i < segments; ++i) body += b[pos + 27 + i];
        const std::size_t pageBytes = 27 + segments + body;
        if (pageBytes > left)
            return "truncated Ogg: page at byte " + std::to_string(pos) + " needs " +
                   std::to_string(pageBytes) + " bytes, only " + std::to_string(left) + " remain";
        const std::uint8_t flags = b[pos + 5];
        const std::uint32_t serial = Le32(b.data() + pos + 14);
        // 0x02 marks the first page of a stream and 0x04 the last. A stream that fits in one page
        // carries both, so the insert has to come before the erase or it would stay open.
        if (flags & 0x02) open.insert(serial);
        if (flags & 0x04) open.erase(serial);
        pos += pageBytes;
        ++pages;
    }
    if (!open.empty()) return "truncated Ogg: the stream ends without its end-of-stream page";
    return {};
}

std::string CheckMp3(Bytes b) {
    std::size_t pos = SkipId3v2(b);
    if (pos == std::string::npos) return "truncated MP3: the ID3v2 tag runs past the end";
    // Encoders may pad after the tag; look a little way for the first frame.
    const std::size_t searchEnd = std::min(b.size(), pos + 64 * 1024);
    while (pos < searchEnd && !IsMpegFrameAt(b, pos)) ++pos;
    // Reached when the search window held no frame, and also when the tag fills the whole file.
    if (pos >= searchEnd) return "no MPEG audio frame found";

    long frames = 0;      // audio frames walked, not counting a Xing/Info frame
    long announced = -1;  // audio frame count from a Xing/Info header, if any
    bool first = true;
    MpegHeader h;
    // Steps from header to header without decoding. Every parsed frame must fit entirely in the
    // data, and the walk ends at the first bytes that are not a header.
    while (pos + 4 <= b.size() && ParseMpegHeader(b.data() + pos, h)) {
        if (pos + h.frameBytes > b.size())
            return "truncated MP3: frame " + std::to_string(frames) + " at byte " +
                   std::to_string(pos) + " needs " + std::to_string(h.frameBytes) +
                   " bytes, only " + std::to_string(b.size() - pos) + " remain";
        bool infoFrame = false;
        if (first) {
            // An Info header sits after the frame's side information, whose size depends on
            // version and channel count. In MPEG 1 stereo the tag is at pos + 4 + 32 = pos + 36,
            // its flags at pos + 40 and the frame count at pos + 44.
            const std::size_t side = h.mpeg1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
            const std::size_t x = pos + 4 + side;
            if (x + 8 <= pos + h.frameBytes && (Tag(b, x, "Xing") || Tag(b, x, "Info"))) {
                infoFrame = true;
                // The lowest flag bit says that a frame count is present. Without it the next
                // field is something else, so announced stays -1 and the count comparison after
                // the walk is skipped.
                if ((Be32(b.data() + x + 4) & 1) && x + 12 <= pos + h.frameBytes)
                    announced = long(Be32(b.data() + x + 8));
            }
            // Only the first frame can be an Info frame; later ones are counted as audio without
            // looking for the tag.
            first = false;
        }
        if (!infoFrame) ++frames;
        pos += h.frameBytes;
    }
    // The walk stops at the end, an ID3v1/APE tag or junk. A frame header cut short is
    // truncation too.
    if (pos < b.size() && b.size() - pos < 4 && b[pos] == 0xFF)
        return "truncated MP3: the last frame header is cut off";
    // LAME and FFmpeg count the audio frames, without the Info frame itself.
    if (announced > 0 && frames < announced)
        return "truncated MP3: the Info header announces " + std::to_string(announced) +
               " frames, only " + std::to_string(frames) + " are present";
    return {};
}

// ---------------------------------------------------------------- libsndfile (WAV, OGG)

struct MemoryFile {
    // A view, not a copy: the bytes must outlive the SNDFILE that reads through this struct.
    Bytes bytes;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }
// Any whence other than SEEK_CUR or SEEK_END is taken as an absolute offset. Positions past the
// end are clamped to it, which keeps pos within 0..size for MemRead; a negative target fails and
// leaves pos alone.
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t size = sf_count_t(m->bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target = m->pos + offset;
    if (whence == SEEK_END) target = size + offset;
    if (target < 0) return -1;
    m->pos = std::min(target, size);
    return m->pos;
}
// Returns a short count near the end and 0 at the end, which is how libsndfile learns that the
// data is finished.
sf_count_t MemRead(void* dst, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, sf_count_t(m->bytes.size()) - m->pos));
    if (n > 0) std::memcpy(dst, m->bytes.data() + m->pos, std::size_t(n));
    m->pos += n;
    return n;
}
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

AudioLoadResult DecodeWithSndfile(Bytes bytes, std::string name, const std::string& label,
                                  AudioFormat format) {
    MemoryFile file{bytes};
    // The null entry is the write callback, which is not needed because the file is opened with
    // SFM_READ.
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, nullptr, MemTell};
    // Zeroed because libsndfile expects the format field to be 0 when opening a file for reading,
    // unless the data is raw.
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return Fail(label, format, std::string("cannot decode: ") + sf_strerror(nullptr));
    // Closes the handle on every return below. It is declared after file and io, so it is
    // destroyed before them and sf_close can still call back into them.
    struct Closer {
        SNDFILE* sf;
        ~Closer() { sf_close(sf); }
    } closer{sf};

    if (info.channels < 1 || info.channels > AudioClip::kMaxChannels)
        return Fail(label, format, "unsupported channel count " + std::to_string(info.channels));
    if (info.samplerate < AudioClip::kMinFrequency || info.samplerate > AudioClip::kMaxFrequency)
        return Fail(label, format, "unsupported sample rate " + std::to_string(info.samplerate));
    // Scales integer sources to -1..1, the range AudioClip holds.
    sf_command(sf, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);

    std::vector<float> samples;
    // Only a hint to avoid regrowth: the reservation is capped at the decoder limit, and
    // SF_COUNT_MAX, which stands for an unknown length, is ignored.
    if (info.frames > 0 && info.frames < SF_COUNT_MAX)
        samples.reserve(std::min<std::size_t>(std::size_t(info.frames) * info.channels,
                                              kMaxDecodedSamples));
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(std::size_t(kChunk) * info.channels);
    for (;;) {
        // Counts in frames, not floats, hence the multiplication by the channel count when
        // appending. A full stereo read of 4096 frames adds 8192 floats.
        const sf_count_t got = sf_readf_float(sf, chunk.data(), kChunk);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        if (samples.size() > kMaxDecodedSamples)
            return Fail(label, format, "longer than the decoder limit of " +
                                           std::to_string(kMaxDecodedSamples) + " samples");
    }
    // The loop ends in the same way at the end of the data and on a decoding error, so the error
    // state is what tells the two apart.
    if (sf_error(sf) != SF_ERR_NO_ERROR)
        return Fail(label, format, std::string("corrupt data: ") + sf_strerror(sf));
    const sf_count_t frames = sf_count_t(samples.size() / info.channels);
    if (frames == 0) return Fail(label, format, "contains no audio frames");
    if (info.frames > 0 && info.frames < SF_COUNT_MAX && frames < info.frames)
        return Fail(label, format, "truncated or corrupt: decoded " + std::to_string(frames) +
                                       " of " + std::to_string(info.frames) + " frames");

    AudioLoadResult r;
    r.format = format;
    r.clip = AudioClip::Create(std::move(name), std::move(samples), info.channels, info.samplerate);
    if (!r.clip) return Fail(label, format, "bad clip format");
    return r;
}

// ---------------------------------------------------------------- libvorbisfile (Ogg Vorbis)

struct OggMemory {
    // The same kind of borrowed view as MemoryFile, for libvorbisfile, whose callbacks follow the
    // C stdio conventions.
    Bytes bytes;
    std::size_t pos = 0;
};

// Works like fread: it copies whole items only and returns the number of items, not bytes. The
// early return for size 0 prevents a division by zero.
std::size_t OvRead(void* dst, std::size_t size, std::size_t count, void* user) {
    auto* m = static_cast<OggMemory*>(user);
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (m->bytes.size() - m->pos) / size);
    if (n > 0) std::memcpy(dst, m->bytes.data() + m->pos, n * size);
    m->pos += n * size;
    return n;
}
// Returns 0 on success, as fseek does, and not the new position as MemSeek does. A target past the
// end is refused rather than clamped, so bytes.size() - pos in OvRead cannot wrap.
int OvSeek(void* user, ogg_int64_t offset, int whence) {
    auto* m = static_cast<OggMemory*>(user);
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) target += ogg_int64_t(m->pos);
    if (whence == SEEK_END) target += ogg_int64_t(m->bytes.size());
    if (target < 0 || target > ogg_int64_t(m->bytes.size())) return -1;
    m->pos = std::size_t(target);
    return 0;
}
long OvTell(void* user) { return long(static_cast<OggMemory*>(user)->pos); }

// libvorbisfile reports errors as negative codes and has no function for turning them into text,
// so the codes are named here.
std::string OvError(int code) {
    switch (code) {
        case OV_EREAD: return "read error";
        case OV_ENOTVORBIS: return "not Vorbis data";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EBADHEADER: return "bad Vorbis header";
        case OV_EFAULT: return "internal decoder fault";
        case OV_HOLE: return "corrupt data (a page is damaged or missing)";
        case OV_EBADLINK: return "corrupt data (bad link in a chained stream)";
        case OV_EINVAL: return "invalid stream";
        default: return "Vorbis error " + std::to_string(code);
    }
}


AudioLoadResult DecodeVorbis(Bytes bytes, std::string name, const std::string& label) {
    constexpr AudioFormat kFormat = AudioFormat::Ogg;
    OggMemory memory{bytes};
    // The null entry is the close callback: the buffer belongs to the caller and there is nothing
    // to close.
    ov_callbacks callbacks{OvRead, OvSeek, nullptr, OvTell};
    OggVorbis_File vf;
    // On failure ov_open_callbacks clears vf itself.
    if (const int rc = ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks); rc < 0)
        return Fail(label, kFormat, "cannot decode: " + OvError(rc));
    // Created only after a successful open, so that ov_clear is not run on a vf the failed open
    // has already cleared.
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};

    const vorbis_info* info = ov_info(&vf, -1);
    if (!info) return Fail(label, kFormat, "cannot decode: no stream info");
    // Copied out as the reference format; every later block is compared with these two values.
    const int channels = info->channels;
    const long rate = info->rate;
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return Fail(label, kFormat, "unsupported channel count " + std::to_string(channels));
    if (rate < AudioClip::kMinFrequency || rate > AudioClip::kMaxFrequency)
        return Fail(label, kFormat, "unsupported sample rate " + std::to_string(rate));

    std::vector<float> samples;
    // Negative if the length cannot be determined; the reservation and the final length check are
    // then both skipped.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0)
        samples.reserve(std::min<std::size_t>(std::size_t(total) * channels, kMaxDecodedSamples));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns frames per channel: 0 at the end, negative on an error. Any error, even a hole
        // that the library could read past, fails the whole load. The arrays behind pcm belong to
        // the library and must be copied before the next call.
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) return Fail(label, kFormat, OvError(int(got)));
        // A chained file can switch to another logical stream with its own format. One clip has a
        // single channel count and rate, so a change is an error.
        const vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate)
            return Fail(label, kFormat, "the stream changes format midway");
        const std::size_t at = samples.size();
        // The library gives one array per channel, while a clip wants them interleaved. In stereo
        // with at = 8, frame 1 of channel 0 goes to 8 + 1 * 2 + 0 = 10.
        samples.resize(at + std::size_t(got) * channels);
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels; ++c) samples[at + std::size_t(i) * channels + c] = pcm[c][i];
        if (samples.size() > kMaxDecodedSamples)
            return Fail(label, kFormat, "longer than the decoder limit");
    }
    const std::int64_t frames = std::int64_t(samples.size() / channels);
    if (frames == 0) return Fail(label, kFormat, "contains no audio frames");
    if (total > 0 && frames < total)
        return Fail(label, kFormat, "truncated or corrupt: decoded " + std::to_string(frames) +
                                        " of " + std::to_string(total) + " frames");

    AudioLoadResult r;
    r.format = kFormat;
    r.clip = AudioClip::Create(std::move(name), std::move(samples), channels, int(rate));
    if (!r.clip) return Fail(label, kFormat, "bad clip format");
    return r;
}

// ---------------------------------------------------------------- libmpg123 (MP3)

AudioLoadResult DecodeMp3(Bytes bytes, std::string name, const std::string& label) {
    constexpr AudioFormat kFormat = AudioFormat::Mp3;
    // Has to come before mpg123_new, since the library may need its global setup first.
    detail::InitMpg123Once();

    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return Fail(label, kFormat, std::string("mpg123: ") + mpg123_plain_strerror(err));
    struct Closer {
        mpg123_handle* mh;
        ~Closer() { mpg123_delete(mh); }
    } closer{mh};

    detail::UseFloatOutput(mh);

    // Feed mode reads from memory: all the bytes go in at once, and the loop below then pulls out
    // one decoded frame at a time.
    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, bytes.data(), bytes.size()) != MPG123_OK)
        return Fail(label, kFormat, std::string("mpg123: ") + mpg123_strerror(mh));

    std::vector<float> samples;
    long rate = 0;
    int channels = 0;
    for (;;) {
        off_t frameNumber = 0;
        unsigned char* audio = nullptr;
        std::size_t audioBytes = 0;
        const int rc = mpg123_decode_frame(mh, &frameNumber, &audio, &audioBytes);
        // Comes at least once, before the first audio, and sets rate and channels. Until then
        // channels is 0, which is why a first format is not mistaken for a change.
        if (rc == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0, encoding = 0;
            mpg123_getformat(mh, &newRate, &newChannels, &encoding);
            if (channels != 0 && (newRate != rate || newChannels != channels))
                return Fail(label, kFormat, "the stream changes format midway");
            // The cast to float further down relies on this check; with any other encoding the
            // same bytes would be read as nonsense.
            if (encoding != MPG123_ENC_FLOAT_32)
                return Fail(label, kFormat, "mpg123 cannot give 32-bit float output");
            rate = newRate;
            channels = newChannels;
        } else if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) {
            // Everything was fed up front, so a request for more data is the normal end and not an
            // error.
            break;  // all the fed data has been decoded
        } else if (rc != MPG123_OK) {
            return Fail(label, kFormat, std::string("corrupt data: ") + mpg123_strerror(mh));
        }
        // The buffer belongs to the handle and is reused by the next decode call, so it is copied
        // at once. A stereo frame of 1152 samples per channel is 9216 bytes, or 2304 floats.
        if (audioBytes > 0) {
            const auto* f = reinterpret_cast<const float*>(audio);
            samples.insert(samples.end(), f, f + audioBytes / sizeof(float));
            if (samples.size() > kMaxDecodedSamples)
                return Fail(label, kFormat, "longer than the decoder limit");
        }
    }
    // Also protects the modulo on the next line from a channel count of 0.
    if (channels == 0 || samples.empty()) return Fail(label, kFormat, "contains no audio frames");
    // Drops an incomplete last frame, as AudioClip::Create would reject the whole clip for it:
    // 2305 stereo floats become 2304.
    samples.resize(samples.size() - samples.size() % channels);

    AudioLoadResult r;
    r.format = kFormat;
    r.clip = AudioClip::Create(std::move(name), std::move(samples), channels, int(rate));
    if (!r.clip) return Fail(label, kFormat, "bad clip format");
    return r;
}

// What is wrong with the container as a whole ("" when it is sound).
std::string ContainerProblem(Bytes bytes, AudioFormat format) {
    // Tested first so that an empty file gets its own message and not the one about missing
    // headers. ReadWholeFile gives an empty file back without an error, so this is where it is
    // caught.
    if (bytes.empty()) return "empty data, not an audio file";
    switch (format) {
        case AudioFormat::Wav: return CheckWav(bytes);
        case AudioFormat::Ogg: return CheckOgg(bytes);
        case AudioFormat::Mp3: return CheckMp3(bytes);
        case AudioFormat::Unknown: break;
    }
    return "not an audio file (no WAV, OGG or MP3 header in its " +
           std::to_string(std::min<std::size_t>(bytes.size(), 12)) + " first bytes)";
}

// The container check has to come before decoding, because decoders may stop quietly at the end of
// a cut-off file and return a shorter sound. The name goes into the clip; the label is used only
// in error messages.
AudioLoadResult Decode(Bytes bytes, std::string name, const std::string& label) {
    const AudioFormat format = DetectAudioFormat(bytes);
    if (std::string problem = ContainerProblem(bytes, format); !problem.empty())
        return Fail(label, format, problem);
    if (format == AudioFormat::Mp3) return DecodeMp3(bytes, std::move(name), label);
    // Ogg can carry other codecs too, such as FLAC or Opus; those go on to libsndfile, which fails
    // with its own message if it cannot read them.
    if (format == AudioFormat::Ogg && IsOggVorbis(bytes)) return DecodeVorbis(bytes, std::move(name), label);
    return DecodeWithSndfile(bytes, std::move(name), label, format);
}

}  // namespace

const char* ToString(AudioFormat format) {
    switch (format) {
        case AudioFormat::Wav: return "WAV";
        case AudioFormat::Ogg: return "OGG";
        case AudioFormat::Mp3: return "MP3";
        case AudioFormat::Unknown: break;
    }
    return "unknown";
}

// A RIFF file also needs WAVE at byte 8, because other formats share that container. An ID3 tag is
// enough to choose MP3; whether frames follow it is left to CheckMp3. Without a tag the first
// frame must start at byte 0, as padding is searched only after the format is known.
AudioFormat DetectAudioFormat(std::span<const std::uint8_t> bytes) {
    if ((Tag(bytes, 0, "RIFF") || Tag(bytes, 0, "RIFX") || Tag(bytes, 0, "RF64")) &&
        Tag(bytes, 8, "WAVE"))
        return AudioFormat::Wav;
    if (Tag(bytes, 0, "OggS")) return AudioFormat::Ogg;
    if (Tag(bytes, 0, "ID3") || IsMpegFrameAt(bytes, 0)) return AudioFormat::Mp3;
    return AudioFormat::Unknown;
}

// Looks at the first packet, which begins right after the first page's segment table: with one
// segment that is byte 27 + 1 = 28. A Vorbis identification packet starts with the byte 1 and the
// word "vorbis".
bool IsOggVorbis(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 27) return false;
    const std::size_t body = 27 + std::size_t(bytes[26]);
    return Tag(bytes, body, "\x01vorbis");
}

AudioLoadResult DecodeAudioClip(std::span<const std::uint8_t> bytes, std::string name) {
    // A real copy is needed: name is moved into the call below, and a reference to it could be
    // left pointing at an emptied string when an error is reported.
    const std::string label = name;
    return Decode(bytes, std::move(name), label);
}

namespace {

// The whole file, or "" in `error` saying why not.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // On POSIX systems fopen can open a directory for reading and only the read fails, so this
    // gives a clearer message. If the query itself fails it returns false, and fopen then reports
    // the reason.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a directory, not an audio file";
        return {};
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return {};
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        // 4 * 2^28 bytes is 1 GiB, the same memory bound as the decoded floats. Checking inside
        // the loop stops the read soon after the bound is passed.
        if (bytes.size() > 4 * kMaxDecodedSamples) {
            std::fclose(f);
            error = "file too large";
            return {};
        }
    }
    // fread returns 0 both at the end and on an error, so the flag decides which it was. It must
    // be read before fclose, after which f is no longer valid.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        error = "read error";
        return {};
    }
    return bytes;
}

}  // namespace

AudioLoadResult LoadAudioClip(const std::filesystem::path& path) {
    const std::string label = path.string();
    std::string error;
    std::vector<std::uint8_t> bytes = ReadWholeFile(path, error);
    if (!error.empty()) return Fail(label, AudioFormat::Unknown, error);
    // For sfx/jump.wav the clip is named "jump", while errors show the full path. Files with the
    // same stem in different folders therefore get clips with the same name.
    return Decode(bytes, path.stem().string(), label);
}

AudioLoadResult OpenStreamedClip(const std::filesystem::path& path) {
    const std::string label = path.string();
    std::string error;
    AudioFormat format = AudioFormat::Unknown;
    {
        // The container is checked whole once, so a cut-off file fails here, not mid-song.
        const std::vector<std::uint8_t> bytes = ReadWholeFile(path, error);
        if (!error.empty()) return Fail(label, format, error);
        // Kept outside the block because later failures and the result still need it, whereas the
        // file's bytes are released at the closing brace, before the stream decoder opens the file
        // again.
        format = DetectAudioFormat(bytes);
        if (std::string problem = ContainerProblem(bytes, format); !problem.empty())
            return Fail(label, format, problem);
    }
    std::unique_ptr<AudioStreamDecoder> decoder = OpenAudioStream(path, error);
    if (!decoder) return Fail(label, format, error);
    // A reference obtained from the decoder, which therefore has to stay alive until the clip has
    // been created. The decoder is closed on return.
    const AudioStreamDecoder::Info& info = decoder->Format();
    AudioLoadResult r;
    r.format = format;
    // The path is made absolute because the file is opened again when the clip is played or read,
    // and the working directory may have changed by then.
    r.clip = AudioClip::CreateStreamed(path.stem().string(), std::filesystem::absolute(path),
                                       info.frames, info.channels, info.frequency);
    if (!r.clip) return Fail(label, format, "bad clip format");
    return r;
}

}  // namespace engine
