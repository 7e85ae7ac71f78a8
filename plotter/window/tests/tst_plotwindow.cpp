#include "canvas.h"
#include "controls.h"
#include "engine.h"
#include "figures/figurecatalogue.h"
#include "figuresession.h"
#include "plotobjectnames.h"
#include "plotwindow.h"
#include "threadmarks.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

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
        QVERIFY2(inkNear(image, toPixel((here + next) / 2, size), 1), qPrintable(QString("middle of link %1").arg(n)));
        QVERIFY2(!inkNear(image, toPixel((here + neighbour) / 2, size), 2),
                 qPrintable(QString("between points %1 and %2").arg(n).arg(n + 2)));
    }
    QVERIFY(!inkNear(image, toPixel({155, 155}, size), 4));
}

QImage grabCanvas(PlotWindow &window)
{
    return window.canvas()->grab().toImage();
}

// Chooses the entry as its menu does and waits until its figure has ended.
[[nodiscard]] bool drawEntry(PlotWindow &window, const char *entry)
{
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    entryAction(window, QLatin1String(entry))->trigger();
    return finished.wait(60000) && finished.last().at(0).toString() == QLatin1String(entry);
}

// Runs the function on the window's thread and returns once it has: for a
// runner, which runs on the figure's thread, to act as the user would.
// Qt's blocking connection hands the function over and back; the marks show
// the thread sanitizer what its hidden semaphore orders. The function goes
// by a pointer of its own rather than in the functor, which Qt frees on the
// calling thread before the mark of the way back can be taken.
const char toWindowThread = 0;
const char backFromWindowThread = 0;
const std::function<void()> *onWindowThreadNext = nullptr;

void onWindowThread(QObject *context, const std::function<void()> &function)
{
    onWindowThreadNext = &function;
    threadmarks::handOver(&toWindowThread);
    QMetaObject::invokeMethod(
        context,
        [] {
            threadmarks::takeOver(&toWindowThread);
            (*onWindowThreadNext)();
            threadmarks::handOver(&backFromWindowThread);
        },
        Qt::BlockingQueuedConnection);
    threadmarks::takeOver(&backFromWindowThread);
}

// Resizes the window so that the area below the menu bar is the given height.
void setInnerHeight(PlotWindow &window, int width, int innerHeight)
{
    window.resize(width, innerHeight + window.menuBar()->height());
    QTRY_COMPARE(window.centralWidget()->height(), innerHeight);
}

}  // namespace

class TestPlotWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void controls();
    void shrunkToTheMinimum();
    void menus();
    void startUp();
    void speedLabel_data();
    void speedLabel();
    void speedLabelWhileDragging();
    void layoutFollowsInnerHeight();
    void tinyWindowLeavesCanvasEmpty();
    void v2DrawsItsStar();
    void drawingSurvivesResize();
    void choiceReturnsBeforeItsFigure();
    void inputDuringFigureWaits();
    void heldInputKeepsItsOrder();
    void stopEndsTheFigureAfterItsPass();
    void stopKeepsAPacedFigure();
    void closingWhileDrawingEndsTheFigure();
    void passesReachScreen();
    void figureKeepsWhatItsThreadDrew();
    void idleWindowPaintsNothing_data();
    void idleWindowPaintsNothing();
    void changeFoundWhilePaintingIsPaintedOnce();
    void changesArrivingWhilePaintingArePaintedByFrame();
    void ownFigureInTheWindow();
};

void TestPlotWindow::initTestCase()
{
    // Settings of its own: a figure of one's own drawn is kept among the
    // recent ones.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(u"tst_plotwindow"_qs);
}

void TestPlotWindow::controls()
{
    PlotWindow window;
    QCOMPARE(window.objectName(), QString("plot1"));
    QCOMPARE(window.windowTitle(), QString("Planeten"));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());

    QCOMPARE(control<Canvas>(window, objectname::canvas), window.canvas());
    QCOMPARE(control<QLabel>(window, objectname::fastEnd)->text(), QString("schnell"));
    QCOMPARE(control<QLabel>(window, objectname::slowEnd)->text(), QString("langsam"));
    QCOMPARE(control<QLabel>(window, objectname::speedCaption)->text(), QString("Geschwindigkeit"));
    QVERIFY(control<QLabel>(window, objectname::speedValue)->alignment() & Qt::AlignHCenter);

    auto *text1 = control<QPlainTextEdit>(window, objectname::descriptionPanel);
    QVERIFY(text1->toPlainText().isEmpty());
    QVERIFY(!text1->isReadOnly());
    QCOMPARE(text1->frameShape(), QFrame::NoFrame);
    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(text1->font().families().value(0), QString("Humanst521 BT"));
    QVERIFY(text1->font().families().contains("Gillius ADF"));

    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    QCOMPARE(window.speedBar(), speedBar);
    QCOMPARE(speedBar->orientation(), Qt::Horizontal);
    QCOMPARE(speedBar->singleStep(), 1);
    QCOMPARE(speedBar->pageStep(), 1);
}

