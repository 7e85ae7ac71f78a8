#include "canvas.h"
#include "engine.h"
#include "figures/figurecatalogue.h"
#include "plotwindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <cmath>

using namespace zorvane;

namespace {

// Earth's place at v2's n-th Venus-Earth conjunction, in the figure's
// 310 × 310 user units: the counter advances 360 / 365.256363 × 583.92137
// counter degrees per conjunction, turned into radians with 3.141 / 180.
QPointF earthAtConjunction(int n)
{
    const double step = 360 / 365.256363 * 583.92137;
    const double angle = 3.141 / 180 * (n * step);
    return {155 - 149.59 * std::cos(angle), 155 + 149.57 * std::sin(angle)};
}

QPoint toPixel(const QPointF &user, const QSize &canvas)
{
    return QPoint(int(user.x() * canvas.width() / 310), int(user.y() * canvas.height() / 310));
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Any ink within `radius` pixels of the place.
bool inkNear(const QImage &image, QPoint at, int radius)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.valid(x, y) && isInk(image.pixel(x, y)))
                return true;
    return false;
}

// Checks that the canvas shows v2's star: ink at the five points and along
// the links between successive conjunctions, white in the middle and between
// the points, where a pentagon or a smeared picture would have ink.
void verifyStar(const QImage &image)
{
    const QSize size = image.size();
    for (int n = 1; n <= 5; ++n) {
        const QPointF here = earthAtConjunction(n);
        const QPointF next = earthAtConjunction(n + 1);
        const QPointF neighbour = earthAtConjunction(n + 2);  // the next point round the orbit
        QVERIFY2(inkNear(image, toPixel(here, size), 2), qPrintable(QString("point %1").arg(n)));
        QVERIFY2(inkNear(image, toPixel((here + next) / 2, size), 1),
                 qPrintable(QString("middle of link %1").arg(n)));
        QVERIFY2(!inkNear(image, toPixel((here + neighbour) / 2, size), 2),
                 qPrintable(QString("between points %1 and %2").arg(n).arg(n + 2)));
    }
    QVERIFY(!inkNear(image, toPixel({155, 155}, size), 4));
}

QImage grabCanvas(PlotWindow &window)
{
    return window.canvas()->grab().toImage();
}

// Resizes the window so that the area below the menu bar is the given height.
void setInnerHeight(PlotWindow &window, int width, int innerHeight)
{
    window.resize(width, innerHeight + window.menuBar()->height());
    QTRY_COMPARE(window.centralWidget()->height(), innerHeight);
}

} // namespace

class TestPlotWindow : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void menus();
    void startUp();
    void speedLabel_data();
    void speedLabel();
    void speedLabelWhileDragging();
    void layoutFollowsInnerHeight();
    void tinyWindowLeavesCanvasEmpty();
    void v2DrawsItsStar();
    void drawingSurvivesResize();
    void inputDuringFigureWaits();
    void passesReachScreen();
};

void TestPlotWindow::controls()
{
    PlotWindow window;
    QCOMPARE(window.objectName(), QString("plot1"));
    QCOMPARE(window.windowTitle(), QString("Planeten"));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());

    QVERIFY(window.findChild<Canvas *>("plot"));
    QCOMPARE(window.findChild<QLabel *>("Label1")->text(), QString("schnell"));
    QCOMPARE(window.findChild<QLabel *>("Label2")->text(), QString("langsam"));
    QCOMPARE(window.findChild<QLabel *>("Label3")->text(), QString("Geschwindigkeit"));
    QVERIFY(window.findChild<QLabel *>("lblZoom")->alignment() & Qt::AlignHCenter);

    auto *text1 = window.findChild<QPlainTextEdit *>("Text1");
    QVERIFY(text1);
    QVERIFY(text1->toPlainText().isEmpty());
    QVERIFY(!text1->isReadOnly());
    QCOMPARE(text1->frameShape(), QFrame::NoFrame);
    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(text1->font().families().value(0), QString("Humanst521 BT"));
    QVERIFY(text1->font().families().contains("Gillius ADF"));

    auto *speedBar = window.findChild<QScrollBar *>("hscZoom");
    QVERIFY(speedBar);
    QCOMPARE(speedBar->orientation(), Qt::Horizontal);
    QCOMPARE(speedBar->singleStep(), 1);
    QCOMPARE(speedBar->pageStep(), 1);
}

