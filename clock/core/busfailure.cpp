#include "busfailure.h"

#include "quotedtext.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// The bus's errors a call of the clock meets: no answer, nobody there, no
// bus, a bus or peer that refuses.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> Meanings{{
    {"org.freedesktop.DBus.Error.NoReply", "keine Antwort in der Frist"},
    {"org.freedesktop.DBus.Error.Timeout", "keine Antwort in der Frist"},
    {"org.freedesktop.DBus.Error.TimedOut", "keine Antwort in der Frist"},
    {"org.freedesktop.DBus.Error.ServiceUnknown", "der Dienst ist nicht da"},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", "der Dienst ist nicht da"},
    {"org.freedesktop.DBus.Error.Disconnected", "keine Verbindung zum Sitzungsbus"},
    {"org.freedesktop.DBus.Error.NoServer", "keine Verbindung zum Sitzungsbus"},
    {"org.freedesktop.DBus.Error.NoNetwork", "keine Verbindung zum Sitzungsbus"},
    {"org.freedesktop.DBus.Error.AccessDenied", "der Zugriff ist verweigert"},
    {"org.freedesktop.DBus.Error.LimitsExceeded", "der Sitzungsbus ist überlastet"},
    {"org.freedesktop.DBus.Error.NoMemory", "der Sitzungsbus ist überlastet"},
    {"org.freedesktop.DBus.Error.UnknownMethod", "der Dienst kennt den Aufruf nicht"},
    {"org.freedesktop.DBus.Error.UnknownObject", "der Dienst kennt den Aufruf nicht"},
    {"org.freedesktop.DBus.Error.UnknownInterface", "der Dienst kennt den Aufruf nicht"},
}};

// A valid error name is at most 255 bytes; an invalid one is cut there too.
constexpr std::size_t MostNameBytes = 255;

}  // namespace

std::string busFailureText(std::string_view errorName)
{
    if (errorName.empty())
        return "ein unbekannter Fehler";
    std::string_view meaning = "der Dienst meldet einen Fehler";
    for (const auto &[name, said] : Meanings)
        if (name == errorName)
            meaning = said;
    return std::string(meaning) + " (" + printableText(errorName, MostNameBytes) + ")";
}

}  // namespace velmora
