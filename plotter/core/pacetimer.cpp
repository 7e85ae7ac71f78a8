#include "pacetimer.h"

#include <ctime>
#include <thread>
#include <utility>

namespace zorvane {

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

SystemPaceTimer::SystemPaceTimer(TimeOfDay timeOfDay) : m_timeOfDay(std::move(timeOfDay)) {}

float SystemPaceTimer::secondsSinceMidnight()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_started) {
        m_started = true;
        m_start = now;
        m_startSeconds = m_timeOfDay();
    }
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    return static_cast<float>(m_startSeconds + elapsed);
}

void SystemPaceTimer::sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace zorvane
