#include "decodedgif.h"
#include "figureexport.h"
#include "figureimage.h"
#include "figureindex.h"
#include "figurepicture.h"
#include "pictureactions.h"
#include "whenshown.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

using namespace zorvane;

namespace {

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.valid(x, y) && isInk(image.pixel(x, y));
    return ink;
}

// A cross from corner to corner of a 100-unit square, and a dot.
FigurePicture cross()
{
    FigurePicture picture;
    picture.caption = "Kreuz: 1/2";
    picture.description = "Zwei Diagonalen\r\nund ein Punkt\r\n";
    picture.setScale(100);
    picture.addSegment(0, 0, 100, 100);
    picture.addSegment(0, 100, 100, 0);
    picture.addDot(10, 50);
    return picture;
}

// A million lines from edge to edge of a 100-unit square: minutes to paint
// at 4000 pixels.
FigurePicture manyLines()
{
    FigurePicture picture;
    picture.caption = "Viele Linien";
    picture.setScale(100);
    for (int i = 0; i < 1'000'000; ++i) {
        const float at = float(i % 1000) / 10;
        picture.addSegment(at, 0, 100 - at, 100);
    }
    return picture;
}

// Counts the widgets of a kind that show.
template <typename Widget>
class ShownCount : public QObject {
public:
    ShownCount() { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        shown += event->type() == QEvent::Show && qobject_cast<Widget *>(watched);
        return false;
    }
};

struct Fixture {
    QWidget window;
    FigurePicture picture = cross();
    QImage shown = QImage(QSize(410, 402), QImage::Format_RGB32);
    PictureActions actions{window, picture, [this] { return shown; }};
    Fixture() { shown.fill(Qt::white); }
};

}  // namespace

class TestPictureActions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { forgetPendingAnswers(); }
    void menuAndShortcuts();
    // First of the saving tests: run after a cancelled or failed save, its
    // first GIF is at times not written (a leak between tests not yet found).
    void animationSavedFromTheMenu_data();
    void animationSavedFromTheMenu();
    void saveChoice_data();
    void saveChoice();
    void saveThroughDialog_data();
    void saveThroughDialog();
    void viewSavedThroughDialog_data();
    void viewSavedThroughDialog();
    void longSaveRunsBesideTheWindow_data();
    void longSaveRunsBesideTheWindow();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void copyGivesImageAndSvg();
    void printedPage_data();
    void printedPage();
};

void TestPictureActions::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationDomain("planeten.example");
    QCoreApplication::setApplicationName("zorvane-test");
}

void TestPictureActions::init()
{
    QSettings().clear();
}

void TestPictureActions::menuAndShortcuts()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QStringList texts;
    QList<QKeySequence> keys;
    for (QAction *action : f.actions.menu()->actions()) {
        texts << action->text();
        keys << action->shortcut();
    }
    QCOMPARE(texts, (QStringList{"Bild &speichern …", "Ansich&t speichern …", "Bild &kopieren", "&Drucken …",
                                 "&Animation speichern …"}));
    QCOMPARE(keys, (QList<QKeySequence>{Qt::CTRL | Qt::Key_S, QKeySequence(), Qt::CTRL | Qt::SHIFT | Qt::Key_C,
                                        Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::SHIFT | Qt::Key_S}));

    // The keys do what the entries do, and nothing while they are not available.
    QGuiApplication::clipboard()->clear();
    f.actions.setAvailable(false);
    for (QAction *action : f.actions.menu()->actions())
        QVERIFY(!action->isEnabled());
    QTest::keyClick(&f.window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *nothing = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!nothing || !nothing->hasImage());
    f.actions.setAvailable(true);
    for (QAction *action : f.actions.menu()->actions())
        QVERIFY(action->isEnabled());
    QTest::keyClick(&f.window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
}

