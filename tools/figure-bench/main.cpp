// What the user waits for in zorvane and velmora, against what the same work
// costs at its least. Every figure comes from a fresh process of the real
// program's window on the current display (zorvane-timed and velmora-timed,
// built beside this program from the programs' own libraries, time it; see
// zorvanetimed.cpp and velmoratimed.cpp), and every comparison from a fresh
// process of this program:
//
//   --core ENTRY        the figure at speed 0 against a surface that draws
//                       nothing, without an application object
//   --drawing ENTRY     the figure's dots and lines, computed before the
//                       toolkit has run, then drawn alone with
//                       QPainter::drawPoints and drawLines in batches into
//                       an image like the canvas's; the window cannot be
//                       faster than the larger of this and the core alone,
//                       since it does both, on two threads at best
//   --timer ENTRY MS    a window that wakes from a QTimer every MS
//                       milliseconds and draws the next pass of the
//                       figure's segments (computed first), pass by pass
//   --empty first-frame|stay
//                       an empty window the size of velmora's
//   --animation ENTRY SIDE SECONDS
//                       the figure's animated GIF, SIDE pixels square, and
//                       the same frames painted into an image without
//                       encoding, each timed after the figure is computed
//
// Without arguments it prints one row per goal: the figures, medians of runs
// that alternate between the program and its comparison, and whether the
// goal is met. zorvane's window at speed 0 is compared with --core and
// --drawing in instructions, one run each under valgrind's callgrind, which
// counts what the marked stretch of every process executes (see
// instructioncount.h); their sum is the floor, since in instructions
// nothing overlaps. It never fails on a slow machine; it exits 1 only when a
// program could not be run at all.

#include "engine.h"
#include "figureanimation.h"
#include "figureimage.h"
#include "figurepreview.h"
#include "figures/figurecatalogue.h"
#include "figures/figuresource.h"
#include "figures/figuretext.h"
#include "instructioncount.h"
#include "layout.h"
#include "pacetimer.h"
#include "recorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

long long monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long processorNanoseconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec * 1'000'000'000LL + used.tv_nsec;
}

void say(const char *name, long long value)
{
    std::printf("%s %lld\n", name, value);
    std::fflush(stdout);
}

// zorvane's canvas in its window as it opens, in logical pixels.
QSize canvasSize()
{
    constexpr float StartHeightTwips = 6156.0f;  // the window's inner height at start
    const TwipRect plot = layoutForInnerHeight(pixelsToTwips(twipsToNearestPixel(StartHeightTwips))).plot;
    return {twipsToNearestPixel(plot.width), twipsToNearestPixel(plot.height)};
}

