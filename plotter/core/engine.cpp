/*
 * Implements the machinery shared by all figures: orbit positions, the time-of-day pause after
 * segment passes, and the monotonic pacing of dot figures. It also rounds doubles to the surface's
 * floats and provides the pass endings that decide how soon a pass is presented before pausing.
 */
#include "engine.h"

#include <cmath>

namespace zorvane {

Place OrbitPoint(double centre, double rx, double ry, double angle)
{
    // Products first, then the sums; -cos(a) × rx + C equals C − rx × cos(a) exactly.
    const double x = -std::cos(angle) * rx + centre;
    const double y = std::sin(angle) * ry + centre;
    return {x, y};
}

bool waitUntil(float deadline, PaceTimer &timer)
{
    for (;;) {
        const float reading = timer.secondsSinceMidnight();
        // The negated less-than also ends the wait on a NaN reading instead of looping.
        if (!(reading < deadline))
            return true;
        // The loop reads again after each sleep, because only a fresh reading shows whether the
        // deadline was reached.
        if (!timer.sleepUntilReading(deadline))
            return false;
    }
}

bool PacePause(short speed, PaceTimer &timer)
{
    // Speed 30 gives a deadline 0.3 s after the first reading.
    const float delaySeconds = static_cast<float>(speed) / 100.0f;
    const float start = timer.secondsSinceMidnight();
    const float deadline = start + delaySeconds;
    return waitUntil(deadline, timer);
}

DotPacer::DotPacer(MonotonicClock *clock) : m_clock(clock) {}

float DotPacer::delaySeconds(short speed)
{
    // Speed 30 gives 30 / 15359 ≈ 0.0019533, then / 9 ≈ 0.000217 s per dot.
    float delaySeconds = static_cast<float>(speed) / 15359.0f;
    delaySeconds = delaySeconds / 9.0f;
    return delaySeconds;
}

std::optional<DotPacer::Instant> DotPacer::afterDot(short speed)
{
    if (speed <= 0 || !m_clock) {
        // Resetting the speed makes the next positive speed start a fresh pacing.
        m_speed = 0;
        return std::nullopt;
    }
    const Instant now = m_clock->now();
    if (speed != m_speed) {
        m_speed = speed;
        m_delaySeconds = delaySeconds(speed);
        m_start = now;
        m_dots = 0;
    }
    ++m_dots;
    // From the start each time, so that no rounding adds up over the dots.
    const auto sinceStart = std::chrono::duration<double>(double(m_dots) * double(m_delaySeconds));
    const Instant due = m_start + std::chrono::round<std::chrono::nanoseconds>(sinceStart);
    // At 0.217 ms per dot, a sleep starts only once the schedule runs about 74 dots ahead of the
    // clock.
    if (due - now > Frame)
        return due;
    return std::nullopt;
}

bool DotPacer::sleepUntil(Instant instant)
{
    return m_clock->sleepUntil(instant);
}

void drawSegment(Surface &surface, Place from, Place to)
{
    surface.segment(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                    static_cast<float>(to.y));
}

void drawDot(Surface &surface, double x, double y)
{
    surface.dot(static_cast<float>(x), static_cast<float>(y));
}

bool endSegmentPass(FigureContext &context)
{
    const short speed = context.panel.speed();
    // A positive speed means a visible pause follows, so the pass is presented before it.
    if (!context.surface.endPass(speed > 0 ? Surface::Present::Now : Surface::Present::WhenDue))
        return false;
    return PacePause(speed, context.timer);
}

bool endDotPass(FigureContext &context, DotPacer &pacer)
{
    const std::optional<DotPacer::Instant> sleep = pacer.afterDot(context.panel.speed());
    if (!context.surface.endPass(sleep ? Surface::Present::Now : Surface::Present::WhenDue))
        return false;
    // With no sleep due, the figure continues at once.
    return !sleep || pacer.sleepUntil(*sleep);
}

}  // namespace zorvane
