// Zoom and pan over a finished figure in the real window: the wheel, a
// drag, a pinch, the keys on the focused canvas and the context menu's
// entries; the whole figure at 1× as before, and none of it while a figure
// draws.

#include "canvas.h"
#include "controls.h"
#include "figurefile.h"
#include "figures/figuresource.h"
#include "plotobjectnames.h"
#include "plotwindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace zorvane;

namespace {

void drawAtOnce(PlotWindow &window, const char *entry)
{
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    entryAction(window, entry)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
}

void showActive(PlotWindow &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The canvas as the screen shows it, without the focus frame.
QImage shown(Canvas *canvas)
{
    canvas->clearFocus();
    return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// The canvas fraction under a pixel of the canvas at its view.
QPointF fractionAt(const Canvas *canvas, QPointF pixel)
{
    const ViewMapping map = ViewMapping::of(canvas->view(), canvas->width(), canvas->height());
    return QPointF(map.left + pixel.x() / map.xScale, map.top + pixel.y() / map.yScale);
}

void wheel(Canvas *canvas, QPointF at, int angle)
{
    QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

}  // namespace

class TestCanvasZoom : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void wheelKeepsThePointUnderThePointer();
    void dragPansByThePixelsDragged();
    void pinchZooms();
    void menuEntries();
    void wholeFigureIsTheKeptPicture();
    void zoomedPictureIsTheViewDrawnAnew();
    void describedToScreenReaders();
    void nothingWhileAFigureDraws();
    void newFigureStartsWhole();
    void resizeKeepsTheCentre();
    void exportedViewIsWhatTheWindowShows_data();
    void exportedViewIsWhatTheWindowShows();
};

void TestCanvasZoom::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("dxPixels");  // the centre's move from the middle, in pixels at that zoom
    QTest::addColumn<double>("dyPixels");
    QTest::newRow("+") << QList<int>{Qt::Key_Plus} << 2.0 << 0.0 << 0.0;
    QTest::newRow("+ + -") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus} << 2.0 << 0.0 << 0.0;
    QTest::newRow("- at 1×") << QList<int>{Qt::Key_Minus} << 1.0 << 0.0 << 0.0;
    QTest::newRow("+ + right") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Right} << 4.0
                               << double(Canvas::ArrowPanPixels) << 0.0;
    QTest::newRow("+ + left up up") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}
                                    << 4.0 << double(-Canvas::ArrowPanPixels) << double(-2 * Canvas::ArrowPanPixels);
    QTest::newRow("+ down") << QList<int>{Qt::Key_Plus, Qt::Key_Down} << 2.0 << 0.0 << double(Canvas::ArrowPanPixels);
    QTest::newRow("+ + 0") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << 1.0 << 0.0 << 0.0;
    QTest::newRow("+ right Home") << QList<int>{Qt::Key_Plus, Qt::Key_Right, Qt::Key_Home} << 1.0 << 0.0 << 0.0;
    QTest::newRow("arrows at 1×") << QList<int>{Qt::Key_Right, Qt::Key_Down} << 1.0 << 0.0 << 0.0;
}

void TestCanvasZoom::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(double, zoom);
    QFETCH(double, dxPixels);
    QFETCH(double, dyPixels);
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    Canvas *canvas = window.canvas();
    // Tab reaches the canvas after the speed bar and the panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), canvas);
    for (const int key : keys)
        QTest::keyClick(canvas, Qt::Key(key));
    QCOMPARE(canvas->view().zoom, zoom);
    QVERIFY(near((canvas->view().centreX - 0.5) * zoom * canvas->width(), dxPixels));
    QVERIFY(near((canvas->view().centreY - 0.5) * zoom * canvas->height(), dyPixels));
}

void TestCanvasZoom::wheelKeepsThePointUnderThePointer()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    Canvas *canvas = window.canvas();
    const QPointF at(canvas->width() * 0.3, canvas->height() * 0.7);
    const QPointF before = fractionAt(canvas, at);
    wheel(canvas, at, 120);
    QVERIFY(near(canvas->view().zoom, std::sqrt(2.0)));
    wheel(canvas, at, 240);
    QVERIFY(near(canvas->view().zoom, 2 * std::sqrt(2.0)));
    const QPointF after = fractionAt(canvas, at);
    QVERIFY(near(before.x(), after.x()) && near(before.y(), after.y()));
    wheel(canvas, at, -360);
    QVERIFY(near(canvas->view().zoom, 1));
}

