/*
 * Checks SHA-1 and Base64 against known vectors and against themselves. One-shot hashing and the
 * incremental hasher are tied together by shared digests: the same 256000 bytes and the same
 * million letters go through both and must agree. Base64 is encoded and decoded as a round trip,
 * and bad text must be refused with the output left as it was. Random data comes from fixed seeds,
 * so a failure repeats.
 */
#include "engine/core/Crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Sha1Case {
    std::string input;
    const char* hex;
};

// FIPS 180 / RFC 3174 examples and other well-known values.
std::vector<Sha1Case> Sha1Cases() {
    // The 56-byte text leaves no room in its 64-byte block for the end marker and the 8-byte
    // length, so the padding spills into a second block.
    return {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
         "nopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {"The quick brown fox jumps over the lazy cog", "de9f2c7fd25e1b3afad3e85a0bd17d9b100db4b3"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
}

std::vector<std::uint8_t> AllBytes(int repeat) {
    std::vector<std::uint8_t> v;
    for (int r = 0; r < repeat; ++r) {
        // The counter is an int because an 8-bit one would wrap from 255 to 0 and never reach 256.
        for (int b = 0; b < 256; ++b) v.push_back(static_cast<std::uint8_t>(b));
    }
    return v;
}

TEST(CryptoTest, Sha1KnownVectors) {
    for (const Sha1Case& c : Sha1Cases()) {
        // Cut to 40 characters so that a failure on the million letters doesn't flood the log.
        EXPECT_EQ(Sha1Hex(c.input), c.hex) << c.input.substr(0, 40);
        EXPECT_EQ(ToHex(Sha1(c.input)), c.hex);
    }
}

TEST(CryptoTest, Sha1ReturnsTwentyRawBytes) {
    const Sha1Digest d = Sha1("abc");
    const Sha1Digest expected = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
                                 0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
    EXPECT_EQ(d, expected);
}

TEST(CryptoTest, Sha1OfBinaryBytes) {
    // Includes NUL bytes: the byte span, not a C string, is hashed.
    EXPECT_EQ(Sha1Hex(AllBytes(1)), "4916d6bdb7f78e6803698cab32d1586ea457dfc8");
    EXPECT_EQ(Sha1Hex(AllBytes(1000)), "4db96121b29822369e89d5e17ff2582fc47e10a2");
    // The explicit length keeps what follows the NUL; built from the bare literal, the string
    // would end after the a.
    const std::string withNul("a\0b", 3);
    EXPECT_NE(Sha1Hex(withNul), Sha1Hex("a"));
}

TEST(CryptoTest, HasherMatchesOneShotForAnyChunking) {
    const std::vector<std::uint8_t> data = AllBytes(1000);
    std::mt19937 gen(3);
    for (int trial = 0; trial < 20; ++trial) {
        Sha1Hasher h;
        std::size_t pos = 0;
        while (pos < data.size()) {
            // Takes 0 to 4999 bytes, capped by what is left so that the last chunk stops exactly
            // at the end. A zero leaves pos where it is and the loop draws again.
            const std::size_t n = std::min<std::size_t>(gen() % 5000, data.size() - pos);
            h.Update(std::span(data).subspan(pos, n));  // includes empty chunks
            pos += n;
        }
        EXPECT_EQ(h.FinalHex(), "4db96121b29822369e89d5e17ff2582fc47e10a2");
    }
}

TEST(CryptoTest, HasherMillionAInChunks) {
    Sha1Hasher h;
    const std::string chunk(1000, 'a');
    // 1000 bytes are 15 blocks of 64 and 40 over, so the first call already leaves a part block
    // for the next one to continue.
    for (int i = 0; i < 1000; ++i) h.Update(chunk);
    EXPECT_EQ(h.FinalHex(), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(CryptoTest, HasherResetsAfterFinalAndMoves) {
    Sha1Hasher h;
    EXPECT_EQ(ToHex(h.Final()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    h.Update("ab");
    h.Update("c");
    EXPECT_EQ(ToHex(h.Final()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    h.Update("abc");  // after Final: a fresh stream
    EXPECT_EQ(ToHex(h.Final()), "a9993e364706816aba3e25717850c26c9cd0d89d");

    h.Update("The quick brown fox ");
    h.Reset();
    h.Update("abc");
    EXPECT_EQ(h.FinalHex(), "a9993e364706816aba3e25717850c26c9cd0d89d");

    Sha1Hasher a;
    a.Update("The quick brown fox ");
    Sha1Hasher b = std::move(a);  // the state moves along
    b.Update("jumps over the lazy dog");
    EXPECT_EQ(b.FinalHex(), "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
    a.Update("abc");  // a moved-from hasher starts over
    EXPECT_EQ(a.FinalHex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// ------------------------------------------------------------------------------------- Base64

TEST(CryptoTest, Base64Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        // Filled beforehand to show that decoding replaces the contents rather than appending,
        // also for the empty text.
        std::string back = "junk";
        EXPECT_TRUE(Base64Decode(encoded, back)) << encoded;
        EXPECT_EQ(back, plain);
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_TRUE(Base64Decode(encoded, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain);
    }
}

TEST(CryptoTest, Base64BinaryAndAlphabet) {
    const std::vector<std::uint8_t> all = AllBytes(1);
    const std::string encoded = Base64Encode(all);
    // 256 bytes are 85 groups of three and one byte over, so 86 groups of 4 characters, 344.
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(encoded.substr(0, 12), "AAECAwQFBgcI");
    // FC FD FE give /P3+ and the lone FF gives /w==, so both symbols outside the letters and
    // digits appear.
    EXPECT_EQ(encoded.substr(encoded.size() - 8), "/P3+/w==");
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Base64Decode(encoded, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(CryptoTest, Base64RoundTripsRandomData) {
    std::mt19937 gen(5);
    for (std::size_t size = 0; size < 300; ++size) {
        std::vector<std::uint8_t> data(size);
        for (auto& b : data) b = static_cast<std::uint8_t>(gen());
        const std::string text = Base64Encode(data);
        // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(Base64Decode(text, back)) << size;
        ASSERT_EQ(back, data) << size;
    }
    // One byte past a multiple of three, so the large case ends in padding too.
    std::vector<std::uint8_t> big(3 * 1024 * 1024 + 1);
    for (auto& b : big) b = static_cast<std::uint8_t>(gen());
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Base64Decode(Base64Encode(big), back));
    EXPECT_EQ(back, big);
}

TEST(CryptoTest, Base64RejectsBadInput) {
    // In Zh== the h stands for 33, binary 100001. Its low four bits fall beyond the one decoded
    // byte, and accepting a set bit there would let two texts mean the same data.
    const char* bad[] = {
        "Zg",         // missing padding
        "Zg=",        // length not a multiple of 4
        "Zm9vY",      //
        "Z===",       // too much padding
        "====",       //
        "A===",       //
        "Zm9v====",   // a whole quantum of padding
        "Zm=v",       // padding in the middle
        "=Zm9",       //
        "Zg==Zm9v",   // padding before more data
        "Zh==",       // non-zero unused bits (canonical: "Zg==")
        "Zm9=",       // non-zero unused bits (canonical: "Zm8=")
        "Zm9v\n",     // line break
        " Zm9v",      // whitespace
        "Zm9 v",      //
        "Zm-_",       // URL-safe alphabet
        "Zm9*",       //
        "Zm9\xc3\xa9", // non-ASCII
    };
    for (const char* text : bad) {
        // A decoder that wrote as it went would have replaced these bytes before it met the fault
        // in a text such as Zg==Zm9v.
        std::vector<std::uint8_t> out{7, 7};
        EXPECT_FALSE(Base64Decode(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7})) << text;
        std::string s = "keep";
        EXPECT_FALSE(Base64Decode(text, s));
        EXPECT_EQ(s, "keep");
    }
    std::string out = "x";
    // Eight characters pass a length check and the first four are valid, so the NULs themselves
    // have to be refused.
    EXPECT_FALSE(Base64Decode(std::string_view("Zm9v\0\0\0\0", 8), out));  // NUL bytes
    EXPECT_TRUE(Base64Decode("", out));
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace engine
