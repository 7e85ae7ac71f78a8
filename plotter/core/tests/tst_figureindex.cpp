#include "figureindex.h"
#include "figures/figurecatalogue.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace zorvane;

namespace {

using Found = std::vector<std::pair<std::size_t, std::size_t>>;

// In order; a primitive reported twice stays twice, so that a comparison
// with the scan shows it.
Found sortedOnce(Found found)
{
    std::sort(found.begin(), found.end());
    return found;
}

Found segmentsFound(const FigureIndex &index, const ViewBox &view)
{
    Found found;
    index.forEachSegment(view, [&](std::size_t layer, std::size_t i) { found.emplace_back(layer, i); });
    return sortedOnce(found);
}

Found dotsFound(const FigureIndex &index, const ViewBox &view)
{
    Found found;
    index.forEachDot(view, [&](std::size_t layer, std::size_t i) { found.emplace_back(layer, i); });
    return sortedOnce(found);
}

// What a linear scan of every primitive finds, with the same test of a
// primitive's box against the view in the layer's units.
std::pair<Found, Found> scanned(const FigurePicture &picture, const ViewBox &view)
{
    Found segments, dots;
    for (std::size_t l = 0; l < picture.layerCount(); ++l) {
        const FigurePicture::Layer &layer = picture.layer(l);
        const double s = layer.scale();
        if (!(s > 0))
            continue;
        const ViewBox box{view.left * s, view.top * s, view.right * s, view.bottom * s};
        for (std::size_t i = 0; i < layer.segments().size(); ++i)
            if (boxOf(layer.segments()[i]).meets(box))
                segments.emplace_back(l, i);
        for (std::size_t i = 0; i < layer.dots().size(); ++i)
            if (boxOf(layer.dots()[i]).meets(box))
                dots.emplace_back(l, i);
    }
    return {segments, dots};
}

QString named(const Found &found)
{
    QStringList names;
    for (const auto &[layer, i] : found)
        names << QString("%1:%2").arg(layer).arg(i);
    return names.join(u' ');
}

// Scale 100: a diagonal from (10, 10) to (30, 30), a vertical line at
// x = 50 from y = 0 to 100, a long horizontal at y = 90; dots at (5, 5),
// (50, 50), (99, 1) and, as a figure of one's own might leave, one not a
// number. Then a second layer at scale 10 with a dot at (5, 5), the middle.
FigurePicture fixture()
{
    FigurePicture picture;
    picture.setScale(100);
    picture.addSegment(10, 10, 30, 30);
    picture.addSegment(50, 0, 50, 100);
    picture.addSegment(0, 90, 100, 90);
    picture.addDot(5, 5);
    picture.addDot(50, 50);
    picture.addDot(99, 1);
    picture.addDot(NAN, 3);
    picture.setScale(10);
    picture.addDot(5, 5);
    return picture;
}

}  // namespace

class TestFigureIndex : public QObject {
    Q_OBJECT
private slots:
    void viewsOfFixture_data();
    void viewsOfFixture();
    void manyDotsInRuns();
    void everyFigureAgainstScan_data();
    void everyFigureAgainstScan();
    void emptyPicture();
};

void TestFigureIndex::viewsOfFixture_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<QString>("segments");
    QTest::addColumn<QString>("dots");
    QTest::newRow("whole") << 0.0 << 0.0 << 1.0 << 1.0 << "0:0 0:1 0:2"
                           << "0:0 0:1 0:2 1:0";
    QTest::newRow("top-left corner") << 0.0 << 0.0 << 0.06 << 0.06 << ""
                                     << "0:0";
    // The diagonal's box meets it though the line itself passes elsewhere.
    QTest::newRow("diagonal's box, off the line") << 0.25 << 0.11 << 0.29 << 0.15 << "0:0"
                                                  << "";
    QTest::newRow("touching the vertical") << 0.4 << 0.4 << 0.5 << 0.45 << "0:1"
                                           << "";
    QTest::newRow("just short of the vertical") << 0.4 << 0.4 << 0.4999 << 0.45 << ""
                                                << "";
    QTest::newRow("middle, both layers' dots") << 0.45 << 0.45 << 0.55 << 0.55 << "0:1"
                                               << "0:1 1:0";
    QTest::newRow("long horizontal's far end") << 0.97 << 0.85 << 0.99 << 0.95 << "0:2"
                                               << "";
    QTest::newRow("top-right dot") << 0.98 << 0.0 << 1.0 << 0.02 << ""
                                   << "0:2";
    QTest::newRow("outside the figure") << 1.5 << 1.5 << 2.0 << 2.0 << ""
                                        << "";
    QTest::newRow("a point on a dot") << 0.05 << 0.05 << 0.05 << 0.05 << ""
                                      << "0:0";
}

