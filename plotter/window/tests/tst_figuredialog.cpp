// "Figur bearbeiten …" in the real window: it starts from the figure drawn
// last, refuses what the core refuses with the core's sentence, previews
// the first lines and dots off the window's thread, carries its figure as
// text to and from the clipboard, remembers the figures drawn, and
// "Zeichnen" draws exactly what the core draws for the figure.

#include "canvas.h"
#include "controls.h"
#include "editorobjectnames.h"
#include "figuredialog.h"
#include "figurepicture.h"
#include "figurepreview.h"
#include "figures/figurecatalogue.h"
#include "figures/figuretext.h"
#include "figures/ownfigurerun.h"
#include "plotobjectnames.h"
#include "plotwindow.h"
#include "recentfigures.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace zorvane;
using namespace Qt::StringLiterals;

namespace {

// Makes the spy before choosing, so a figureFinished emitted during chooseEntry itself is still
// counted. The helper then polls the event loop until exactly one has arrived, or fails the test
// after 20 seconds.
void drawAtOnce(PlotWindow &window, const QString &entryOrText)
{
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    // The speed bar is set to 0 before the choice, so the run that chooseEntry starts already has
    // that value.
    control<QScrollBar>(window, objectname::speedBar)->setValue(0);
    window.chooseEntry(entryOrText);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
}

// Opens the dialog as the menu entry does and waits until its figure is checked.
FigureDialog *openDialog(PlotWindow &window)
{
    // Triggering the action is what the menu entry does. The dialog is then looked up among the
    // window's children by its object name, not taken from the action.
    control<QAction>(window, objectname::editFigure)->trigger();
    auto *dialog = control<FigureDialog>(window, objectname::figureDialog);
    // The figure's check can finish after the dialog is shown, so this waits up to 10 seconds for
    // both conditions. On a timeout it only warns and still returns the dialog, leaving the
    // caller's own checks to report the failure.
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible() && dialog->checkedFigure().has_value(); }, 10000))
        qWarning("the dialog's figure was not checked");
    return dialog;
}

// Returns the figure's text form as the dialog shows it in its figureText field, the same string
// that is copied, pasted and remembered.
QString textOf(FigureDialog *dialog)
{
    return control<QLineEdit>(*dialog, objectname::figureText)->text();
}

// The window's figure as primitives in order, one list per layer.
struct Drawn {
    // Each segment becomes a 4-float vector and each dot a 2-float vector. All layers go into one
    // list in layer order, so where one layer ends and the next begins is not kept.
    std::vector<std::vector<float>> segments, dots;
    float scale = 0;
    std::string description;
    // The defaulted comparison compares every member, including an exact float comparison of scale
    // and the description text.
    bool operator==(const Drawn &) const = default;
};

// Walks the picture layer by layer, first all segments and then all dots of each layer, so two
// pictures compare equal only if their primitives come in the same order.
Drawn drawnOf(const FigurePicture &picture)
{
    Drawn drawn;
    for (std::size_t i = 0; i < picture.layerCount(); ++i) {
        for (const DrawnSegment &s : picture.layer(i).segments())
            drawn.segments.push_back({s.x1, s.y1, s.x2, s.y2});
        for (const DrawnDot &d : picture.layer(i).dots())
            drawn.dots.push_back({d.x, d.y});
    }
    drawn.scale = picture.scale();
    drawn.description = picture.description;
    return drawn;
}

// Runs the figure straight through the core into a PictureRecorder, without the window. The result
// is what zeichnenDrawsExactlyTheFigure expects the window to have drawn.
Drawn coreDrawing(const OwnFigure &figure)
{
    PictureRecorder recorder;
    // The clock always reads 0 and sleepUntilReading returns true at once, so the run never waits
    // between steps.
    struct NoPause : PaceTimer {
        float secondsSinceMidnight() override { return 0; }
        bool sleepUntilReading(float) override { return true; }
    } timer;
    // The recorder fills two of the context's three places, with the no-pause timer between them.
    FigureContext context{recorder, timer, recorder};
    runOwnFigure(figure, context);
    return drawnOf(recorder.picture);
}