void TestCanvasZoom::dragPansByThePixelsDragged()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    Canvas *canvas = window.canvas();
    canvas->setView(ZoomView{0.5, 0.5, 8});
    const QPoint from(200, 150), to(230, 110);
    const QPointF point = fractionAt(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    // The figure's point under the pointer went with it.
    const QPointF now = fractionAt(canvas, to);
    QVERIFY(near(now.x(), point.x()) && near(now.y(), point.y()));
    QCOMPARE(canvas->view().zoom, 8.0);
    // Given focus by the click, with its frame.
    QVERIFY(canvas->hasFocus());
}

void TestCanvasZoom::pinchZooms()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    Canvas *canvas = window.canvas();
    const QPointF at(100, 100);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at,
                              canvas->mapTo(canvas->window(), at), canvas->mapToGlobal(at), 0.5, QPointF(), 0);
    QApplication::sendEvent(canvas, &pinch);
    QVERIFY(near(canvas->view().zoom, 1.5));
    QVERIFY(near(fractionAt(canvas, at).x(), 100.0 / canvas->width()));
}

void TestCanvasZoom::menuEntries()
{
    PlotWindow window;
    showActive(window);
    auto *whole = control<QAction>(window, objectname::wholeFigure);
    auto *in = control<QAction>(window, objectname::zoomIn);
    auto *out = control<QAction>(window, objectname::zoomOut);
    QCOMPARE(whole->text(), QString("&Ganze Figur"));
    QCOMPARE(in->text(), QString("&Vergrößern"));
    QCOMPARE(out->text(), QString("Verk&leinern"));
    QCOMPARE(whole->shortcut(), QKeySequence(Qt::Key_0));
    // Nothing to look at before the first figure.
    QVERIFY(!whole->isEnabled() && !in->isEnabled() && !out->isEnabled());
    drawAtOnce(window, "v2");
    QVERIFY(whole->isEnabled() && in->isEnabled() && out->isEnabled());
    in->trigger();
    in->trigger();
    QCOMPARE(window.canvas()->view(), (ZoomView{0.5, 0.5, 4}));
    out->trigger();
    QCOMPARE(window.canvas()->view().zoom, 2.0);
    whole->trigger();
    QCOMPARE(window.canvas()->view(), ZoomView{});
}

// At 1× the canvas shows the picture it kept while the figure drew, pixel
// for pixel, before any zoom and after coming back.
void TestCanvasZoom::wholeFigureIsTheKeptPicture()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "plu_geo");
    Canvas *canvas = window.canvas();
    const QImage before = shown(canvas);
    QCOMPARE(before, canvas->wholeImage().convertToFormat(QImage::Format_RGB32));
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Plus);
    QVERIFY(shown(canvas) != before);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_0);
    QCOMPARE(shown(canvas), before);
}

// Zoomed, the canvas shows its view drawn anew from the figure, as a saved
// view holds it: not the whole picture blown up.
void TestCanvasZoom::zoomedPictureIsTheViewDrawnAnew()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    Canvas *canvas = window.canvas();
    const QImage whole = shown(canvas);
    canvas->setView(ZoomView{0.3, 0.4, 10});
    const QImage zoomed = shown(canvas);
    QCOMPARE(zoomed, canvas->viewImage(zoomed.size()));
    int ink = 0;
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            ink += zoomed.pixel(x, y) == qRgb(0, 0, 0);
    // A few chords cross this tenth of the star, one pixel wide each: some
    // ink, but far less than a tenfold blow-up of strokes would leave.
    QVERIFY(ink > 0);
    QVERIFY2(ink < 10 * zoomed.width(), qPrintable(QString::number(ink)));
    QVERIFY(zoomed != whole);
}

void TestCanvasZoom::describedToScreenReaders()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");  // 310 × 310 units
    Canvas *canvas = window.canvas();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas);
    QCOMPARE(accessible->text(QAccessible::Description), QString("Die Figur ist vollständig."));
    canvas->setView(ZoomView{0.5, 0.25, 12});
    QCOMPARE(accessible->text(QAccessible::Description), QString("Ansicht 12-fach, Mitte x 155,00 und y 77,50"));
    canvas->setView(ZoomView{0.5, 0.5, 2});
    QCOMPARE(accessible->text(QAccessible::Description), QString("Ansicht 2-fach, Mitte x 155,0 und y 155,0"));
    canvas->setView(ZoomView{});
    QCOMPARE(accessible->text(QAccessible::Description), QString("Die Figur ist vollständig."));
}

