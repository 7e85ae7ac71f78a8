// zorvane for everyone, headless: by keyboard alone, under a dark colour
// scheme, with a large system font, with a name for every control, and with
// a way out of a long figure.

#include "canvas.h"
#include "controls.h"
#include "editorobjectnames.h"
#include "figuredialog.h"
#include "plotobjectnames.h"
#include "plotwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace zorvane;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme as desktops ship it: light text on dark grounds.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 238));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(238, 238, 238));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 238));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    dark.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipText, QColor(238, 238, 238));
    return dark;
}

// Where a label's text is drawn, in its parent's coordinates.
QRect textRect(const QLabel *label)
{
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), label->sizeHint(), label->geometry());
}

void showAndFocus(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void menuMnemonics_data();
    void menuMnemonics();
    void f10OpensTheMenus();
    void focusOrder();
    void speedBarKeys_data();
    void speedBarKeys();
    void namesOfControls();
    void contrast_data();
    void contrast();
    void largeText_data();
    void largeText();
    void escapeStopsTheFigure();
    void canvasTellsWhatItShows();
    void figureDialogByKeyboard();
    void figureDialogNames();
    void figureDialogFits_data();
    void figureDialogFits();
};

void TestAccessibility::cleanup()
{
    QApplication::setPalette(QPalette());
    QApplication::setFont(QFont());
    QApplication::closeAllWindows();
}

void TestAccessibility::menuMnemonics_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("key");
    QTest::newRow("Venus") << "v0" << int(Qt::Key_V);
    QTest::newRow("Jupiter") << "ju" << int(Qt::Key_J);
    QTest::newRow("Merkur") << "me" << int(Qt::Key_M);
    QTest::newRow("Mars") << "ma" << int(Qt::Key_A);
    QTest::newRow("Saturn") << "sa" << int(Qt::Key_S);
    QTest::newRow("Uranus") << "ur" << int(Qt::Key_U);
    QTest::newRow("Neptun") << "ne" << int(Qt::Key_N);
    QTest::newRow("Pluto") << "pl" << int(Qt::Key_P);
    QTest::newRow("Erde") << "er" << int(Qt::Key_E);
}

void TestAccessibility::menuMnemonics()
{
    QFETCH(QString, menu);
    QFETCH(int, key);
    PlotWindow window;
    showAndFocus(window);
    // Typed in the description panel, Alt and the letter open the menu
    // instead of typing the letter.
    auto *text1 = control<QPlainTextEdit>(window, objectname::descriptionPanel);
    text1->setFocus();
    QTRY_VERIFY(text1->hasFocus());
    auto *planetMenu = control<QMenu>(window, menu);
    QCOMPARE(QKeySequence::mnemonic(planetMenu->title()), QKeySequence(Qt::ALT | Qt::Key(key)));
    QTest::keyClick(text1, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(planetMenu->isVisible());
    QVERIFY(text1->toPlainText().isEmpty());
    planetMenu->close();
}

void TestAccessibility::f10OpensTheMenus()
{
    PlotWindow window;
    showAndFocus(window);
    QTest::keyClick(&window, Qt::Key_F10);
    QTRY_VERIFY(control<QMenu>(window, QStringLiteral("v0"))->isVisible());
    QCOMPARE(window.menuBar()->activeAction(), control<QMenu>(window, QStringLiteral("v0"))->menuAction());
    control<QMenu>(window, QStringLiteral("v0"))->close();
}

void TestAccessibility::focusOrder()
{
    PlotWindow window;
    showAndFocus(window);
    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    auto *text1 = control<QPlainTextEdit>(window, objectname::descriptionPanel);
    // The speed bar has the focus at start; Tab goes on to the panel and
    // the canvas, which takes it for its keys, and back to the bar.
    QTRY_COMPARE(QApplication::focusWidget(), speedBar);
    QCOMPARE(window.canvas()->focusPolicy(), Qt::StrongFocus);

    QTest::keyClick(speedBar, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), text1);
    // The panel stays editable, but Tab leaves it, both ways, typing nothing.
    QTest::keyClicks(text1, "Notiz");
    QTest::keyClick(text1, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), window.canvas());
    QTest::keyClick(window.canvas(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), speedBar);
    text1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), text1);
    QTest::keyClick(text1, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), speedBar);
    QCOMPARE(text1->toPlainText(), QString("Notiz"));
}

