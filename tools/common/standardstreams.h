#pragma once
// The standard streams of the developer programs. Arguments come back in
// messages, where a terminal would act on escape sequences in them; and their
// output goes to files and pipes, where a full disk or a closed descriptor must
// not pass for success.

#include <string>
#include <string_view>

namespace tools {

// The text as a terminal can show it without acting on it: control
// characters (C0, DEL and C1) and bytes that are not UTF-8 as \xNN, a
// backslash as \\, everything else as it stands.
std::string printable(std::string_view text);

// Flushes standard output and says whether everything written to it arrived;
// when not, tells so on standard error under the tool's name.
bool standardOutputComplete(std::string_view tool);

} // namespace tools