// What is written to standard error while act() runs.
QByteArray standardErrorOf(const std::function<void()> &act)
{
    // Standard error is sent into a temporary file while act() runs. The test uses this to count
    // the dialog's messages about stored texts it passes over.
    QTemporaryFile file;
    if (!file.open())
        qFatal("no temporary file");
    // Flushes output still buffered for the old target, so it does not end up in the file.
    std::fflush(stderr);
    // A duplicate of descriptor 2 keeps the real standard error so it can be put back afterwards.
    const int saved = dup(2);
    // From here on, every write to descriptor 2 goes to the temporary file.
    dup2(file.handle(), 2);
    act();
    // A second flush pushes act()'s buffered output into the file before descriptor 2 is switched
    // back.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // Descriptor 2 and the file share one offset, which now sits at the end of what was written.
    // Seeking to 0 reads from the start.
    file.seek(0);
    return file.readAll();
}

// Reads the remembered figure texts straight from settings, in stored order. If the key is absent,
// the list is empty.
QStringList keptTexts()
{
    return QSettings().value(RecentFiguresKey).toStringList();
}

}  // namespace

// QtTest runs these private slots in declaration order and calls init before, and cleanup after,
// each test function and each data row.
class TestFigureDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void prefilledFromTheLastEntry_data();
    void prefilledFromTheLastEntry();
    void anEntryChosenInTheDialog();
    void refusals_data();
    void refusals();
    void longRefusalKeepsClearOfThePreview_data();
    void longRefusalKeepsClearOfThePreview();
    void previewShowsTheFirstPrimitives_data();
    void previewShowsTheFirstPrimitives();
    void textCopiedAndPastedBack();
    void zeichnenDrawsExactlyTheFigure();
    void escapeDrawsNothing();
    void remembersTheFiguresDrawn();
};

void TestFigureDialog::initTestCase()
{
    // Switches standard paths to test locations, away from the user's real ones, for the whole
    // run.
    QStandardPaths::setTestModeEnabled(true);
}

void TestFigureDialog::init()
{
    // Each test starts with no remembered figures. Without this, the order that
    // remembersTheFiguresDrawn checks, and the recent list shown in the dialog, would depend on
    // earlier tests.
    QSettings().remove(RecentFiguresKey);
}

void TestFigureDialog::cleanup()
{
    // Closes every top-level window still open when a test ends, including a dialog that a failed
    // check left behind.
    QApplication::closeAllWindows();
}

void TestFigureDialog::prefilledFromTheLastEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shownText");  // the text form without its description
    // Each row pairs a catalogue entry key with the text form that the dialog is expected to show
    // for it.
    QTest::newRow("konjunktion") << "v2"
                                 << "konjunktion;T=Venus-Erde-Konj.;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20";
    QTest::newRow("venus-erde by interval")
        << "er_me"
        << "venus-erde;T=Erde-Venus Me-Konj.;S=310;K=Venus;r=Venus;P=Venus-Merkur;N=500;E=folgend";
    QTest::newRow("venus-erde by step") << "v1"
                                        << "venus-erde;T=Venus heliozentrisch;S=310;K=Venus;r=Venus;s=6;G=5000;E=halb";
    QTest::newRow("heliozentrisch")
        << "ju_helio"
        << "heliozentrisch;T=Jupiter heliozentrisch;S=1600;K=Jupiter;r=Jupiter-Umlauf;s=20;G=360/365.256363*4332.58926";
    QTest::newRow("geozentrisch") << "vgeo2"
                                  << "geozentrisch;T=geozentrisch 8;S=540;K=Venus;r=Venus-geo;G=2880";
    QTest::newRow("second loop")
        << "v5"
        << "konjunktion;T=V-E-K Mars - Venus;S=460;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20;K2=Mars;r2=Mars;n2=5;N2=20";
}