void TestAccessibility::speedBarKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("right") << int(Qt::Key_Right) << 2;
    QTest::newRow("left") << int(Qt::Key_Left) << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << 2;
    QTest::newRow("down") << int(Qt::Key_Down) << 0;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 2;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0;
    QTest::newRow("home") << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 30;
}

void TestAccessibility::speedBarKeys()
{
    QFETCH(int, key);
    QFETCH(int, value);
    PlotWindow window;
    showAndFocus(window);
    auto *speedBar = control<QScrollBar>(window, objectname::speedBar);
    QTRY_VERIFY(speedBar->hasFocus());
    QTest::keyClick(speedBar, Qt::Key(key));
    QCOMPARE(speedBar->value(), value);
    QCOMPARE(control<QLabel>(window, objectname::speedValue)->text(), QString::number(value));
}

void TestAccessibility::namesOfControls()
{
    PlotWindow window;
    showAndFocus(window);
    auto name = [](QObject *object) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    auto description = [](QObject *object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
    };
    QCOMPARE(name(&window), QString("Planeten"));
    QCOMPARE(name(control<QScrollBar>(window, objectname::speedBar)), QString("Geschwindigkeit"));
    QVERIFY(description(control<QScrollBar>(window, objectname::speedBar)).contains("30 (langsam)"));
    QCOMPARE(name(control<QPlainTextEdit>(window, objectname::descriptionPanel)), QString("Beschreibung der Figur"));
    QCOMPARE(name(control<QLabel>(window, objectname::speedCaption)), QString("Geschwindigkeit"));
    QCOMPARE(control<QLabel>(window, objectname::speedCaption)->buddy(),
             control<QScrollBar>(window, objectname::speedBar));
    QCOMPARE(name(control<QLabel>(window, objectname::fastEnd)), QString("schnell"));
    QCOMPARE(name(control<QLabel>(window, objectname::slowEnd)), QString("langsam"));
    QCOMPARE(name(control<QLabel>(window, objectname::speedValue)), QString("1"));
    QVERIFY(!description(control<QLabel>(window, objectname::speedValue)).isEmpty());
    QVERIFY(!name(window.canvas()).isEmpty());
    // The menu bar's items read as the planets, without the mnemonic's mark.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window.menuBar());
    QStringList titles;
    for (int i = 0; i < bar->childCount(); ++i)
        titles << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(titles,
             (QStringList{"Venus", "Jupiter", "Merkur", "Mars", "Saturn", "Uranus", "Neptun", "Pluto", "Erde"}));
}

void TestAccessibility::contrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("default palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestAccessibility::contrast()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    PlotWindow window;
    showAndFocus(window);

    // Every text against the ground it is drawn on, as the widget's palette has them.
    struct Pair {
        QPalette::ColorRole text, ground;
    };
    auto check = [](QWidget *widget, std::initializer_list<Pair> pairs) {
        for (const Pair &pair : pairs) {
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QColor text = widget->palette().color(group, pair.text);
                const QColor ground = widget->palette().color(group, pair.ground);
                const double ratio = contrastRatio(text, ground);
                QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2 on %3 is %4:1")
                                                      .arg(widget->objectName(), text.name(), ground.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
        }
    };
    for (QLatin1StringView label :
         {objectname::fastEnd, objectname::slowEnd, objectname::speedCaption, objectname::speedValue})
        check(control<QLabel>(window, label), {{QPalette::WindowText, QPalette::Window}});
    auto *text1 = control<QPlainTextEdit>(window, objectname::descriptionPanel);
    check(text1, {{QPalette::Text, QPalette::Base}, {QPalette::HighlightedText, QPalette::Highlight}});
    // The panel's ground stays the fixed light grey, whatever the scheme.
    QCOMPARE(text1->palette().color(QPalette::Base), QColor(212, 208, 200));
    check(window.menuBar(), {{QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button}});
    // The menus' selection colours are the desktop's own, not the program's.
    for (QMenu *menu : window.findChildren<QMenu *>())
        check(menu, {{QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Window}});
    // What the panel shows is drawn in those colours.
    text1->setPlainText("IIIIIIIIIIII");
    const QImage panel = text1->viewport()->grab().toImage();
    int inked = 0;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            inked += qGray(panel.pixel(x, y)) < 64;
    QVERIFY(inked > 20);
}

void TestAccessibility::largeText_data()
{
    QTest::addColumn<qreal>("pointSize");  // 0: the system's
    QTest::newRow("system font") << qreal(0);
    QTest::newRow("16 pt") << qreal(16);
}

void TestAccessibility::largeText()
{
    QFETCH(qreal, pointSize);
    if (pointSize > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
    }
    PlotWindow window;
    showAndFocus(window);
    QWidget *inner = window.centralWidget();

    // Every menu title whole in the menu bar, none behind its overflow arrow.
    QMenuBar *bar = window.menuBar();
    for (QAction *menu : bar->actions()) {
        const QRect title = bar->actionGeometry(menu);
        QVERIFY2(!title.isEmpty() && bar->rect().contains(title), qPrintable(menu->text()));
    }
    if (auto *overflow = bar->findChild<QToolButton *>("qt_menubar_ext_button"))
        QVERIFY(!overflow->isVisible());

    // Every label's text whole and inside the window.
    QList<QRect> places;
    for (QLatin1StringView name :
         {objectname::speedCaption, objectname::fastEnd, objectname::speedValue, objectname::slowEnd}) {
        auto *label = control<QLabel>(window, name);
        QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
                 name.data());
        QVERIFY2(inner->rect().contains(textRect(label)), name.data());
        places << textRect(label);
    }
    // Nothing overlaps: the texts, the speed bar, the panel and the canvas.
    places << control<QScrollBar>(window, objectname::speedBar)->geometry()
           << control<QPlainTextEdit>(window, objectname::descriptionPanel)->geometry() << window.canvas()->geometry();
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = i + 1; j < places.size(); ++j)
            QVERIFY2(!places[i].intersects(places[j]), qPrintable(QString("places %1 and %2").arg(i).arg(j)));
    // "schnell", the value and "langsam" in one row above the bar.
    QCOMPARE(control<QLabel>(window, objectname::fastEnd)->y(), control<QLabel>(window, objectname::slowEnd)->y());
}

