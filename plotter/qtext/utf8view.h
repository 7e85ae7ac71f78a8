#pragma once
// The core's texts (the catalogue's names and captions, a figure's
// description) are UTF-8 in std::string_view, often without a terminating
// null; every Qt layer of the plotter turns them into a QString here.

#include <QString>

#include <string_view>

namespace zorvane {

inline QString fromView(std::string_view utf8Text)
{
    return QString::fromUtf8(utf8Text.data(), qsizetype(utf8Text.size()));
}

}  // namespace zorvane