void TestPlotWindow::menus()
{
    PlotWindow window;
    QList<QAction *> shown;
    QStringList menuNames;
    for (QAction *menuAction : window.menuBar()->actions()) {
        QMenu *menu = menuAction->menu();
        QVERIFY(menu);
        menuNames << menu->objectName();
        for (QAction *entry : menu->actions())
            shown << entry;
    }
    QCOMPARE(menuNames, (QStringList{"v0", "ju", "me", "ma", "sa", "ur", "ne", "pl", "er"}));
    // The catalogue itself is checked against the menu table by tst_figurecatalogue;
    // here the window must show exactly the catalogue's items.
    const auto expectedItems = menuItems();
    QCOMPARE(shown.size(), qsizetype(expectedItems.size()));

    auto text = [](std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); };
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const MenuItem &expected = expectedItems[size_t(i)];
        QAction *entry = shown[i];
        auto *menu = qobject_cast<QMenu *>(entry->parent());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), text(expected.menuName));
        // The caption as it stands, with one letter marked as its mnemonic.
        QCOMPARE(QString(menu->title()).remove(u'&'), text(expected.menuCaption));
        QCOMPARE(menu->title().count(u'&'), 1);
        QCOMPARE(entry->objectName(), text(expected.name));
        QCOMPARE(entry->isSeparator(), expected.separator);
        if (!expected.separator)
            QCOMPARE(entry->text(), text(expected.caption));
        QVERIFY(entry->isEnabled());
        QVERIFY(entry->isVisible());
        QVERIFY(!entry->isCheckable());
        QVERIFY(entry->shortcuts().isEmpty());
    }
}

void TestPlotWindow::startUp()
{
    PlotWindow window;
    auto *speedBar = window.findChild<QScrollBar *>("hscZoom");
    QCOMPARE(speedBar->minimum(), 0);
    QCOMPARE(speedBar->maximum(), 30);
    QCOMPARE(speedBar->value(), 1);
    QCOMPARE(window.findChild<QLabel *>("lblZoom")->text(), QString("1"));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 9432 × 6156 twips below the menu bar.
    QCOMPARE(window.centralWidget()->size(), QSize(629, 410));
}

void TestPlotWindow::speedLabel_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("label");
    QTest::newRow("arrow right") << int(QAbstractSlider::SliderSingleStepAdd) << "2";
    QTest::newRow("arrow left") << int(QAbstractSlider::SliderSingleStepSub) << "0";
    QTest::newRow("track right") << int(QAbstractSlider::SliderPageStepAdd) << "2";
    QTest::newRow("left end") << int(QAbstractSlider::SliderToMinimum) << "0";
    QTest::newRow("right end") << int(QAbstractSlider::SliderToMaximum) << "30";
}

void TestPlotWindow::speedLabel()
{
    QFETCH(int, action);
    QFETCH(QString, label);
    PlotWindow window;
    auto *speedBar = window.findChild<QScrollBar *>("hscZoom");
    speedBar->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(window.findChild<QLabel *>("lblZoom")->text(), label);
    QCOMPARE(QString::number(speedBar->value()), label);
}

void TestPlotWindow::speedLabelWhileDragging()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *speedBar = window.findChild<QScrollBar *>("hscZoom");
    auto *lblZoom = window.findChild<QLabel *>("lblZoom");

    // A click in the track right of the thumb moves by one.
    QStyleOptionSlider option;
    option.initFrom(speedBar);
    option.orientation = Qt::Horizontal;
    option.minimum = speedBar->minimum();
    option.maximum = speedBar->maximum();
    option.sliderPosition = speedBar->sliderPosition();
    option.sliderValue = speedBar->value();
    option.singleStep = speedBar->singleStep();
    option.pageStep = speedBar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect track = speedBar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarAddPage, speedBar);
    QVERIFY(!track.isEmpty());
    QTest::mouseClick(speedBar, Qt::LeftButton, {}, track.center());
    QCOMPARE(speedBar->value(), 2);
    QCOMPARE(lblZoom->text(), QString("2"));

    // Dragging the thumb: the label keeps its value until the thumb is let go.
    speedBar->setSliderDown(true);
    speedBar->setSliderPosition(17);
    QCOMPARE(speedBar->value(), 17);
    QCOMPARE(lblZoom->text(), QString("2"));
    speedBar->setSliderPosition(23);
    QCOMPARE(lblZoom->text(), QString("2"));
    speedBar->setSliderDown(false);
    QCOMPARE(lblZoom->text(), QString("23"));
}