void TestAccessibility::escapeStopsTheFigure()
{
    PlotWindow window;
    showAndFocus(window);
    control<QScrollBar>(window, objectname::speedBar)->setValue(30);  // v2's 21 passes take 6.3 s
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    // What the canvas holds and tells at each figure's end.
    QStringList endings;
    QList<qsizetype> segmentsAtEnd;
    connect(&window, &PlotWindow::figureFinished, &window, [&] {
        endings << QAccessible::queryAccessibleInterface(window.canvas())->text(QAccessible::Description);
        segmentsAtEnd << window.figure().segmentCount();
    });
    entryAction(window, "v2")->trigger();
    QTRY_VERIFY(window.figure().segmentCount() >= 2);
    // A busy pointer while it draws; a choice given meanwhile waits.
    QCOMPARE(window.canvas()->cursor().shape(), Qt::BusyCursor);
    entryAction(window, "v1")->trigger();
    QCOMPARE(started.count(), 1);

    QElapsedTimer sinceEscape;
    sinceEscape.start();
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(finished.count(), 1);
    // At most the pass it was in and its pause.
    QVERIFY2(sinceEscape.elapsed() < 1000, qPrintable(QString::number(sinceEscape.elapsed())));
    const qsizetype drawn = segmentsAtEnd.value(0);
    QVERIFY2(drawn >= 2 && drawn < 21, qPrintable(QString::number(drawn)));
    QCOMPARE(endings, QStringList{"Die Figur wurde angehalten."});

    // The held-back choice follows, as after a normal end; Escape stops it too.
    QTRY_COMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toString(), QString("v1"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(!window.canvas()->testAttribute(Qt::WA_SetCursor));
    const qsizetype v1Drawn = window.figure().segmentCount();
    QTest::qWait(400);
    QCOMPARE(window.figure().segmentCount(), v1Drawn);
    // Escape with no figure drawing does nothing.
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(started.count(), 2);
}

void TestAccessibility::canvasTellsWhatItShows()
{
    PlotWindow window;
    showAndFocus(window);
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(window.canvas());
    QCOMPARE(canvas->role(), QAccessible::Graphic);
    QCOMPARE(canvas->text(QAccessible::Name), QString("Zeichenfläche"));
    QCOMPARE(canvas->text(QAccessible::Description), QString("Noch keine Figur gewählt."));

    QString nameWhileDrawing, descriptionWhileDrawing;
    connect(&window, &PlotWindow::figureStarted, &window, [&] {
        nameWhileDrawing = canvas->text(QAccessible::Name);
        descriptionWhileDrawing = canvas->text(QAccessible::Description);
    });
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    entryAction(window, "ma_geo")->trigger();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(nameWhileDrawing, QString("Mars geozentrisch"));
    QCOMPARE(descriptionWhileDrawing, QString("Die Figur wird gezeichnet."));
    QCOMPARE(canvas->text(QAccessible::Name), QString("Mars geozentrisch"));
    QCOMPARE(canvas->text(QAccessible::Description), QString("Die Figur ist vollständig."));
}

namespace {

// Ctrl+E in the window opens the dialog; it is there once its figure is checked.
FigureDialog *openFigureDialog(PlotWindow &window, const char *entry)
{
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    entryAction(window, entry)->trigger();
    if (!QTest::qWaitFor([&] { return finished.count() == 1; }, 20000))
        qWarning("%s did not finish", entry);
    QTest::keyClick(window.windowHandle(), Qt::Key_E, Qt::ControlModifier);
    auto *dialog = window.findChild<FigureDialog *>(objectname::figureDialog);
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->checkedFigure().has_value(); }, 10000))
        qFatal("no figure dialog with a checked figure");
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog is not active");
    return dialog;
}

