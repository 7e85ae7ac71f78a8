#include "quotedtext.h"

#include <cstdio>

namespace velmora {

namespace {

// The marks, embeddings, overrides and isolates of Unicode's bidirectional
// algorithm: invisible, they reorder the text around them, so that a quoted
// name could show a different name, or move the sentence's own words.
bool isBidiControl(char32_t code)
{
    return code == 0x061c || code == 0x200e || code == 0x200f || (code >= 0x202a && code <= 0x202e)
           || (code >= 0x2066 && code <= 0x2069);
}

// Length of the UTF-8 sequence of a printable character at the start of the
// text; 0 for a control character, a bidirectional control or a byte that
// begins no valid sequence (overlong, a surrogate, past U+10FFFF, cut short).
std::size_t printableLength(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    std::size_t length;
    char32_t code;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code <= 0x9f
        || isBidiControl(code))
        return 0;
    return length;
}

}  // namespace

std::string printableText(std::string_view text, std::size_t mostBytes)
{
    std::string shown;
    std::size_t i = 0;
    for (; i < text.size() && i < mostBytes;) {
        const std::size_t length = printableLength(text.substr(i));
        if (length > 0 && i + length > mostBytes)
            break;  // a character that does not fit is left out whole
        if (text[i] == '\\') {
            shown += "\\\\";
        } else if (length > 0) {
            shown.append(text.substr(i, length));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
            shown += escaped;
        }
        i += length > 0 ? length : 1;
    }
    if (i < text.size())
        shown += "…";
    return shown;
}

}  // namespace velmora