// However small the user makes it, the window keeps every menu title, the
// speed bar's column and a canvas of 100 pixels.
void TestPlotWindow::shrunkToTheMinimum()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(0, 19);
    QTRY_COMPARE(window.size(), window.minimumSize());

    const QRect inner = window.centralWidget()->rect();
    const QRect canvas = window.canvas()->geometry();
    QVERIFY2(canvas.width() >= 100 && canvas.height() >= 100,
             qPrintable(u"canvas %1 x %2"_qs.arg(canvas.width()).arg(canvas.height())));
    QVERIFY(inner.contains(canvas));
    for (QLatin1StringView name :
         {objectname::speedCaption, objectname::fastEnd, objectname::speedValue, objectname::slowEnd}) {
        auto *label = control<QLabel>(window, name);
        QVERIFY2(inner.contains(label->geometry()), name.data());
        QVERIFY2(label->width() >= label->sizeHint().width(), name.data());
    }
    QVERIFY(inner.contains(window.speedBar()->geometry()));
    QVERIFY(!canvas.intersects(window.speedBar()->geometry()));

    QMenuBar *bar = window.menuBar();
    QCOMPARE(bar->height(), bar->sizeHint().height());  // one row
    for (QAction *menu : bar->actions()) {
        const QRect title = bar->actionGeometry(menu);
        QVERIFY2(!title.isEmpty() && bar->rect().contains(title), qPrintable(menu->text()));
    }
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
    QCOMPARE(entryAction(window, "no_entry"), nullptr);
    QCOMPARE(entryAction(window, "v0"), nullptr);  // a menu, not an entry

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
        // What tools trigger is the menu's own entry; a separator is none.
        QCOMPARE(entryAction(window, entry->objectName()), expected.separator ? nullptr : entry);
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
    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    QCOMPARE(speedBar->minimum(), 0);
    QCOMPARE(speedBar->maximum(), 30);
    QCOMPARE(speedBar->value(), 1);
    QCOMPARE(control<QLabel>(window, objectname::speedValue)->text(), QString("1"));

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
    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    speedBar->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(control<QLabel>(window, objectname::speedValue)->text(), label);
    QCOMPARE(QString::number(speedBar->value()), label);
}

void TestPlotWindow::speedLabelWhileDragging()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    auto *lblZoom = control<QLabel>(window, objectname::speedValue);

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
    const QRect track = speedBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage,
                                                          speedBar);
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
    QCOMPARE(control<QPlainTextEdit>(window, objectname::descriptionPanel)->geometry(), QRect(515, 56, 177, 400));
    QCOMPARE(control<QLabel>(window, objectname::speedCaption)->pos(), QPoint(515, 0));
    QCOMPARE(control<QLabel>(window, objectname::fastEnd)->pos(), QPoint(515, 16));
    QCOMPARE(control<QLabel>(window, objectname::slowEnd)->pos(), QPoint(630, 16));
    QCOMPARE(control<QLabel>(window, objectname::speedValue)->pos(), QPoint(563, 16));
    QCOMPARE(control<QScrollBar>(window, objectname::speedBar)->geometry(), QRect(515, 32, 177, 17));

    // Only the height counts: a wider window moves nothing.
    setInnerHeight(window, 900, 500);
    QCOMPARE(window.canvas()->geometry(), QRect(8, 0, 500, 492));
    QCOMPARE(control<QScrollBar>(window, objectname::speedBar)->geometry(), QRect(515, 32, 177, 17));
}