// A window that shows an image, which the comparisons draw into.
class ImageWindow : public QWidget {
public:
    explicit ImageWindow(QSize size) : m_image(size * devicePixelRatio(), QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_image.setDevicePixelRatio(devicePixelRatio());
        m_image.fill(Qt::white);
        resize(size);
    }
    QImage &image() { return m_image; }
    // Shown, and a moment more, as a hand would take to reach a menu.
    void showAndSettle()
    {
        show();
        QElapsedTimer settle;
        settle.start();
        while (!m_painted || settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(0, 0, m_image);
        m_painted = true;
    }

private:
    QImage m_image;
    bool m_painted = false;
};

int animation(const char *entry, int side, double seconds)
{
    const std::optional<FigureSource> source = FigureSource::entry(entry);
    if (!source)
        return 1;
    const std::optional<GrowingFigure> figure = growFigure(*source);
    long long frames = 0;
    const auto count = [&frames](const QImage &, const QRect &, const QImage &, int) {
        ++frames;
        return true;
    };
    // Once untimed, so that neither side pays alone for what the process does
    // the first time it paints (its fonts, its first images); the encoder that
    // follows would otherwise find everything warm that the floor did not.
    paintFrames(*figure, side, seconds, count);
    frames = 0;
    long long start = monotonicNanoseconds();
    paintFrames(*figure, side, seconds, count);
    say("painted-ns", monotonicNanoseconds() - start);
    start = monotonicNanoseconds();
    QString problem;
    const QByteArray gif = gifBytes(*figure, side, seconds, &problem);
    say("encoded-ns", monotonicNanoseconds() - start);
    if (gif.isEmpty())
        return 1;
    say("frames", frames);
    say("bytes", gif.size());
    return 0;
}

int coreAlone(const char *entry)
{
    NullSurface surface;
    SystemPaceTimer timer;
    FixedSpeedPanel panel(0);
    FigureContext context{surface, timer, panel};
    const long long start = monotonicNanoseconds();
    instructioncount::countFromHere();
    if (!runFigure(entry, context))
        return 1;
    instructioncount::countUntilHere();
    say("drawn-ns", monotonicNanoseconds() - start);
    return 0;
}

// The figure at speed 0 with every primitive, computed before the toolkit
// has run a single instruction.
bool record(const char *entry, FigureRecorder &recorder)
{
    SystemPaceTimer timer;
    FigureContext context{recorder, timer, recorder};
    return runFigure(entry, context) && !recorder.scales.empty();
}

int drawingFloor(const char *entry, int argc, char **argv)
{
    FigureRecorder recorder(0, true);
    if (!record(entry, recorder))
        return 1;

    QApplication app(argc, argv);
    const QSize size = canvasSize();
    // Its image is the canvas's: the window's size, pixels and format.
    ImageWindow window(size);
    std::vector<QPointF> points;
    std::vector<QLineF> lines;
    const double toX = size.width() / double(recorder.scales.back());
    const double toY = size.height() / double(recorder.scales.back());
    for (const Primitive &p : recorder.primitives) {
        if (p.kind == Primitive::Kind::Dot)
            points.emplace_back(p.x1 * toX, p.y1 * toY);
        else if (p.kind == Primitive::Kind::Segment)
            lines.emplace_back(p.x1 * toX, p.y1 * toY, p.x2 * toX, p.y2 * toY);
    }

    constexpr size_t Batch = 4096;
    const long long start = monotonicNanoseconds();
    instructioncount::countFromHere();
    QPainter painter(&window.image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    for (size_t from = 0; from < points.size(); from += Batch)
        painter.drawPoints(points.data() + from, int(std::min(Batch, points.size() - from)));
    for (size_t from = 0; from < lines.size(); from += Batch)
        painter.drawLines(lines.data() + from, int(std::min(Batch, lines.size() - from)));
    painter.end();
    instructioncount::countUntilHere();
    say("drawn-ns", monotonicNanoseconds() - start);
    say("dots", qsizetype(points.size()));
    say("lines", qsizetype(lines.size()));
    return 0;
}

int timerFloor(const char *entry, int milliseconds, int argc, char **argv)
{
    FigureRecorder recorder(0, true);
    if (!record(entry, recorder))
        return 1;

    QApplication app(argc, argv);
    const QSize size = canvasSize();
    ImageWindow window(size);
    const double toX = size.width() / double(recorder.scales.back());
    const double toY = size.height() / double(recorder.scales.back());
    std::vector<std::vector<QLineF>> passes(size_t(recorder.passes));
    for (const Primitive &p : recorder.primitives)
        if (p.kind == Primitive::Kind::Segment && p.pass >= 1 && p.pass <= recorder.passes)
            passes[size_t(p.pass - 1)].emplace_back(p.x1 * toX, p.y1 * toY, p.x2 * toX, p.y2 * toY);
    window.showAndSettle();

    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    size_t pass = 0;
    long long start = 0, processorAtStart = 0;
    QObject::connect(&wake, &QTimer::timeout, &window, [&] {
        QPainter painter(&window.image());
        painter.setPen(Qt::black);
        QRectF changed;
        for (const QLineF &line : passes[pass]) {
            painter.drawLine(line);
            changed |= QRectF(line.p1(), line.p2()).normalized();
        }
        painter.end();
        window.repaint(changed.toAlignedRect().adjusted(-2, -2, 2, 2));
        if (++pass < passes.size())
            return;
        say("wall-ns", monotonicNanoseconds() - start);
        say("cpu-ns", processorNanoseconds() - processorAtStart);
        QCoreApplication::quit();
    });
    start = monotonicNanoseconds();
    processorAtStart = processorNanoseconds();
    // A figure begins on a cleared canvas.
    window.image().fill(Qt::white);
    window.repaint();
    wake.start(milliseconds);
    return app.exec();
}

int emptyWindow(bool stays, int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(755, 464);  // velmora's window at 96 dots per inch
    struct FirstPaint : QObject {
        bool stays = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            watched->removeEventFilter(this);
            // Once the frame has been painted and flushed, as velmora's hook does.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    instructioncount::countUntilHere();
                    say("shown", monotonicNanoseconds());
                    if (!stays)
                        QCoreApplication::quit();
                },
                Qt::QueuedConnection);
            return false;
        }
    } firstPaint;
    firstPaint.stays = stays;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}

