#include "figureexport.h"
#include "figurefile.h"
#include "figureimage.h"
#include "figurepicture.h"
#include "figures/figurecatalogue.h"
#include "recorder.h"

#include <QtTest>

#include <cmath>
#include <utility>

using namespace zorvane;
using namespace Qt::StringLiterals;

namespace {

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

}  // namespace

class TestFigureFile : public QObject {
    Q_OBJECT
private slots:
    void dotFigureInkWhereItsDotsAre();
    void linesGrowWithThePicture();
    void formatBySuffix_data();
    void formatBySuffix();
    void paintingStopsWhereAsked_data();
    void paintingStopsWhereAsked();
    void compressionStopsWhereAsked();
};

void TestFigureFile::dotFigureInkWhereItsDotsAre()
{
    const std::optional<FigurePicture> picture = drawEntry("me_geo");
    QVERIFY(picture);
    const QImage image = pictureImage(*picture, 1000);
    QCOMPARE(image.size(), QSize(1000, 1000));

    // Every dot the figure drew, straight from the catalogue, is ink at the
    // pixel its place falls in: 500 user units on 1000 pixels.
    FigureRecorder recorder;
    SteppingTimer timer;
    FigureContext context{recorder, timer, recorder};
    QVERIFY(runFigure("me_geo", context));
    QCOMPARE(recorder.dots, 3653);
    QImage expectedInk(image.size(), QImage::Format_Mono);
    expectedInk.fill(0);
    for (const Primitive &dot : recorder.primitives) {
        const QPoint pixel(int(dot.x1 * 2), int(dot.y1 * 2));
        QVERIFY2(isInk(image.pixel(pixel)), qPrintable(QString("dot at %1, %2").arg(dot.x1).arg(dot.y1)));
        expectedInk.setPixel(pixel, 1);
    }
    // And nothing else: no ink away from the dots.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                QVERIFY2(expectedInk.pixelIndex(x, y) == 1, qPrintable(QString("ink at %1, %2").arg(x).arg(y)));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
}

void TestFigureFile::linesGrowWithThePicture()
{
    // A vertical line across the middle of a 100-unit square: as wide as a
    // pixel of a 1000-pixel picture, so 4 pixels at 4000, 2.5 at 2500 and 1
    // at 1000 or less. Smoothed, its width is the ink across it: a pixel
    // half covered is half grey.
    FigurePicture picture;
    picture.setScale(100);
    picture.addSegment(50, 10, 50, 90);
    for (const auto &[side, width] :
         {std::pair{400, 1.0}, std::pair{1000, 1.0}, std::pair{2500, 2.5}, std::pair{4000, 4.0}}) {
        const QImage image = pictureImage(picture, side);
        double ink = 0;
        int touched = 0;
        for (int x = 0; x < side; ++x) {
            ink += (255 - qGray(image.pixel(x, side / 2))) / 255.0;
            touched += qGray(image.pixel(x, side / 2)) < 255;
        }
        QVERIFY2(std::abs(ink - width) < 0.05, qPrintable(QString("%1 px: ink %2").arg(side).arg(ink)));
        QVERIFY(touched <= int(std::ceil(width)) + 1);
    }
}

void TestFigureFile::formatBySuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");  // -1 for none
    QTest::newRow("svg") << "/tmp/a.svg" << int(FigureFormat::Svg);
    QTest::newRow("PNG in capitals") << "Bahn.PNG" << int(FigureFormat::Png);
    QTest::newRow("jpeg") << "bahn.jpg" << -1;
    QTest::newRow("no suffix") << "svg" << -1;
    QTest::newRow("folder named .png") << "a.png/b" << -1;
}

void TestFigureFile::formatBySuffix()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<FigureFormat> found = figureFormatOf(path);
    QCOMPARE(found ? int(*found) : -1, format);
}

void TestFigureFile::paintingStopsWhereAsked_data()
{
    QTest::addColumn<int>("stopAt");  // the call of the progress that says to stop; 0: none does
    QTest::newRow("to the end") << 0;
    QTest::newRow("stopped at the second interval") << 2;
}

void TestFigureFile::paintingStopsWhereAsked()
{
    QFETCH(int, stopAt);
    // Lines in one layer and dots in another, more than three intervals.
    FigurePicture picture;
    picture.setScale(100);
    const int segments = int(2 * PaintProgressInterval + 100), dots = int(PaintProgressInterval);
    for (int i = 0; i < segments; ++i)
        picture.addSegment(float(i % 100), 0, 50, 100);
    picture.setScale(200);
    for (int i = 0; i < dots; ++i)
        picture.addDot(float(i % 200), float(i / 200));

    std::vector<std::size_t> asked;
    const QImage image = pictureImage(picture, 500, [&](std::size_t painted) {
        asked.push_back(painted);
        return int(asked.size()) != stopAt;
    });
    if (stopAt > 0) {
        QVERIFY(image.isNull());
        QCOMPARE(asked, (std::vector<std::size_t>{PaintProgressInterval, 2 * PaintProgressInterval}));
        return;
    }
    QCOMPARE(asked,
             (std::vector<std::size_t>{PaintProgressInterval, 2 * PaintProgressInterval, 3 * PaintProgressInterval}));
    QCOMPARE(image, pictureImage(picture, 500));
}

void TestFigureFile::compressionStopsWhereAsked()
{
    const std::optional<FigurePicture> picture = drawEntry("me_geo");
    QVERIFY(picture);
    const QImage image = pictureImage(*picture, 2000);
    int calls = 0;
    const QByteArray whole = pngBytes(image, [&] { return ++calls, true; });
    QCOMPARE(whole, pngBytes(image));
    QVERIFY2(calls > 10, qPrintable(QString::number(calls)));

    // Halfway: the encoder ends there, and nothing is left of its bytes.
    int asked = 0;
    QCOMPARE(pngBytes(image, [&] { return ++asked < calls / 2; }), QByteArray());
    QCOMPARE(asked, calls / 2);
}

QTEST_MAIN(TestFigureFile)
#include "tst_figurefile.moc"
