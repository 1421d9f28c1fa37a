#pragma once

// SHA-1 and Base64 through OpenSSL libcrypto (EVP). SHA-1 here is for content checks (download
// and cache integrity, version lists), not for security.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct evp_md_ctx_st;  // OpenSSL's EVP_MD_CTX

namespace engine {

using Sha1Digest = std::array<std::uint8_t, 20>;

Sha1Digest Sha1(std::span<const std::uint8_t> bytes);
Sha1Digest Sha1(std::string_view bytes);
// 40 lowercase hex digits.
std::string Sha1Hex(std::span<const std::uint8_t> bytes);
std::string Sha1Hex(std::string_view bytes);
// Lowercase hex of any byte string (a digest, for instance).
std::string ToHex(std::span<const std::uint8_t> bytes);

// Incremental SHA-1, e.g. over a download as its chunks arrive:
//   Sha1Hasher h; h.Update(chunk1); h.Update(chunk2); Sha1Digest d = h.Final();
// Final() returns the digest and resets the hasher, so it can hash the next stream.
// Movable, not copyable. Throws std::runtime_error only if OpenSSL itself fails.
class Sha1Hasher {
public:
    Sha1Hasher();
    ~Sha1Hasher();
    Sha1Hasher(Sha1Hasher&&) noexcept;
    Sha1Hasher& operator=(Sha1Hasher&&) noexcept;
    Sha1Hasher(const Sha1Hasher&) = delete;
    Sha1Hasher& operator=(const Sha1Hasher&) = delete;

    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view bytes);
    Sha1Digest Final();
    std::string FinalHex();
    void Reset();

private:
    struct CtxFree {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, CtxFree> ctx_;
};

// Standard Base64 (RFC 4648 section 4: A-Z a-z 0-9 + /) with '=' padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict decoding of what Base64Encode produces. Rejected (returns false, `out` unchanged):
// a length that is not a multiple of 4, any character outside the alphabet (whitespace and line
// breaks included), '=' anywhere but as the last one or two characters, and non-zero unused bits
// before the padding ("QR==" is not canonical; "QQ==" is). Empty text decodes to no bytes.
bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out);
bool Base64Decode(std::string_view text, std::string& out);

}  // namespace engine