void TestPlotWindow::tinyWindowLeavesCanvasEmpty()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window asks for a minimum size, which a window manager (a tiling
    // one) may ignore: such a size is what this case stands for.
    window.setMinimumSize(0, 0);
    // 5 px = 75 twips, less than the 120 twips the canvas is shorter than wide.
    setInnerHeight(window, 629, 5);
    QCOMPARE(window.canvas()->geometry(), QRect(8, 0, 5, 0));
    // Drawing on a canvas with no height is harmless, and the figure is there
    // once the window grows again.
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    QVERIFY(drawEntry(window, "v2"));
    QCOMPARE(window.figure().segmentCount(), 21);
    setInnerHeight(window, 629, 410);
    verifyStar(grabCanvas(window));
}

void TestPlotWindow::v2DrawsItsStar()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(drawEntry(window, "v2"));
    QCOMPARE(control<QPlainTextEdit>(window, objectname::descriptionPanel)->toPlainText(),
             QString::fromUtf8("Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden "
                               "verbunden. Dauer von 20 Konjunktionen = ca. 31 Jahre.\n"
                               "Der Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\n"
                               "Max. 587,70\n"
                               "Min. 579,83"));
    QCOMPARE(window.figure().segmentCount(), 21);
    QCOMPARE(window.figure().dotCount(), 0);
    QCOMPARE(window.figure().scale(), 310.0f);
    const QImage first = grabCanvas(window);
    verifyStar(first);

    // Drawn again, the figure starts from a cleared canvas: the same picture.
    control<QPlainTextEdit>(window, objectname::descriptionPanel)->setPlainText("getippt");
    QVERIFY(drawEntry(window, "v2"));
    QCOMPARE(window.figure().segmentCount(), 21);
    QVERIFY(control<QPlainTextEdit>(window, objectname::descriptionPanel)->toPlainText().startsWith("Die Orte"));
    QCOMPARE(grabCanvas(window), first);

    // Another figure clears the star away: the picture equals that figure
    // drawn in a fresh window.
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    QVERIFY(drawEntry(window, "v1"));
    QCOMPARE(window.figure().segmentCount(), 834);
    PlotWindow fresh;
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    control<QScrollBar>(fresh, objectname::speedBar)->setValue(0);
    QVERIFY(drawEntry(fresh, "v1"));
    QCOMPARE(grabCanvas(window), grabCanvas(fresh));
    QVERIFY(grabCanvas(window) != first);
}

void TestPlotWindow::drawingSurvivesResize()
{
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    QVERIFY(drawEntry(window, "v2"));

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

void TestPlotWindow::choiceReturnsBeforeItsFigure()
{
    // A menu choice (here as the accessibility bus or a script makes it)
    // returns at once; its figure starts afterwards, on a thread of its own,
    // and the session tells when it starts and ends.
    std::atomic<bool> onWindowsThread{true};
    std::atomic<int> runs{0};
    PlotWindow *window = nullptr;
    FigureRunner runner = [&](const FigureSource &source, FigureContext &context) {
        const std::string entry = source.name();
        onWindowsThread = QThread::currentThread() == window->thread();
        ++runs;
        return runFigure(entry, context);
    };
    PlotWindow plotWindow(runner);
    window = &plotWindow;
    auto *session = plotWindow.findChild<FigureSession *>();
    QVERIFY(session);
    QSignalSpy started(&plotWindow, &PlotWindow::figureStarted);
    QSignalSpy finished(&plotWindow, &PlotWindow::figureFinished);
    control<QScrollBar>(plotWindow, objectname::speedBar)->setValue(3);

    entryAction(plotWindow, "v2")->trigger();
    QCOMPARE(runs.load(), 0);
    QCOMPARE(started.count(), 0);
    QVERIFY(session->isDrawing());

    QVERIFY(finished.wait(20000));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QString("v2"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString("v2"));
    QVERIFY(!session->isDrawing());
    QCOMPARE(runs.load(), 1);
    QVERIFY(!onWindowsThread);
    QCOMPARE(plotWindow.figure().segmentCount(), 21);
}

void TestPlotWindow::inputDuringFigureWaits()
{
    // The offscreen platform delivers a trigger or a close at once, so this
    // drives the window's own holding back: a choice and a close given during
    // a figure take effect after it, in order; what follows the close never runs.
    QStringList log;
    PlotWindow *window = nullptr;
    QSize canvasDuringFigure;
    FigureRunner runner = [&](const FigureSource &source, FigureContext &context) {
        const std::string entry = source.name();
        log << QString::fromUtf8(entry.data(), qsizetype(entry.size()));
        if (entry != "v2")
            return true;
        context.surface.clear();
        onWindowThread(window, [&] {
            entryAction(*window, "v3")->trigger();
            window->close();
            entryAction(*window, "v1")->trigger();
            window->resize(800, 600 + window->menuBar()->height());
            QTest::qWait(50);
            canvasDuringFigure = window->canvas()->size();
        });
        log << "v2 ends";
        return true;
    };
    PlotWindow plotWindow(runner);
    window = &plotWindow;
    plotWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plotWindow));
    const QSize canvasBefore = plotWindow.canvas()->size();
    auto *session = plotWindow.findChild<FigureSession *>();

    entryAction(plotWindow, "v2")->trigger();
    QTRY_VERIFY(!plotWindow.isVisible());
    QVERIFY(!session->isDrawing());
    QCOMPARE(log, (QStringList{"v2", "v2 ends", "v3"}));
    QCOMPARE(canvasDuringFigure, canvasBefore);
    QCOMPARE(plotWindow.canvas()->size(), QSize(600, 592));
}

