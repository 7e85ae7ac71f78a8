#pragma once
// What the user chose for the clock as a companion: notices, the panel
// symbol, the start with the session. Kept as text entries (QSettings in the
// program); read back by one function, which the window, the tests and a
// fuzzer all call. A value it cannot use is answered with a sentence and the
// default, never with a failure: the clock starts whatever the file holds.

#include "hournotice.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct CompanionSettings {
    NoticeSettings notices;
    bool panelSymbol = false;
    bool autostart = false;
    friend bool operator==(const CompanionSettings &, const CompanionSettings &) = default;
};

// One stored value, by its key ("notices/enabled"). Keys this file does not
// know belong to others and are left alone.
struct SettingsEntry {
    std::string key;
    std::string value;
    friend bool operator==(const SettingsEntry &, const SettingsEntry &) = default;
};

struct ParsedSettings {
    CompanionSettings settings;
    std::vector<std::string> problems;  // one German sentence per value not used
};

ParsedSettings parseCompanionSettings(const std::vector<SettingsEntry> &entries);

// What is stored for the settings; parseCompanionSettings gives them back.
std::vector<SettingsEntry> entriesOf(const CompanionSettings &settings);

// "HH:MM" for a minute of the day, and back; none for anything else.
std::string clockTimeText(int minuteOfDay);
std::optional<int> minuteOfClockTime(std::string_view text);

}  // namespace velmora
