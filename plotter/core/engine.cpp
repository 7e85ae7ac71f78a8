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
        if (!(reading < deadline))
            return true;
        if (!timer.sleepUntilReading(deadline))
            return false;
    }
}

bool PacePause(short speed, PaceTimer &timer)
{
    const float delaySeconds = static_cast<float>(speed) / 100.0f;
    const float start = timer.secondsSinceMidnight();
    const float deadline = start + delaySeconds;
    return waitUntil(deadline, timer);
}

bool dotPause(short speed, PaceTimer &timer)
{
    if (speed == 0)
        return true;
    float delaySeconds = static_cast<float>(speed) / 15359.0f;
    delaySeconds = delaySeconds / 9.0f;
    const float start = timer.secondsSinceMidnight();
    const float deadline = start + delaySeconds;
    return waitUntil(deadline, timer);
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
    return PacePause(speed, context.timer);
}

bool endDotPass(FigureContext &context)
{
    if (!context.surface.endPass(Surface::Present::WhenDue))
        return false;
    return dotPause(context.panel.speed(), context.timer);
}

} // namespace zorvane