void TestPlotWindow::heldInputKeepsItsOrder()
{
    // Keys given to the window while a figure draws reach it afterwards, in
    // order with a menu choice given between them; Escape alone gets through
    // at once. Keys go to the window as the platform hands them over.
    QStringList log;
    QString textWhenV3Began;
    PlotWindow *window = nullptr;
    QPlainTextEdit *text1 = nullptr;
    FigureRunner runner = [&](const FigureSource &source, FigureContext &context) {
        const std::string entry = source.name();
        if (entry == "v3") {
            onWindowThread(window, [&] { textWhenV3Began = text1->toPlainText(); });
            return true;
        }
        context.surface.clear();
        onWindowThread(window, [&] {
            QWindow *handle = window->windowHandle();
            QTest::keyClick(handle, 'a');
            QTest::keyClick(handle, 'b');
            entryAction(*window, "v3")->trigger();
            QTest::keyClick(handle, 'c');
            QTest::keyClick(handle, Qt::Key_Escape);
            log << "typed: " + text1->toPlainText();
        });
        return true;
    };
    PlotWindow plotWindow(runner);
    window = &plotWindow;
    text1 = control<QPlainTextEdit>(plotWindow, objectname::descriptionPanel);
    // Escape reaches the window's action that stops the figure.
    connect(control<QAction>(plotWindow, objectname::stopFigure), &QAction::triggered, &plotWindow,
            [&log] { log << "Escape"; });
    plotWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&plotWindow));
    text1->setFocus();
    QVERIFY(text1->hasFocus());
    auto *session = plotWindow.findChild<FigureSession *>();

    entryAction(plotWindow, "v2")->trigger();
    QTRY_VERIFY(!session->isDrawing());
    QCOMPARE(log, (QStringList{"Escape", "typed: "}));
    QCOMPARE(textWhenV3Began, QString("ab"));
    QCOMPARE(text1->toPlainText(), QString("abc"));
}

void TestPlotWindow::stopEndsTheFigureAfterItsPass()
{
    // A stop given during a pass ends the figure once that pass has ended:
    // what it drew stays, and a choice held back meanwhile then runs.
    std::atomic<int> passes{0};
    PlotWindow *window = nullptr;
    FigureSession *session = nullptr;
    QStringList log;
    FigureRunner runner = [&](const FigureSource &source, FigureContext &context) {
        const std::string entry = source.name();
        log << QString::fromUtf8(entry.data(), qsizetype(entry.size()));
        if (entry != "v2")
            return true;
        Surface &surface = context.surface;
        surface.setScale(310);
        surface.clear();
        for (;;) {
            const int pass = ++passes;
            surface.segment(10, float(pass), 300, float(pass));
            if (pass == 3)
                onWindowThread(window, [&] {
                    entryAction(*window, "v3")->trigger();
                    session->stop();
                });
            if (!surface.endPass(Surface::Present::Now))
                break;
        }
        surface.endFigure();
        return true;
    };
    PlotWindow plotWindow(runner);
    window = &plotWindow;
    session = plotWindow.findChild<FigureSession *>();
    QSignalSpy finished(session, &FigureSession::figureFinished);
    plotWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plotWindow));

    entryAction(plotWindow, "v2")->trigger();
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(passes.load(), 3);
    QCOMPARE(plotWindow.figure().segmentCount(), 3);
    QCOMPARE(log, (QStringList{"v2", "v3"}));
    // Stopping with no figure drawing does nothing.
    session->stop();
    QVERIFY(!session->isDrawing());
}