void TestFigureDialog::prefilledFromTheLastEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, shownText);
    PlotWindow window;
    window.show();
    drawAtOnce(window, entry);
    FigureDialog *dialog = openDialog(window);
    // The template combo stores the entry key as item data, so the key drawn last must be the
    // current selection.
    QCOMPARE(control<QComboBox>(*dialog, objectname::figureTemplate)->currentData().toString(), entry);
    // Every value in its field: read back, the entry's own figure.
    QVERIFY(dialog->checkedFigure() == entryFigure(entry.toStdString()));
    QString text = textOf(dialog);
    // Drops the description part, up to the next ';', because shownText leaves it out.
    text.remove(QRegularExpression(";B=[^;]*"));
    QCOMPARE(text, shownText);
    QCOMPARE(control<QLineEdit>(*dialog, objectname::figureCaption)->text(),
             QString::fromStdString(entryFigure(entry.toStdString())->caption));
    QVERIFY(control<QPushButton>(*dialog, objectname::drawFigure)->isEnabled());
    QVERIFY(control<QLabel>(*dialog, objectname::figureProblem)->text().isEmpty());
}

void TestFigureDialog::anEntryChosenInTheDialog()
{
    PlotWindow window;
    window.show();
    FigureDialog *dialog = openDialog(window);
    auto *choice = control<QComboBox>(*dialog, objectname::figureTemplate);
    // A negative result would mean the catalogue has no such entry. Checking it first keeps
    // setCurrentIndex from being given -1.
    const int index = choice->findData(QStringLiteral("ma_helio"));
    QVERIFY(index >= 0);
    choice->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for user choices, so the signal
    // is emitted here by hand as a click would.
    emit choice->activated(index);
    // Polls, because the dialog's check of the new figure can finish only after the event loop has
    // run.
    QTRY_VERIFY(dialog->checkedFigure() == entryFigure("ma_helio"));
    QVERIFY(control<QLabel>(*dialog, objectname::figureKind)->text().contains("heliozentrisch"));
    // The fields of another kind are hidden, the kind's own shown.
    QVERIFY(control<QLineEdit>(*dialog, objectname::figureStep)->isVisible());
    QVERIFY(!control<QLineEdit>(*dialog, objectname::figureMultiple)->isVisible());
    QVERIFY(!control<QGroupBox>(*dialog, objectname::figureSecondLoop)->isVisible());
}

void TestFigureDialog::refusals_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    // The field column holds an object name. refusals looks the widget up by it and types into it,
    // through a combo's current text or a line edit's text.
    QTest::newRow("scale 0") << "v2" << QString(objectname::figureCanvas) << "0"
                             << "Der Maßstab muss eine ganze Zahl von 1 bis 100000 sein.";
    QTest::newRow("scale not a number") << "v2" << QString(objectname::figureCanvas) << "groß"
                                        << "„groß“ ist als „S“ (Maßstab) nicht lesbar; erwartet wird eine ganze Zahl.";
    QTest::newRow("every 0th conjunction") << "v2" << QString(objectname::figureMultiple) << "0"
                                           << "Jede n-te Konjunktion: n muss eine ganze Zahl von 1 bis 1000 sein.";
    QTest::newRow("step 0") << "ju_helio" << QString(objectname::figureStep) << "0"
                            << "Der Schritt muss größer als 0 sein.";
    QTest::newRow("rate past 1000") << "v2" << QString(objectname::figureRate) << "1001"
                                    << "Die Rate muss eine Zahl von −1000 bis 1000 sein.";
    QTest::newRow("interval unknown") << "v2" << QString(objectname::figureInterval) << "Venus-Pluto"
                                      << "„Venus-Pluto“ ist als „P“ (Konjunktionsintervall) nicht lesbar; erwartet "
                                         "wird eine Zahl von Tagen oder der Name eines Intervalls, etwa „Venus-Erde“.";
    QTest::newRow("venus-erde: neither step nor interval")
        << "v1" << QString(objectname::figureStep) << ""
        << "Eine Figur der Art „venus-erde“ braucht entweder „s“ (Schritt) oder „P“ (Konjunktionsintervall).";
    // Found only by running the figure, on the preview's thread.
    QTest::newRow("too many dots") << "vgeo2" << QString(objectname::figureBound) << "150000"
                                   << "Die Figur zeichnet mehr als 1 000 000 Linien oder Punkte; wählen Sie einen "
                                      "größeren Schritt oder eine kleinere Grenze.";
}

