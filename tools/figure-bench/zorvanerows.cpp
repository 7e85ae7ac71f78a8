#include "zorvanerows.h"

#include "engine.h"
#include "figureimage.h"
#include "figurepreview.h"
#include "figures/figurecatalogue.h"
#include "figures/figuresource.h"
#include "figures/figuretext.h"
#include "nanoseconds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

using namespace zorvane;

namespace figurebench {

namespace {

// zorvane-timed's command: the entry chosen at the speed, with more of its order.
std::vector<std::string> zorvaneOrder(const Programs &programs, const std::string &entry, int speed,
                                      const std::string &more = {})
{
    std::vector<std::string> command{programs.zorvane, "entry=" + entry, "speed=" + std::to_string(speed)};
    if (!more.empty())
        command.push_back(more);
    return command;
}

// A time zone in which it is now the given local time, for a program
// started in it: the pause clock of the segment figures reads a 32-bit float
// of the local time of day, whose steps grow through the day (from 68
// minutes after midnight on they are coarser than a dot's delay), so the
// dot figures are timed at an hour when that float could still pace them
// and at one when it could not.
std::string localTimeNow(int hour, int minute)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const int utcMinute = utc.tm_hour * 60 + utc.tm_min;
    const int ahead = ((24 * 60 + hour * 60 + minute) - utcMinute) % (24 * 60);
    char zone[32];
    std::snprintf(zone, sizeof zone, "TZ=BENCH-%02d:%02d", ahead / 60, ahead % 60);
    return zone;
}

}  // namespace

// What the user waits for at speed 0, the figure's last dot after the menu
// choice, against what the window cannot do without: the core's arithmetic
// and the same dots and lines drawn alone into an image like the canvas's.
// Counted in instructions, in which the noise of a shared machine does not
// show and nothing overlaps, so the floor is the sum of both.
void dotFigures(const Programs &programs)
{
    {
        // Once in seconds, for what the user waits for.
        std::vector<double> window, alone;
        for (int i = 0; i < 3; ++i) {
            collect(window, run(zorvaneOrder(programs, "plu_geo", 0), {}, "drawn"),
                    [](const Report &r) { return seconds(r.at("drawn") - r.at("chosen")); });
            collect(alone, run({programs.bench, "--core", "plu_geo"}, {}, "drawn-ns"),
                    [](const Report &r) { return seconds(r.at("drawn-ns")); });
        }
        row("plu_geo at speed 0, real window, menu choice to last dot", format("%.3f s", median(window)));
        row("the same dots by the core alone, in a clean process", format("%.3f s", median(alone)));
    }
    if (programs.valgrind.empty())
        return;
    for (const char *entry : {"ve_geo1", "plu_geo", "negeo", "urgeo"}) {
        const std::optional<double> window = instructions(programs, zorvaneOrder(programs, entry, 0));
        const std::optional<double> core = instructions(programs, {programs.bench, "--core", entry});
        const std::optional<double> drawing = instructions(programs, {programs.bench, "--drawing", entry});
        if (!window || !core || !drawing)
            continue;
        const double floor = *core + *drawing;
        row(std::string(entry) + ": window / (core + drawing), instructions",
            format("%.2f", *window / floor)
                + format(" (%.0f / %.0f + %.0f M)", *window / 1e6, *core / 1e6, *drawing / 1e6),
            "<= 1.25", *window / floor <= 1.25);
    }
}

void pacedFigure(const Programs &programs)
{
    for (int speed : {1, 5, 30}) {
        const int runs = speed < 30 ? 5 : 3;
        std::vector<double> window, floor;
        for (int i = 0; i < runs; ++i) {
            collect(window, run(zorvaneOrder(programs, "v2", speed), {}, "drawn"),
                    [](const Report &r) { return double(r.at("cpu")) / double(r.at("drawn") - r.at("chosen")); });
            // A pause of speed / 100 seconds after every pass.
            collect(floor, run({programs.bench, "--timer", "v2", std::to_string(speed * 10)}, {}, "cpu-ns"),
                    [](const Report &r) { return double(r.at("cpu-ns")) / double(r.at("wall-ns")); });
        }
        const double w = median(window), f = median(floor);
        row("v2 at speed " + std::to_string(speed) + ": CPU share, window / QTimer floor",
            format("%.2fx", w / f) + format(" (%.1f %% / %.1f %%)", 100 * w, 100 * f), "<= 1.5x", w / f <= 1.5);
    }
}

