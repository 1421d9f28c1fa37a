/*
 * Wraps OpenSSL's EVP calls for SHA-1 and Base64. Text overloads view their characters as bytes
 * and share the byte versions. Sha1Hasher keeps one EVP context that is started on construction
 * and again after each Final, while the Sha1 functions hash in a single call. Base64 works in
 * chunks because OpenSSL takes int lengths, and decoding checks the whole text before converting
 * any of it.
 */
#include "engine/core/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// A view, not a copy: the text must outlive the returned span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("OpenSSL SHA-1: ") + what + " failed");
}

// EVP_EncodeBlock / EVP_DecodeBlock take an int length; work in chunks well below that, each a
// whole number of Base64 quanta (3 bytes in, 4 characters out).
constexpr std::size_t kEncodeChunk = std::size_t{3} << 24;  // 48 MiB of input
// A multiple of 4, so no group of characters is split between chunks and padding can occur only in
// the last one.
constexpr std::size_t kDecodeChunk = std::size_t{4} << 24;  // 64 MiB of text

// Value of a Base64 character, or -1.
int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Checks the strict rules of Base64Decode; returns the padding count (0..2), or -1.
int ValidateBase64(std::string_view text) {
    if (text.size() % 4 != 0) return -1;
    if (text.empty()) return 0;
    int padding = 0;
    // The length is at least 4 here, so looking at the second-last character stays in bounds. An
    // '=' in any other position fails the alphabet check below.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - static_cast<std::size_t>(padding);
    for (std::size_t i = 0; i < dataChars; ++i) {
        if (Base64Value(static_cast<unsigned char>(text[i])) < 0) return -1;
    }
    // The last data character carries 2 (one '=') or 4 (two '=') unused low bits: must be 0.
    if (padding > 0) {
        // "QR==" ends its data with R, value 17 (binary 010001); masked with 0xF that leaves 1, so
        // it is rejected. Q is 16 and leaves 0.
        const int last = Base64Value(static_cast<unsigned char>(text[dataChars - 1]));
        const int unusedMask = padding == 1 ? 0x3 : 0xF;
        if ((last & unusedMask) != 0) return -1;
    }
    return padding;
}

template <typename Out>
bool DecodeInto(std::string_view text, Out& out) {
    const int padding = ValidateBase64(text);
    if (padding < 0) return false;
    // Decoded into a separate object so out stays unchanged on failure, and so text may even view
    // out's own old contents.
    Out result;
    // Room for 3 bytes per 4 characters, padding included: "QQ==" fills 3 bytes, and removing 2
    // for the padding leaves 1.
    result.resize(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += kDecodeChunk) {
        const std::size_t n = std::min(kDecodeChunk, text.size() - pos);
        const int got = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(result.data()) + written,
                                        reinterpret_cast<const unsigned char*>(text.data()) + pos,
                                        static_cast<int>(n));
        if (got < 0) return false;
        written += static_cast<std::size_t>(got);
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    result.resize(written - static_cast<std::size_t>(padding));
    out = std::move(result);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------- SHA-1

void Sha1Hasher::CtxFree::operator()(evp_md_ctx_st* ctx) const { EVP_MD_CTX_free(ctx); }

Sha1Hasher::Sha1Hasher() { Reset(); }
Sha1Hasher::~Sha1Hasher() = default;
Sha1Hasher::Sha1Hasher(Sha1Hasher&&) noexcept = default;
Sha1Hasher& Sha1Hasher::operator=(Sha1Hasher&&) noexcept = default;

// Starts a new hash and drops any unfinished input. The context is created only when missing, that
// is on construction or after a move, and is reused otherwise.
void Sha1Hasher::Reset() {
    if (!ctx_) {
        ctx_.reset(EVP_MD_CTX_new());
        if (!ctx_) Fail("EVP_MD_CTX_new");
    }
    if (EVP_DigestInit_ex(ctx_.get(), EVP_sha1(), nullptr) != 1) Fail("EVP_DigestInit_ex");
}

void Sha1Hasher::Update(std::span<const std::uint8_t> bytes) {
    if (!ctx_) Reset();  // a moved-from hasher starts over
    // An empty span may have a null data pointer, and there is nothing to add.
    if (bytes.empty()) return;
    if (EVP_DigestUpdate(ctx_.get(), bytes.data(), bytes.size()) != 1) Fail("EVP_DigestUpdate");
}

void Sha1Hasher::Update(std::string_view bytes) { Update(AsBytes(bytes)); }

Sha1Digest Sha1Hasher::Final() {
    // A moved-from hasher has no context; starting one here yields the digest of empty input.
    if (!ctx_) Reset();
    Sha1Digest digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), digest.data(), &size) != 1 || size != digest.size()) {
        Fail("EVP_DigestFinal_ex");
    }
    // A finished context takes no more data until it is initialised again.
    Reset();
    return digest;
}

std::string Sha1Hasher::FinalHex() { return ToHex(Final()); }

Sha1Digest Sha1(std::span<const std::uint8_t> bytes) {
    Sha1Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1 ||
        size != digest.size()) {
        Fail("EVP_Digest");
    }
    return digest;
}

Sha1Digest Sha1(std::string_view bytes) { return Sha1(AsBytes(bytes)); }
std::string Sha1Hex(std::span<const std::uint8_t> bytes) { return ToHex(Sha1(bytes)); }
std::string Sha1Hex(std::string_view bytes) { return ToHex(Sha1(bytes)); }

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The high four bits come first, so 0x3F becomes "3f".
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return out;
}

// --------------------------------------------------------------------------------------- Base64

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and empty
    // input gives none.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    std::size_t written = 0;
    // The NUL after a chunk that is not the last is overwritten by the first character of the next
    // one.
    for (std::size_t pos = 0; pos < bytes.size(); pos += kEncodeChunk) {
        const std::size_t n = std::min(kEncodeChunk, bytes.size() - pos);
        // Writes 4 characters per started 3 bytes and a terminating NUL; the string's own
        // terminator slot takes that NUL for the last chunk.
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()) + written,
                            bytes.data() + pos, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

std::string Base64Encode(std::string_view bytes) { return Base64Encode(AsBytes(bytes)); }

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
    return DecodeInto(text, out);
}

bool Base64Decode(std::string_view text, std::string& out) { return DecodeInto(text, out); }

}  // namespace engine