void TestPictureActions::saveChoice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("side");
    const int svg = int(FigureFormat::Svg), png = int(FigureFormat::Png);
    QTest::newRow("svg") << "a.svg" << 0 << svg << 0;
    QTest::newRow("png as shown") << "a.png" << 1 << png << 0;
    QTest::newRow("png 1000") << "a.png" << 2 << png << 1000;
    QTest::newRow("png 4000") << "a.png" << 4 << png << 4000;
    // The name's suffix wins over the filter; the filter's size stays.
    QTest::newRow("png named, svg filter") << "a.png" << 0 << png << 0;
    QTest::newRow("svg named, png filter") << "a.SVG" << 3 << svg << 0;
    QTest::newRow("no suffix, png 2000") << "bahn" << 3 << png << 2000;
    QTest::newRow("no filter") << "bahn" << -1 << svg << 0;
}

void TestPictureActions::saveChoice()
{
    QFETCH(QString, path);
    QFETCH(int, filter);
    QFETCH(int, format);
    QFETCH(int, side);
    const PictureActions::SaveChoice choice = PictureActions::saveChoice(path, filter);
    QCOMPARE(int(choice.format), format);
    QCOMPARE(choice.sidePixels, side);
}

void TestPictureActions::saveThroughDialog_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("pngSize");  // empty for an SVG
    QTest::newRow("SVG") << 0 << "Kreuz_ 1_2.svg" << QSize();
    QTest::newRow("PNG as shown") << 1 << "Kreuz_ 1_2.png" << QSize(410, 402);
    QTest::newRow("PNG 2000") << 3 << "Kreuz_ 1_2.png" << QSize(2000, 2000);
}

void TestPictureActions::saveThroughDialog()
{
    QFETCH(int, filter);
    QFETCH(QString, fileName);
    QFETCH(QSize, pngSize);
    QTemporaryDir folder;
    QSettings().setValue("save/folder", folder.path());
    Fixture f;
    f.window.show();
    ShownCount<QProgressDialog> progress;

    QStringList offered;
    QString opensIn, proposed;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        offered = dialog->nameFilters();
        opensIn = dialog->directory().absolutePath();
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->selectNameFilter(offered.value(filter));
        emit dialog->filterSelected(offered.value(filter));  // as a click in the list does
        static_cast<QDialog *>(dialog)->accept();            // as the Save button does
    });
    f.actions.saveAction()->trigger();

    QCOMPARE(offered, PictureActions::saveFilters(QSize(410, 402)));
    QCOMPARE(offered.value(1), QString("PNG-Bild, 410 × 402 Pixel wie im Fenster (*.png)"));
    QCOMPARE(opensIn, folder.path());
    // From the caption: unsafe characters replaced.
    QCOMPARE(proposed, QString("Kreuz_ 1_2.svg"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{fileName});
    const QString written = folder.filePath(fileName);
    if (pngSize.isEmpty()) {
        QFile svg(written);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QCOMPARE(svg.readAll(), QByteArray::fromStdString(svgDocument(f.picture)));
    } else {
        QCOMPARE(QImage(written).size(), pngSize);
    }
    QCOMPARE(PictureActions::saveFolder(), folder.path());
    // Done before the progress dialog's delay.
    QCOMPARE(progress.shown, 0);
}

void TestPictureActions::viewSavedThroughDialog_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("pngSize");  // empty for an SVG
    QTest::newRow("SVG") << 0 << "Kreuz_ 1_2.svg" << QSize();
    QTest::newRow("PNG as shown") << 1 << "Kreuz_ 1_2.png" << QSize(410, 402);
    QTest::newRow("PNG 1000") << 2 << "Kreuz_ 1_2.png" << QSize(1000, 1000);
}

