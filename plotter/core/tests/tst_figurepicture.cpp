#include "figurepicture.h"

#include <QtTest>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace zorvane;

namespace {

// Runs a little script on a picture: "s100" sets the scale 100, "c" clears,
// "l" adds a segment, "d" a dot.
void play(FigurePicture &picture, const QString &script)
{
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u's'))
            picture.setScale(step.mid(1).toFloat());
        else if (step == u"c")
            picture.clear();
        else if (step == u"l")
            picture.addSegment(1, 2, 3, 4);
        else if (step == u"d")
            picture.addDot(5, 6);
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// The layers as "scale:segments/dots".
QStringList layersOf(const FigurePicture &picture)
{
    QStringList layers;
    for (std::size_t i = 0; i < picture.layerCount(); ++i) {
        const FigurePicture::Layer &layer = picture.layer(i);
        layers << QString("%1:%2/%3").arg(layer.scale()).arg(layer.segments().size()).arg(layer.dots().size());
    }
    return layers;
}

}  // namespace

class TestFigurePicture : public QObject {
    Q_OBJECT
private slots:
    void scaleRule_data();
    void scaleRule();
    void primitivesAsHandedOver();
    void snapshotIsItsOwn_data();
    void snapshotIsItsOwn();
    void readWhileTheWriterAppends();
};

void TestFigurePicture::scaleRule_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<float>("scale");
    QTest::newRow("nothing set") << "" << QStringList{"9.88993:0/0"} << 9.889935f;
    QTest::newRow("scale, then clear") << "s310 c l" << QStringList{"310:1/0"} << 310.0f;
    QTest::newRow("a scale before anything is drawn replaces") << "s100 s200 d" << QStringList{"200:0/1"} << 200.0f;
    QTest::newRow("a scale after drawing starts a layer")
        << "s100 c l s200 d d" << QStringList{"100:1/0", "200:0/2"} << 200.0f;
    QTest::newRow("the same scale again keeps the layer") << "s100 l s100 d" << QStringList{"100:1/1"} << 100.0f;
    QTest::newRow("a clear keeps the last scale") << "s100 l s400 d c" << QStringList{"400:0/0"} << 400.0f;
    QTest::newRow("drawn before any scale") << "l s50 d" << QStringList{"9.88993:1/0", "50:0/1"} << 50.0f;
}

void TestFigurePicture::scaleRule()
{
    QFETCH(QString, script);
    QFETCH(QStringList, layers);
    QFETCH(float, scale);
    FigurePicture picture;
    play(picture, script);
    QCOMPARE(layersOf(picture), layers);
    QCOMPARE(picture.scale(), scale);
    QCOMPARE(picture.scale(), picture.layer(picture.layerCount() - 1).scale());
    std::size_t segments = 0, dots = 0;
    for (std::size_t i = 0; i < picture.layerCount(); ++i) {
        segments += picture.layer(i).segments().size();
        dots += picture.layer(i).dots().size();
    }
    QCOMPARE(picture.segmentCount(), segments);
    QCOMPARE(picture.dotCount(), dots);
}

void TestFigurePicture::primitivesAsHandedOver()
{
    // Kept exactly, outside the square too, and moved without a copy.
    FigurePicture picture;
    picture.caption = "Kreuz";
    picture.setScale(100);
    picture.addSegment(1.5f, 2.25f, 98, 3);
    picture.addDot(150.125f, -7);
    const DrawnDot *kept = &picture.layer(0).dots()[0];
    const FigurePicture moved = std::move(picture);
    QCOMPARE(moved.caption, std::string("Kreuz"));
    const FigurePicture::Layer &layer = moved.layer(0);
    QCOMPARE(layer.segments()[0].x1, 1.5f);
    QCOMPARE(layer.segments()[0].y1, 2.25f);
    QCOMPARE(layer.segments()[0].x2, 98.0f);
    QCOMPARE(layer.segments()[0].y2, 3.0f);
    QCOMPARE(&layer.dots()[0], kept);
    QCOMPARE(layer.dots()[0].x, 150.125f);
    QCOMPARE(layer.dots()[0].y, -7.0f);
}

void TestFigurePicture::snapshotIsItsOwn_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("empty") << "";
    QTest::newRow("one layer") << "s310 c l d l";
    QTest::newRow("two layers") << "s100 c l l s200 d d l";
}