void TestPlotWindow::stopKeepsAPacedFigure()
{
    // v2 at speed 30 takes 21 pauses of 0.3 s; stopped after its first
    // passes, it keeps them and ends well before the figure would.
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control<QScrollBar>(window, objectname::speedBar)->setValue(30);
    auto *session = window.findChild<FigureSession *>();
    QSignalSpy finished(session, &FigureSession::figureFinished);
    connect(session, &FigureSession::figureStarted, session,
            [session] { QTimer::singleShot(700, session, &FigureSession::stop); });
    QElapsedTimer figure;
    figure.start();
    entryAction(window, "v2")->trigger();
    QVERIFY(finished.wait(20000));
    const qsizetype kept = qsizetype(window.figure().segmentCount());
    QVERIFY2(kept >= 1 && kept < 21, qPrintable(QString::number(kept)));
    QVERIFY2(figure.elapsed() < 6000, qPrintable(QString::number(figure.elapsed())));
    const QImage image = grabCanvas(window);
    QVERIFY(inkNear(image, toPixel((earthAtConjunction(1) + earthAtConjunction(2)) / 2, image.size()), 1));
}

void TestPlotWindow::closingWhileDrawingEndsTheFigure()
{
    // The window goes (the program quits) while a figure draws: the figure
    // is stopped and waited for before the canvas it draws on goes.
    auto window = std::make_unique<PlotWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    control<QScrollBar>(*window, objectname::speedBar)->setValue(30);
    QSignalSpy started(window->findChild<FigureSession *>(), &FigureSession::figureStarted);
    entryAction(*window, "pl_aus2")->trigger();
    QVERIFY(started.wait());
    QTest::qWait(400);
    QElapsedTimer gone;
    gone.start();
    window.reset();
    QVERIFY2(gone.elapsed() < 5000, qPrintable(QString::number(gone.elapsed())));
}

// Notes, on the window's thread, how many primitives each paint of the canvas found.
class PaintLog : public QObject {
public:
    explicit PaintLog(const PlotWindow &window) : m_figure(window.figure())
    {
        window.canvas()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::lock_guard lock(mutex);
            paints.push_back({clock.nsecsElapsed(), qsizetype(m_figure.segmentCount() + m_figure.dotCount())});
        }
        return false;
    }
    struct Paint {
        qint64 nanoseconds;
        qsizetype primitives;
    };
    std::mutex mutex;
    std::vector<Paint> paints;
    QElapsedTimer clock;

private:
    const FigurePicture &m_figure;
};

void TestPlotWindow::passesReachScreen()
{
    // A pass followed by a pause the user should see is on the screen before
    // the figure goes on; passes that follow one another without such a
    // pause are painted at most once per display frame while the figure
    // draws, and the figure's end is painted.
    std::unique_ptr<PaintLog> log;
    qsizetype paintedAfterPausedPass = -1;
    qint64 stretchBegins = 0, stretchEnds = 0;
    FigureRunner runner = [&](const FigureSource &, FigureContext &context) {
        Surface &surface = context.surface;
        surface.setScale(310);
        surface.clear();
        surface.segment(10, 10, 300, 300);
        surface.endPass(Surface::Present::WhenDue);
        surface.segment(10, 300, 300, 10);
        surface.endPass(Surface::Present::Now);
        {
            std::lock_guard lock(log->mutex);
            paintedAfterPausedPass = log->paints.empty() ? -1 : log->paints.back().primitives;
        }
        // Whatever the clear asked the toolkit to paint is done before the stretch.
        QThread::msleep(50);
        stretchBegins = log->clock.nsecsElapsed();
        for (int pass = 0; log->clock.nsecsElapsed() - stretchBegins < 300'000'000; ++pass) {
            surface.dot(155, float(pass % 300));
            surface.endPass(Surface::Present::WhenDue);
        }
        stretchEnds = log->clock.nsecsElapsed();
        surface.endFigure();
        return true;
    };
    PlotWindow plotWindow(runner);
    plotWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plotWindow));
    log = std::make_unique<PaintLog>(plotWindow);
    log->clock.start();
    auto *session = plotWindow.findChild<FigureSession *>();

    plotWindow.chooseEntry("v2");  // the runner draws its own
    QTRY_VERIFY_WITH_TIMEOUT(!session->isDrawing(), 10000);
    QCOMPARE(paintedAfterPausedPass, 2);

    std::vector<qint64> during;
    for (const PaintLog::Paint &paint : log->paints)
        if (paint.nanoseconds > stretchBegins && paint.nanoseconds < stretchEnds)
            during.push_back(paint.nanoseconds);
    QVERIFY2(!during.empty(), "no frame painted while the figure drew");
    for (std::size_t i = 1; i < during.size(); ++i)
        QVERIFY2(during[i] - during[i - 1] > 12'000'000,
                 qPrintable(QString("paints %1 ns apart").arg(during[i] - during[i - 1])));
    const qsizetype all = qsizetype(plotWindow.figure().segmentCount() + plotWindow.figure().dotCount());
    QVERIFY(all > 2);
    QCOMPARE(log->paints.back().primitives, all);
    const QImage image = grabCanvas(plotWindow);
    QVERIFY(inkNear(image, toPixel({155, 299}, image.size()), 2));
}

