#pragma once
// The one clock that both the bench and its child processes read, so that a
// child's "shown" and the driver's "started" can be subtracted.

#include <chrono>

namespace figurebench {

inline long long monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace figurebench
