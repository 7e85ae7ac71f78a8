#include "inputhold.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

using namespace zorvane;

namespace {

// A window with a line to type into and an Escape action, logging what
// reaches it: the line's text at each step, Escape and kept commands.
struct Window {
    QWidget widget;
    QLineEdit *line = new QLineEdit(&widget);
    QStringList log;
    InputHold hold;
    Window()
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(line);
        auto *escape = new QAction(&widget);
        escape->setShortcut(Qt::Key_Escape);
        widget.addAction(escape);
        QObject::connect(escape, &QAction::triggered, &widget, [this] { log << "Escape"; });
        QObject::connect(&hold, &InputHold::entryDue, &widget, [this](const FigureSource &entry) {
            log << QString::fromStdString(entry.name()) + " after " + line->text();
        });
        QObject::connect(&hold, &InputHold::closeDue, &widget, [this] { log << "close"; });
    }
    [[nodiscard]] bool show()
    {
        widget.show();
        if (!QTest::qWaitForWindowActive(&widget))
            return false;
        line->setFocus();
        return line->hasFocus();
    }
    void type(char key) { QTest::keyClick(widget.windowHandle(), key); }
};

// Where the mouse moves that reach a window were.
struct MoveLog : QObject {
    QList<QPoint> moves;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            moves << static_cast<QMouseEvent *>(event)->position().toPoint();
        return false;
    }
};

}  // namespace

class TestInputHold : public QObject {
    Q_OBJECT
private slots:
    void heldInputComesBackInOrder();
    void releaseStopsWhereAFigureBegins();
    void closeDropsWhatFollows();
    void aRunOfMovesLeavesWhereItEnded();
};

void TestInputHold::heldInputComesBackInOrder()
{
    // Keys wait, in order with a command kept between them; Escape alone
    // gets through at once; after the release input goes straight through.
    Window window;
    QVERIFY(window.show());
    window.hold.hold();
    QVERIFY(window.hold.isHolding());
    window.type('a');
    window.hold.keepEntry(*FigureSource::entry("v3"));
    window.type('b');
    QTest::keyClick(window.widget.windowHandle(), Qt::Key_Escape);
    QCOMPARE(window.line->text(), QString());
    QCOMPARE(window.log, QStringList{"Escape"});

    window.hold.release();
    QVERIFY(!window.hold.isHolding());
    QCOMPARE(window.line->text(), QString("ab"));
    QCOMPARE(window.log, (QStringList{"Escape", "v3 after a"}));
    window.type('c');
    QCOMPARE(window.line->text(), QString("abc"));
}

void TestInputHold::releaseStopsWhereAFigureBegins()
{
    // A kept entry that begins a figure holds again: what followed it waits
    // for the end of that figure.
    Window window;
    QVERIFY(window.show());
    QObject::connect(&window.hold, &InputHold::entryDue, &window.widget, [&window] { window.hold.hold(); });
    window.hold.hold();
    window.type('a');
    window.hold.keepEntry(*FigureSource::entry("v3"));
    window.type('b');
    window.hold.release();
    QVERIFY(window.hold.isHolding());
    QCOMPARE(window.line->text(), QString("a"));
    window.type('c');
    QCOMPARE(window.line->text(), QString("a"));
    window.hold.release();
    QCOMPARE(window.line->text(), QString("abc"));
    QCOMPARE(window.log, QStringList{"v3 after a"});
}

void TestInputHold::closeDropsWhatFollows()
{
    Window window;
    QVERIFY(window.show());
    window.hold.hold();
    window.type('a');
    window.hold.keepClose();
    window.type('b');
    window.hold.keepEntry(*FigureSource::entry("v3"));
    window.hold.release();
    QCOMPARE(window.log, QStringList{"close"});
    QCOMPARE(window.line->text(), QString("a"));
    QVERIFY(!window.hold.isHolding());
}

void TestInputHold::aRunOfMovesLeavesWhereItEnded()
{
    // Moves with the same buttons come back as the last of them; a press
    // between two runs keeps both runs' ends around it.
    Window window;
    QVERIFY(window.show());
    MoveLog log;
    window.widget.windowHandle()->installEventFilter(&log);
    QWindow *handle = window.widget.windowHandle();
    window.hold.hold();
    for (int x = 10; x <= 50; x += 10)
        QTest::mouseMove(handle, QPoint(x, 5));
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(50, 5));
    for (int x = 60; x <= 80; x += 10)
        QTest::mouseMove(handle, QPoint(x, 5));
    QCOMPARE(log.moves, QList<QPoint>());
    window.hold.release();
    QCOMPARE(log.moves, (QList<QPoint>{{50, 5}, {80, 5}}));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(80, 5));
}

QTEST_MAIN(TestInputHold)
#include "tst_inputhold.moc"
