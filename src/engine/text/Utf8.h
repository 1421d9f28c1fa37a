#pragma once

// UTF-8 helpers. Invalid sequences decode to U+FFFD, one replacement per bad byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes one code point at `pos` and advances `pos` past it.
char32_t Next(std::string_view text, std::size_t& pos);

// Decodes the whole string. If `byteOffsets` is given it receives, for each decoded code
// point, the byte offset where it starts in `text`.
std::u32string Decode(std::string_view text, std::vector<std::uint32_t>* byteOffsets = nullptr);

void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view text);

}  // namespace engine::utf8
