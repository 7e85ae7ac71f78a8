#pragma once
// The standard streams of the developer programs: their output goes to files
// and pipes, where a full disk or a closed descriptor must not pass for
// success. (Arguments that come back in messages are quoted by each
// program core's own function: arguments.h.)

#include <string>
#include <string_view>

namespace tools {

// Flushes standard output and says whether everything written to it arrived;
// when not, tells so on standard error under the tool's name.
bool standardOutputComplete(std::string_view tool);

}  // namespace tools
