#include "figuretracerequest.h"

#include "arguments.h"

#include <array>

namespace figuretrace {

namespace {

// Length of the UTF-8 sequence of a printable character at the start of text;
// 0 when it is malformed (overlong, surrogate, above U+10FFFF, cut short) or a
// C1 control, which some terminals take for an escape.
std::size_t printableSequence(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t code;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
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
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff || code <= 0x9f)
        return 0;
    return length;
}

// Every option of the trace; one row for a new one (tools/common/arguments.h
// says the rule it follows).
constexpr std::array Options{
    tools::Option{.name = "--list"},
    tools::Option{.name = "--text", .takesValue = true},
};

} // namespace

std::string printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            shown += "\\\\";
            ++i;
        } else if (c >= 0x20 && c < 0x7f) {
            shown += char(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? printableSequence(text.substr(i)) : 0) {
            shown.append(text.substr(i, length));
            i += length;
        } else {
            constexpr char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 0xf];
            ++i;
        }
    }
    return shown;
}

std::string quoted(std::string_view text) { return tools::quoted(text, printable); }

std::variant<TraceRequest, TraceRefusal> parseTraceRequest(std::span<char *const> arguments)
{
    tools::Arguments given;
    if (auto problem = tools::splitArguments(arguments, Options, given, printable))
        return TraceRefusal{*problem};
    if (given.has("--list")) {
        if (!given.operands.empty())
            return TraceRefusal{"--list takes no entry, got " + std::to_string(given.operands.size())};
        if (auto problem = tools::onlyWith(given, "--list", {}, printable))
            return TraceRefusal{*problem};
        return TraceRequest{.mode = TraceRequest::Mode::List, .figure = {}};
    }
    if (given.has("--text")) {
        if (!given.operands.empty())
            return TraceRefusal{"--text takes one entry, got " + std::to_string(given.operands.size() + 1)};
        return TraceRequest{.mode = TraceRequest::Mode::Text, .figure = given.value("--text")};
    }
    if (given.operands.size() != 1)
        return TraceRefusal{"expected one argument, got " + std::to_string(given.operands.size())};
    return TraceRequest{.mode = TraceRequest::Mode::Figure, .figure = given.operands[0]};
}

} // namespace figuretrace
