#pragma once
// The real pause clock: seconds since local midnight, read as a float.

#include "engine.h"

#include <chrono>
#include <functional>

namespace zorvane {

// Starts from the local time of day at its first reading and then follows a
// monotonic clock, so it neither restarts at midnight nor jumps when the
// wall clock is set: a pause across midnight still ends after its delay.
class SystemPaceTimer : public PaceTimer {
public:
    // Local seconds since midnight from the wall clock; tests may start the
    // timer at another time of day.
    using TimeOfDay = std::function<double()>;
    static double localTimeOfDay();

    explicit SystemPaceTimer(TimeOfDay timeOfDay = localTimeOfDay);

    float secondsSinceMidnight() override;
    void sleepSeconds(double seconds) override;

private:
    TimeOfDay m_timeOfDay;
    bool m_started = false;
    double m_startSeconds = 0;  // local seconds since midnight at the first reading
    std::chrono::steady_clock::time_point m_start;
};

} // namespace zorvane
