#include "figures/figuresource.h"
#include "figuresession.h"

#include <QSignalSpy>
#include <QtTest>

#include <string>

using namespace zorvane;

namespace {

// What the window's canvas does with the figure, without pixels: on the
// window's thread, it walks what the figure's thread appended since it last
// looked, while that thread goes on appending, and adds it up.
struct ReadingView : FigureView {
    explicit ReadingView(const FigurePicture &figure) : figure(figure) {}
    const FigurePicture &figure;
    std::size_t layer = 0, segments = 0, dots = 0;  // read so far of the layer being drawn
    std::size_t primitivesRead = 0;
    double coordinateSum = 0;
    int restarts = 0;

    void showPending() override
    {
        for (; layer < figure.layerCount(); ++layer, segments = 0, dots = 0) {
            const FigurePicture::Layer &drawn = figure.layer(layer);
            const std::size_t segmentCount = drawn.segments().size();
            for (; segments < segmentCount; ++segments, ++primitivesRead) {
                const DrawnSegment &s = drawn.segments()[segments];
                coordinateSum += double(s.x1) + s.y1 + s.x2 + s.y2;
            }
            const std::size_t dotCount = drawn.dots().size();
            for (; dots < dotCount; ++dots, ++primitivesRead)
                coordinateSum += double(drawn.dots()[dots].x) + drawn.dots()[dots].y;
            if (layer + 1 == figure.layerCount())
                break;  // the layer still being drawn
        }
    }
    void restart() override
    {
        layer = segments = dots = primitivesRead = 0;
        coordinateSum = 0;
        ++restarts;
    }
    double refreshRate() const override { return 60; }
};

struct Panel : FigurePanel {
    std::string description;
    void showDescription(std::string_view utf8Text) override { description.assign(utf8Text); }
    short speed() override { return 0; }
};

void runSource(const FigureSource &source, FigureContext &context)
{
    source.run(context);
}

FigureSource entry(const char *name)
{
    return *FigureSource::entry(name);
}

// The same sums, taken once the figure has ended and nothing appends.
std::pair<std::size_t, double> wholeFigure(const FigurePicture &figure)
{
    std::size_t count = 0;
    double sum = 0;
    for (std::size_t i = 0; i < figure.layerCount(); ++i) {
        for (const DrawnSegment &s : figure.layer(i).segments()) {
            sum += double(s.x1) + s.y1 + s.x2 + s.y2;
            ++count;
        }
        for (const DrawnDot &d : figure.layer(i).dots()) {
            sum += double(d.x) + d.y;
            ++count;
        }
    }
    return {count, sum};
}

}  // namespace

class TestFigureSession : public QObject {
    Q_OBJECT
private slots:
    void viewShowsWhatTheFigureDrew_data();
    void viewShowsWhatTheFigureDrew();
    void choiceWhileDrawingWaitsItsTurn();
};

void TestFigureSession::viewShowsWhatTheFigureDrew_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("primitives");
    QTest::newRow("v2, segments") << "v2" << 21;
    QTest::newRow("me_geo, dots") << "me_geo" << 3653;
}

// The view reads the figure on the window's thread while the figure's
// thread appends to it (the thread sanitizer watches this), and by the end
// of the figure it has shown every primitive, each exactly as drawn.
void TestFigureSession::viewShowsWhatTheFigureDrew()
{
    QFETCH(QString, entry);
    QFETCH(int, primitives);
    FigurePicture figure;
    ReadingView view(figure);
    Panel panel;
    FigureSession session(figure, view, panel, runSource);
    QString finishedName;
    connect(&session, &FigureSession::figureFinished, this,
            [&](const FigureSource &source) { finishedName = QString::fromStdString(source.name()); });

    session.choose(::entry(qPrintable(entry)));
    QVERIFY(session.isDrawing());
    QTRY_VERIFY_WITH_TIMEOUT(!finishedName.isEmpty(), 60000);
    QCOMPARE(finishedName, entry);
    QVERIFY(!session.isDrawing());

    const auto [count, sum] = wholeFigure(figure);
    QCOMPARE(int(count), primitives);
    QCOMPARE(view.primitivesRead, count);
    QCOMPARE(view.coordinateSum, sum);
    QVERIFY(view.restarts >= 1);  // each figure starts from a cleared picture
    QVERIFY(!panel.description.empty());
}

// A choice made while a figure draws starts its figure only after that one
// has ended, in the order the choices were made.
void TestFigureSession::choiceWhileDrawingWaitsItsTurn()
{
    FigurePicture figure;
    ReadingView view(figure);
    Panel panel;
    FigureSession session(figure, view, panel, runSource);
    QStringList events;
    connect(&session, &FigureSession::figureStarted, this,
            [&](const FigureSource &source) { events << "start " + QString::fromStdString(source.name()); });
    connect(&session, &FigureSession::figureFinished, this,
            [&](const FigureSource &source) { events << "end " + QString::fromStdString(source.name()); });

    session.choose(::entry("v2"));
    session.choose(::entry("v1"));
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 4, 60000);
    QCOMPARE(events, (QStringList{"start v2", "end v2", "start v1", "end v1"}));
    QCOMPARE(view.primitivesRead, wholeFigure(figure).first);
}

QTEST_MAIN(TestFigureSession)
#include "tst_figuresession.moc"