void TestPlotWindow::figureKeepsWhatItsThreadDrew()
{
    // Saving and printing read the window's figure: layers with their
    // scales, segments and dots, exactly as the figure's thread handed them
    // over, the scale through the window's thread.
    FigureRunner runner = [](const FigureSource &, FigureContext &context) {
        Surface &surface = context.surface;
        surface.setScale(100);
        surface.clear();
        surface.segment(1.5f, 2.25f, 98, 3);
        surface.endPass(Surface::Present::WhenDue);
        surface.setScale(200);  // without a clear: a second layer
        surface.dot(150.125f, 7);
        surface.dot(-3, 201);
        surface.endPass(Surface::Present::WhenDue);
        surface.endFigure();
        return true;
    };
    PlotWindow window(runner);
    auto *session = window.findChild<FigureSession *>();
    window.chooseEntry("v2");  // the runner draws its own
    QTRY_VERIFY(!session->isDrawing());

    const FigurePicture &figure = window.figure();
    QCOMPARE(figure.layerCount(), std::size_t(2));
    const FigurePicture::Layer &first = figure.layer(0);
    QCOMPARE(first.scale(), 100.0f);
    QCOMPARE(first.segments().size(), std::size_t(1));
    QCOMPARE(first.segments()[0].x1, 1.5f);
    QCOMPARE(first.segments()[0].y1, 2.25f);
    QCOMPARE(first.segments()[0].x2, 98.0f);
    QCOMPARE(first.segments()[0].y2, 3.0f);
    QVERIFY(first.dots().empty());
    const FigurePicture::Layer &second = figure.layer(1);
    QCOMPARE(second.scale(), 200.0f);
    QVERIFY(second.segments().empty());
    QList<QPointF> dots;
    for (const DrawnDot &dot : second.dots())
        dots << QPointF(dot.x, dot.y);
    QCOMPARE(dots, (QList<QPointF>{{150.125, 7}, {-3, 201}}));
    QCOMPARE(figure.scale(), 200.0f);
}

void TestPlotWindow::idleWindowPaintsNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("paints");
    QTest::newRow("speed bar") << "hscZoom" << false;
    // The caret blinks where the user types: the counting sees repaints.
    QTest::newRow("description panel") << "Text1" << true;
}

// Once a figure has ended, its last dots are on the screen, nothing changes
// and nothing is painted: no caret blinks in the description panel unless it
// has the focus.
void TestPlotWindow::idleWindowPaintsNothing()
{
    QFETCH(QString, focus);
    QFETCH(bool, paints);
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);

    struct PaintCounter : QObject {
        QWidget *window;
        QStringList painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event->type() == QEvent::Paint && widget && widget->window() == window)
                painted << (widget->objectName().isEmpty() ? widget->parentWidget()->objectName()
                                                           : widget->objectName());
            return false;
        }
    } counter;
    counter.window = &window;
    connect(&window, &PlotWindow::figureFinished, &counter, [&counter] { qApp->installEventFilter(&counter); });
    QVERIFY(drawEntry(window, "v2"));
    control<QWidget>(window, focus)->setFocus();
    // Longer than the caret's blink, which has it painted twice.
    QTest::qWait(std::max(1500, 2 * QGuiApplication::styleHints()->cursorFlashTime()));
    qApp->removeEventFilter(&counter);
    if (paints)
        QVERIFY(!counter.painted.isEmpty());
    else
        QCOMPARE(counter.painted, QStringList());
}

