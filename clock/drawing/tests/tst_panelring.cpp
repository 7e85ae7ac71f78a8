#include "panelring.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace velmora;

namespace {

// An hour ruler's picture as the panel is given it: the disc drawn to fill
// the square, then ringed.
QImage panelPicture(const QString &planet, int side)
{
    QSvgRenderer renderer(u":/pictures/%1.svg"_qs.arg(planet));
    if (!renderer.isValid())
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSizeF size = renderer.defaultSize();
    size.scale(side, side, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((side - size.width()) / 2, (side - size.height()) / 2), size));
    painter.end();
    ringForPanel(image);
    return image;
}

QImage onPanel(const QImage &picture, QColor panel)
{
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(panel);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    return shown;
}

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them (WCAG 2.1, 1.4.11 asks 3:1 of a graphic's parts).
double luminance(QColor colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Walking in from the picture's edge at each of 48 angles, the strongest
// contrast to the panel met within the outer three pixels; the weakest of
// these: the part of the outline that reads worst.
double weakestEdge(const QImage &shown, QColor panel)
{
    const double centre = shown.width() / 2.0;
    double weakest = 1e9;
    for (int step = 0; step < 48; ++step) {
        const double angle = step * 2 * M_PI / 48;
        double strongest = 1;
        for (double r = centre; r >= centre - 3; r -= 0.25) {
            const int x = std::clamp(int(std::floor(centre + r * std::cos(angle))), 0, shown.width() - 1);
            const int y = std::clamp(int(std::floor(centre + r * std::sin(angle))), 0, shown.height() - 1);
            strongest = std::max(strongest, contrast(shown.pixelColor(x, y), panel));
        }
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

}  // namespace

class TestPanelRing : public QObject {
    Q_OBJECT

private slots:
    void readsOnLightAndDarkPanels_data();
    void readsOnLightAndDarkPanels();
    void largePicturesKeepTheirEdge();
};

void TestPanelRing::readsOnLightAndDarkPanels_data()
{
    QTest::addColumn<QString>("planet");
    QTest::addColumn<int>("side");
    QTest::addColumn<QColor>("panel");

    // Panels as desktops paint them: light grey and white, dark grey and black.
    const std::pair<const char *, QColor> panels[] = {
        {"light", QColor(0xf6, 0xf5, 0xf4)},
        {"white", QColor(0xff, 0xff, 0xff)},
        {"dark", QColor(0x30, 0x30, 0x30)},
        {"black", QColor(0, 0, 0)},
    };
    for (const char *planet : {"Sonne", "Mond", "Mars", "Merkur", "Jupiter", "Venus", "Saturn"})
        for (int side : {16, 22})
            for (const auto &[name, colour] : panels)
                QTest::addRow("%s, %d px, %s", planet, side, name) << QString::fromLatin1(planet) << side << colour;
}

// All round its outline, the small picture has a part that stands out from
// the panel by at least 3:1.
void TestPanelRing::readsOnLightAndDarkPanels()
{
    QFETCH(QString, planet);
    QFETCH(int, side);
    QFETCH(QColor, panel);
    const QImage picture = panelPicture(planet, side);
    QVERIFY(!picture.isNull());
    const double weakest = weakestEdge(onPanel(picture, panel), panel);
    QVERIFY2(weakest >= 3.0, qPrintable(u"contrast %1:1"_qs.arg(weakest, 0, 'f', 2)));
}

// From 32 pixels on, the picture is drawn as its artwork is.
void TestPanelRing::largePicturesKeepTheirEdge()
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    const QImage before = picture;
    ringForPanel(picture);
    QCOMPARE(picture, before);
    QImage small(22, 22, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::black);
    const QImage smallBefore = small;
    ringForPanel(small);
    QVERIFY(small != smallBefore);
}

QTEST_GUILESS_MAIN(TestPanelRing)
#include "tst_panelring.moc"
