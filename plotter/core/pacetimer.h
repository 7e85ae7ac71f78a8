#pragma once
// The real pause clock: seconds since local midnight, read as a float, and
// the sleep until a reading reaches a deadline; under it the monotonic
// clock, on which the dot figures are paced.

#include "engine.h"

#include <chrono>
#include <functional>

namespace zorvane {

// The system's monotonic clock, slept on with an absolute deadline, so that
// a wake-up that comes late does not add to the next sleep.
class SystemMonotonicClock : public MonotonicClock {
public:
    Instant now() override;
    bool sleepUntil(Instant instant) override;
};

// Starts from the local time of day at its first reading and then follows a
// monotonic clock, so it neither restarts at midnight nor jumps when the
// wall clock is set: a pause across midnight still ends after its delay.
class SystemPaceTimer : public PaceTimer {
public:
    // Local seconds since midnight from the wall clock; tests may start the
    // timer at another time of day.
    using TimeOfDay = std::function<double()>;
    static double localTimeOfDay();

    // Without a clock, the system's.
    explicit SystemPaceTimer(TimeOfDay timeOfDay = localTimeOfDay, MonotonicClock *clock = nullptr);

    float secondsSinceMidnight() override;
    // Sleeps until the instant at which the reading reaches the deadline.
    bool sleepUntilReading(float deadline) override;
    // The monotonic clock it follows, the one given or the system's.
    MonotonicClock *monotonicClock() override { return &m_clock; }

    // The reading a timer that started at startSeconds gives after elapsed.
    static float readingAt(double startSeconds, std::chrono::nanoseconds elapsed);
    // The first elapsed time, in whole nanoseconds, whose reading is not
    // below the deadline.
    static std::chrono::nanoseconds firstElapsedReaching(double startSeconds, float deadline);

private:
    TimeOfDay m_timeOfDay;
    SystemMonotonicClock m_systemClock;
    MonotonicClock &m_clock;
    bool m_started = false;
    double m_startSeconds = 0;  // local seconds since midnight at the first reading
    MonotonicClock::Instant m_start;
};

}  // namespace zorvane