// "Ansicht speichern …": the view the canvas shows, a PNG as shown or a
// square of it, or SVG of the primitives in the view.
void TestPictureActions::viewSavedThroughDialog()
{
    QFETCH(int, filter);
    QFETCH(QString, fileName);
    QFETCH(QSize, pngSize);
    QTemporaryDir folder;
    QSettings().setValue("save/folder", folder.path());
    Fixture f;
    // The top-left quarter's middle at 4×: the diagonal from the corner
    // crosses it, the other diagonal and the dot lie outside.
    const ZoomView view{0.25, 0.25, 4};
    QImage shownView(QSize(410, 402), QImage::Format_RGB32);
    shownView.fill(Qt::gray);
    f.actions.setViewSource([&] { return view; }, [&] { return shownView; });
    f.window.show();
    QStringList offered;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        offered = dialog->nameFilters();
        QCOMPARE(dialog->windowTitle(), QString("Ansicht speichern"));
        dialog->selectNameFilter(offered.value(filter));
        dialog->selectFile(fileName);
        static_cast<QDialog *>(dialog)->accept();
    });
    f.actions.saveViewAction()->trigger();
    QCOMPARE(offered, PictureActions::saveFilters(QSize(410, 402)));
    const QString written = folder.filePath(fileName);
    QVERIFY2(QFileInfo::exists(written), qPrintable(QDir(folder.path()).entryList().join(u' ')));
    if (pngSize.isEmpty()) {
        QFile svg(written);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QCOMPARE(text, QByteArray::fromStdString(svgViewDocument(f.picture, FigureIndex(f.picture), view, 1000)));
        QVERIFY(text.contains("viewBox=\"12.5 12.5 25 25\""));
        QCOMPARE(text.count("<line "), 1);
        QVERIFY(!text.contains("class=\"dots\""));
    } else if (filter == 1) {
        QCOMPARE(QImage(written).convertToFormat(QImage::Format_RGB32), shownView);
    } else {
        const QImage image(written);
        QCOMPARE(image.size(), pngSize);
        // The diagonal through the view's corners, one pixel wide.
        QCOMPARE(inkIn(image, image.rect()), 1000);
        QVERIFY(isInk(image.pixel(500, 500)));
    }
}

void TestPictureActions::longSaveRunsBesideTheWindow_data()
{
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("PNG 4000") << false << 4 << "saveProgress"
                              << "Bild speichern"
                              << "Das Bild wird gespeichert …";
    QTest::newRow("GIF 2000") << true << 2 << "animationProgress"
                              << "Animation speichern"
                              << "Die Animation wird gespeichert …";
}

// A save that takes long runs beside the window's event loop, shows its
// progress after a delay, and "Abbrechen" stops it without a file.
void TestPictureActions::longSaveRunsBesideTheWindow()
{
    QFETCH(bool, animation);
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QTemporaryDir folder;
    const QVariant remembered = QSettings().value("save/folder");
    QWidget window;
    FigurePicture picture = animation ? FigurePicture() : manyLines();
    PictureActions actions(window, picture, [] { return QImage(); });
    // 999,999 lines, the most a figure of one's own may draw.
    actions.setFigureSource(*figureSourceOf("heliozentrisch;S=1600;K=Jupiter;r=Jupiter-Umlauf;s=1;G=999998").source);
    window.show();

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    int ticksWhenShown = -1, ticksWhenCancelled = -1;
    QString shownName, shownTitle, shownText, button;
    ShownCount<QMessageBox> failed;
    QTimer cancelLater;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectNameFilter(dialog->nameFilters().value(filter));
        dialog->selectFile(folder.filePath(animation ? "Viele.gif" : "Viele.png"));
        whenShown<QProgressDialog>([&](QProgressDialog *progress) {
            ticksWhenShown = ticks;
            shownName = progress->objectName();
            shownTitle = progress->windowTitle();
            shownText = progress->labelText();
            auto *cancel = progress->findChild<QPushButton *>();
            QVERIFY(cancel);
            button = cancel->text();
            // Ten more ticks of the window's timer while the file is made, then "Abbrechen".
            connect(&cancelLater, &QTimer::timeout, cancel, [&, cancel] {
                if (ticks < ticksWhenShown + 10)
                    return;
                cancelLater.stop();
                ticksWhenCancelled = ticks;
                cancel->click();
            });
            cancelLater.start(10);
        });
        static_cast<QDialog *>(dialog)->accept();
    });
    (animation ? actions.animationAction() : actions.saveAction())->trigger();

    QCOMPARE(shownName, name);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, text);
    QCOMPARE(button, QString("Abbrechen"));
    // The window's timer went on while the file was made.
    QVERIFY2(ticksWhenShown > 0 && ticksWhenCancelled >= ticksWhenShown + 10,
             qPrintable(u"%1, %2"_qs.arg(ticksWhenShown).arg(ticksWhenCancelled)));
    QCOMPARE(failed.shown, 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(QSettings().value("save/folder"), remembered);
}

