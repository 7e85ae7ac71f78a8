#include "decodedgif.h"
#include "figureanimation.h"
#include "figurefile.h"
#include "figureimage.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace zorvane;

namespace {

// An entry's or a text's figure grown, as an export names it; none where
// the name or the text is no figure.
std::optional<GrowingFigure> grownFrom(const std::string &entryOrText)
{
    const SourceReading reading = figureSourceOf(entryOrText);
    if (!reading.source)
        return std::nullopt;
    return growFigure(*reading.source);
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

}  // namespace

class TestFigureAnimation : public QObject {
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void animation_data();
    void animation();
    void palette_data();
    void palette();
    void smallAsOptimised_data();
    void smallAsOptimised();
    void unknownFigures();
    void stopsWhereAsked();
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

    const auto grown = grownFrom(figure.toStdString());
    QVERIFY(grown);
    QString problem;
    const QByteArray gif = gifBytes(*grown, side, seconds, &problem);
    QVERIFY2(!gif.isEmpty(), qPrintable(problem));
    QVERIFY(gif.startsWith("GIF89a"));

    const DecodedGif decoded = decodeGif(gif);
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

void TestFigureAnimation::palette_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("colours");

    // Black dots on white, and an entry for the pixels a frame leaves as they were.
    QTest::newRow("ju_geo, dots") << u"ju_geo"_qs << 400 << 10.0 << 4;
    QTest::newRow("one frame: black and white, nothing transparent")
        << u"geozentrisch;S=540;K=Venus;r=Venus-geo;G=1;L=punkte"_qs << 100 << 0.04 << 2;
    // Smoothed lines use every grey.
    QTest::newRow("v2, lines") << u"v2"_qs << 300 << 10.0 << 256;
}

// One palette for all frames, of as many entries as the greys the frames
// show (and the transparent one) need, rounded up to a power of two.
void TestFigureAnimation::palette()
{
    QFETCH(QString, figure);
    QFETCH(int, side);
    QFETCH(double, seconds);
    QFETCH(int, colours);

    const auto grown = grownFrom(figure.toStdString());
    QVERIFY(grown);
    QString problem;
    const DecodedGif decoded = decodeGif(gifBytes(*grown, side, seconds, &problem));
    QVERIFY2(decoded.problem.isEmpty(), qPrintable(decoded.problem + problem));
    QCOMPARE(decoded.globalColours, colours);
    QVERIFY(!decoded.localPalettes);
    const QImage png = QImage::fromData(figureFileBytes(grown->picture, FigureFormat::Png, side), "PNG")
                           .convertToFormat(QImage::Format_RGB32);
    const QString difference = firstDifference(decoded.frames.back(), png);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestFigureAnimation::smallAsOptimised_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("side");

    QTest::newRow("ju_geo, dots, 1000 px") << u"ju_geo"_qs << 1000;
    QTest::newRow("me_geo, dots, 400 px") << u"me_geo"_qs << 400;
    QTest::newRow("v2, lines, 300 px") << u"v2"_qs << 300;
}

// gifsicle's strongest optimisation, which crops frames, finds the
// transparent pixels and shrinks the palette, leaves the files as they are
// to a few bytes.
void TestFigureAnimation::smallAsOptimised()
{
    QFETCH(QString, figure);
    QFETCH(int, side);

    const QString gifsicle = QStandardPaths::findExecutable(u"gifsicle"_qs);
    if (gifsicle.isEmpty())
        QSKIP("gifsicle is not installed (Debian package gifsicle)");
    const auto grown = grownFrom(figure.toStdString());
    QVERIFY(grown);
    QString problem;
    const QByteArray gif = gifBytes(*grown, side, 10.0, &problem);
    QVERIFY2(!gif.isEmpty(), qPrintable(problem));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile written(dir.filePath(u"figure.gif"_qs));
    QVERIFY(written.open(QIODevice::WriteOnly));
    QCOMPARE(written.write(gif), gif.size());
    written.close();
    QProcess optimise;
    optimise.start(gifsicle, {u"-O3"_qs, written.fileName(), u"-o"_qs, dir.filePath(u"optimised.gif"_qs)});
    QVERIFY(optimise.waitForFinished(60000));
    QCOMPARE(optimise.exitCode(), 0);
    const qint64 optimised = QFileInfo(dir.filePath(u"optimised.gif"_qs)).size();
    QVERIFY2(gif.size() <= optimised + optimised / 100,
             qPrintable(u"%1 bytes, gifsicle -O3 %2"_qs.arg(gif.size()).arg(optimised)));
}

void TestFigureAnimation::unknownFigures()
{
    QVERIFY(!grownFrom("lin"));
    QVERIFY(!grownFrom("nothing"));
    QVERIFY(!grownFrom("konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"));
    const auto own = grownFrom("konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20");
    QVERIFY(own);
    QCOMPARE(own->picture.caption, std::string("Stern"));
    QCOMPARE(grownFrom("konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20")->picture.caption,
             std::string("Eigene Figur"));
    QCOMPARE(grownFrom("v2")->picture.caption, std::string("Venus-Erde-Konj."));
    QCOMPARE(long(own->passEnds.size()), 21L);
}

// Both halves of an animation stop where they are asked to: the figure
// after a pass, the GIF after a frame.
void TestFigureAnimation::stopsWhereAsked()
{
    const SourceReading reading = figureSourceOf("v2");
    QVERIFY(reading.source);
    int passes = 0;
    const GrowingFigure partly = growFigure(*reading.source, [&] { return ++passes < 5; });
    QCOMPARE(int(partly.passEnds.size()), 5);

    const GrowingFigure figure = growFigure(*reading.source);
    std::vector<double> shares;
    QString problem;
    const QByteArray whole = gifBytes(figure, 300, 10.0, &problem, [&](double share) {
        shares.push_back(share);
        return true;
    });
    QCOMPARE(whole, gifBytes(figure, 300, 10.0, nullptr));
    QCOMPARE(int(shares.size()), 21);  // a share after each frame
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
    QCOMPARE(shares.back(), 1.0);

    int frames = 0;
    QCOMPARE(gifBytes(figure, 300, 10.0, &problem, [&](double) { return ++frames < 7; }), QByteArray());
    QCOMPARE(frames, 7);
    QCOMPARE(problem, QString());  // stopped, not failed
}

QTEST_MAIN(TestFigureAnimation)
#include "tst_figureanimation.moc"