void TestPlotWindow::layoutFollowsInnerHeight()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // 500 px = 7500 twips: canvas 7500 × 7380, column at 7720, panel 6000 high.
    setInnerHeight(window, 700, 500);
    QCOMPARE(window.canvas()->geometry(), QRect(8, 0, 500, 492));
    QCOMPARE(window.findChild<QPlainTextEdit *>("Text1")->geometry(), QRect(515, 56, 177, 400));
    QCOMPARE(window.findChild<QLabel *>("Label3")->pos(), QPoint(515, 0));
    QCOMPARE(window.findChild<QLabel *>("Label1")->pos(), QPoint(515, 16));
    QCOMPARE(window.findChild<QLabel *>("Label2")->pos(), QPoint(630, 16));
    QCOMPARE(window.findChild<QLabel *>("lblZoom")->pos(), QPoint(563, 16));
    QCOMPARE(window.findChild<QScrollBar *>("hscZoom")->geometry(), QRect(515, 32, 177, 17));

    // Only the height counts: a wider window moves nothing.
    setInnerHeight(window, 900, 500);
    QCOMPARE(window.canvas()->geometry(), QRect(8, 0, 500, 492));
    QCOMPARE(window.findChild<QScrollBar *>("hscZoom")->geometry(), QRect(515, 32, 177, 17));
}

void TestPlotWindow::tinyWindowLeavesCanvasEmpty()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 5 px = 75 twips, less than the 120 twips the canvas is shorter than wide.
    setInnerHeight(window, 629, 5);
    QCOMPARE(window.canvas()->geometry(), QRect(8, 0, 5, 0));
    // Drawing on a canvas with no height is harmless, and the figure is there
    // once the window grows again.
    window.findChild<QScrollBar *>("hscZoom")->setValue(0);
    window.findChild<QAction *>("v2")->trigger();
    QCOMPARE(window.canvas()->segmentCount(), 21);
    setInnerHeight(window, 629, 410);
    verifyStar(grabCanvas(window));
}

void TestPlotWindow::v2DrawsItsStar()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy finished(&window, &PlotWindow::figureFinished);

    window.findChild<QAction *>("v2")->trigger();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString("v2"));
    QCOMPARE(window.findChild<QPlainTextEdit *>("Text1")->toPlainText(),
             QString::fromUtf8("Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden "
                               "verbunden. Dauer von 20 Konjunktionen = ca. 31 Jahre.\n"
                               "Der Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\n"
                               "Max. 587,70\n"
                               "Min. 579,83"));
    QCOMPARE(window.canvas()->segmentCount(), 21);
    QCOMPARE(window.canvas()->dotCount(), 0);
    QCOMPARE(window.canvas()->scale(), 310.0f);
    const QImage first = grabCanvas(window);
    verifyStar(first);

    // Drawn again, the figure starts from a cleared canvas: the same picture.
    window.findChild<QPlainTextEdit *>("Text1")->setPlainText("getippt");
    window.findChild<QAction *>("v2")->trigger();
    QCOMPARE(window.canvas()->segmentCount(), 21);
    QVERIFY(window.findChild<QPlainTextEdit *>("Text1")->toPlainText().startsWith("Die Orte"));
    QCOMPARE(grabCanvas(window), first);

    // Another figure clears the star away: the picture equals that figure
    // drawn in a fresh window.
    window.findChild<QScrollBar *>("hscZoom")->setValue(0);
    window.findChild<QAction *>("v1")->trigger();
    QCOMPARE(window.canvas()->segmentCount(), 834);
    PlotWindow fresh;
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    fresh.findChild<QScrollBar *>("hscZoom")->setValue(0);
    fresh.findChild<QAction *>("v1")->trigger();
    QCOMPARE(grabCanvas(window), grabCanvas(fresh));
    QVERIFY(grabCanvas(window) != first);
}

