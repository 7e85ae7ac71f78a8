// The artwork as the programs load it: every catalogue name must resolve to a
// picture of exactly its size that draws something, no two pictures may look
// alike, and none may need a font to be drawn.

#include "clocktesting.h"
#include "picturecatalogue.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace velmora;
using velmora::testing::qs;

namespace {

QString resourceOf(std::string_view name)
{
    return QStringLiteral(":/pictures/%1.svg").arg(qs(name));
}

// The picture as the clock window shows it: unscaled on its black ground.
QImage renderOnBlack(QSvgRenderer &renderer, QSize size, qreal ratio = 1.0)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Share of pixels that differ from the black ground.
double inkedShare(const QImage &image)
{
    qint64 inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 12)
                ++inked;
    return double(inked) / (qint64(image.width()) * image.height());
}

// Share of pixels, 0..1, that differ plainly (by more than 24 levels in some
// channel) between two images brought to one size.
double differingShare(const QImage &a, const QImage &b)
{
    const QSize common(128, 128);
    const QImage sa = a.scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    const QImage sb = b.scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < common.height(); ++y)
        for (int x = 0; x < common.width(); ++x) {
            const QRgb pa = sa.pixel(x, y), pb = sb.pixel(x, y);
            if (std::max(
                    {std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))})
                > 24)
                ++differing;
        }
    return double(differing) / (common.width() * common.height());
}

QStringList allSvgResources()
{
    QStringList paths;
    for (const auto &entry : PictureCatalogue)
        paths << resourceOf(entry.name);
    paths << QStringLiteral(":/icons/velmora.svg");
    return paths;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void pictureMatchesCatalogue_data();
    void pictureMatchesCatalogue();
    void icons_data();
    void icons();
    void noTwoPicturesAlike();
    void drawnWithoutFonts();
};

void TestPictures::pictureMatchesCatalogue_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const auto &entry : PictureCatalogue) {
        const QString path = resourceOf(entry.name);
        QTest::newRow(path.toUtf8().constData())
            << path << QSize(twipsToWholePixels(entry.widthTwips), twipsToWholePixels(entry.heightTwips));
    }
}

void TestPictures::pictureMatchesCatalogue()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);

    // Drawn edge to edge at 1x and at 2x, not a blank or a speck.
    const QImage single = renderOnBlack(renderer, size);
    QVERIFY2(inkedShare(single) > 0.3, qPrintable(QString::number(inkedShare(single))));
    const QImage doubled = renderOnBlack(renderer, size, 2.0);
    QCOMPARE(doubled.size(), size * 2);
    QVERIFY(differingShare(single, doubled) < 0.05);
}

void TestPictures::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pixels");
    for (int pixels : {16, 32, 64})
        QTest::newRow(qPrintable(QStringLiteral("icon at %1").arg(pixels)))
            << QStringLiteral(":/icons/velmora.svg") << pixels;
}

void TestPictures::icons()
{
    QFETCH(QString, path);
    QFETCH(int, pixels);
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.defaultSize().width(), renderer.defaultSize().height());
    QVERIFY(inkedShare(renderOnBlack(renderer, QSize(pixels, pixels))) > 0.4);
}

void TestPictures::noTwoPicturesAlike()
{
    struct Rendered {
        QString name;
        QImage image;
    };
    std::vector<Rendered> rendered;
    for (const auto &entry : PictureCatalogue) {
        QSvgRenderer renderer(resourceOf(entry.name));
        QVERIFY(renderer.isValid());
        rendered.push_back({qs(entry.name), renderOnBlack(renderer, renderer.defaultSize())});
    }
    // The same picture under two names differs nowhere, and one that differs
    // only in a short label in two or three per cent of its pixels; the set's
    // closest neighbours, two constellations on the same sky and band, differ
    // in about twice the bound.
    double closest = 1.0;
    QString closestPair;
    for (size_t i = 0; i < rendered.size(); ++i)
        for (size_t j = i + 1; j < rendered.size(); ++j) {
            const double share = differingShare(rendered[i].image, rendered[j].image);
            QVERIFY2(share > 0.04, qPrintable(QStringLiteral("%1 and %2 differ in only %3% of their pixels")
                                                  .arg(rendered[i].name, rendered[j].name)
                                                  .arg(share * 100, 0, 'f', 1)));
            if (share < closest) {
                closest = share;
                closestPair = rendered[i].name + QStringLiteral(" and ") + rendered[j].name;
            }
        }
    qInfo("closest pair: %s, %.1f%% of pixels differ", qPrintable(closestPair), closest * 100);
}

// Text in a picture would make the clock's first frame wait for the font
// database and then for font matching and shaping, and it would look different
// where the fonts differ: labels are the glyph outlines of the set-up's fonts,
// their words kept in a <title>.
void TestPictures::drawnWithoutFonts()
{
    const QStringList textElements{QStringLiteral("text"), QStringLiteral("tspan"), QStringLiteral("textArea"),
                                   QStringLiteral("font"), QStringLiteral("font-face")};
    for (const QString &path : allSvgResources()) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            QVERIFY2(!textElements.contains(xml.name().toString()),
                     qPrintable(QStringLiteral("%1 has a <%2> element").arg(path, xml.name().toString())));
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                QVERIFY2(
                    !attribute.name().startsWith(QLatin1String("font")),
                    qPrintable(QStringLiteral("%1 asks for a font with %2").arg(path, attribute.name().toString())));
        }
        QVERIFY2(!xml.hasError(), qPrintable(path + QStringLiteral(": ") + xml.errorString()));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