void TestFigurePicture::snapshotIsItsOwn()
{
    QFETCH(QString, script);
    FigurePicture picture;
    play(picture, script);
    picture.caption = "Kreuz";
    picture.description = "Zwei\r\nZeilen";
    const FigurePicture copy = picture.snapshot();
    const QStringList layers = layersOf(picture);
    QCOMPARE(layersOf(copy), layers);
    QCOMPARE(copy.caption, picture.caption);
    QCOMPARE(copy.description, picture.description);
    for (std::size_t i = 0; i < picture.layerCount(); ++i) {
        for (std::size_t k = 0; k < picture.layer(i).segments().size(); ++k)
            QCOMPARE(copy.layer(i).segments()[k].x2, picture.layer(i).segments()[k].x2);
        for (std::size_t k = 0; k < picture.layer(i).dots().size(); ++k)
            QCOMPARE(copy.layer(i).dots()[k].y, picture.layer(i).dots()[k].y);
    }
    // What the window then does to its picture leaves the copy as it was.
    play(picture, "s50 c d");
    QCOMPARE(layersOf(copy), layers);
}

void TestFigurePicture::readWhileTheWriterAppends()
{
    // The window's way: a writer thread appends segments and dots across
    // the ends of blocks while this thread reads everything below the sizes
    // it takes; for a scale or a clear the writer waits until this thread
    // has made it.
    FigurePicture picture;
    const std::size_t count = 2 * BlockList<DrawnDot>::BlockSize + 17;
    std::mutex mutex;
    std::condition_variable changed;
    enum class Asked { Nothing, Scale, Done } asked = Asked::Nothing;
    const auto ask = [&] {
        std::unique_lock lock(mutex);
        asked = Asked::Scale;
        changed.notify_all();
        changed.wait(lock, [&] { return asked == Asked::Done; });
    };
    std::thread writer([&] {
        for (std::size_t i = 0; i < count; ++i) {
            picture.addDot(float(i), -float(i));
            if (i % 64 == 0)
                picture.addSegment(float(i), 0, 0, float(i));
        }
        ask();  // a second layer, as a figure's new scale makes one
        for (std::size_t i = 0; i < count; ++i)
            picture.addDot(float(i), 1);
    });

    std::size_t dotsRead = 0, segmentsRead = 0, wrong = 0;
    bool scaled = false;
    // Layer 0 is read to its end too: the writer can finish the second layer
    // before this thread has caught up with the first one's last dots.
    while (!scaled || dotsRead < count || picture.layer(1).dots().size() < count) {
        const FigurePicture::Layer &first = picture.layer(0);
        // Taken before the reading: the writer may go on behind it.
        const std::size_t dots = first.dots().size();
        for (; dotsRead < dots; ++dotsRead)
            wrong += first.dots()[dotsRead].x != float(dotsRead) || first.dots()[dotsRead].y != -float(dotsRead);
        const std::size_t segments = first.segments().size();
        for (; segmentsRead < segments; ++segmentsRead)
            wrong += first.segments()[segmentsRead].x1 != float(segmentsRead * 64);
        // Walking the list reads as far as it had grown when the walk began.
        std::size_t walked = 0;
        for (const DrawnDot &dot : first.dots())
            wrong += dot.x != float(walked++);
        wrong += walked < dots;
        if (!scaled) {
            std::unique_lock lock(mutex);
            if (asked == Asked::Scale) {
                wrong += first.dots().size() != count;  // the writer waits: all of it has arrived
                picture.setScale(200);
                asked = Asked::Done;
                scaled = true;
                changed.notify_all();
            }
        } else {
            for (const DrawnDot &dot : picture.layer(1).dots())
                wrong += dot.y != 1.0f;
        }
    }
    writer.join();
    QCOMPARE(wrong, std::size_t(0));
    QCOMPARE(dotsRead, count);
    QCOMPARE(picture.layerCount(), std::size_t(2));
    QCOMPARE(picture.dotCount(), 2 * count);
    QCOMPARE(picture.segmentCount(), (count + 63) / 64);
}

QTEST_APPLESS_MAIN(TestFigurePicture)
#include "tst_figurepicture.moc"
