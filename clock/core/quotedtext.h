#pragma once
// Outside text quoted in a sentence that goes to standard error or a dialog: a
// place typed or kept in the settings, a settings value. A terminal must not
// act on it, a QString must not change it and the words around it must read
// in their order, so control characters (C0, DEL, C1), bidirectional controls
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and bytes that
// are not UTF-8 come out as \xNN of each byte, and a backslash as \\;
// a long text is cut between characters and ends in "…".

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

std::string printableText(std::string_view text, std::size_t mostBytes = std::string_view::npos);

}  // namespace velmora
