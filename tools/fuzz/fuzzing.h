#pragma once
// What every fuzz target shares: its input as text or as an argument vector,
// and the check of a property. A property that does not hold aborts, so that
// libFuzzer keeps the input as a finding and the replay test fails on it.

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

[[noreturn]] inline void broken(const char *property, const std::string &detail, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    if (!detail.empty())
        std::fprintf(stderr, "  %s\n", detail.c_str());
    std::fflush(stderr);
    std::abort();
}

inline std::string_view textOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// The input cut at its zero bytes, after the program's name: no input is no
// argument, and n zero bytes make n + 1 arguments, empty ones included.
inline std::vector<std::string> argumentsOf(std::string_view program, const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments{std::string(program)};
    if (size == 0)
        return arguments;
    const std::string_view text = textOf(data, size);
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\0', begin);
        arguments.emplace_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos)
            return arguments;
        begin = end + 1;
    }
}

// The arguments as main() receives them, pointing into the strings.
inline std::vector<const char *> argvOf(const std::vector<std::string> &arguments)
{
    std::vector<const char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return argv;
}

// Whether a terminal shows the text without acting on it: UTF-8 without
// control characters (C0, DEL, C1) but the line feed.
inline bool terminalSafe(std::string_view text)
{
    const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (decoded.toUtf8() != QByteArrayView(text.data(), qsizetype(text.size())))
        return false;
    for (const QChar c : decoded)
        if (c.category() == QChar::Other_Control && c != u'\n')
            return false;
    return true;
}

// Whether the text holds none of the invisible controls that reorder what a
// terminal or a dialog shows around them: Unicode's bidirectional marks,
// embeddings, overrides and isolates, which the clock's quoting escapes.
inline bool keepsItsOrder(std::string_view text)
{
    for (const QChar c : QString::fromUtf8(text.data(), qsizetype(text.size()))) {
        const char16_t code = c.unicode();
        if (code == 0x061c || code == 0x200e || code == 0x200f || (code >= 0x202a && code <= 0x202e)
            || (code >= 0x2066 && code <= 0x2069))
            return false;
    }
    return true;
}

}  // namespace fuzzing

// FUZZ_REQUIRE(condition, detail): detail (a std::string or a C string) is
// formed only when the condition fails, to say what the values were.
#define FUZZ_REQUIRE(condition, detail)                                                                                \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::fuzzing::broken(#condition, std::string(detail), __FILE__, __LINE__);                                    \
    } while (false)
