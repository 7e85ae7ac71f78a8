// The timed sides: each runs in a fresh process of the bench, so that
// neither the program nor its comparison finds the other's work warm.

#include "sides.h"

#include "engine.h"
#include "figureanimation.h"
#include "figureimage.h"
#include "figureindex.h"
#include "figurepicture.h"
#include "figures/figurecatalogue.h"
#include "figures/figuresource.h"
#include "instructioncount.h"
#include "layout.h"
#include "nanoseconds.h"
#include "pacetimer.h"
#include "recorder.h"
#include "viewraster.h"
#include "zoomview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace zorvane;

namespace figurebench {

namespace {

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

// The figure at speed 0 with every primitive, computed before the toolkit
// has run a single instruction.
bool record(const char *entry, FigureRecorder &recorder)
{
    SystemPaceTimer timer;
    FigureContext context{recorder, timer, recorder};
    return runFigure(entry, context) && !recorder.scales.empty();
}

// The floor's drawing: the primitives through QPainter's own batch calls,
// into the image, as a canvas without an index would draw them.
void drawPrimitives(QImage &image, const std::vector<QPointF> &points, const std::vector<QLineF> &lines)
{
    constexpr size_t Batch = 4096;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    for (size_t from = 0; from < points.size(); from += Batch)
        painter.drawPoints(points.data() + from, int(std::min(Batch, points.size() - from)));
    for (size_t from = 0; from < lines.size(); from += Batch)
        painter.drawLines(lines.data() + from, int(std::min(Batch, lines.size() - from)));
}

}  // namespace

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

    const long long start = monotonicNanoseconds();
    instructioncount::countFromHere();
    drawPrimitives(window.image(), points, lines);
    instructioncount::countUntilHere();
    say("drawn-ns", monotonicNanoseconds() - start);
    say("dots", qsizetype(points.size()));
    say("lines", qsizetype(lines.size()));
    return 0;
}

namespace {

// Centres over the figure, its corners included (where clamping holds them).
std::vector<ZoomView> viewsAt(double zoom)
{
    std::vector<ZoomView> views;
    for (const double y : {0.0, 0.25, 0.5, 0.75, 1.0})
        for (const double x : {0.0, 0.25, 0.5, 0.75, 1.0})
            views.push_back(clamped(ZoomView{x, y, zoom}));
    return views;
}

// The zoomed canvas's repaint: the image cleared, then the view drawn.
void repaint(QImage &image, const FigureIndex &index, const ZoomView &view)
{
    image.fill(Qt::white);
    drawView(index, view,
             PixelRows{reinterpret_cast<std::uint32_t *>(image.bits()), image.width(), image.height(),
                       image.bytesPerLine() / 4},
             qRgb(0, 0, 0));
}

// The same without an index: every primitive to QPainter, which clips.
void repaintFloor(QImage &image, const FigurePicture &picture, const ZoomView &view, std::vector<QPointF> &points,
                  std::vector<QLineF> &lines)
{
    const ViewMapping map = ViewMapping::of(view, image.width(), image.height());
    points.clear();
    lines.clear();
    for (std::size_t l = 0; l < picture.layerCount(); ++l) {
        const FigurePicture::Layer &layer = picture.layer(l);
        const double toX = map.xScale / layer.scale(), toY = map.yScale / layer.scale();
        const double fromX = map.left * map.xScale, fromY = map.top * map.yScale;
        for (const DrawnDot &d : layer.dots())
            points.emplace_back(d.x * toX - fromX, d.y * toY - fromY);
        for (const DrawnSegment &s : layer.segments())
            lines.emplace_back(s.x1 * toX - fromX, s.y1 * toY - fromY, s.x2 * toX - fromX, s.y2 * toY - fromY);
    }
    image.fill(Qt::white);
    drawPrimitives(image, points, lines);
}

long long largestResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int viewRepaints(const char *entry, double zoom, bool floor, int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QImage image(canvasSize(), QImage::Format_RGB32);
    const std::vector<ZoomView> views = viewsAt(zoom);
    std::vector<std::string> entries;
    if (std::string(entry) == "all") {
        for (const MenuItem &item : menuItems())
            if (!item.separator)
                entries.emplace_back(item.name);
    } else {
        entries.emplace_back(entry);
    }
    std::vector<QPointF> points;
    std::vector<QLineF> lines;
    long long worst = 0, built = 0, drawn = 0;
    std::vector<long long> times;
    std::size_t worstEntry = 0;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::string &name = entries[e];
        long long start = monotonicNanoseconds();
        const std::optional<FigurePicture> picture = drawEntry(name);
        if (!picture)
            return 1;
        drawn = std::max(drawn, monotonicNanoseconds() - start);
        start = monotonicNanoseconds();
        const FigureIndex index(*picture);
        built = std::max(built, monotonicNanoseconds() - start);
        // Once untimed, so that the first view does not pay alone for what is cold.
        floor ? repaintFloor(image, *picture, views.front(), points, lines) : repaint(image, index, views.front());
        for (const ZoomView &view : views) {
            start = monotonicNanoseconds();
            floor ? repaintFloor(image, *picture, view, points, lines) : repaint(image, index, view);
            const long long took = monotonicNanoseconds() - start;
            times.push_back(took);
            if (took > worst) {
                worst = took;
                worstEntry = e;
            }
        }
    }
    // One view more, counted, where the bench runs it under callgrind: of
    // the grid's views the one that shows the most primitives, chosen alike
    // for both sides.
    if (entries.size() == 1) {
        const std::optional<FigurePicture> picture = drawEntry(entries.front());
        const FigureIndex index(*picture);
        ZoomView fullest = views.front();
        std::size_t most = 0;
        for (const ZoomView &view : views) {
            std::size_t shown = 0;
            index.forEachSegment(visibleBox(view), [&](std::size_t, std::size_t) { ++shown; });
            index.forEachDot(visibleBox(view), [&](std::size_t, std::size_t) { ++shown; });
            if (shown > most) {
                most = shown;
                fullest = view;
            }
        }
        instructioncount::countFromHere();
        floor ? repaintFloor(image, *picture, fullest, points, lines) : repaint(image, index, fullest);
        instructioncount::countUntilHere();
        say("counted-primitives", (long long)most);
    }
    std::sort(times.begin(), times.end());
    say("worst-ns", worst);
    say("median-ns", times[times.size() / 2]);
    say("figure-ns", drawn);
    say("index-ns", built);
    say("worst-entry", (long long)worstEntry);
    return 0;
}

int figureMemory(const char *entry)
{
    const long long before = largestResidentKilobytes();
    const std::optional<FigurePicture> picture = drawEntry(entry);
    if (!picture)
        return 1;
    const long long kept = largestResidentKilobytes();
    const FigureIndex index(*picture);
    const long long indexed = largestResidentKilobytes();
    say("before-kb", before);
    say("kept-kb", kept);
    say("indexed-kb", indexed);
    say("index-bytes", (long long)index.bytes());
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

}  // namespace figurebench