void TestFigureDialog::refusals()
{
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, sentence);
    PlotWindow window;
    window.show();
    drawAtOnce(window, entry);
    FigureDialog *dialog = openDialog(window);
    // Only two kinds of input are handled: a QComboBox gets current text, anything else is treated
    // as a QLineEdit.
    QWidget *input = control<QWidget>(*dialog, field);
    if (auto *combo = qobject_cast<QComboBox *>(input))
        combo->setCurrentText(typed);
    else
        qobject_cast<QLineEdit *>(input)->setText(typed);

    auto *problem = control<QLabel>(*dialog, objectname::figureProblem);
    // Polls, because the last data row's sentence comes only after the figure has run on the
    // preview's thread.
    QTRY_COMPARE(problem->text(), sentence);
    auto *draw = control<QPushButton>(*dialog, objectname::drawFigure);
    QVERIFY(!draw->isEnabled());
    // A refused figure leaves checkedFigure empty, which is also what keeps "Zeichnen" disabled.
    QVERIFY(!dialog->checkedFigure());
    // A screen reader hears it from the label and from "Zeichnen".
    QCOMPARE(QAccessible::queryAccessibleInterface(problem)->text(QAccessible::Name), sentence);
    // The sentence is also the button's accessible description, so the reason the button is
    // disabled can be heard there too.
    QCOMPARE(QAccessible::queryAccessibleInterface(draw)->text(QAccessible::Description), sentence);
    // Enter does not draw it.
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // The dialog stays open and no figure starts even though Return would press the default
    // button.
    QCOMPARE(started.count(), 0);
}

void TestFigureDialog::longRefusalKeepsClearOfThePreview_data()
{
    QTest::addColumn<bool>("narrowest");
    QTest::newRow("as opened") << false;
    QTest::newRow("at its narrowest") << true;
}

// A refusal that wraps over two lines or more makes the dialog longer; it
// is not pushed into the preview's caption, nor the caption into it.
void TestFigureDialog::longRefusalKeepsClearOfThePreview()
{
    QFETCH(bool, narrowest);
    PlotWindow window;
    window.show();
    drawAtOnce(window, u"v2"_s);
    FigureDialog *dialog = openDialog(window);
    // Keeps the height but sets the narrowest width the layout suggests, so the sentence wraps
    // onto more lines than it does at the opened width.
    if (narrowest)
        dialog->resize(dialog->minimumSizeHint().width(), dialog->height());
    auto *problem = control<QLabel>(*dialog, objectname::figureProblem);
    auto *caption = control<QLabel>(*dialog, objectname::figurePreviewCaption);
    auto *preview = control<QLabel>(*dialog, objectname::figurePreview);
    // An unreadable rate: the sentence quotes it and names at length what is expected.
    control<QComboBox>(*dialog, objectname::figureRate)->setCurrentText(QString(40, u'x'));
    QVERIFY(problem->text().contains(u"nicht lesbar"_s));

    // Maps a widget's rectangle into the dialog's coordinates, so widgets with different parents
    // can be compared.
    const auto inDialog = [dialog](const QWidget *widget) {
        return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    };
    const int lineSpacing = problem->fontMetrics().lineSpacing();
    // Polls until the layout has given the label at least the height its text needs at its current
    // width.
    QTRY_VERIFY(problem->height() >= problem->heightForWidth(problem->width()));
    // If the sentence fits on one line, the overlap checks below would pass without testing
    // anything, so the test fails here instead.
    QVERIFY2(problem->height() >= 2 * lineSpacing, "the sentence fits one line: no test of the layout");
    QCOMPARE(caption->text(), u"Keine Vorschau"_s);
    QVERIFY(caption->height() >= 2 * lineSpacing);
    // The caption ends above where the refusal starts, and the refusal stays inside the dialog.
    // Growing the refusal must lengthen the dialog rather than overlap the caption.
    QVERIFY(inDialog(caption).bottom() < inDialog(problem).top());
    QVERIFY(!inDialog(preview).intersects(inDialog(problem)));
    QVERIFY(inDialog(problem).bottom() < dialog->height());
}

