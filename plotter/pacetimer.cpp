/*
 * Reads the local time of day once, on the first call, and then advances it by a steady clock, so
 * readings keep rising past midnight and ignore later changes to the system clock.
 */
#include "pacetimer.h"

#include <ctime>
#include <thread>

namespace zorvane {

namespace {

double localSecondsSinceMidnight(std::chrono::system_clock::time_point now)
{
    using namespace std::chrono;
    const auto wholeSeconds = floor<seconds>(now);
    const std::time_t stamp = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&stamp, &local);
    // to_time_t drops the part below a second, so it is added back: 12:00:05.25 gives 43205 plus
    // 0.25.
    const double fraction = duration<double>(now - wholeSeconds).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

} // namespace

float SystemPaceTimer::secondsSinceMidnight()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_started) {
        m_started = true;
        m_start = now;
        m_startSeconds = localSecondsSinceMidnight(std::chrono::system_clock::now());
    }
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    return static_cast<float>(m_startSeconds + elapsed);
}

void SystemPaceTimer::sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace zorvane