// ---- the driver ----

using Report = std::map<std::string, long long>;

struct Child {
    pid_t pid = -1;
    int output = -1;  // standard output and error
    long long started = 0;
    std::string text;
};

std::string selfPath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string("figure-bench");
}

Child spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment = {})
{
    Child child;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char **variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char *> envp;
    for (const std::string &variable : variables)
        envp.push_back(const_cast<char *>(variable.c_str()));
    envp.push_back(nullptr);
    child.started = monotonicNanoseconds();
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// Reads the child's output until the line starting with `until` has come, or its end.
Report readReport(Child &child, const char *until = nullptr)
{
    Report report;
    char buffer[4096];
    for (;;) {
        const size_t lineEnd = child.text.find('\n');
        if (lineEnd != std::string::npos) {
            const std::string line = child.text.substr(0, lineEnd);
            child.text.erase(0, lineEnd + 1);
            char name[64];
            long long value = 0;
            if (std::sscanf(line.c_str(), "%63s %lld", name, &value) == 2) {
                report[name] = value;
                if (until && std::strcmp(name, until) == 0)
                    return report;
            }
            continue;
        }
        const ssize_t got = read(child.output, buffer, sizeof buffer);
        if (got <= 0)
            return report;
        child.text.append(buffer, size_t(got));
    }
}

void finish(Child &child, bool kill = false)
{
    if (child.pid > 0) {
        if (kill)
            ::kill(child.pid, SIGTERM);
        waitpid(child.pid, nullptr, 0);
    }
    if (child.output >= 0)
        close(child.output);
    child = Child{};
}

// Runs a child to its end; empty when it said nothing of what was asked.
std::optional<Report> run(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                          const char *wanted)
{
    Child child = spawn(arguments, environment);
    const long long started = child.started;
    Report report = readReport(child);
    finish(child);
    report["started"] = started;
    if (!report.count(wanted))
        return std::nullopt;
    return report;
}

// Processor time of every thread of a process so far, to the nanosecond:
// each thread's schedstat starts with its run time.
long long threadsProcessorNanoseconds(pid_t pid)
{
    long long sum = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ran = 0;
        if (stat >> ran)
            sum += ran;
    }
    return sum;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A row with a goal says whether it is met; one without is information: a
// figure to read, or a comparison whose floor is a few milliseconds, which
// the noise of a shared machine moves more than any change of the program.
void row(const std::string &what, const std::string &measured, const std::string &goal = {},
         std::optional<bool> met = std::nullopt)
{
    std::printf("%-62s %-26s %-12s %s\n", what.c_str(), measured.c_str(), goal.c_str(),
                met ? (*met ? "ok" : "MISSES") : "info");
    std::fflush(stdout);
}

template <typename... Values>
std::string format(const char *pattern, Values... values)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

struct Programs {
    std::string bench = selfPath();
    std::string zorvane = ZORVANE_TIMED_PATH;
    std::string velmora = VELMORA_TIMED_PATH;
    // Counts the instructions (Debian's valgrind); empty where it is missing.
    std::string valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind")).toStdString();
};

bool failed = false;

void collect(std::vector<double> &into, const std::optional<Report> &report,
             const std::function<double(const Report &)> &value)
{
    if (report)
        into.push_back(value(*report));
    else
        failed = true;
}

double seconds(long long nanoseconds)
{
    return double(nanoseconds) / 1e9;
}

// zorvane-timed's command: the entry chosen at the speed, with more of its order.
std::vector<std::string> zorvaneOrder(const Programs &programs, const std::string &entry, int speed,
                                      const std::string &more = {})
{
    std::vector<std::string> command{programs.zorvane, "entry=" + entry, "speed=" + std::to_string(speed)};
    if (!more.empty())
        command.push_back(more);
    return command;
}

// Instructions that a program executed in its counted stretch (see
// instructioncount.h), all its threads together, under callgrind: from
// where the program marks it, or from its start where `fromStart`. Empty
// when it could not be run or counted; without valgrind, without a word
// (drive() says so once).
std::optional<double> instructions(const Programs &programs, const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &environment = {}, bool fromStart = false)
{
    if (programs.valgrind.empty())
        return std::nullopt;
    char folder[] = "/tmp/figure-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        failed = true;
        return std::nullopt;
    }
    const std::filesystem::path out = std::filesystem::path(folder) / "callgrind.out";
    std::vector<std::string> command{programs.valgrind, "--tool=callgrind", "--quiet",
                                     fromStart ? "--instr-atstart=yes" : "--instr-atstart=no",
                                     "--callgrind-out-file=" + out.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child child = spawn(command, environment);
    readReport(child);
    finish(child);
    // The counted stretch is the program's first dump, whose name callgrind
    // numbers; its totals are the sum over every thread and function.
    std::optional<double> counted;
    std::ifstream dump(out.string() + ".1");
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            counted = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!counted)
        failed = true;
    return counted;
}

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
            collect(window, run(zorvaneOrder(programs, "v2", speed), {}, "drawn"), [](const Report &r) {
                return double(r.at("cpu")) / double(r.at("drawn") - r.at("chosen"));
            });
            // A pause of speed / 100 seconds after every pass.
            collect(floor, run({programs.bench, "--timer", "v2", std::to_string(speed * 10)}, {}, "cpu-ns"),
                    [](const Report &r) { return double(r.at("cpu-ns")) / double(r.at("wall-ns")); });
        }
        const double w = median(window), f = median(floor);
        row("v2 at speed " + std::to_string(speed) + ": CPU share, window / QTimer floor",
            format("%.2fx", w / f) + format(" (%.1f %% / %.1f %%)", 100 * w, 100 * f), "<= 1.5x", w / f <= 1.5);
    }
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

