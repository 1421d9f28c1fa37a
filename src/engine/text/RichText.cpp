/*
 * Turns marked-up UTF-8 into code points plus a small table of styles. ParseRichText walks the
 * source once; at each '<' its tryTag helper either consumes a whole tag and changes the current
 * span, or declines, and the character is then stored as text. A stack of open tags remembers
 * which span to return to. ParseColorValue does the colour part and can be called alone.
 */
#include "engine/text/RichText.h"

#include <cctype>
#include <charconv>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Closing tags compare this with the top of the stack, which is how nesting is enforced.
enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
    TagKind kind;
    std::uint16_t previousSpan;
};

}  // namespace

// One pair of matching quotes is removed first. When the result is false, out has not been
// written.
bool ParseColorValue(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        int digits[8];
        // Stops after 8 digits so the array cannot overrun; longer values then fall to the default
        // case of the switch.
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
            digits[i] = Hex(hex[i]);
            if (digits[i] < 0) return false;
        }
        auto pair = [&](int i) { return (digits[i] * 16 + digits[i + 1]) / 255.f; };
        // Multiplying by 17 repeats the digit: 8 becomes 136, the same as the pair 88, and f
        // becomes 255.
        auto single = [&](int i) { return digits[i] * 17 / 255.f; };
        switch (hex.size()) {
            case 3: out = {single(0), single(1), single(2), 1.f}; return true;
            case 4: out = {single(0), single(1), single(2), single(3)}; return true;
            case 6: out = {pair(0), pair(2), pair(4), 1.f}; return true;
            case 8: out = {pair(0), pair(2), pair(4), pair(6)}; return true;
            default: return false;
        }
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},  {"black", 0x000000},   {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},  {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},  {"green", 0x008000},
        {"grey", 0x808080},  {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},     {"olive", 0x808000},
        {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},  {"white", 0xffffff},   {"yellow", 0xffff00},
    };
    const std::string lower = Lower(value);
    for (const auto& n : kNames) {
        if (lower == n.name) {
            out = {((n.rgb >> 16) & 0xff) / 255.f, ((n.rgb >> 8) & 0xff) / 255.f, (n.rgb & 0xff) / 255.f, 1.f};
            return true;
        }
    }
    return false;
}

// text, byteOffsets and spanOfChar gain one element together per code point, so one index serves
// all three. Tags add to none of them, which is why the byte offsets jump across a tag.
ParsedText ParseRichText(std::string_view utf8, bool richText) {
    ParsedText out;
    out.spans.emplace_back();
    out.text.reserve(utf8.size());
    out.byteOffsets.reserve(utf8.size());
    out.spanOfChar.reserve(utf8.size());

    std::vector<OpenTag> stack;
    std::uint16_t current = 0;

    // Reuses an equal style, so repeated tags do not lengthen the table. Indices are 16 bits wide;
    // once the table is full the current span is returned and the text keeps the surrounding
    // style.
    auto pushSpan = [&](const TextSpanStyle& style) {
        for (std::size_t i = 0; i < out.spans.size(); ++i)
            if (out.spans[i] == style) return static_cast<std::uint16_t>(i);
        if (out.spans.size() >= 0xFFFF) return current;
        out.spans.push_back(style);
        return static_cast<std::uint16_t>(out.spans.size() - 1);
    };

    // Tries to read a tag starting at '<' (pos); returns its length, 0 if it is not a tag.
    auto tryTag = [&](std::size_t pos) -> std::size_t {
        const std::size_t close = utf8.find('>', pos + 1);
        // A '<' in ordinary prose may find a distant '>'. The limit leaves at most 63 bytes
        // between the brackets.
        if (close == std::string_view::npos || close - pos > 64) return 0;
        std::string_view body = utf8.substr(pos + 1, close - pos - 1);
        if (body.empty()) return 0;
        const std::size_t length = close - pos + 1;
        if (body[0] == '/') {
            const std::string name = Lower(body.substr(1));
            TagKind kind;
            if (name == "b") kind = TagKind::Bold;
            else if (name == "i") kind = TagKind::Italic;
            else if (name == "color") kind = TagKind::Color;
            else if (name == "size") kind = TagKind::Size;
            else return 0;
            if (stack.empty() || stack.back().kind != kind) return 0;
            // Restores the saved span instead of undoing one attribute. In <b>x<i>y</i>z</b>, x
            // has span 1, y has span 2, and </i> brings back span 1 for z.
            current = stack.back().previousSpan;
            stack.pop_back();
            return length;
        }
        std::string_view name = body;
        std::string_view value;
        if (auto eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
        }
        const std::string lname = Lower(name);
        // Starting from a copy of the current style makes nested tags add up. It also lets a bad
        // value return 0 with nothing changed, as the stack and current are updated only at the
        // end.
        TextSpanStyle style = out.spans[current];
        TagKind kind;
        if (lname == "b" && value.empty()) {
            kind = TagKind::Bold;
            style.bold = true;
        } else if (lname == "i" && value.empty()) {
            kind = TagKind::Italic;
            style.italic = true;
        } else if (lname == "color" && !value.empty()) {
            kind = TagKind::Color;
            if (!ParseColorValue(value, style.color)) return 0;
            style.hasColor = true;
        } else if (lname == "size" && !value.empty()) {
            kind = TagKind::Size;
            float size = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must use up the whole value, so "12px" is refused. Writing the test as
            // !(size > 0) also refuses NaN.
            if (ec != std::errc() || p != value.data() + value.size() || !(size > 0) || size > 10000) return 0;
            style.size = size;
        } else {
            return 0;
        }
        stack.push_back({kind, current});
        current = pushSpan(style);
        return length;
    };

    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (richText && utf8[pos] == '<') {
            if (std::size_t len = tryTag(pos)) {
                pos += len;
                continue;
            }
        }
        // The offset is stored before Next moves pos past the code point.
        out.byteOffsets.push_back(static_cast<std::uint32_t>(pos));
        out.text.push_back(utf8::Next(utf8, pos));
        out.spanOfChar.push_back(current);
    }
    return out;
}

}  // namespace engine
