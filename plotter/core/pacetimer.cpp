#include "pacetimer.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

namespace zorvane {

MonotonicClock::Instant SystemMonotonicClock::now()
{
    // libstdc++'s steady clock is CLOCK_MONOTONIC, which the sleep below uses too.
    return std::chrono::steady_clock::now();
}

bool SystemMonotonicClock::sleepUntil(Instant instant)
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch());
    timespec until{};
    until.tv_sec = std::time_t(sinceEpoch.count() / 1'000'000'000);
    until.tv_nsec = long(sinceEpoch.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    return true;
}

double SystemPaceTimer::localTimeOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto wholeSeconds = floor<seconds>(now);
    const std::time_t stamp = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&stamp, &local);
    const double fraction = duration<double>(now - wholeSeconds).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

SystemPaceTimer::SystemPaceTimer(TimeOfDay timeOfDay, MonotonicClock *clock)
    : m_timeOfDay(std::move(timeOfDay)), m_clock(clock ? *clock : m_systemClock)
{
}

float SystemPaceTimer::readingAt(double startSeconds, std::chrono::nanoseconds elapsed)
{
    return static_cast<float>(startSeconds + double(elapsed.count()) / 1e9);
}

std::chrono::nanoseconds SystemPaceTimer::firstElapsedReaching(double startSeconds, float deadline)
{
    const auto reaches = [&](std::int64_t nanoseconds) {
        return !(readingAt(startSeconds, std::chrono::nanoseconds(nanoseconds)) < deadline);
    };
    if (reaches(0))
        return std::chrono::nanoseconds(0);
    // The float reading reaches the deadline once the double sum passes
    // halfway from the float below the deadline to the deadline (exactly
    // halfway, rounding to even decides). Start from there and let the
    // readings themselves settle the last nanoseconds: bracket the first
    // reaching one between one that does not reach and one that does, in
    // growing steps, then halve the bracket.
    const double halfway = (double(std::nextafter(deadline, -INFINITY)) + double(deadline)) / 2;
    std::int64_t reached = std::max<std::int64_t>(1, std::int64_t(std::ceil((halfway - startSeconds) * 1e9)));
    std::int64_t shortOf = 0;
    if (reaches(reached)) {
        for (std::int64_t step = 1;; step *= 2) {
            const std::int64_t earlier = std::max<std::int64_t>(0, reached - step);
            if (!reaches(earlier)) {
                shortOf = earlier;
                break;
            }
            reached = earlier;
        }
    } else {
        shortOf = reached;
        for (std::int64_t step = 1;; step *= 2) {
            const std::int64_t later = shortOf + step;
            if (reaches(later)) {
                reached = later;
                break;
            }
            shortOf = later;
        }
    }
    while (reached - shortOf > 1) {
        const std::int64_t middle = shortOf + (reached - shortOf) / 2;
        (reaches(middle) ? reached : shortOf) = middle;
    }
    return std::chrono::nanoseconds(reached);
}

float SystemPaceTimer::secondsSinceMidnight()
{
    const MonotonicClock::Instant now = m_clock.now();
    if (!m_started) {
        m_started = true;
        m_start = now;
        m_startSeconds = m_timeOfDay();
    }
    return readingAt(m_startSeconds, now - m_start);
}

bool SystemPaceTimer::sleepUntilReading(float deadline)
{
    if (!m_started)
        secondsSinceMidnight();
    return m_clock.sleepUntil(m_start + firstElapsedReaching(m_startSeconds, deadline));
}

}  // namespace zorvane
