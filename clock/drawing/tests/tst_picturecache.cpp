/*
 * Checks PictureCache against pictures rendered straight from the bundled SVGs. A picture fetched
 * on request, or after drawAhead, must equal a fresh render at the same logical size and device
 * pixel ratio. A repeated request must return the pixmap with the same cacheKey, each ratio gets
 * its own entry, and a name with no SVG yields a null pixmap.
 */
#include "picturecache.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QtTest>

using namespace velmora;

namespace {

// The picture as its SVG draws it, without the cache.
QImage drawnByTheSvg(const QString &name, QSize size, qreal dpr)
{
    // The buffer holds size times dpr physical pixels, and the ratio lets the painter work in
    // logical units: at dpr 2 a 200 by 201 picture is 400 by 402 pixels, filled by a render into
    // the logical rect.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/pictures/%1.svg").arg(name)).render(&painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}

// Converting to the same premultiplied format as drawnByTheSvg lets QCOMPARE judge pixels, since
// QImage equality also compares formats.
QImage comparable(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class TestPictureCache : public QObject {
    Q_OBJECT

private slots:
    void drawsWhatTheSvgDraws_data();
    void drawsWhatTheSvgDraws();
    void keepsEachRatioApart();
    void unknownPictureIsNull();
};

void TestPictureCache::drawsWhatTheSvgDraws_data()
{
    // The rows cover a draw on request at ratio 1 and drawAhead at ratios 1 and 2.
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("drawn when asked") << false << 1.0;
    QTest::newRow("drawn ahead") << true << 1.0;
    QTest::newRow("drawn ahead at 2") << true << 2.0;
}

// Drawn ahead or when asked, a picture is its SVG at its size; asked again,
// it is the same pixmap, not drawn anew.
void TestPictureCache::drawsWhatTheSvgDraws()
{
    QFETCH(bool, ahead);
    QFETCH(qreal, dpr);
    const QSize size(200, 201);  // hSonne's, 3000 x 3015 twips
    PictureCache cache;
    if (ahead) {
        cache.drawAhead({{QStringLiteral("hSonne"), size}, {QStringLiteral("hMars"), size}}, dpr);
        // Waits for all work on the global pool, so the lookups below come after drawAhead has
        // finished.
        QThreadPool::globalInstance()->waitForDone();
    }
    const QPixmap first = cache.picture(QStringLiteral("hSonne"), size, dpr);
    QCOMPARE(first.devicePixelRatio(), dpr);
    QCOMPARE(comparable(first), drawnByTheSvg(QStringLiteral("hSonne"), size, dpr));
    // An equal cacheKey means the same pixmap is handed out again, not a new render that merely
    // looks alike.
    QCOMPARE(cache.picture(QStringLiteral("hSonne"), size, dpr).cacheKey(), first.cacheKey());
    // In the first row hMars is drawn on this request; in the others it was drawn ahead.
    QCOMPARE(comparable(cache.picture(QStringLiteral("hMars"), size, dpr)),
             drawnByTheSvg(QStringLiteral("hMars"), size, dpr));
}

// A window moved to a screen of another ratio gets pictures drawn for it.
void TestPictureCache::keepsEachRatioApart()
{
    PictureCache cache;
    const QSize size(200, 201);
    const QPixmap one = cache.picture(QStringLiteral("hSonne"), size, 1.0);
    const QPixmap two = cache.picture(QStringLiteral("hSonne"), size, 2.0);
    // A pixmap's size is in physical pixels, so the ratio 2 entry measures 400 by 402.
    QCOMPARE(one.size(), size);
    QCOMPARE(two.size(), size * 2);
    QVERIFY(one.cacheKey() != two.cacheKey());
}

void TestPictureCache::unknownPictureIsNull()
{
    PictureCache cache;
    // Drawing ahead a name with no SVG still leaves its lookup null; Vulkan is never drawn ahead
    // at all.
    cache.drawAhead({{QStringLiteral("Pluto"), QSize(20, 20)}}, 1.0);
    QVERIFY(cache.picture(QStringLiteral("Pluto"), QSize(20, 20), 1.0).isNull());
    QVERIFY(cache.picture(QStringLiteral("Vulkan"), QSize(20, 20), 1.0).isNull());
}

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
