#pragma once
// The window's fields, one row each: object name, kind of control, what it
// shows when the window opens and how a tick's value reaches it. The window
// builds its controls from this table, clock-trace prints from it and the
// tests walk it, so a new field is one more row here, and one in the window
// saying where the field stands and how it looks.

#include "picturecatalogue.h"
#include "tick.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class FieldKind {
    Text,     // a single-line text field
    Picture,  // a display image, which takes a catalogue picture by ShowPicture
};

// What one tick puts into a field; none: the field keeps what it shows.
using Written = std::optional<std::string_view>;

constexpr Written unlessEmpty(std::string_view value)
{
    return value.empty() ? Written() : Written(value);
}

// What a field of the hour shows where a place has no hour at all (polar day
// or night): `none`, an empty text or picture, or a neutral one. Elsewhere a
// tick without the hour leaves the field as it is, as the clock always did.
constexpr Written noHour(const ClockFace &face, std::string_view none)
{
    return face.polar.empty() ? Written() : Written(none);
}

struct ClockField {
    std::string_view objectName;
    FieldKind kind;
    std::optional<PictureSet> pictures = std::nullopt;  // a display image shows pictures of this set only
    std::string_view opening;                           // placeholder text or picture, until a tick writes the field
    int traceColumn;                                    // clock-trace's column after date and time; 0: not printed
    Written (*fromFace)(const ClockFace &);
};

// Text fields first, then display images. The window creates its controls in
// this order, which is also the order Tab moves through the text fields. The
// trace leaves out Datum, because it prints the date in its own form first,
// and Text1, which names the place and is the same on every line.
inline constexpr std::array ClockFields{
    ClockField{.objectName = "TagesplanetTXT",
               .kind = FieldKind::Text,
               .opening = "Text2",
               .traceColumn = 2,
               .fromFace = [](const ClockFace &f) { return f.dayRuler ? Written(f.dayRuler->text) : Written(); }},
    ClockField{.objectName = "FunktionTXT",
               .kind = FieldKind::Text,
               .opening = "Text5",
               .traceColumn = 4,
               .fromFace = [](const ClockFace &f) { return f.organ ? Written(f.organ->words) : noHour(f, ""); }},
    ClockField{.objectName = "PStundeTXT",
               .kind = FieldKind::Text,
               .opening = "Text5",
               .traceColumn = 1,
               .fromFace = [](const ClockFace &f) { return Written(f.hourText); }},  // emptied with the hour unset
    ClockField{.objectName = "StundenplanetTXT",
               .kind = FieldKind::Text,
               .opening = "Text2",
               .traceColumn = 3,
               .fromFace =
                   [](const ClockFace &f) {
                       // In polar day or night the field says in words why there is no hour.
                       if (!f.polar.empty())
                           return Written(f.polar);
                       return f.hourRuler ? Written(f.hourRuler->text) : Written();
                   }},
    ClockField{.objectName = "Datum",
               .kind = FieldKind::Text,
               .opening = "Text2",
               .traceColumn = 0,
               .fromFace = [](const ClockFace &f) { return Written(f.date); }},
    ClockField{.objectName = "Text1",
               .kind = FieldKind::Text,
               .opening = "Text1",
               .traceColumn = 0,
               .fromFace = [](const ClockFace &f) { return Written(f.location); }},

    ClockField{.objectName = "TPlanet",
               .kind = FieldKind::Picture,
               .pictures = PictureSet::DayRuler,
               .opening = "hMond",
               .traceColumn = 5,
               .fromFace = [](const ClockFace &f) { return f.dayRuler ? Written(f.dayRuler->picture) : Written(); }},
    ClockField{
        .objectName = "SPlanet",
        .kind = FieldKind::Picture,
        .pictures = PictureSet::HourRuler,
        .opening = "Jupiter",
        .traceColumn = 6,
        .fromFace = [](const ClockFace &f) { return f.hourRuler ? Written(f.hourRuler->picture) : noHour(f, ""); }},
    ClockField{.objectName = "KREIS",
               .kind = FieldKind::Picture,
               .pictures = PictureSet::OrganWheel,
               .opening = "Lunge",
               .traceColumn = 7,
               .fromFace =
                   [](const ClockFace &f) { return f.organ ? Written(f.organ->wheel) : noHour(f, NeutralOrganWheel); }},
    ClockField{.objectName = "ENERGIE",
               .kind = FieldKind::Picture,
               .pictures = PictureSet::Energy,
               .opening = "zDickdarm",
               .traceColumn = 8,
               .fromFace = [](const ClockFace &f) { return f.organ ? Written(f.organ->energy) : noHour(f, ""); }},
    ClockField{.objectName = "STierkreis",
               .kind = FieldKind::Picture,
               .pictures = PictureSet::SiderealSign,
               .opening = "Fische",
               .traceColumn = 9,
               .fromFace = [](const ClockFace &f) { return unlessEmpty(f.siderealSign); }},
    ClockField{.objectName = "TTierkreis",
               .kind = FieldKind::Picture,
               .pictures = PictureSet::TropicalSign,
               .opening = "sFische",
               .traceColumn = 10,
               .fromFace = [](const ClockFace &f) { return unlessEmpty(f.tropicalSign); }},
};

// The row of a field; ClockFields.size() when no field has the name.
constexpr std::size_t fieldIndex(std::string_view objectName)
{
    std::size_t index = 0;
    while (index < ClockFields.size() && ClockFields[index].objectName != objectName)
        ++index;
    return index;
}

constexpr bool fieldsAreSound()
{
    std::array<int, ClockFields.size() + 1> columnUses{};
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        const ClockField &field = ClockFields[i];
        if (fieldIndex(field.objectName) != i || !field.fromFace)
            return false;  // names must be unique
        const bool isPicture = field.kind == FieldKind::Picture;
        if (isPicture != field.pictures.has_value())
            return false;
        if (isPicture && !isPictureOf(field.opening, *field.pictures))
            return false;
        if (field.traceColumn < 0 || field.traceColumn > int(ClockFields.size()))
            return false;
        ++columnUses[field.traceColumn];
    }
    // Columns 1, 2, ... each once, without a gap.
    const auto used = std::find(columnUses.begin() + 1, columnUses.end(), 0);
    return std::all_of(columnUses.begin() + 1, used, [](int uses) { return uses == 1; })
           && std::all_of(used, columnUses.end(), [](int uses) { return uses == 0; });
}
static_assert(fieldsAreSound());

// What every field shows, in the order of ClockFields.
using FieldValues = std::array<std::string, ClockFields.size()>;

// What the fields show when the window opens.
FieldValues openingValues();

// What the fields show after a tick: the tick's value where it has one, what
// they showed before everywhere else.
FieldValues shownAfter(const ClockFace &face, FieldValues shown);

}  // namespace velmora
