#include "figureanimation.h"
#include "figurefile.h"
#include "figureimage.h"
#include "pictureactions.h"
#include "plotwindow.h"
#include "whenshown.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <gif_lib.h>

#include <numeric>

using namespace zorvane;

namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<QImage> frames;  // each frame as a viewer shows it, composed over the ones before
    std::vector<QRect> areas;    // the rectangle each frame was written in
    std::vector<int> delays;
    bool loops = false;
    QString problem;
};

int readFromBytes(GifFileType *gif, GifByteType *into, int length)
{
    auto *rest = static_cast<QByteArray *>(gif->UserData);
    const int taken = std::min<int>(length, int(rest->size()));
    std::memcpy(into, rest->constData(), std::size_t(taken));
    rest->remove(0, taken);
    return taken;
}

// Decodes the GIF with giflib itself, as a viewer would compose it.
Decoded decode(QByteArray bytes)
{
    Decoded result;
    int error = 0;
    GifFileType *gif = DGifOpen(&bytes, readFromBytes, &error);
    if (!gif) {
        result.problem = QString::fromUtf8(GifErrorString(error));
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        result.problem = QString::fromUtf8(GifErrorString(gif->Error));
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    QImage shown(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    shown.fill(Qt::magenta);  // what no frame covers shows as a colour no figure has
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            result.loops = result.loops || (i == 0 && image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE);
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        const ColorMapObject *palette = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc &desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const GifColorType colour = palette->Colors[index];
                shown.setPixel(desc.Left + x, desc.Top + y, qRgb(colour.Red, colour.Green, colour.Blue));
            }
        }
        result.frames.push_back(shown);
        result.areas.push_back(QRect(desc.Left, desc.Top, desc.Width, desc.Height));
        result.delays.push_back(control.DelayTime);
    }
    // The loop block sits before the first image.
    for (int e = 0; e < gif->ExtensionBlockCount; ++e)
        result.loops = result.loops || gif->ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE;
    DGifCloseFile(gif, &error);
    return result;
}

// The first pixel where two images differ, for a failure message.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return u"sizes differ"_qs;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return u"at %1,%2: %3 against %4"_qs.arg(x).arg(y).arg(a.pixel(x, y), 0, 16).arg(b.pixel(x, y), 0, 16);
    return {};
}

} // namespace

class TestFigureAnimation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Settings of its own, apart from the other tests that save.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(u"tst_figureanimation"_qs);
    }
    void plan_data();
    void plan();
    void animation_data();
    void animation();
    void unknownFigures();
    void savedFromTheMenu_data();
    void savedFromTheMenu();
    void ownFigureInTheWindow();
};

void TestFigureAnimation::plan_data()
{
    QTest::addColumn<long>("passes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<long>("frames");

    QTest::newRow("v2, a frame a pass") << 21L << 10.0 << 21L;
    QTest::newRow("a dot figure, 25 a second") << 3653L << 10.0 << 250L;
    QTest::newRow("the largest, one second") << 891631L << 1.0 << 25L;
    QTest::newRow("one pass") << 1L << 10.0 << 1L;
    QTest::newRow("a minute and a half") << 5000L << 90.5 << 2262L;
    QTest::newRow("passes not a multiple of the frames") << 1001L << 3.0 << 75L;
}

void TestFigureAnimation::plan()
{
    QFETCH(long, passes);
    QFETCH(double, seconds);
    QFETCH(long, frames);
    const AnimationPlan plan = planAnimation(passes, seconds);
    QCOMPARE(long(plan.passesShown.size()), frames);
    QCOMPARE(long(plan.delays.size()), frames);
    QCOMPARE(plan.passesShown.back(), passes);
    QCOMPARE(std::accumulate(plan.delays.begin(), plan.delays.end(), 0L),
             std::lround(seconds * 100) + AnimationHoldCentiseconds);
    for (std::size_t k = 0; k < plan.delays.size(); ++k) {
        // Evenly: never faster than 25 frames a second, each frame as long
        // as the next to a hundredth, and every frame shows more passes.
        QVERIFY(plan.delays[k] >= 100 / AnimationFramesPerSecond);
        if (k + 1 < plan.delays.size() - 1)
            QVERIFY(std::abs(plan.delays[k] - plan.delays[k + 1]) <= 1);
        if (k > 0)
            QVERIFY(plan.passesShown[k] > plan.passesShown[k - 1]);
    }
}

void TestFigureAnimation::animation_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("frames");

    QTest::newRow("v2, lines") << u"v2"_qs << 300 << 10.0 << 21;
    QTest::newRow("me_geo, dots") << u"me_geo"_qs << 400 << 10.0 << 250;
    QTest::newRow("v5, two loops, short") << u"v5"_qs << 200 << 1.0 << 25;
    QTest::newRow("own figure, dots of a line figure")
        << u"konjunktion;T=Punkte;S=460;K=Mars;r=Mars;P=Venus-Erde;n=5;N=20;L=punkte"_qs << 250 << 5.0 << 21;
    QTest::newRow("wide lines at 2000 px") << u"v3"_qs << 2000 << 4.0 << 100;
}