void TestFigureIndex::viewsOfFixture()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(QString, segments);
    QFETCH(QString, dots);
    const FigurePicture picture = fixture();
    const FigureIndex index(picture);
    const ViewBox view{left, top, right, bottom};
    QCOMPARE(named(segmentsFound(index, view)), segments);
    QCOMPARE(named(dotsFound(index, view)), dots);
}

// More dots than a run and a node hold, on a spiral that leaves runs of
// all shapes: every one found where it lies, and no other.
void TestFigureIndex::manyDotsInRuns()
{
    FigurePicture picture;
    picture.setScale(1);
    for (int i = 0; i < 5000; ++i) {
        const double angle = i * 0.37, radius = 0.5 * i / 5000;
        picture.addDot(float(0.5 + radius * std::cos(angle)), float(0.5 + radius * std::sin(angle)));
    }
    const FigureIndex index(picture);
    for (const ViewBox &view : {ViewBox{0.5, 0.5, 0.51, 0.51}, ViewBox{0.0, 0.0, 0.3, 1.0},
                                ViewBox{0.7, 0.2, 0.71, 0.9}, ViewBox{0.0, 0.0, 1.0, 1.0}}) {
        const Found dots = dotsFound(index, view);
        QCOMPARE(dots, scanned(picture, view).second);
        QVERIFY(!dots.empty());
    }
}

void TestFigureIndex::everyFigureAgainstScan_data()
{
    QTest::addColumn<QString>("entry");
    for (const MenuItem &item : menuItems())
        if (!item.separator)
            QTest::newRow(std::string(item.name).c_str()) << QString::fromUtf8(item.name.data(), item.name.size());
}

// Views of every zoom from the whole figure down to a thousandth, at places
// spread over it and at its corners, against the scan.
void TestFigureIndex::everyFigureAgainstScan()
{
    QFETCH(QString, entry);
    const std::optional<FigurePicture> picture = drawEntry(entry.toStdString());
    QVERIFY(picture);
    const FigureIndex index(*picture);
    QVERIFY2(index.bytes() * 2
                 <= picture->segmentCount() * sizeof(DrawnSegment) + picture->dotCount() * sizeof(DrawnDot) + 4096,
             "the index is more than half the figure's own size");
    std::size_t seen = 0;
    for (const double zoom : {1.0, 3.0, 40.0, 1000.0})
        for (const double x : {0.0, 0.21, 0.5, 0.73, 1.0})
            for (const double y : {0.0, 0.37, 0.5, 1.0}) {
                if (zoom == 1.0 && (x != 0.5 || y != 0.5))
                    continue;  // the same whole view
                const ViewBox view = visibleBox(clamped(ZoomView{x, y, zoom}));
                const auto [segments, dots] = scanned(*picture, view);
                QCOMPARE(segmentsFound(index, view), segments);
                QCOMPARE(dotsFound(index, view), dots);
                seen += segments.size() + dots.size();
            }
    QVERIFY(seen > 0);
}

void TestFigureIndex::emptyPicture()
{
    const FigurePicture picture;
    const FigureIndex index(picture);
    QVERIFY(segmentsFound(index, {0, 0, 1, 1}).empty());
    QVERIFY(dotsFound(index, {0, 0, 1, 1}).empty());
}

QTEST_APPLESS_MAIN(TestFigureIndex)
#include "tst_figureindex.moc"
