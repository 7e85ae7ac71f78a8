/*
 * Tests the zoomed view of a figure whose coordinates run from 0 to 1 on each axis: clamped keeps
 * a ZoomView's centre and zoom in range, zoomedAround and pannedBy change it from pointer pixels,
 * ViewMapping turns figure fractions into canvas pixels, and drawView with clipSegment rasterises
 * a FigureIndex into a pixel buffer. After each change insideFigure checks that the visible box
 * stays inside the figure and the zoom between its limits.
 */
#include "viewraster.h"
#include "zoomview.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace zorvane;

namespace {

constexpr double Width = 400, Height = 392;  // a canvas 120 twips less high than wide

// The invariant checked after every view change; a NaN anywhere fails its comparisons and so fails
// the check.
bool insideFigure(const ZoomView &view)
{
    const ViewBox box = visibleBox(view);
    return box.left >= 0 && box.top >= 0 && box.right <= 1 && box.bottom <= 1 && view.zoom >= SmallestZoom
           && view.zoom <= LargestZoom;
}

// A picture of its own in the pixels drawView fills.
struct Pixels {
    // Every pixel starts white, so any black one was set by drawView; rows() hands the buffer out
    // with a row stride equal to its width.
    Pixels(int w, int h) : width(w), height(h), data(std::size_t(w) * h, White) {}
    PixelRows rows() { return PixelRows{data.data(), width, height, width}; }
    bool inked(int x, int y) const { return data[std::size_t(y) * width + x] == Black; }
    int inkedCount() const { return int(std::count(data.begin(), data.end(), Black)); }
    static constexpr std::uint32_t White = 0xffffffff, Black = 0xff000000;
    int width, height;
    std::vector<std::uint32_t> data;
};

}  // namespace

class TestZoomView : public QObject {
    Q_OBJECT
private slots:
    void zoomKeepsPointUnderPointer_data();
    void zoomKeepsPointUnderPointer();
    void panMovesByThePixelsDragged_data();
    void panMovesByThePixelsDragged();
    void clamping_data();
    void clamping();
    void edgesStayFinite();
    void zoomText_data();
    void zoomText();
    void wholeViewMapsLikeTheCanvas();
    void linesAndDotsOnePixelAtEveryZoom_data();
    void linesAndDotsOnePixelAtEveryZoom();
    void clipSegment_data();
    void clipSegment();
};

void TestZoomView::zoomKeepsPointUnderPointer_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("centreX");
    QTest::addColumn<double>("centreY");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("1× in at the middle") << 1.0 << 0.5 << 0.5 << 2.0 << 200.0 << 196.0;
    QTest::newRow("1× in off the middle") << 1.0 << 0.5 << 0.5 << 1.25 << 120.0 << 300.0;
    QTest::newRow("4× in at a corner pixel") << 4.0 << 0.4 << 0.6 << 2.0 << 0.0 << 0.0;
    QTest::newRow("4× out") << 4.0 << 0.4 << 0.6 << 0.5 << 300.0 << 100.0;
    QTest::newRow("100× to 1000×") << 100.0 << 0.31 << 0.77 << 10.0 << 17.0 << 391.0;
    QTest::newRow("1000× out by a wheel notch") << 1000.0 << 0.123 << 0.456 << 1 / std::sqrt(2.0) << 399.0 << 5.0;
}

