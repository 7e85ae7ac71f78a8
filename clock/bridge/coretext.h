#pragma once
// The lowest of velmora's Qt layers: the core speaks UTF-8 in std::string and
// std::string_view, Qt in QString. Every Qt part of the clock turns the
// core's texts into Qt's by this one function.

#include <QString>

#include <string_view>

namespace velmora {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace velmora
