/*
 * Sorts a program's arguments against its table of known options, then lets the program query and
 * check them. splitArguments fills an Arguments whose views point into the argv strings, so these
 * must outlive it. has, value and onlyWith then read that result. plainNumber parses the numeric
 * values. Every refusal comes back as a message, and any argument in it is passed through the
 * caller's Printable by quoted.
 */
#include "arguments.h"

#include <algorithm>
#include <charconv>

namespace tools {

bool Arguments::has(std::string_view name) const
{
    // A linear search over the options in the order given. Both has and value find an option by
    // its exact name with its dashes.
    return std::any_of(options.begin(), options.end(), [&](const auto &option) { return option.first == name; });
}

std::string_view Arguments::value(std::string_view name) const
{
    // Returns the first match; splitArguments refuses a second one. An option that takes no value
    // is stored with an empty value, so only has tells whether such an option was given.
    for (const auto &[given, value] : options)
        if (given == name)
            return value;
    return {};
}

std::optional<std::string> splitArguments(std::span<char *const> arguments, std::span<const Option> known,
                                          Arguments &split, Printable printable)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is an operand because of the size check. "--" passes this test and is caught
        // below.
        const bool looksLikeOption = argument.size() > 1 && argument[0] == '-'
                                     && !(argument[1] >= '0' && argument[1] <= '9');
        // After "--", even "--day" is taken as an operand.
        if (optionsEnded || !looksLikeOption) {
            split.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // With no "=", find gives npos and substr keeps the whole argument. "--count=3" gives the
        // name "--count" and the value "3"; "--count=" gives an empty value.
        const std::string_view name = argument.substr(0, equals);
        const auto option = std::find_if(known.begin(), known.end(), [&](const Option &o) { return o.name == name; });
        if (option == known.end())
            return "unknown option " + quoted(name, printable);
        // Checks against what split already holds, so the second time a name appears is refused.
        if (split.has(name))
            return "option " + quoted(name, printable) + " is given twice";
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue)
                return "option " + quoted(name, printable) + " takes no value";
            value = argument.substr(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 == arguments.size())
                return "option " + quoted(name, printable) + " needs a value";
            // The next argument is taken as it stands, even if it starts with a dash: "--from
            // --day" gives --from the value "--day".
            value = arguments[++i];
        }
        split.options.emplace_back(name, value);
    }
    return std::nullopt;
}

std::optional<std::string> onlyWith(const Arguments &given, std::string_view mode,
                                    std::initializer_list<std::string_view> working, Printable printable)
{
    // Walks the options in the order given, so the first stray one is named. The mode itself
    // always passes.
    for (const auto &[name, value] : given.options)
        if (name != mode && std::find(working.begin(), working.end(), name) == working.end())
            return quoted(name, printable) + " has no effect with " + quoted(mode, printable);
    return std::nullopt;
}

std::optional<int> plainNumber(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Refuses "07" but keeps "0". The digit test above already refused "+5" and "-1".
    if (text.size() > 1 && text[0] == '0')
        return std::nullopt;
    int value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A run of digits too large for an int fails with result_out_of_range, and this returns none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string quoted(std::string_view argument, Printable printable)
{
    return "'" + printable(argument) + "'";
}

}  // namespace tools
