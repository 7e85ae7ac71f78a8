#pragma once
// Stand-ins for the window when a figure runs without one: a recorder that
// keeps what a figure drew and in which pass, a surface that draws nothing,
// a timer that ticks on each reading, and a monotonic clock that moves only
// when slept on.

#include "engine.h"
#include "pacetimer.h"

#include <chrono>
#include <string>
#include <vector>

namespace zorvane {

struct Primitive {
    enum class Kind { Segment, Dot };
    Kind kind;
    long pass;             // from 1, counted over the whole figure
    float x1, y1, x2, y2;  // x2, y2 are 0 for a dot
    bool operator==(const Primitive &) const = default;
};

// Records one run of a figure, each primitive with the pass that drew it.
class FigureRecorder : public Surface, public FigurePanel {
public:
    // TimerRead and Sleep come from a timer that logs into this recorder.
    enum class Event {
        Description,
        Scale,
        Clear,
        Segment,
        Dot,
        EndPassNow,
        EndPassWhenDue,
        EndFigure,
        SpeedRead,
        TimerRead,
        Sleep
    };

    // Without keepPrimitives only the counts are kept, for the largest figures.
    explicit FigureRecorder(short speed = 0, bool keepPrimitives = true);

    void setScale(float size) override;
    void clear() override;
    void segment(float x1, float y1, float x2, float y2) override;
    void dot(float x, float y) override;
    bool endPass(Present when) override;
    void endFigure() override;

    void showDescription(std::string_view utf8Text) override;
    short speed() override;

    short speedSetting;
    long stopAfterPasses = -1;  // the figure is told to end after this many passes; -1: never
    std::string description;
    std::vector<float> scales;
    std::vector<Primitive> primitives;
    std::vector<Event> events;  // only with keepPrimitives
    long passes = 0;            // ended passes
    long passesNow = 0;         // of them, those to be shown at once
    long figureEnds = 0;
    long speedReads = 0;
    long segments = 0;
    long dots = 0;
    long clears = 0;

private:
    void note(Event event);
    bool m_keep;
};

// Draws nothing at all; what a figure costs without any canvas.
class NullSurface : public Surface {
public:
    void setScale(float) override {}
    void clear() override {}
    void segment(float, float, float, float) override {}
    void dot(float, float) override {}
    bool endPass(Present) override { return true; }
    void endFigure() override {}
};

// A panel that only answers the speed bar.
class FixedSpeedPanel : public FigurePanel {
public:
    explicit FixedSpeedPanel(short speed) : m_speed(speed) {}
    void showDescription(std::string_view) override {}
    short speed() override { return m_speed; }

private:
    short m_speed;
};

// A timer that starts at a given time of day and advances by a fixed tick on
// every reading; a sleep takes it to the deadline it was asked to wait for.
// Kept in double so that small ticks add up even where the float reading
// cannot show them. Its monotonic clock is the same time, read and slept
// on in nanoseconds (from an instant that is the time of day's 0), and
// counted with the readings and sleeps of the float.
class SteppingTimer : public PaceTimer {
public:
    explicit SteppingTimer(double startSeconds = 0, double tickSeconds = 0);
    SteppingTimer(const SteppingTimer &) = delete;  // its monotonic clock points back at it
    SteppingTimer &operator=(const SteppingTimer &) = delete;
    float secondsSinceMidnight() override;
    bool sleepUntilReading(float deadline) override;
    MonotonicClock *monotonicClock() override { return &m_monotonic; }

    double now;
    double tick;
    bool callOffSleeps = false;   // every sleep is called off at once
    long reads = 0;               // of either clock
    long sleeps = 0;              // on either clock
    std::vector<float> readings;  // every float value handed out
    std::vector<float> sleepDeadlines;
    // When set, every reading and sleep is also logged there, in order with
    // what the figure drew.
    std::vector<FigureRecorder::Event> *log = nullptr;

private:
    class Monotonic : public MonotonicClock {
    public:
        explicit Monotonic(SteppingTimer &timer) : m_timer(timer) {}
        Instant now() override;
        bool sleepUntil(Instant instant) override;

    private:
        SteppingTimer &m_timer;
    };
    void note(FigureRecorder::Event event);
    Monotonic m_monotonic{*this};
};

// A monotonic clock that stands still until a sleep takes it to the instant
// asked for, or to where its wakes say, or that moves on by a tick after
// each reading: for the real pause clock's arithmetic and the dot pacing.
class FakeMonotonicClock : public MonotonicClock {
public:
    explicit FakeMonotonicClock(Instant start = Instant(std::chrono::seconds(1000))) : current(start) {}
    Instant now() override;
    bool sleepUntil(Instant instant) override;

    Instant current;
    std::chrono::nanoseconds tick{0};  // after each reading
    std::vector<Instant> readings;     // every value handed out
    // How far from the instant each sleep wakes, in turn (negative: early);
    // on time once they are used up.
    std::vector<std::chrono::nanoseconds> wakes;
    bool callOff = false;         // every sleep is called off at once
    std::vector<Instant> sleeps;  // the instants asked for
};

// What a figure drew, recorded without pauses: for comparing two ways of
// drawing the same figure.
struct RecordedRun {
    std::string description;
    std::vector<float> scales;
    std::vector<Primitive> primitives;
    long passes = 0;
};

template <typename Draw>
RecordedRun recordRun(Draw draw)
{
    FigureRecorder recorder(0, true);
    SteppingTimer timer;
    FigureContext context{recorder, timer, recorder};
    draw(context);
    return {recorder.description, recorder.scales, recorder.primitives, recorder.passes};
}

}  // namespace zorvane