void pausingDotFigure(const Programs &programs)
{
    std::vector<double> share;
    for (int i = 0; i < 3; ++i)
        collect(share, run(zorvaneOrder(programs, "ma_geo", 30, "cut=2"), {localTimeNow(12, 0)}, "drawn"),
                [](const Report &r) { return double(r.at("cpu")) / double(r.at("drawn") - r.at("chosen")); });
    const double s = median(share);
    // Paced by sleeps about once a frame; a figure that spun or ran unpaced
    // would keep a whole core busy.
    row("ma_geo at speed 30 (12:00): CPU while the dot figure is paced", format("%.1f %% of a core", 100 * s),
        "sleeps", s < 0.25);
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

// A session bus of the bench's own, as every desktop session has one, unless
// the bench already runs in a session. Without it each velmora start would
// have libdbus launch or look up a bus through the X server, which no user
// waits for.
struct SessionBus {
    SessionBus()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            return;
        daemon = spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"});
        // The address is the first line that names a transport; the daemon may warn before it.
        for (;;) {
            const size_t lineEnd = daemon.text.find('\n');
            if (lineEnd != std::string::npos) {
                const std::string line = daemon.text.substr(0, lineEnd);
                daemon.text.erase(0, lineEnd + 1);
                if (line.rfind("unix:", 0) == 0) {
                    setenv("DBUS_SESSION_BUS_ADDRESS", line.c_str(), 1);
                    return;
                }
                continue;
            }
            char buffer[1024];
            const ssize_t got = daemon.output >= 0 ? read(daemon.output, buffer, sizeof buffer) : -1;
            if (got <= 0) {
                std::printf("no session bus of the bench's own: velmora runs without one\n");
                return;
            }
            daemon.text.append(buffer, size_t(got));
        }
    }
    ~SessionBus()
    {
        if (daemon.pid > 0) {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
            finish(daemon, true);
        }
    }
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;
    Child daemon;
};