void TestZoomView::zoomKeepsPointUnderPointer()
{
    QFETCH(double, zoom);
    QFETCH(double, centreX);
    QFETCH(double, centreY);
    QFETCH(double, factor);
    QFETCH(double, x);
    QFETCH(double, y);
    const ZoomView before = clamped(ZoomView{centreX, centreY, zoom});
    const ViewMapping from = ViewMapping::of(before, Width, Height);
    // Inverting the mapping, fraction = left + pixel / scale, finds the figure point under the
    // pointer before the zoom.
    const double pointX = from.left + x / from.xScale, pointY = from.top + y / from.yScale;

    const ZoomView after = zoomedAround(before, factor, x, y, Width, Height);
    QCOMPARE(after.zoom, zoom * factor);
    const ViewMapping to = ViewMapping::of(after, Width, Height);
    // The same figure point must stay under the pointer after the zoom, to within a millionth of a
    // pixel.
    QVERIFY2(std::abs(to.x(pointX) - x) < 1e-6, qPrintable(QString::number(to.x(pointX))));
    QVERIFY2(std::abs(to.y(pointY) - y) < 1e-6, qPrintable(QString::number(to.y(pointY))));
    QVERIFY(insideFigure(after));
}

void TestZoomView::panMovesByThePixelsDragged_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    // No row uses 1×, where clamping always puts the view in the middle and a pan could not move
    // it.
    for (const double zoom : {1.5, 2.0, 12.0, 333.0, 1000.0}) {
        QTest::addRow("%g×, right and down", zoom) << zoom << 37.0 << 5.0;
        QTest::addRow("%g×, left and up", zoom) << zoom << -3.0 << -41.0;
        QTest::addRow("%g×, one pixel", zoom) << zoom << 1.0 << 0.0;
    }
}

void TestZoomView::panMovesByThePixelsDragged()
{
    QFETCH(double, zoom);
    QFETCH(double, dx);
    QFETCH(double, dy);
    // In the middle, with room to move at every zoom.
    const ZoomView before = clamped(ZoomView{0.5, 0.5, zoom});
    const ZoomView after = pannedBy(before, dx, dy, Width, Height);
    // The offsets shrink with the zoom so the point stays in view even at 1000×, where the view
    // spans only 0.001 of the figure.
    const double pointX = 0.5 + 0.1 / zoom, pointY = 0.5 - 0.2 / zoom;  // a figure point in view
    const ViewMapping from = ViewMapping::of(before, Width, Height), to = ViewMapping::of(after, Width, Height);
    // A drag of dx pixels moves each figure point by exactly dx pixels on the canvas, in the same
    // direction.
    QVERIFY(std::abs(to.x(pointX) - from.x(pointX) - dx) < 1e-6);
    QVERIFY(std::abs(to.y(pointY) - from.y(pointY) - dy) < 1e-6);
}

// At zoom z the visible box is 1 / z across on each axis, so the centre stays 0.5 / z from every
// edge: at 2× a centre of 0.1 moves to 0.25, at 10× both 1.2 and 0.99 move to 0.95, at 1000× the
// corner moves to 0.0005.
void TestZoomView::clamping_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("centreX");
    QTest::addColumn<double>("centreY");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("wantX");
    QTest::addColumn<double>("wantY");
    QTest::addColumn<double>("wantZoom");
    QTest::newRow("1× is always the middle") << 0.1 << 0.9 << 1.0 << 0.5 << 0.5 << 1.0;
    QTest::newRow("below 1×") << 0.3 << 0.3 << 0.25 << 0.5 << 0.5 << 1.0;
    QTest::newRow("beyond 1000×") << 0.3 << 0.3 << 5000.0 << 0.3 << 0.3 << 1000.0;
    QTest::newRow("2× off the left edge") << 0.1 << 0.5 << 2.0 << 0.25 << 0.5 << 2.0;
    QTest::newRow("10× off the bottom right") << 1.2 << 0.99 << 10.0 << 0.95 << 0.95 << 10.0;
    QTest::newRow("1000× at the very corner") << 0.0 << 0.0 << 1000.0 << 0.0005 << 0.0005 << 1000.0;
    // A zoom that is not finite falls back to 1× and so to the middle, while a centre that is not
    // finite falls back to 0.5 on that axis alone.
    QTest::newRow("zoom not a number") << 0.3 << 0.3 << nan << 0.5 << 0.5 << 1.0;
    QTest::newRow("zoom infinite") << 0.3 << 0.3 << inf << 0.5 << 0.5 << 1.0;
    QTest::newRow("centre not a number") << nan << 0.3 << 4.0 << 0.5 << 0.3 << 4.0;
    QTest::newRow("centre infinite") << 0.3 << -inf << 4.0 << 0.3 << 0.5 << 4.0;
}