void TestPictureActions::failedSaveSaysWhy_data()
{
    QTest::addColumn<bool>("throughFifo");  // else the folder chosen is gone by the time the file is written
    QTest::addColumn<QString>("reason");    // %1 the chosen folder
    QTest::newRow("folder gone") << false << "Den Ordner „%1“ gibt es nicht.";
    // The dialog writes as --export does, with the same checks: the name it
    // proposes is a link to a FIFO.
    QTest::newRow("link to a FIFO")
        << true
        << "„%1/Kreuz_ 1_2.svg“ zeigt auf „%1/rohr“, und das ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO).";
}

void TestPictureActions::failedSaveSaysWhy()
{
    QFETCH(bool, throughFifo);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString chosen = folder.filePath("weg");
    QVERIFY(QDir(folder.path()).mkdir("weg"));
    if (throughFifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(chosen + "/rohr").constData(), 0644), 0);
        QVERIFY(QFile::link("rohr", chosen + "/Kreuz_ 1_2.svg"));
        // Where the dialog opens, so that it proposes the link's name itself.
        QSettings().setValue("save/folder", chosen);
    }
    const QVariant remembered = QSettings().value("save/folder");
    const QStringList before = QDir(chosen).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                      | QDir::NoDotAndDotDot);
    Fixture f;
    f.window.show();
    QString title, text, shownReason;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!throughFifo) {
            dialog->setDirectory(chosen);
            dialog->selectFile("Kreuz.svg");
            QVERIFY(QDir(chosen).removeRecursively());
        }
        whenShown<QMessageBox>([&](QMessageBox *message) {
            title = message->windowTitle();
            text = message->text();
            shownReason = message->informativeText();
            message->accept();
        });
        static_cast<QDialog *>(dialog)->accept();  // as the Save button does
    });
    f.actions.saveAction()->trigger();
    QCOMPARE(title, QString("Bild speichern"));
    QCOMPARE(text, QString("Das Bild wurde nicht gespeichert."));
    QCOMPARE(shownReason, reason.arg(chosen));
    if (throughFifo)
        QCOMPARE(QDir(chosen).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), before);
    else
        QVERIFY(QDir(folder.path()).isEmpty());
    // A folder that failed is not remembered.
    QCOMPARE(QSettings().value("save/folder"), remembered);
}

void TestPictureActions::copyGivesImageAndSvg()
{
    Fixture f;
    QGuiApplication::clipboard()->clear();
    f.actions.copyAction()->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.size(), QSize(1000, 1000));
    QVERIFY(isInk(image.pixel(500, 500)));  // where the diagonals cross
    QVERIFY(!isInk(image.pixel(500, 200)));
    QVERIFY(data->formats().contains("image/svg+xml"));
    QCOMPARE(data->data("image/svg+xml"), QByteArray::fromStdString(svgDocument(f.picture)));
}

void TestPictureActions::printedPage_data()
{
    QTest::addColumn<QSize>("page");
    QTest::newRow("portrait") << QSize(800, 1130);
    QTest::newRow("landscape") << QSize(1130, 800);
}