// While a figure draws, the wheel, a drag and the keys change nothing.
void TestCanvasZoom::nothingWhileAFigureDraws()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v1");
    Canvas *canvas = window.canvas();
    canvas->setFocus();
    control<QScrollBar>(window, objectname::speedBar)->setValue(30);  // 0.3 s a pass
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    entryAction(window, "v2")->trigger();
    QTRY_COMPARE(started.count(), 1);
    QVERIFY(!canvas->isZoomable());
    QVERIFY(!control<QAction>(window, objectname::zoomIn)->isEnabled());
    wheel(canvas, QPointF(50, 50), 480);
    canvas->setView(ZoomView{0.5, 0.5, 3});
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(canvas, QPoint(100, 100));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(canvas->view(), ZoomView{});
    QCOMPARE(QAccessible::queryAccessibleInterface(canvas)->text(QAccessible::Description),
             QString("Die Figur wird gezeichnet."));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(canvas->isZoomable());
}

void TestCanvasZoom::newFigureStartsWhole()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    window.canvas()->setView(ZoomView{0.2, 0.2, 50});
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    drawAtOnce(window, "v1");
    QCOMPARE(window.canvas()->view(), ZoomView{});
}

void TestCanvasZoom::resizeKeepsTheCentre()
{
    PlotWindow window;
    showActive(window);
    drawAtOnce(window, "v2");
    Canvas *canvas = window.canvas();
    const ZoomView view{0.3, 0.6, 5};
    canvas->setView(view);
    const QSize before = canvas->size();
    window.resize(window.width() + 100, window.height() + 100);
    QTRY_VERIFY(canvas->size() != before);
    QCOMPARE(canvas->view(), view);
    QCOMPARE(shown(canvas), canvas->viewImage(canvas->size()));
}

void TestCanvasZoom::exportedViewIsWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("x");  // the centre in the figure's units
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("zoom");
    // Each centre on the figure (from figure-trace): a line's middle, a
    // star's point where two lines meet, dots of Pluto's path.
    QTest::newRow("v2, star's top, 4×") << "v2" << 155.0 << 80.5 << 4.0;
    QTest::newRow("v2, a line's middle, 37.5×") << "v2" << 191.386 << 182.302 << 37.5;
    QTest::newRow("v2, a point of the star, 1000×") << "v2" << 113.193 << 11.39 << 1000.0;
    QTest::newRow("plu_geo, lower right, 2×") << "plu_geo" << 9299.615 << 10688.157 << 2.0;
    QTest::newRow("plu_geo, right, 10×") << "plu_geo" << 11554.254 << 4446.31 << 10.0;
    QTest::newRow("plu_geo, bottom, 100×") << "plu_geo" << 6149.631 << 11713.936 << 100.0;
}

// zorvane --export ENTRY FILE.png --size N --view X,Y,ZOOM writes what the
// window shows at that view, drawn at N pixels.
void TestCanvasZoom::exportedViewIsWhatTheWindowShows()
{
    QFETCH(QString, entry);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, zoom);
    constexpr int Side = 500;
    QTemporaryDir folder;
    const QString file = folder.filePath("ansicht.png");
    const std::optional<FigureSource> source = FigureSource::entry(entry.toStdString());
    QVERIFY(source);
    QCOMPARE(exportFigure(*source, file, Side, 0, UnitView{x, y, zoom}), QString());

    PlotWindow window;
    showActive(window);
    drawAtOnce(window, qPrintable(entry));
    Canvas *canvas = window.canvas();
    canvas->setView(viewOfUnits(UnitView{x, y, zoom}, window.figure().scale()));
    QCOMPARE(canvas->view().zoom, zoom);
    const QImage exported = QImage(file).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported, canvas->viewImage(QSize(Side, Side)));
    int ink = 0;
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column)
            ink += exported.pixel(column, row) == qRgb(0, 0, 0);
    QVERIFY2(ink > 0, "the view shows nothing of the figure");
    // And the window shows that view at its own pixels.
    QCOMPARE(shown(canvas), canvas->viewImage(canvas->size()));
}

QTEST_MAIN(TestCanvasZoom)
#include "tst_canvaszoom.moc"