void TestZoomView::clamping()
{
    QFETCH(double, centreX);
    QFETCH(double, centreY);
    QFETCH(double, zoom);
    QFETCH(double, wantX);
    QFETCH(double, wantY);
    QFETCH(double, wantZoom);
    const ZoomView view = clamped(ZoomView{centreX, centreY, zoom});
    QCOMPARE(view.zoom, wantZoom);
    QCOMPARE(view.centreX, wantX);
    QCOMPARE(view.centreY, wantY);
    QVERIFY(insideFigure(view));
}

// Every input at the edges of the figure and the zoom gives a view on the
// figure with numbers in it, however hard it is pushed.
void TestZoomView::edgesStayFinite()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ZoomView view;
    for (int i = 0; i < 40; ++i)
        view = zoomedAround(view, 2, 0, 0, Width, Height);  // far beyond 1000×, into the corner
    QCOMPARE(view.zoom, LargestZoom);
    QVERIFY(insideFigure(view));
    // Pans and zoom factors of ±1e300, NaN and the infinities go in turn, the zoom using the same
    // value as pointer position too.
    for (const double push : {-1e300, 1e300, nan, inf, -inf}) {
        view = pannedBy(view, push, -push, Width, Height);
        QVERIFY(insideFigure(view));
        view = zoomedAround(view, push, push, push, Width, Height);
        QVERIFY(insideFigure(view));
    }
    for (const double size : {0.0, -5.0, nan})
        QVERIFY(insideFigure(zoomedAround(ZoomView{0.5, 0.5, 4}, 2, 1, 1, size, size)));
    for (int i = 0; i < 40; ++i)
        view = zoomedAround(view, 0.5, Width, Height, Width, Height);
    // Forty halvings bring any zoom down to 1×, where clamping centres the view, so the default
    // ZoomView must equal that whole view.
    QCOMPARE(view, ZoomView{});
}

// The rows show a decimal comma, one decimal below 2× with a trailing zero dropped (1.999 shows as
// 2), and whole numbers at 12× and above (12.6 shows as 13).
void TestZoomView::zoomText_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");
    QTest::newRow("1×") << 1.0 << "1";
    QTest::newRow("1.5×") << 1.5 << "1,5";
    QTest::newRow("a wheel notch") << std::sqrt(2.0) << "1,4";
    QTest::newRow("just below 2×") << 1.999 << "2";
    QTest::newRow("12×") << 12.0 << "12";
    QTest::newRow("12.6×") << 12.6 << "13";
    QTest::newRow("1000×") << 1000.0 << "1000";
}

void TestZoomView::zoomText()
{
    QFETCH(double, zoom);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(zorvane::zoomText(zoom)), text);
}

// At 1× a figure point at x units of a scale of S lies at x / S of the
// canvas's pixels, as the canvas draws its kept image.
void TestZoomView::wholeViewMapsLikeTheCanvas()
{
    // At 1× the scale equals the canvas size on each axis, so 0.5 maps to 200 and 196, and 1 to
    // the full height 392.
    const ViewMapping map = ViewMapping::of(ZoomView{}, Width, Height);
    QCOMPARE(map.x(155.0 / 310), 200.0);
    QCOMPARE(map.y(155.0 / 310), 196.0);
    QCOMPARE(map.x(0), 0.0);
    QCOMPARE(map.y(1), Height);
}

void TestZoomView::linesAndDotsOnePixelAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 2.0, 10.0, 100.0, 1000.0})
        QTest::addRow("%g×", zoom) << zoom;
}

