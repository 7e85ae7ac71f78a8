#pragma once
// Outside text quoted in a sentence that goes to standard error or a dialog: a
// place typed or kept in the settings, a settings value. A terminal must not
// act on it and a QString must not change it, so control characters (C0, DEL,
// C1) and bytes that are not UTF-8 come out as \xNN and a backslash as \\;
// a long text is cut between characters and ends in "…".

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

std::string printableText(std::string_view text, std::size_t mostBytes = std::string_view::npos);

} // namespace velmora
