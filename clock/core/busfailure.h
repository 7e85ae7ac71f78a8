#pragma once
// A failure on the session bus, said in German for standard error. What the
// error means is said where its name is one the bus itself gives; any other
// is the peer's own, said as such. The name follows, escaped: a peer chooses
// it within the bus's rules. The error's message is never shown: it is the
// peer's free text (libdbus's own is English), and a process that owns a
// name the clock calls may put terminal escapes in it.

#include <string>
#include <string_view>

namespace velmora {

std::string busFailureText(std::string_view errorName);

}  // namespace velmora