// A vertical line, a horizontal one and a dot just up and left of where
// they cross: at every zoom the lines are one pixel across and reach over
// the whole view, and the dot is one pixel of its own.
void TestZoomView::linesAndDotsOnePixelAtEveryZoom()
{
    QFETCH(double, zoom);
    FigurePicture picture;
    picture.setScale(10);
    // At scale 10 the lines sit at the fraction 0.5001 and the dot at 0.4999, so at 1× on the 200
    // × 100 buffer the lines fall on column 100 and row 50 and the dot on pixel 99, 49.
    picture.addSegment(5.001f, 0, 5.001f, 10);
    picture.addSegment(0, 5.001f, 10, 5.001f);
    picture.addDot(4.999f, 4.999f);
    const FigureIndex index(picture);
    Pixels pixels(200, 100);
    const ZoomView view{0.5, 0.5, zoom};
    drawView(index, view, pixels.rows(), Pixels::Black);
    int column = -1, row = -1;
    // column keeps the single inked x on the top row; a second inked pixel sets it to −2, which
    // fails the check below, and row works the same way down the left edge.
    for (int x = 0; x < pixels.width; ++x)
        if (pixels.inked(x, 0))
            column = column < 0 ? x : -2;
    for (int y = 0; y < pixels.height; ++y)
        if (pixels.inked(0, y))
            row = row < 0 ? y : -2;
    QVERIFY2(column >= 0, "the vertical line is not one pixel wide at the top");
    QVERIFY2(row >= 0, "the horizontal line is not one pixel high at the left");
    const ViewMapping map = ViewMapping::of(view, pixels.width, pixels.height);
    const int dotX = int(map.x(4.999f / 10.0)), dotY = int(map.y(4.999f / 10.0));
    QCOMPARE(column, int(map.x(5.001f / 10.0)));
    QCOMPARE(row, int(map.y(5.001f / 10.0)));
    QVERIFY(dotX < column && dotY < row);
    QVERIFY(pixels.inked(dotX, dotY));
    // Horizontal line plus vertical line, less their shared crossing, plus the dot: 200 + 100 − 1
    // + 1 = 300, so nothing else may be inked.
    QCOMPARE(pixels.inkedCount(), pixels.width + pixels.height - 1 + 1);
}

void TestZoomView::clipSegment_data()
{
    QTest::addColumn<QList<double>>("segment");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QList<double>>("cut");
    QTest::newRow("within") << QList<double>{1, 1, 9, 9} << true << QList<double>{1, 1, 9, 9};
    QTest::newRow("across") << QList<double>{-10, 5, 20, 5} << true << QList<double>{0, 5, 10, 5};
    QTest::newRow("diagonal through corners") << QList<double>{-5, -5, 15, 15} << true << QList<double>{0, 0, 10, 10};
    QTest::newRow("beside") << QList<double>{11, 0, 11, 10} << false << QList<double>{};
    // This segment runs along x + y = −0.5, outside the corner at (0, 0), so it never reaches the
    // box.
    QTest::newRow("past a corner") << QList<double>{-1, 0.5, 0.5, -1} << false << QList<double>{};
    QTest::newRow("very far ends") << QList<double>{-1e12, 5, 1e12, 5} << true << QList<double>{0, 5, 10, 5};
    QTest::newRow("not a number") << QList<double>{NAN, 5, 3, 5} << false << QList<double>{};
}

void TestZoomView::clipSegment()
{
    QFETCH(QList<double>, segment);
    QFETCH(bool, inside);
    QFETCH(QList<double>, cut);
    double x1 = segment[0], y1 = segment[1], x2 = segment[2], y2 = segment[3];
    // clipSegment rewrites its four arguments in place, and they are compared only when it reports
    // part of the segment inside.
    QCOMPARE(zorvane::clipSegment(x1, y1, x2, y2, ViewBox{0, 0, 10, 10}), inside);
    if (inside)
        QCOMPARE((QList<double>{x1, y1, x2, y2}), cut);
}

QTEST_APPLESS_MAIN(TestZoomView)
#include "tst_zoomview.moc"