void pausingDotFigure(const Programs &programs)
{
    std::vector<double> share;
    for (int i = 0; i < 3; ++i)
        collect(share, run(zorvaneOrder(programs, "ma_geo", 30, "cut=2"), {localTimeNow(12, 0)}, "drawn"),
                [](const Report &r) { return double(r.at("cpu")) / double(r.at("drawn") - r.at("chosen")); });
    const double s = median(share);
    // Paced by sleeps about once a frame; a figure that spun or ran unpaced
    // would keep a whole core busy.
    row("ma_geo at speed 30 (12:00): CPU while the dot figure is paced", format("%.1f %% of a core", 100 * s), "sleeps",
        s < 0.25);
}

// A dot figure at speed 30 takes its dots' delays, 28,801 of 0.000217 s for
// vgeo2, whatever the time of day.
void pacedDotFigure(const Programs &programs)
{
    const double paced = 28801 * double(DotPacer::delaySeconds(30));
    struct Hour {
        const char *label;
        int hour, minute;
    };
    for (const Hour &at : {Hour{"00:10", 0, 10}, Hour{"12:00", 12, 0}}) {
        std::vector<double> took;
        for (int i = 0; i < 3; ++i)
            collect(took, run(zorvaneOrder(programs, "vgeo2", 30), {localTimeNow(at.hour, at.minute)}, "drawn"),
                    [](const Report &r) { return seconds(r.at("drawn") - r.at("chosen")); });
        const double t = median(took);
        row(std::string("vgeo2 at speed 30 (") + at.label + "): menu choice to last dot",
            format("%.2f s (%+.1f %%)", t, 100 * (t / paced - 1)), format("%.2f s +-10 %%", paced),
            std::abs(t / paced - 1) <= 0.1);
    }
}

void idleRepaints(const Programs &programs)
{
    const std::optional<Report> report = run(zorvaneOrder(programs, "v2", 0, "idle=3"), {}, "idle-paints");
    if (!report) {
        failed = true;
        return;
    }
    const long long paints = report->at("idle-paints");
    row("zorvane idle after a figure, 3 s", std::to_string(paints) + " repaints", "0", paints == 0);
}

// The animated GIF against painting its frames alone: the encoding, with
// the rectangles and transparency that keep a dot figure's file small, at
// most doubles the work.
void animations(const Programs &programs)
{
    for (const char *entry : {"v2", "plu_geo"}) {
        std::vector<double> encoded, painted, bytes, frames;
        for (int i = 0; i < 3; ++i) {
            const std::optional<Report> report = run({programs.bench, "--animation", entry, "600", "10"}, {}, "bytes");
            collect(encoded, report, [](const Report &r) { return seconds(r.at("encoded-ns")); });
            collect(painted, report, [](const Report &r) { return seconds(r.at("painted-ns")); });
            collect(bytes, report, [](const Report &r) { return double(r.at("bytes")); });
            collect(frames, report, [](const Report &r) { return double(r.at("frames")); });
        }
        const double e = median(encoded), p = median(painted);
        // v2's 21 frames are painted in a few milliseconds: information only.
        const bool hasGoal = std::strcmp(entry, "v2") != 0;
        row(std::string(entry) + ": GIF 600 px, 10 s / its frames painted",
            format("%.2fx", e / p) + format(" (%.3f / %.3f s)", e, p), hasGoal ? "<= 3x" : "",
            hasGoal ? std::optional<bool>(e / p <= 3) : std::nullopt);
        row(std::string(entry) + ": the GIF's frames and size",
            format("%.0f frames, %.0f kB", median(frames), median(bytes) / 1000));
    }
}

// The figure dialog's preview, as its thread works it out after a change:
// the figure's first lines and dots by the core, painted on the dialog's
// square; then the whole figure's count, after which "Zeichnen" is enabled.
// In this process: it is arithmetic and painting, no window.
void previews()
{
    const std::pair<const char *, std::string> figures[] = {
        {"ve_geo1, 875,000 dots", "ve_geo1"},
        {"vgeo2 as lines, 28,799 lines", "geozentrisch;S=540;K=Venus;r=Venus-geo;G=2880;L=linien"},
        {"v2, 21 lines", "v2"},
    };
    for (const auto &[name, source] : figures) {
        const OwnFigure figure = figureSourceOf(source).source->figure();
        std::vector<double> shown, checked;
        for (int i = 0; i < 7; ++i) {
            const long long start = monotonicNanoseconds();
            const FigurePreview preview = previewFigure(figure);
            const QImage image = pictureImage(preview.picture, 240);
            shown.push_back(seconds(monotonicNanoseconds() - start));
            const bool drawable = figureProblem(figure).empty() && !image.isNull();
            checked.push_back(seconds(monotonicNanoseconds() - start));
            failed = failed || !drawable;
        }
        const double s = median(shown);
        row(std::string("figure dialog: preview of ") + name, format("%.1f ms", 1000 * s), "<= 50 ms", s <= 0.05);
        row(std::string("figure dialog: ... and its whole count"), format("%.1f ms", 1000 * median(checked)));
    }
}

}  // namespace figurebench