// The dialog's controls a person works with, as far as they are shown.
QList<QWidget *> shownInputs(QWidget &dialog)
{
    QList<QWidget *> inputs;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        const bool input = qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
                           || qobject_cast<QAbstractButton *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
                           || (qobject_cast<QGroupBox *>(widget) && static_cast<QGroupBox *>(widget)->isCheckable());
        // An editable box's own line is the box's.
        const bool inner = qobject_cast<QComboBox *>(widget->parentWidget());
        if (input && !inner && widget->isVisibleTo(&dialog))
            inputs << widget;
    }
    return inputs;
}

// The letter Alt takes for a control: its label's, or its own text's.
QKeySequence mnemonicOf(QWidget &dialog, QWidget *input)
{
    if (auto *button = qobject_cast<QAbstractButton *>(input))
        return QKeySequence::mnemonic(button->text());
    if (auto *group = qobject_cast<QGroupBox *>(input))
        return QKeySequence::mnemonic(group->title());
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == input)
            return QKeySequence::mnemonic(label->text());
    return {};
}

}  // namespace

// Every control by Tab, and by its own letter with Alt; Escape closes it.
void TestAccessibility::figureDialogByKeyboard()
{
    PlotWindow window;
    showAndFocus(window);
    FigureDialog *dialog = openFigureDialog(window, "v5");  // a konjunktion with a second loop: the most fields
    QTRY_COMPARE(QApplication::focusWidget(), control<QComboBox>(*dialog, objectname::figureTemplate));

    // Tab goes round every enabled control once, from the top.
    QList<QWidget *> expected;
    for (QWidget *input : shownInputs(*dialog))
        if (input->isEnabled() && input->focusPolicy() & Qt::TabFocus)
            expected << input;
    QList<QWidget *> reached;
    QWidget *start = QApplication::focusWidget();
    QWidget *at = start;
    do {
        reached << at;
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (auto *combo = qobject_cast<QComboBox *>(at ? at->parentWidget() : nullptr))
            at = combo;  // an editable box's line
    } while (at && at != start && reached.size() <= expected.size());
    QCOMPARE(at, start);
    for (QWidget *input : expected)
        QVERIFY2(reached.contains(input), qPrintable(input->objectName()));
    QCOMPARE(reached.size(), expected.size());
    // In reading order: each row below or beside the one before.
    QWidget *ok = control<QPushButton>(*dialog, objectname::drawFigure);
    QVERIFY(reached.indexOf(control<QLineEdit>(*dialog, objectname::figureCaption))
            < reached.indexOf(control<QLineEdit>(*dialog, objectname::figureCanvas)));
    QVERIFY(reached.indexOf(control<QLineEdit>(*dialog, objectname::figureText)) < reached.indexOf(ok));

    // Each control has a letter of its own, or is reached by Tab alone (the
    // text form, read only, and "Abbrechen", which Escape does).
    QHash<QString, QString> letters;
    for (QWidget *input : shownInputs(*dialog)) {
        const QKeySequence letter = mnemonicOf(*dialog, input);
        if (letter.isEmpty()) {
            QVERIFY2(input->objectName() == objectname::figureText || input->objectName() == objectname::cancelFigure,
                     qPrintable(input->objectName()));
            continue;
        }
        const QString key = letter.toString();
        QVERIFY2(!letters.contains(key), qPrintable(key + ": " + input->objectName() + ", " + letters.value(key)));
        letters.insert(key, input->objectName());
    }
    // Alt and a letter take the focus to its field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(*dialog, objectname::figureCanvas));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(*dialog, objectname::figureMultiple));

    // Escape closes the dialog and draws nothing.
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QPointer<FigureDialog> open(dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!open);
    QCOMPARE(started.count(), 0);
}

