#pragma once
// Outside text in UTF-8: a figure's caption, description and values, and
// whatever a command line or a clipboard hands over. One rule says how such a
// text is quoted so that a terminal, a label or a clipboard shows it as it
// stands, and the text form of a figure writes its values by the same rule.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

struct Utf8Character {
    std::size_t length;  // bytes
    char32_t code;
};

// The UTF-8 character that begins at text[i]; none for a byte that begins no
// valid one (overlong, a surrogate, past U+10FFFF, cut short).
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t i);

// The number of characters of valid UTF-8 text, or none.
std::optional<std::size_t> utf8Characters(std::string_view text);

// C0, DEL and C1: a terminal may act on any of them.
bool isControlCharacter(char32_t c);

// The marks, embeddings, overrides and isolates that turn the direction of
// the text after them: quoted raw, a right-to-left override makes a sentence
// read backwards from there on.
bool isBidiControl(char32_t c);

// The start of a text, at most `most` bytes, for a sentence to quote: a
// character that does not fit is left out whole, not cut in two.
std::string_view utf8Head(std::string_view text, std::size_t most);

// An outside text as a sentence quotes it and as the text form writes a
// value: "%", ";", control characters, direction controls and bytes that are
// not UTF-8 as "%" and two hex digits of each byte; all else as it stands.
// What it returns is quoted no further: a second pass would escape its "%".
std::string escapedText(std::string_view text);

// The bytes an escaped text stands for; none for a "%" without two hex digits.
std::optional<std::string> unescapedText(std::string_view text);

// Why a caption or a description cannot be taken, as a German sentence that
// begins with `what`, or empty: not UTF-8, more than `most` characters, or a
// control character (line breaks and tabs allowed with lineBreaks).
std::string textProblem(std::string_view text, std::string_view what, std::size_t most, bool lineBreaks);

}  // namespace zorvane