void TestFigureDialog::previewShowsTheFirstPrimitives_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("v2, whole") << "v2"
                               << "Vorschau: die ganze Figur,\n21 Linien";
    // 875,000 dots.
    QTest::newRow("ve_geo1, its first 20,000") << "ve_geo1"
                                               << "Vorschau: die ersten\n20.000 Punkte der Figur";
}

void TestFigureDialog::previewShowsTheFirstPrimitives()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    PlotWindow window;
    window.show();
    drawAtOnce(window, entry);
    FigureDialog *dialog = openDialog(window);
    auto *previewCaption = control<QLabel>(*dialog, objectname::figurePreviewCaption);
    QTRY_COMPARE(previewCaption->text(), caption);
    auto *preview = control<QLabel>(*dialog, objectname::figurePreview);
    const QImage shown = preview->pixmap().toImage();
    QVERIFY(!shown.isNull());
    // What it shows is the core's picture of the first primitives.
    const FigurePreview expected = previewFigure(*entryFigure(entry.toStdString()));
    // Equal to its own minimum with PreviewPrimitives only when primitives is at most
    // PreviewPrimitives. For ve_geo1 this means the core counts the capped 20,000, not all
    // 875,000.
    QCOMPARE(expected.primitives, std::min<std::size_t>(PreviewPrimitives, expected.primitives));
    int inked = 0;
    // Counts pixels darker than mid grey (qGray below 128). More than 100 of them shows that a
    // figure was actually drawn into the pixmap, not just a blank background.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            inked += qGray(shown.pixel(x, y)) < 128;
    QVERIFY(inked > 100);
    // replace changes caption in place: the one-line caption, with a space where the newline was,
    // is the preview's accessible description.
    QCOMPARE(QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Description),
             caption.replace('\n', ' '));
}

void TestFigureDialog::textCopiedAndPastedBack()
{
    PlotWindow window;
    window.show();
    drawAtOnce(window, "v2");
    FigureDialog *dialog = openDialog(window);
    control<QLineEdit>(*dialog, objectname::figureMultiple)->setText("3");
    control<QLineEdit>(*dialog, objectname::figureCaption)->setText("Dreier; 100%");
    QTRY_VERIFY(dialog->checkedFigure() && dialog->checkedFigure()->multiple == 3);
    const QString copied = textOf(dialog);
    // The ';' and '%' in the caption are written as %3B and %25, so the caption cannot be read as
    // the next field's separator.
    QVERIFY(copied.contains("T=Dreier%3B 100%25;") && copied.contains(";n=3;"));
    QTest::mouseClick(control<QPushButton>(*dialog, objectname::copyFigureText), Qt::LeftButton);
    // The copy button puts exactly the text shown in the dialog's text field onto the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);

    // Another figure in the fields; the pasted text brings the copied one back.
    auto *choice = control<QComboBox>(*dialog, objectname::figureTemplate);
    choice->setCurrentIndex(choice->findData(QStringLiteral("vgeo2")));
    emit choice->activated(choice->currentIndex());
    QTRY_VERIFY(dialog->checkedFigure() == entryFigure("vgeo2"));
    QTest::mouseClick(control<QPushButton>(*dialog, objectname::pasteFigureText), Qt::LeftButton);
    QTRY_VERIFY(dialog->checkedFigure().has_value());
    QCOMPARE(textOf(dialog), copied);
    QCOMPARE(control<QLineEdit>(*dialog, objectname::figureCaption)->text(), QString("Dreier; 100%"));
    QCOMPARE(control<QLineEdit>(*dialog, objectname::figureMultiple)->text(), QString("3"));
    // The pasted figure is the same one the core parses from the copied text, not merely a figure
    // with the same text.
    QCOMPARE(*dialog->checkedFigure(), *figureFromText(copied.toStdString()).figure);

    // A text that is no figure: the core's sentence, the fields as they were.
    QGuiApplication::clipboard()->setText("konjunktion;S=310;K=Ceres");
    QTest::mouseClick(control<QPushButton>(*dialog, objectname::pasteFigureText), Qt::LeftButton);
    // The message is the dialog's prefix followed by the core's own sentence for that text. The
    // fields keep the last figure that was valid.
    QCOMPARE(control<QLabel>(*dialog, objectname::figureProblem)->text(),
             "Der eingefügte Text ist keine Figur: "
                 + QString::fromStdString(figureFromText("konjunktion;S=310;K=Ceres").problem));
    QCOMPARE(textOf(dialog), copied);
}