void TestPictureActions::printedPage()
{
    QFETCH(QSize, page);
    QImage paper(page, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    const QRectF square = paintPage(painter, cross(), QRectF(QPointF(0, 0), QSizeF(page)));
    painter.end();

    // As large a square as the texts beneath leave, at the top, centred.
    QCOMPARE(square.width(), square.height());
    QCOMPARE(square.top(), 0.0);
    QCOMPARE(square.center().x(), page.width() / 2.0);
    if (page.width() < page.height())
        QCOMPARE(square.width(), qreal(page.width()));
    else
        QVERIFY(square.height() > page.height() * 0.7);
    const QRect inSquare = square.toAlignedRect();
    // The diagonals' crossing and the dot, in the square.
    QVERIFY(inkIn(paper, QRect(inSquare.center() - QPoint(2, 2), QSize(5, 5))) > 0);
    QVERIFY(
        inkIn(paper, QRect(QPoint(inSquare.left() + inSquare.width() / 10 - 2, inSquare.center().y() - 2), QSize(5, 5)))
        > 0);
    // The caption and the description beneath it, and nothing else there.
    const QRect beneath(0, inSquare.bottom() + 1, page.width(), page.height() - inSquare.bottom() - 1);
    QVERIFY(inkIn(paper, beneath) > 100);
    QVERIFY(inkIn(paper, QRect(0, 0, inSquare.left() - 1, inSquare.height())) == 0);
}

void TestPictureActions::animationSavedFromTheMenu_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("missingFolder");  // the chosen file's folder is gone when it is written

    QTest::newRow("an entry, 600 px") << u"v2"_qs << 0 << 600 << 21 << false;
    QTest::newRow("an own figure, 1000 px")
        << u"konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=12"_qs << 1 << 1000 << 13 << false;
    QTest::newRow("folder gone: a message, no file") << u"v2"_qs << 0 << 600 << 0 << true;
}

// "Animation speichern …" in the canvas's menu: the dialog offers the
// sides, the figure is drawn once more and written whole; a failure says
// why and leaves no file.
void TestPictureActions::animationSavedFromTheMenu()
{
    QFETCH(QString, source);
    QFETCH(int, filter);
    QFETCH(int, side);
    QFETCH(int, frames);
    QFETCH(bool, missingFolder);

    QTemporaryDir folder;
    const QString target = missingFolder ? folder.filePath(u"weg/Stern.gif"_qs) : folder.filePath(u"Stern.gif"_qs);
    QWidget window;
    FigurePicture picture;
    PictureActions actions(window, picture, [] { return QImage(); });
    actions.setFigureSource(*figureSourceOf(source.toStdString()).source);
    window.show();

    QStringList offered;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        offered = dialog->nameFilters();
        dialog->selectNameFilter(offered.value(filter));
        dialog->selectFile(target);
        static_cast<QDialog *>(dialog)->accept();
    });
    QString said;
    if (missingFolder) {
        whenShown<QMessageBox>([&](QMessageBox *message) {
            said = message->objectName() + u": "_qs + message->text();
            message->accept();
        });
    }
    actions.animationAction()->trigger();

    QCOMPARE(offered, PictureActions::animationFilters());
    QCOMPARE(offered.value(2), u"GIF-Animation, 2000 × 2000 Pixel, 10 s (*.gif)"_qs);
    if (missingFolder) {
        QCOMPARE(said, u"animationFailed: Die Animation wurde nicht gespeichert."_qs);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const DecodedGif decoded = decodeGif(written.readAll());
    QVERIFY2(decoded.problem.isEmpty(), qPrintable(decoded.problem));
    QCOMPARE(decoded.width, side);
    QCOMPARE(int(decoded.frames.size()), frames);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Stern.gif"_qs});
}

QTEST_MAIN(TestPictureActions)
#include "tst_pictureactions.moc"