// The frames as giflib reads them back: as many as planned, each written
// in the rectangle it changed, and the last one the still PNG of the same
// size, pixel for pixel.
void TestFigureAnimation::animation()
{
    QFETCH(QString, figure);
    QFETCH(int, side);
    QFETCH(double, seconds);
    QFETCH(int, frames);

    const auto grown = growFigure(figure.toStdString());
    QVERIFY(grown);
    QString problem;
    const QByteArray gif = gifBytes(*grown, side, seconds, &problem);
    QVERIFY2(!gif.isEmpty(), qPrintable(problem));
    QVERIFY(gif.startsWith("GIF89a"));

    const Decoded decoded = decode(gif);
    QVERIFY2(decoded.problem.isEmpty(), qPrintable(decoded.problem));
    QCOMPARE(decoded.width, side);
    QCOMPARE(decoded.height, side);
    QVERIFY(decoded.loops);
    QCOMPARE(int(decoded.frames.size()), frames);
    QCOMPARE(std::accumulate(decoded.delays.begin(), decoded.delays.end(), 0),
             int(std::lround(seconds * 100)) + AnimationHoldCentiseconds);
    QCOMPARE(decoded.areas.front(), QRect(0, 0, side, side));

    // Later frames add only what changed: on average a small part of the picture.
    double later = 0;
    for (std::size_t k = 1; k < decoded.areas.size(); ++k)
        later += double(decoded.areas[k].width()) * decoded.areas[k].height();
    QVERIFY2(later / double(decoded.areas.size() - 1) < 0.5 * side * side,
             qPrintable(u"average frame area %1"_qs.arg(later / double(decoded.areas.size() - 1))));

    // The still picture, from the same figure, as the PNG export writes it.
    const QImage png = QImage::fromData(figureFileBytes(grown->picture, FigureFormat::Png, side), "PNG")
                           .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), QSize(side, side));
    const QImage &last = decoded.frames.back();
    const QString difference = firstDifference(last, png);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // And the animation did grow: its first frame is not yet the whole figure.
    if (frames > 1)
        QVERIFY(!firstDifference(decoded.frames.front(), png).isEmpty());
}

void TestFigureAnimation::unknownFigures()
{
    QVERIFY(!growFigure("lin"));
    QVERIFY(!growFigure("nothing"));
    QVERIFY(!growFigure("konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"));
    const auto own = growFigure("konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20");
    QVERIFY(own);
    QCOMPARE(own->picture.caption, std::string("Stern"));
    QCOMPARE(growFigure("konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20")->picture.caption,
             std::string("Eigene Figur"));
    QCOMPARE(growFigure("v2")->picture.caption, std::string("Venus-Erde-Konj."));
    QCOMPARE(long(own->passEnds.size()), 21L);
}

void TestFigureAnimation::savedFromTheMenu_data()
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
void TestFigureAnimation::savedFromTheMenu()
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
    actions.setFigureSource(source);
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
    const Decoded decoded = decode(written.readAll());
    QVERIFY2(decoded.problem.isEmpty(), qPrintable(decoded.problem));
    QCOMPARE(decoded.width, side);
    QCOMPARE(int(decoded.frames.size()), frames);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Stern.gif"_qs});
}

// A figure's text drawn in the window as an entry is (what --figure does at
// start): its description in the panel, its caption for the canvas and the
// saved picture, its primitives kept, and the animation made from its text.
void TestFigureAnimation::ownFigureInTheWindow()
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

QTEST_MAIN(TestFigureAnimation)
#include "tst_figureanimation.moc"