void TestFigureDialog::zeichnenDrawsExactlyTheFigure()
{
    PlotWindow window;
    window.show();
    drawAtOnce(window, "v2");
    FigureDialog *dialog = openDialog(window);
    control<QLineEdit>(*dialog, objectname::figureMultiple)->setText("2");
    control<QLineEdit>(*dialog, objectname::figureBoundSteps)->setText("40");
    control<QComboBox>(*dialog, objectname::figureBody)->setCurrentText("Mars");
    control<QComboBox>(*dialog, objectname::figureRate)->setCurrentText("Mars");
    control<QCheckBox>(*dialog, objectname::figureEarthChord)->setChecked(true);
    control<QLineEdit>(*dialog, objectname::figureCaption)->setText("Mars jede 2.");
    // Waits for the last field to have been taken into the checked figure before that figure is
    // read.
    QTRY_VERIFY(dialog->checkedFigure() && dialog->checkedFigure()->boundSteps == 40);
    const OwnFigure figure = *dialog->checkedFigure();
    QVERIFY(figure.body == Body::Mars && figure.multiple == 2 && figure.earthChord);

    QSignalSpy started(&window, &PlotWindow::figureStarted);
    QSignalSpy finished(&window, &PlotWindow::figureFinished);
    // Return presses "Zeichnen" because it is the default button. The spies are made first so that
    // the start and finish of this draw are both seen.
    QTest::keyClick(dialog, Qt::Key_Return);  // "Zeichnen" is the default button
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // figureStarted carries the figure's text as figureText writes it, the same form the dialog
    // shows and keeps.
    QCOMPARE(started.at(0).at(0).toString(), QString::fromStdString(figureText(figure)));
    // Primitives, their order, scale and description must equal a run of the core on the same
    // figure.
    QVERIFY(drawnOf(window.figure()) == coreDrawing(figure));
    // Steps 0 to 40, the Earth's chord and the body's in each.
    QCOMPARE(window.figure().segmentCount(), std::size_t(82));
    // Forty-one steps with two segments each give the 82 above. The caption typed in the dialog
    // becomes the figure's caption.
    QCOMPARE(window.figure().caption, std::string("Mars jede 2."));
    // As any entry: the canvas named after it, the picture's actions there.
    QCOMPARE(QAccessible::queryAccessibleInterface(window.canvas())->text(QAccessible::Name), QString("Mars jede 2."));
    QVERIFY(control<QAction>(window, objectname::saveFigure)->isEnabled());
    // Opened again, the dialog starts from it.
    FigureDialog *again = openDialog(window);
    QCOMPARE(*again->checkedFigure(), figure);
    // The figure is no catalogue entry, so no template is selected. Having just been drawn, it is
    // first among the remembered figures.
    QCOMPARE(control<QComboBox>(*again, objectname::figureTemplate)->currentIndex(), -1);
    QCOMPARE(control<QComboBox>(*again, objectname::figureRecent)->currentIndex(), 0);
}

