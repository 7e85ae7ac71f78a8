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

void waitUntil(float deadline, PaceTimer &timer)
{
    for (;;) {
        const float reading = timer.secondsSinceMidnight();
        if (!(reading < deadline))
            return;
        if (deadline - reading > SpinSeconds)
            timer.sleepSeconds(SleepSliceSeconds);
    }
}

void PacePause(short speed, PaceTimer &timer)
{
    const float delaySeconds = static_cast<float>(speed) / 100.0f;
    const float start = timer.secondsSinceMidnight();
    const float deadline = start + delaySeconds;
    waitUntil(deadline, timer);
}

void dotPause(short speed, PaceTimer &timer)
{
    if (speed == 0)
        return;
    float delaySeconds = static_cast<float>(speed) / 15359.0f;
    delaySeconds = delaySeconds / 9.0f;
    const float start = timer.secondsSinceMidnight();
    const float deadline = start + delaySeconds;
    waitUntil(deadline, timer);
}

void drawSegment(Surface &surface, Place from, Place to)
{
    surface.segment(static_cast<float>(from.x), static_cast<float>(from.y),
                    static_cast<float>(to.x), static_cast<float>(to.y));
}

void drawDot(Surface &surface, double x, double y)
{
    surface.dot(static_cast<float>(x), static_cast<float>(y));
}

bool endSegmentPass(FigureContext &context)
{
    const short speed = context.panel.speed();
    if (!context.surface.endPass(speed > 0 ? Surface::Present::Now : Surface::Present::WhenDue))
        return false;
    PacePause(speed, context.timer);
    return true;
}

bool endDotPass(FigureContext &context)
{
    if (!context.surface.endPass(Surface::Present::WhenDue))
        return false;
    dotPause(context.panel.speed(), context.timer);
    return true;
}

} // namespace zorvane
