/*
 * Decodes UTF-8 one character at a time and builds the text checks and the quoting rule on that
 * decoder. utf8CharacterAt is the single decoder: utf8Characters counts with it, escapedText uses
 * it to decide for each character whether to pass it through or to write each of its bytes as "%"
 * and two hex digits, and textProblem first counts and then walks the text again knowing every
 * step decodes. unescapedText undoes escapedText byte by byte without decoding, so escaping and
 * then unescaping gives back the same bytes, valid UTF-8 or not.
 */
#include "utf8text.h"

#include <algorithm>
#include <array>

namespace zorvane {

namespace {

// The direction controls, as single characters and as ranges of them.
struct CodeRange {
    // Both ends are inclusive.
    char32_t first, last;
};
constexpr std::array BidiControls{
    CodeRange{0x061c, 0x061c},  // Arabic letter mark
    CodeRange{0x200e, 0x200f},  // left-to-right and right-to-left mark
    CodeRange{0x202a, 0x202e},  // embeddings, pop, overrides
    CodeRange{0x2066, 0x2069},  // isolates and their pop
};

// Checked at compile time. Each range must not run backwards and must start at least two code
// points after the previous one ends, so touching or overlapping ranges fail the static_assert
// below and have to be merged instead.
constexpr bool ascendingAndApart(const auto &ranges)
{
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].first > ranges[i].last)
            return false;
        if (i > 0 && ranges[i - 1].last + 1 >= ranges[i].first)
            return false;
    }
    return true;
}
static_assert(ascendingAndApart(BidiControls));

}  // namespace

// i must be below text.size(), since the lead byte is read unchecked. The lead byte's high bits
// give the length and its low bits the first bits of the code, and each continuation byte shifts
// in six more.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3f);
    }
    // Indexed by length, this is the smallest code each length may carry. An overlong form such as
    // C0 80 (code 0 in two bytes) is refused here, like a surrogate or a code past U+10FFFF.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return std::nullopt;
    return Utf8Character{length, code};
}

std::optional<std::size_t> utf8Characters(std::string_view text)
{
    std::size_t characters = 0;
    // One count per decode step. A single byte that begins no valid character makes the whole text
    // none, and an empty text counts 0.
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, i);
        if (!character)
            return std::nullopt;
        i += character->length;
    }
    return characters;
}

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool isBidiControl(char32_t c)
{
    return std::any_of(BidiControls.begin(), BidiControls.end(),
                       [c](const CodeRange &range) { return c >= range.first && c <= range.last; });
}

std::string_view utf8Head(std::string_view text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    std::size_t end = most;
    // Backs off over continuation bytes (10xxxxxx) at the cut. For the bytes 61 C3 A9 ("a" then
    // "é") and most 2, text[2] is A9, so end moves to 1 and only "a" is returned.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string escapedText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, i);
        // An invalid byte is escaped alone and the scan resumes at the next byte, so a lone C3
        // comes out as "%C3" and what follows it still decodes.
        const std::size_t length = character ? character->length : 1;
        if (!character || character->code == '%' || character->code == ';' || isControlCharacter(character->code)
            || isBidiControl(character->code)) {
            // Escaping goes byte by byte, so a direction control such as U+202E, three bytes in
            // UTF-8, becomes three groups, "%E2%80%AE".
            for (std::size_t k = 0; k < length; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                out += '%';
                out += Hex[byte >> 4];
                out += Hex[byte & 0x0f];
            }
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::optional<std::string> unescapedText(std::string_view text)
{
    // Takes either case of hex digit, though escapedText writes only capitals.
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The "%" needs two characters after it. A trailing "%4", or "%G1", makes the whole result
        // none rather than a partial text.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = digit(text[i + 1]), low = digit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string textProblem(std::string_view text, std::string_view what, std::size_t most, bool lineBreaks)
{
    const auto characters = utf8Characters(text);
    if (!characters)
        return std::string(what) + " ist kein gültiger UTF-8-Text.";
    // Counts characters, not bytes: "é" counts once though it takes two bytes.
    if (*characters > most)
        return std::string(what) + " hat mehr als " + std::to_string(most) + " Zeichen.";
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character character = *utf8CharacterAt(text, i);  // valid: utf8Characters said so
        const char32_t c = character.code;
        i += character.length;
        // Tab and carriage return are control characters too, so without lineBreaks they are
        // refused with the message that also names line breaks.
        if (isControlCharacter(c) && !(lineBreaks && (c == '\r' || c == '\n' || c == '\t')))
            return std::string(what)
                   + (lineBreaks ? " enthält ein Steuerzeichen."
                                 : " enthält ein Steuerzeichen oder einen Zeilenumbruch.");
    }
    return {};
}

}  // namespace zorvane