void TestPlotWindow::drawingSurvivesResize()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QScrollBar *>("hscZoom")->setValue(0);
    window.findChild<QAction *>("v2")->trigger();

    for (int innerHeight : {600, 300, 410}) {
        setInnerHeight(window, 800, innerHeight);
        const QImage image = grabCanvas(window);
        QCOMPARE(image.width(), qRound(innerHeight * image.devicePixelRatio()));
        verifyStar(image);
    }
    // Hidden and shown again, as when the window is covered and uncovered.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    verifyStar(grabCanvas(window));
}

void TestPlotWindow::inputDuringFigureWaits()
{
    // The offscreen platform delivers input at once, so this drives the
    // window's own holding back: a choice and a close given during a figure
    // take effect after it, in order; what follows the close never runs.
    QStringList log;
    PlotWindow *window = nullptr;
    QSize canvasDuringFigure;
    FigureRunner runner = [&](std::string_view entry, FigureContext &context) {
        log << QString::fromUtf8(entry.data(), qsizetype(entry.size()));
        if (entry != "v2")
            return true;
        context.surface.clear();
        window->findChild<QAction *>("v3")->trigger();
        window->close();
        window->findChild<QAction *>("v1")->trigger();
        window->resize(800, 600 + window->menuBar()->height());
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QTest::qWait(50);
        canvasDuringFigure = window->canvas()->size();
        log << "v2 ends";
        return true;
    };
    PlotWindow plotWindow(runner);
    window = &plotWindow;
    plotWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plotWindow));
    const QSize canvasBefore = plotWindow.canvas()->size();

    plotWindow.findChild<QAction *>("v2")->trigger();
    QCOMPARE(log, (QStringList{"v2", "v2 ends", "v3"}));
    QVERIFY(!plotWindow.isVisible());
    QCOMPARE(canvasDuringFigure, canvasBefore);
    QCOMPARE(plotWindow.canvas()->size(), QSize(600, 592));
}

// Counts the paints a widget receives.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void TestPlotWindow::passesReachScreen()
{
    // A pass followed by a pause the user should see is painted before the
    // figure goes on; passes that follow one another without such a pause
    // are painted at most once per display frame, and the figure's end is
    // always painted.
    PaintCount count;
    QElapsedTimer quickPasses;
    int afterPausedPass = -1, afterQuickPasses = -1, afterFrame = -1;
    qint64 quickMilliseconds = 0;
    FigureRunner runner = [&](std::string_view, FigureContext &context) {
        Surface &surface = context.surface;
        surface.setScale(310);
        surface.clear();
        surface.segment(10, 10, 300, 300);
        surface.endPass(Surface::Present::WhenDue);
        // Within the same frame, yet painted.
        count.paints = 0;
        surface.segment(10, 300, 300, 10);
        surface.endPass(Surface::Present::Now);
        afterPausedPass = count.paints;

        count.paints = 0;
        quickPasses.start();
        for (int pass = 0; pass < 100; ++pass) {
            surface.dot(155, float(pass));
            surface.endPass(Surface::Present::WhenDue);
        }
        afterQuickPasses = count.paints;
        quickMilliseconds = quickPasses.elapsed();

        QTest::qSleep(20);
        count.paints = 0;
        // The frame clock is read at every few passes only, the fewer the
        // younger the frame was at its last reading: at most 256 passes late.
        for (int pass = 0; pass < 300; ++pass)
            surface.endPass(Surface::Present::WhenDue);
        afterFrame = count.paints;
        count.paints = 0;
        surface.endFigure();
        return true;
    };
    PlotWindow window(runner);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.canvas()->installEventFilter(&count);

    window.chooseEntry("any");
    QCOMPARE(afterPausedPass, 1);
    // None unless the machine stalled the loop for a frame or more.
    QVERIFY2(afterQuickPasses <= quickMilliseconds / 16,
             qPrintable(QString("%1 paints in %2 ms").arg(afterQuickPasses).arg(quickMilliseconds)));
    QCOMPARE(afterFrame, 1);
    QCOMPARE(count.paints, 1);
    QCOMPARE(window.canvas()->segmentCount(), 2);
    QCOMPARE(window.canvas()->dotCount(), 100);
}

QTEST_MAIN(TestPlotWindow)
#include "tst_plotwindow.moc"