// A canvas of its own, 400 pixels square on the screen, whose paints are
// counted once it has settled.
struct CountedCanvas : QObject {
    bool showAndSettle()
    {
        canvas.resize(400, 400);
        canvas.show();
        if (!QTest::qWaitForWindowExposed(&canvas))
            return false;
        QTest::qWait(50);
        canvas.installEventFilter(this);
        return true;
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    FigurePicture figure;
    Canvas canvas{figure};
    int paints = 0;
};

// A paint that finds work outside its own area leaves that area owed; when
// the figure's end then shows it at once, no second paint may follow, or the
// idle window paints after the figure.
void TestPlotWindow::changeFoundWhilePaintingIsPaintedOnce()
{
    CountedCanvas counted;
    QVERIFY(counted.showAndSettle());
    FigurePicture &figure = counted.figure;
    Canvas &canvas = counted.canvas;
    const int &paints = counted.paints;

    figure.addSegment(6.f, 6.f, 9.f, 9.f);  // far from the corner painted next
    canvas.repaint(QRect(0, 0, 8, 8));
    QCOMPARE(paints, 1);
    canvas.showPending();
    QCOMPARE(paints, 2);
    QTest::qWait(100);
    QCOMPARE(paints, 2);
    // The segment runs from (243, 243) to (364, 364) of the 400-pixel canvas.
    const QImage image = canvas.grab().toImage();
    QVERIFY(inkNear(image, QPoint(303, 303) * image.width() / 400, 2));
}

// While a figure draws, every paint finds newer primitives outside its own
// area. Those are shown a frame later, not by a paint at once: paints that
// follow each other without pause would take the processor from the figure.
void TestPlotWindow::changesArrivingWhilePaintingArePaintedByFrame()
{
    CountedCanvas counted;
    QVERIFY(counted.showAndSettle());
    FigurePicture &figure = counted.figure;
    Canvas &canvas = counted.canvas;
    const int &paints = counted.paints;

    // A dot at every turn of the event loop, as a figure's thread adds them,
    // each a few pixels from the last, far from the corner painted first.
    float along = 2.f;
    QTimer adding;
    QObject::connect(&adding, &QTimer::timeout, [&] {
        figure.addDot(along, 8.f);
        along = along < 9.f ? along + 0.1f : 2.f;
    });
    adding.start(0);
    figure.addDot(8.f, 8.f);
    canvas.repaint(QRect(0, 0, 8, 8));
    QElapsedTimer span;
    span.start();
    QTest::qWait(320);
    adding.stop();
    const qint64 frames = span.elapsed() / 16;
    QVERIFY2(paints <= frames + 3, qPrintable(QString("%1 paints in %2 ms").arg(paints).arg(span.elapsed())));
    QVERIFY2(paints >= 2, "what the first paint found outside itself was never shown");
}

// A figure's text drawn in the window as an entry is (what --figure does at
// start): its description in the panel, its caption for the canvas and the
// saved picture, its primitives kept, and the animation made from its text.
void TestPlotWindow::ownFigureInTheWindow()
{
    const QString text = u"konjunktion;T=Fünf Zacken;B=Eigene%0D%0AFigur;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs;
    PlotWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    window.chooseEntry(text);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.last().at(0).toString(), text);
    QCOMPARE(window.figure().segmentCount(), std::size_t(21));
    QCOMPARE(window.figure().caption, std::string("Fünf Zacken"));
    QCOMPARE(window.findChild<QPlainTextEdit *>(u"Text1"_qs)->toPlainText(), u"Eigene\nFigur"_qs);
    QCOMPARE(window.canvas()->accessibleName(), u"Fünf Zacken"_qs);

    // The same primitives as v2's.
    const auto entry = drawEntry("v2");
    QVERIFY(entry);
    for (std::size_t i = 0; i < 21; ++i) {
        const DrawnSegment &own = window.figure().layer(0).segments()[i];
        const DrawnSegment &star = entry->layer(0).segments()[i];
        QVERIFY(own.x1 == star.x1 && own.y1 == star.y1 && own.x2 == star.x2 && own.y2 == star.y2);
    }
}

QTEST_MAIN(TestPlotWindow)
#include "tst_plotwindow.moc"
