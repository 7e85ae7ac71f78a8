// A preview is the figure's first lines and dots, exactly as the core draws
// them, and no more than asked for.

#include "figurepreview.h"
#include "figures/figurecatalogue.h"
#include "figures/figuretext.h"
#include "figures/ownfigurerun.h"
#include "recorder.h"

#include <QtTest>

using namespace zorvane;

namespace {

// The whole figure, as the window would draw it.
std::vector<Primitive> wholeRun(const OwnFigure &figure)
{
    FigureRecorder recorder(0, true);
    SteppingTimer timer;
    FigureContext context{recorder, timer, recorder};
    runOwnFigure(figure, context);
    return recorder.primitives;
}

// The preview's primitives in the order drawn: a figure of one's own draws
// only lines or only dots, so each list alone keeps the order.
std::vector<Primitive> previewed(const FigurePicture &picture)
{
    std::vector<Primitive> primitives;
    for (std::size_t i = 0; i < picture.layerCount(); ++i) {
        for (const DrawnSegment &s : picture.layer(i).segments())
            primitives.push_back({Primitive::Kind::Segment, 0, s.x1, s.y1, s.x2, s.y2});
        for (const DrawnDot &d : picture.layer(i).dots())
            primitives.push_back({Primitive::Kind::Dot, 0, d.x, d.y, 0, 0});
    }
    return primitives;
}

OwnFigure figureOf(const QString &entryOrText)
{
    if (const auto entry = entryFigure(entryOrText.toStdString()))
        return *entry;
    const FigureReading reading = figureFromText(entryOrText.toStdString());
    if (!reading.figure)
        qFatal("%s", reading.problem.c_str());
    return *reading.figure;
}

}  // namespace

class TestFigurePreview : public QObject {
    Q_OBJECT
private slots:
    void firstPrimitives_data();
    void firstPrimitives();
};

void TestFigurePreview::firstPrimitives_data()
{
    QTest::addColumn<QString>("figure");      // an entry or a text form
    QTest::addColumn<int>("limitFromTotal");  // the limit: the total plus this; 0 and below: the default
    QTest::addColumn<bool>("defaultLimit");

    QTest::newRow("v2, small: whole") << "v2" << 0 << true;
    QTest::newRow("v2, limit the total: whole") << "v2" << 0 << false;
    QTest::newRow("v2, one short of the total") << "v2" << -1 << false;
    QTest::newRow("v2, a single primitive") << "v2" << -40 << false;
    // 28,801 dots, more than a preview draws.
    QTest::newRow("vgeo2, dots: the first 20,000") << "vgeo2" << 0 << true;
    QTest::newRow("dots as lines, first 20,000")
        << "geozentrisch;S=540;K=Venus;r=Venus-geo;G=2880;L=linien" << 0 << true;
    // Two segments a pass: the limit falls inside a pass.
    QTest::newRow("Earth's chord too, limit inside a pass")
        << "konjunktion;S=310;K=Mars;r=Mars;P=Venus-Erde;n=1;N=300;E=ja" << -3 << false;
    QTest::newRow("second loop") << "konjunktion;S=460;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20;K2=Mars;r2=Mars;n2=5;N2=20"
                                 << -7 << false;
}

void TestFigurePreview::firstPrimitives()
{
    QFETCH(QString, figure);
    QFETCH(int, limitFromTotal);
    QFETCH(bool, defaultLimit);
    const OwnFigure own = figureOf(figure);
    const std::vector<Primitive> whole = wholeRun(own);
    const std::size_t limit = defaultLimit ? PreviewPrimitives
                                           : std::size_t(std::max<long>(1, long(whole.size()) + limitFromTotal));

    const FigurePreview preview = previewFigure(own, limit);
    const std::size_t expected = std::min(whole.size(), limit);
    QCOMPARE(preview.primitives, expected);
    QCOMPARE(preview.whole, whole.size() <= limit);
    std::vector<Primitive> first(whole.begin(), whole.begin() + std::ptrdiff_t(expected));
    for (Primitive &primitive : first)
        primitive.pass = 0;
    QVERIFY(previewed(preview.picture) == first);
    QCOMPARE(preview.picture.description, own.description);
    QCOMPARE(preview.picture.scale(), float(own.canvas));
}

QTEST_APPLESS_MAIN(TestFigurePreview)
#include "tst_figurepreview.moc"
