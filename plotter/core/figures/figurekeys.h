#pragma once
// The keys of a figure's text form, one row per key and kind: what the key
// means, which kinds have it and need it, and how its value is written and
// read. The text form's reader and writer, its checks and the dialog's
// fields all go through this one table, so a new key is one row.

#include "ownfigure.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

// The kinds a key belongs to, one bit each.
constexpr unsigned kindBit(FigureKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}
inline constexpr unsigned EveryKind = 0b1111;

// How a value is written, which is also the field a dialog gives it.
enum class ValueForm {
    Line,      // one line of text
    Lines,     // text with line breaks ("\r\n")
    Whole,     // a whole number
    Number,    // a number
    Derived,   // a number or "A/B*C"
    Body,      // a planet's name, one of bodies()
    Rate,      // a number, "A/B*C" or one of namedRates()
    Interval,  // a number of days or one of namedIntervals()
    Choice,    // one of the row's choices
};

// A word a value may be, and how a dialog lists it.
struct KeyChoice {
    std::string_view value;  // as the text form writes it
    std::string_view shown;  // German, for a list to choose from
};

struct FigureKey {
    std::string_view key;      // as the text form writes it, e.g. "S"
    std::string_view meaning;  // German, for the sentences that name the key: "Maßstab"
    unsigned kinds;            // the kinds whose figures have it (kindBit)
    unsigned required;         // of those, the kinds that cannot do without it
    ValueForm form;
    std::span<const KeyChoice> choices;  // ValueForm::Choice: the words, the first for false or the first value
    std::string_view expected;           // what a refusal asks for instead of a value it cannot read
    // Where both keys belong and neither is required, exactly one of the two
    // is given (a step or an interval, a bound in steps or a fixed one).
    std::string_view either;
    bool secondLoop;  // the second loop's keys stand all together or not at all
    // The value the text form writes for the figure; none where it leaves the key out.
    std::optional<std::string> (*write)(const FigureKey &key, const OwnFigure &figure);
    // Takes a value into the figure: empty, or the sentence why it cannot.
    std::string (*read)(const FigureKey &key, std::string_view value, OwnFigure &figure);

    bool belongsTo(FigureKind kind) const { return (kinds & kindBit(kind)) != 0; }
    bool isRequiredIn(FigureKind kind) const { return (required & kindBit(kind)) != 0; }
};

// Every row, in the order the text form writes the keys.
std::span<const FigureKey> figureKeys();

// The row of a key in a figure of that kind; none when the kind has no such key.
const FigureKey *figureKey(std::string_view key, FigureKind kind);

// Whether any kind has the key.
bool isFigureKey(std::string_view key);

// A key as a sentence names it: „S“ (Maßstab); a key of no figure without
// a meaning, escaped.
std::string quotedKey(std::string_view key);

}  // namespace zorvane