void TestFigureDialog::escapeDrawsNothing()
{
    PlotWindow window;
    window.show();
    QSignalSpy started(&window, &PlotWindow::figureStarted);
    FigureDialog *dialog = openDialog(window);
    // A QPointer becomes null when the dialog is deleted, which is how the test sees that Escape
    // both closed it and destroyed it.
    QPointer<FigureDialog> watched(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!watched);  // closed and gone
    // Waits a little longer, so that a figureStarted sent late would still be counted.
    QTest::qWait(100);
    QCOMPARE(started.count(), 0);
}

void TestFigureDialog::remembersTheFiguresDrawn()
{
    // One text that is no figure, one figure twice: the dialog offers the figure once.
    const QString star = QStringLiteral("konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20");
    // Stores one text the core refuses, then the same valid text twice, before any dialog opens.
    QSettings().setValue(RecentFiguresKey, QStringList{"konjunktion;S=310;K=Ceres", star, star});
    PlotWindow window;
    window.show();
    FigureDialog *dialog = nullptr;
    // The dialog reports passed-over texts on standard error while it opens, so the opening is run
    // inside the capture.
    const QByteArray said = standardErrorOf([&] { dialog = openDialog(window); });
    auto *recent = control<QComboBox>(*dialog, objectname::figureRecent);
    // One item: the refused text is dropped and the duplicate is merged into one.
    QCOMPARE(recent->count(), 1);
    QVERIFY(recent->itemText(0).startsWith("Stern – "));
    // The text passed over is said once, and not again at the next opening.
    const QByteArray passedOver = "zorvane: Eine gespeicherte eigene Figur wird übergangen: ";
    QCOMPARE(said.count(passedOver), 1);
    // The line is the fixed prefix followed by the core's sentence for the refused text, then a
    // newline.
    QVERIFY(said.contains(QByteArray(passedOver) + figureFromText("konjunktion;S=310;K=Ceres").problem.c_str() + '\n'));
    dialog->reject();
    // Waits until the rejected dialog is gone, so that the next openDialog cannot find the old one
    // by its object name.
    QTRY_VERIFY(!window.findChild<FigureDialog *>(objectname::figureDialog));
    // A second opening writes nothing about the refused text.
    QCOMPARE(standardErrorOf([&] { openDialog(window)->reject(); }).count(passedOver), 0);
    QTRY_VERIFY(!window.findChild<FigureDialog *>(objectname::figureDialog));

    // Drawn, a figure goes first; drawn again, it moves to the front.
    drawAtOnce(window, "v2");
    const QString ownA = QStringLiteral("konjunktion;T=A;S=310;K=Mars;r=Mars;P=Venus-Erde;n=1;N=20");
    const QString ownB = QStringLiteral("konjunktion;T=B;S=310;K=Mars;r=Mars;P=Venus-Erde;n=2;N=20");
    drawAtOnce(window, ownA);
    drawAtOnce(window, ownB);
    // The newest figure comes first. The catalogue entry v2 is not kept, and neither are the
    // refused text and the duplicate star.
    QCOMPARE(keptTexts(), (QStringList{ownB, ownA, star}));
    drawAtOnce(window, ownA);
    // Drawing ownA again moves it to the front without keeping a second copy.
    QCOMPARE(keptTexts(), (QStringList{ownA, ownB, star}));

    // Chosen in the dialog, a remembered figure fills the fields.
    dialog = openDialog(window);
    recent = control<QComboBox>(*dialog, objectname::figureRecent);
    QCOMPARE(recent->count(), 3);
    // Index 2 is star, the oldest of the three remembered figures.
    recent->setCurrentIndex(2);
    // Emitted by hand because setCurrentIndex does not emit activated.
    emit recent->activated(2);
    QTRY_VERIFY(dialog->checkedFigure() && dialog->checkedFigure()->caption == "Stern");
    // The fields filled from the remembered figure give back its stored text unchanged.
    QCOMPARE(textOf(dialog), star);
}

// Creates the application object and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFigureDialog)
#include "tst_figuredialog.moc"
