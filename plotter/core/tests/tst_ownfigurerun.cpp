// A figure of one's own drawn by the kinds, in the marks it asks for.

#include "figures/figurecatalogue.h"
#include "figures/figurecheck.h"
#include "figures/ownfigurerun.h"
#include "recorder.h"

#include <QtTest>

using namespace zorvane;

class TestOwnFigureRun : public QObject {
    Q_OBJECT

private slots:
    void marksSwap();
};

// Lines as dots become their ends, dots as lines the lines between them,
// with the kind's passes as they were.
void TestOwnFigureRun::marksSwap()
{
    // The catalogue's figure is copied so its dots flag can be changed here, and it is drawn first
    // as lines.
    OwnFigure star = *entryFigure("v2");
    const RecordedRun lines = recordRun([&](FigureContext &context) { runOwnFigure(star, context); });
    star.dots = true;
    // With dots switched on the figure must still pass figureProblem with nothing reported.
    QVERIFY(figureProblem(star).empty());
    const RecordedRun dots = recordRun([&](FigureContext &context) { runOwnFigure(star, context); });
    QCOMPARE(dots.passes, lines.passes);
    // Each segment becomes two dots, its first end then its second, in the segment's pass with the
    // unused coordinates zero, so 10 segments give 20 dots.
    QCOMPARE(dots.primitives.size(), 2 * lines.primitives.size());
    for (std::size_t i = 0; i < lines.primitives.size(); ++i) {
        const Primitive &line = lines.primitives[i];
        QCOMPARE(dots.primitives[2 * i], (Primitive{Primitive::Kind::Dot, line.pass, line.x1, line.y1, 0, 0}));
        QCOMPARE(dots.primitives[2 * i + 1], (Primitive{Primitive::Kind::Dot, line.pass, line.x2, line.y2, 0, 0}));
    }

    OwnFigure path = *entryFigure("me_geo");
    const RecordedRun points = recordRun([&](FigureContext &context) { runOwnFigure(path, context); });
    path.dots = false;
    const RecordedRun joined = recordRun([&](FigureContext &context) { runOwnFigure(path, context); });
    QCOMPARE(joined.passes, points.passes);
    // Joining n dots gives n − 1 segments, each running from dot i to dot i + 1 and drawn in the
    // pass of the later dot.
    QCOMPARE(joined.primitives.size(), points.primitives.size() - 1);
    for (std::size_t i = 0; i < joined.primitives.size(); ++i) {
        const Primitive &line = joined.primitives[i];
        QCOMPARE(line.kind, Primitive::Kind::Segment);
        QCOMPARE(line.pass, points.primitives[i + 1].pass);
        QCOMPARE(line.x1, points.primitives[i].x1);
        QCOMPARE(line.y1, points.primitives[i].y1);
        QCOMPARE(line.x2, points.primitives[i + 1].x1);
        QCOMPARE(line.y2, points.primitives[i + 1].y1);
    }
}

QTEST_APPLESS_MAIN(TestOwnFigureRun)
#include "tst_ownfigurerun.moc"