void TestAccessibility::figureDialogNames()
{
    PlotWindow window;
    showAndFocus(window);
    FigureDialog *dialog = openFigureDialog(window, "v5");
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name), QString("Figur bearbeiten"));
    // A box is named by its label (on this desktop a box's name is its
    // choice); every other control by its name.
    for (QWidget *input : shownInputs(*dialog)) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(input);
        QVERIFY2(accessible, qPrintable(input->objectName()));
        QStringList labels;
        for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        if (qobject_cast<QComboBox *>(input)) {
            // In the second loop's group its title labels it too.
            QLabel *label = nullptr;
            for (QLabel *candidate : dialog->findChildren<QLabel *>())
                if (candidate->buddy() == input)
                    label = candidate;
            QVERIFY2(label && !labels.isEmpty() && labels.first() == label->text().remove(u'&'),
                     qPrintable(input->objectName() + ": " + labels.join(", ")));
        } else {
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(input->objectName()));
            QVERIFY2(!accessible->text(QAccessible::Name).contains(u'&'), qPrintable(input->objectName()));
        }
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>(*dialog, objectname::figureCanvas))
                 ->text(QAccessible::Name),
             QString("Maßstab"));
    // The second loop's fields, labelled as the first's, are named apart.
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>(*dialog, objectname::figureSecondBoundSteps))
                 ->text(QAccessible::Name),
             QString("Grenze in Schritten der zweiten Schleife"));
    QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(
        control<QLabel>(*dialog, objectname::figurePreview));
    QCOMPARE(preview->text(QAccessible::Name), QString("Vorschau"));
    QVERIFY(preview->text(QAccessible::Description).startsWith("Vorschau: "));
}

void TestAccessibility::figureDialogFits_data()
{
    QTest::addColumn<qreal>("pointSize");  // 0: the system's
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("entry");
    QTest::newRow("system font") << qreal(0) << false << "v5";
    QTest::newRow("16 pt, second loop") << qreal(16) << false << "v5";
    QTest::newRow("16 pt, venus-erde") << qreal(16) << false << "v1";
    QTest::newRow("16 pt, dark") << qreal(16) << true << "ju_helio";
}

// Whole on the screen, every text whole, nothing over anything else.
void TestAccessibility::figureDialogFits()
{
    QFETCH(qreal, pointSize);
    QFETCH(bool, dark);
    QFETCH(QString, entry);
    if (pointSize > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
    }
    if (dark)
        QApplication::setPalette(darkPalette());
    PlotWindow window;
    showAndFocus(window);
    FigureDialog *dialog = openFigureDialog(window, entry.toLatin1().constData());
    // The smallest screen in common use, 1024 × 768 at 96 dots per inch, and
    // as many more pixels as its fonts have where they are not scaled. The
    // offscreen platform's own screen is smaller still, so the dialog is then
    // given the size it asks for.
    const qreal dotsPerInch = std::max<qreal>(96, dialog->screen()->logicalDotsPerInch());
    const QSize smallestScreen = QSize(1024, 768) * (dotsPerInch / 96);
    QVERIFY2(dialog->sizeHint().width() <= smallestScreen.width()
                 && dialog->sizeHint().height() <= smallestScreen.height(),
             qPrintable(QString("%1 × %2").arg(dialog->sizeHint().width()).arg(dialog->sizeHint().height())));
    dialog->resize(dialog->sizeHint());
    QTRY_COMPARE(dialog->size(), dialog->sizeHint());
    dialog->layout()->activate();

    QList<QWidget *> shown;
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(dialog) || widget->parentWidget() != dialog)
            continue;
        QVERIFY2(dialog->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
                     qPrintable(label->text()));
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QVERIFY2(edit->height() >= edit->sizeHint().height(), qPrintable(edit->objectName()));
        shown << widget;
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                     qPrintable(shown[i]->objectName() + " and " + shown[j]->objectName()));
    // The group of the second loop holds its rows whole.
    if (auto *second = control<QGroupBox>(*dialog, objectname::figureSecondLoop); second->isVisible())
        QVERIFY(second->height() >= second->minimumSizeHint().height());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