// A settings folder of the bench's own, empty: velmora-timed reads its
// settings as velmora does, and the user's own stay out of what is measured.
struct SettingsFolder {
    SettingsFolder()
    {
        char name[] = "/tmp/velmora-bench-XXXXXX";
        if (mkdtemp(name))
            path = name;
    }
    ~SettingsFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string variable() const { return "XDG_CONFIG_HOME=" + path; }
    std::string path;
};

void velmoraStart(const Programs &programs)
{
    constexpr int Runs = 5;
    const SettingsFolder none;
    std::vector<double> clock, empty;
    for (int i = 0; i < Runs; ++i) {
        collect(clock, run({programs.velmora, "first-frame"}, {none.variable()}, "shown"),
                [](const Report &r) { return seconds(r.at("shown") - r.at("started")); });
        collect(empty, run({programs.bench, "--empty", "first-frame"}, {}, "shown"),
                [](const Report &r) { return seconds(r.at("shown") - r.at("started")); });
    }
    const double c = median(clock), e = median(empty);
    row("velmora: start to a frame showing the current time / empty",
        format("%.2fx", c / e) + format(" (%.0f / %.0f ms)", 1000 * c, 1000 * e));
    // The same in instructions, from the program's first to its first frame.
    const std::optional<double> clockCount =
        instructions(programs, {programs.velmora, "first-frame"}, {none.variable()}, true);
    const std::optional<double> emptyCount =
        instructions(programs, {programs.bench, "--empty", "first-frame"}, {}, true);
    if (clockCount && emptyCount)
        row("velmora: start to a first frame / empty, instructions",
            format("%.2fx", *clockCount / *emptyCount)
                + format(" (%.0f / %.0f M)", *clockCount / 1e6, *emptyCount / 1e6));

    // With a place kept in the settings, in a settings folder of the bench's own.
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(folder))
        return;
    const std::filesystem::path settings = std::filesystem::path(folder) / "planeten.example";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "velmora.conf") << "[General]\nOrt=\"52.52,13.405,Europe/Berlin,Berlin\"\n";
    std::vector<double> place;
    for (int i = 0; i < Runs; ++i)
        collect(place, run({programs.velmora, "first-frame-place"}, {"XDG_CONFIG_HOME=" + std::string(folder)}, "shown"),
                [](const Report &r) { return seconds(r.at("shown") - r.at("started")); });
    std::filesystem::remove_all(folder);
    const double p = median(place);
    row("velmora with a kept place (Berlin): start to a frame / empty",
        format("%.2fx", p / e) + format(" (%.0f / %.0f ms)", 1000 * p, 1000 * e));
}

