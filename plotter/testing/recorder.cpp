/*
 * These are test doubles for a figure's surface, panel and clocks that record what a figure asks
 * of them. FigureRecorder counts each call. When it keeps primitives, it also logs each call as an
 * Event and stores each segment and dot with its pass. SteppingTimer serves a float time of day
 * and, through Monotonic, Instants from the same seconds counter; FakeMonotonicClock keeps its
 * own.
 */
#include "recorder.h"

#include <algorithm>

namespace zorvane {

FigureRecorder::FigureRecorder(short speed, bool keepPrimitives) : speedSetting(speed), m_keep(keepPrimitives) {}

void FigureRecorder::note(Event event)
{
    if (m_keep)
        events.push_back(event);
}

void FigureRecorder::setScale(float size)
{
    scales.push_back(size);
    note(Event::Scale);
}

void FigureRecorder::clear()
{
    ++clears;
    note(Event::Clear);
}

void FigureRecorder::segment(float x1, float y1, float x2, float y2)
{
    ++segments;
    note(Event::Segment);
    // The pass numbers start at 1, so primitives drawn before the first endPass belong to pass 1.
    if (m_keep)
        primitives.push_back({Primitive::Kind::Segment, passes + 1, x1, y1, x2, y2});
}

void FigureRecorder::dot(float x, float y)
{
    ++dots;
    note(Event::Dot);
    if (m_keep)
        primitives.push_back({Primitive::Kind::Dot, passes + 1, x, y, 0, 0});
}

bool FigureRecorder::endPass(Present when)
{
    ++passes;
    if (when == Present::Now)
        ++passesNow;
    note(when == Present::Now ? Event::EndPassNow : Event::EndPassWhenDue);
    // Returning false tells the figure to end; with stopAfterPasses at 3, the third call returns
    // false.
    return passes != stopAfterPasses;
}

void FigureRecorder::endFigure()
{
    ++figureEnds;
    note(Event::EndFigure);
}

void FigureRecorder::showDescription(std::string_view utf8Text)
{
    description.assign(utf8Text);
    note(Event::Description);
}

short FigureRecorder::speed()
{
    ++speedReads;
    note(Event::SpeedRead);
    return speedSetting;
}

SteppingTimer::SteppingTimer(double startSeconds, double tickSeconds) : now(startSeconds), tick(tickSeconds) {}

void SteppingTimer::note(FigureRecorder::Event event)
{
    if (log)
        log->push_back(event);
}

float SteppingTimer::secondsSinceMidnight()
{
    ++reads;
    note(FigureRecorder::Event::TimerRead);
    const float reading = static_cast<float>(now);
    readings.push_back(reading);
    // Each reading advances time by one tick, so start 0 with tick 0.5 reads 0, 0.5, 1.
    now += tick;
    return reading;
}

bool SteppingTimer::sleepUntilReading(float deadline)
{
    ++sleeps;
    note(FigureRecorder::Event::Sleep);
    sleepDeadlines.push_back(deadline);
    if (callOffSleeps)
        return false;
    // A sleep never moves time back: a deadline already passed leaves now unchanged.
    now = std::max(now, double(deadline));
    return true;
}

MonotonicClock::Instant SteppingTimer::Monotonic::now()
{
    ++m_timer.reads;
    m_timer.note(FigureRecorder::Event::TimerRead);
    // This uses the parent's seconds counter, so float readings and Instants advance together,
    // rounded to nanoseconds.
    const auto reading = Instant(
        std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(m_timer.now)));
    m_timer.now += m_timer.tick;
    return reading;
}

bool SteppingTimer::Monotonic::sleepUntil(Instant instant)
{
    ++m_timer.sleeps;
    m_timer.note(FigureRecorder::Event::Sleep);
    if (m_timer.callOffSleeps)
        return false;
    m_timer.now = std::max(m_timer.now, std::chrono::duration<double>(instant.time_since_epoch()).count());
    return true;
}

MonotonicClock::Instant FakeMonotonicClock::now()
{
    readings.push_back(current);
    const Instant reading = current;
    current += tick;
    return reading;
}

bool FakeMonotonicClock::sleepUntil(Instant instant)
{
    sleeps.push_back(instant);
    if (callOff)
        return false;
    const std::size_t wake = sleeps.size() - 1;
    // wakes[i] is how late the i-th sleep wakes; sleeps past the end of that list wake exactly at
    // their instant.
    current = std::max(current, instant + (wake < wakes.size() ? wakes[wake] : std::chrono::nanoseconds(0)));
    return true;
}

}  // namespace zorvane
