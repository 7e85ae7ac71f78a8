#pragma once
// The one rule of the traces' command lines, which every new option follows:
// - a number is plain decimal digits: no sign, no blank, no leading zero
//   ("0" itself is a number), and it fits the type that holds it;
// - every option is known, stands at most once, and has its value if it
//   takes one (as the next argument or after "=");
// - an option that has no effect with the others is refused, not dropped.
// A refusal names the argument and ends the trace with UsageStatus; status 1
// is left for output that was lost. A terminal must not act on an argument
// that a refusal names, so each trace hands in its program core's quoting.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

inline constexpr int UsageStatus = 2;

// An outside text as a message shows it, escaped for a terminal.
using Printable = std::string (*)(std::string_view text);

struct Option {
    std::string_view name;  // as typed, with its dashes: "--day"
    bool takesValue = false;
};

struct Arguments {
    std::vector<std::string_view> operands;                              // what is not an option, in order
    std::vector<std::pair<std::string_view, std::string_view>> options;  // name and value, as given

    bool has(std::string_view name) const;
    // The option's value; empty when it is not given.
    std::string_view value(std::string_view name) const;
};

// Sorts the arguments that follow the program's name into options and
// operands. An argument that begins with a dash is an option unless a digit
// follows the dash ("-1" is a number, refused as one); "--" ends the options.
// On a refusal returns why and leaves split as far as it got.
std::optional<std::string> splitArguments(std::span<char *const> arguments, std::span<const Option> known,
                                          Arguments &split, Printable printable);

// Refuses the first option given beside `mode` that is not among those that
// work with it: "'--list' has no effect with '--day'".
std::optional<std::string> onlyWith(const Arguments &given, std::string_view mode,
                                    std::initializer_list<std::string_view> working, Printable printable);

// Plain decimal digits without a leading zero that fit an int; none otherwise.
std::optional<int> plainNumber(std::string_view text);

// The argument as a message shows it: printable, in single quotes.
std::string quoted(std::string_view argument, Printable printable);

}  // namespace tools