// Processor share of a process that has shown its first frame, over a span.
std::optional<double> idleShare(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                                std::chrono::seconds span = 4s)
{
    Child child = spawn(arguments, environment);
    if (!readReport(child, "shown").count("shown")) {
        finish(child, true);
        return std::nullopt;
    }
    std::this_thread::sleep_for(1s);  // what follows a first frame
    const long long before = threadsProcessorNanoseconds(child.pid);
    const long long start = monotonicNanoseconds();
    std::this_thread::sleep_for(span);
    const double share = double(threadsProcessorNanoseconds(child.pid) - before) / double(monotonicNanoseconds() - start);
    finish(child, true);
    return share;
}

void velmoraIdle(const Programs &programs)
{
    const SettingsFolder none;
    const std::optional<double> clock = idleShare({programs.velmora, "stay"}, {none.variable()});
    const std::optional<double> empty = idleShare({programs.bench, "--empty", "stay"}, {});
    if (!clock || !empty) {
        failed = true;
        return;
    }
    // A tick every 600 ms that finds nothing new costs next to nothing.
    row("velmora idle CPU over 4 s / empty window", format("%.3f %% / %.3f %% of a core", 100 * *clock, 100 * *empty),
        "< 1 %", *clock < 0.01);
}

// With notices and the panel symbol on, a tick still finds nothing new
// between two hours: over a minute the clock stays below a fifth of a percent.
// Once, for its minute (where the desktop has no panel, the symbol stays off).
void velmoraCompanionIdle(const Programs &programs)
{
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        failed = true;
        return;
    }
    const std::filesystem::path config = std::filesystem::path(folder) / "planeten.example";
    std::filesystem::create_directories(config);
    std::ofstream(config / "velmora.conf") << "[notices]\nenabled=true\n[panel]\nsymbol=true\n";
    const std::optional<double> clock =
        idleShare({programs.velmora, "companion"}, {"XDG_CONFIG_HOME=" + std::string(folder)}, 60s);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!clock) {
        failed = true;
        return;
    }
    row("velmora with notices and panel symbol, idle CPU over 60 s", format("%.3f %% of a core", 100 * *clock),
        "< 0.2 %", *clock < 0.002);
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

int drive()
{
    const Programs programs;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::printf("no display: the windows are offscreen, which shows nothing and measures less\n");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const long long start = monotonicNanoseconds();
    std::printf("figure-bench: fresh processes of the real programs, medians of alternating runs,\n"
                "instructions of one run each under callgrind\n");
    if (programs.valgrind.empty())
        std::printf("no valgrind: the rows counted in instructions are left out (scripts/setup installs it)\n");
    std::printf("%-62s %-26s %s\n", "what", "measured", "goal");
    dotFigures(programs);
    pacedFigure(programs);
    pausingDotFigure(programs);
    pacedDotFigure(programs);
    idleRepaints(programs);
    animations(programs);
    previews();
    {
        const SessionBus bus;
        velmoraStart(programs);
        velmoraIdle(programs);
        velmoraCompanionIdle(programs);
    }
    std::printf("(%.0f s)\n", seconds(monotonicNanoseconds() - start));
    if (failed)
        std::printf("some runs gave no figures: run zorvane-timed or velmora-timed by hand\n");
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const auto is = [&](const char *option, int arguments) {
        return argc == 2 + arguments && std::strcmp(argv[1], option) == 0;
    };
    if (is("--core", 1))
        return coreAlone(argv[2]);
    if (is("--drawing", 1))
        return drawingFloor(argv[2], argc, argv);
    if (is("--timer", 2))
        return timerFloor(argv[2], std::atoi(argv[3]), argc, argv);
    if (is("--animation", 3))
        return animation(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    if (is("--empty", 1))
        return emptyWindow(std::strcmp(argv[2], "stay") == 0, argc, argv);
    if (argc == 1)
        return drive();
    std::fprintf(stderr, "usage: figure-bench [--core ENTRY | --drawing ENTRY | --timer ENTRY MS | --empty first-frame|stay"
                         " | --animation ENTRY SIDE SECONDS]\n");
    return 2;
}