namespace figurebench {

// A finished figure zoomed and panned: each view drawn anew from the index
// within a frame of a 60 Hz display at the canvas's size, against the floor
// of drawing every primitive with QPainter and no index (in instructions
// where a repaint is short enough for callgrind); the index built in a
// fifth of the figure's own time, and adding at most half the kept
// figure's memory.
void zoomedViews(const Programs &programs)
{
    constexpr double FrameSeconds = 1.0 / 60;
    for (const char *entry : {"plu_geo", "ve_geo1", "v_jup"}) {
        for (const double zoom : {2.0, 10.0, 100.0}) {
            const std::optional<Report> view = run({programs.bench, "--view", entry, format("%g", zoom)}, {},
                                                   "worst-ns");
            const std::optional<Report> floor = run({programs.bench, "--view-floor", entry, format("%g", zoom)}, {},
                                                    "worst-ns");
            if (!view || !floor) {
                failed = true;
                continue;
            }
            const double worst = seconds(view->at("worst-ns"));
            row(format("%s at %gx: view repaint, worst of 25 centres", entry, zoom),
                format("%.2f ms (floor %.2f ms)", 1000 * worst, 1000 * seconds(floor->at("worst-ns"))), "<= 16 ms",
                worst <= FrameSeconds);
            if (zoom == 2.0) {
                // Against the figure as the user waits for it: the real
                // window at speed 0, from the menu choice to the last dot.
                const double index = seconds(view->at("index-ns")), core = seconds(view->at("figure-ns"));
                if (const std::optional<Report> window = run(zorvaneOrder(programs, entry, 0), {}, "drawn")) {
                    const double figure = seconds(window->at("drawn") - window->at("chosen"));
                    row(format("%s: index after the figure / figure in the window", entry),
                        format("%.1f / %.1f ms (core %.1f)", 1000 * index, 1000 * figure, 1000 * core), "<= 20 %",
                        index <= 0.2 * figure);
                } else {
                    failed = true;
                }
            }
            if (programs.valgrind.empty() || worst > 0.05)
                continue;
            const std::optional<double> counted = instructions(programs,
                                                               {programs.bench, "--view", entry, format("%g", zoom)});
            const std::optional<double> floorCounted = instructions(
                programs, {programs.bench, "--view-floor", entry, format("%g", zoom)});
            if (counted && floorCounted)
                row(format("%s at %gx, fullest view: view / floor, instructions", entry, zoom),
                    format("%.3g / %.3g = %.2f", *counted, *floorCounted, *counted / *floorCounted));
        }
    }
    for (const double zoom : {2.0, 1000.0}) {
        const std::optional<Report> all = run({programs.bench, "--view", "all", format("%g", zoom)}, {}, "worst-ns");
        if (!all) {
            failed = true;
            continue;
        }
        const double worst = seconds(all->at("worst-ns"));
        std::string worstEntry;
        long long number = 0;
        for (const MenuItem &item : menuItems())
            if (!item.separator && number++ == all->at("worst-entry"))
                worstEntry = item.name;
        row(format("every figure at %gx: worst view repaint (%s)", zoom, worstEntry.c_str()),
            format("%.2f ms", 1000 * worst), "<= 16 ms", worst <= FrameSeconds);
    }
    if (const std::optional<Report> memory = run({programs.bench, "--memory", "plu_geo"}, {}, "indexed-kb")) {
        const long long figure = memory->at("kept-kb") - memory->at("before-kb");
        const long long index = memory->at("indexed-kb") - memory->at("kept-kb");
        row("plu_geo max RSS: figure kept, then indexed",
            format("%lld -> %lld kB (+%lld)", memory->at("kept-kb"), memory->at("indexed-kb"), index),
            "index <= 50 % of figure", 2 * index <= figure);
    } else {
        failed = true;
    }
}

}  // namespace figurebench
