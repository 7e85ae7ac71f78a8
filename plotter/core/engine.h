#pragma once
// The machinery every figure shares: orbit places, the pass loop's pause and
// the abstract things a figure draws on and waits with. Nothing here knows
// about widgets; the window supplies a real canvas and clock, tests supply
// recorders and fake clocks.

#include <chrono>
#include <optional>
#include <string_view>

namespace zorvane {

// The canvas a figure draws on, in user units with the origin top-left and
// y growing downward. Coordinates arrive already rounded to 32-bit floats.
//
// A run is, in this order: setScale, clear, then for every pass of the loop
// its segments or its dot followed by endPass, and endFigure once after the
// last pass (of the last loop, where a figure has two). Nothing but endPass
// tells where a pass ends, and only its answer can end a figure early.
class Surface {
public:
    virtual ~Surface() = default;
    virtual void setScale(float size) = 0;  // size × size user units across and down
    virtual void clear() = 0;
    virtual void segment(float x1, float y1, float x2, float y2) = 0;
    virtual void dot(float x, float y) = 0;

    // How soon a finished pass must reach the screen. Now: a pause the user
    // should see follows, so the pass is shown before it. WhenDue: the figure
    // goes straight on; the surface may wait for its next display frame.
    enum class Present { WhenDue, Now };
    // True to go on. False when the figure is to end after this pass: it
    // then skips the pause and any loop still to come and ends the figure,
    // so what it drew stays as it is.
    virtual bool endPass(Present when) = 0;
    // The figure is complete: everything it drew reaches the screen.
    virtual void endFigure() = 0;
};

// A monotonic clock: where it stands, and a sleep until an instant of it.
class MonotonicClock {
public:
    using Instant = std::chrono::steady_clock::time_point;
    virtual ~MonotonicClock() = default;
    virtual Instant now() = 0;
    // Sleeps until the instant, or later; false when the wait was called
    // off before it (a clock that can do so: the figure is being stopped).
    virtual bool sleepUntil(Instant instant) = 0;
};

// The pause clock: seconds since midnight with their fraction, read as a
// 32-bit float, from a clock that does not restart at midnight.
class PaceTimer {
public:
    virtual ~PaceTimer() = default;
    virtual float secondsSinceMidnight() = 0;
    // Sleeps until the first moment at which a reading would not be below
    // the deadline; whether it is, the next reading tells. False when the
    // wait was called off: the figure is being stopped.
    virtual bool sleepUntilReading(float deadline) = 0;
    // The monotonic clock under the readings, which paces the dot figures:
    // their delay is far finer than a float of the time of day can hold
    // for most of the day. None for a timer that never waits, such as one
    // under a figure drawn whole at speed 0; its dot figures do not pause.
    virtual MonotonicClock *monotonicClock() { return nullptr; }
};

// What a figure takes from the window besides the canvas.
class FigurePanel {
public:
    virtual ~FigurePanel() = default;
    virtual void showDescription(std::string_view utf8Text) = 0;
    virtual short speed() = 0;  // the speed bar, 0..30; read once per pass
};

struct FigureContext {
    Surface &surface;
    PaceTimer &timer;
    FigurePanel &panel;
};

// Counter degrees to radians. Deliberately not pi / 180: the figures were
// drawn with 3.141, and their pass counts depend on it.
inline constexpr double DegreeFactor = 3.141 / 180;

struct Place {
    double x, y;
};

// A body's place on its orbit ellipse around the canvas centre.
Place OrbitPoint(double centre, double rx, double ry, double angle);

// The pause after each pass of a segment figure: speed / 100 seconds.
// False when it was called off.
bool PacePause(short speed, PaceTimer &timer);

// Paces a dot figure. Its delay per dot (a fraction of a millisecond) is
// kept on average, not dot by dot: the dot k places after the pacing began
// is due k delays after it on the monotonic clock, and the figure sleeps
// only once it is more than a frame ahead of the dot it has drawn, showing
// that dot first. So the figure wakes about once a frame, whatever the
// time of day, and a figure that falls behind catches up without a pause.
class DotPacer {
public:
    using Instant = MonotonicClock::Instant;
    static constexpr std::chrono::nanoseconds Frame = std::chrono::milliseconds(16);

    // Without a clock no dot waits.
    explicit DotPacer(MonotonicClock *clock);

    // The delay after each dot at a speed bar value, formed as the dot
    // figures always formed it: v / 15359, then / 9, in 32-bit floats.
    static float delaySeconds(short speed);

    // After a dot, at the speed bar's value for its pass: the instant to
    // sleep until when the figure is more than a frame ahead of it, else
    // none. At speed 0 no dot waits and the clock is not read. A speed other
    // than the last one paces anew from this dot, so that a change takes
    // effect at once, neither making up for the old pace nor owing to it.
    std::optional<Instant> afterDot(short speed);

    // False when the sleep was called off.
    bool sleepUntil(Instant instant);

private:
    MonotonicClock *m_clock;
    short m_speed = 0;  // of the pacing under way; 0: none
    float m_delaySeconds = 0;
    Instant m_start;       // where the pacing under way began
    long long m_dots = 0;  // dots paced since then
};

// Waits until the timer reads at least the deadline, reading it at least
// once: it sleeps until the moment the reading gets there and reads again to
// make sure, so a pause keeps no processor busy. False when it was called off.
bool waitUntil(float deadline, PaceTimer &timer);

// Hand a place to the canvas: the doubles are rounded to the nearest floats.
void drawSegment(Surface &surface, Place from, Place to);
void drawDot(Surface &surface, double x, double y);

// The end of one pass of a segment figure: reads the speed bar once, ends
// the pass on the surface (to be shown at once when a pause follows), then
// pauses. False when the figure is to end here: told so at the pass's end,
// or its pause called off.
bool endSegmentPass(FigureContext &context);

// The end of one pass of a dot figure: reads the speed bar once; a dot
// the pacer lets go straight on may wait for the next display frame, one
// before a sleep is shown at once. False when the figure is to end here:
// told so at the pass's end, or its sleep called off.
bool endDotPass(FigureContext &context, DotPacer &pacer);

}  // namespace zorvane
