/*
 * Renders a planet's hour-ruler artwork from the resource SVGs into a transparent square image,
 * and wraps that in a QIcon that renders again at every size it is asked for. hourPicture checks
 * the name against the HourRuler picture set, fits the artwork into the square, centres it and
 * passes the result to ringForPanel. HourIconEngine calls hourPicture for each paint and pixmap
 * request, multiplying by the device pixel ratio. hourIcon gives a null icon when no 16-pixel
 * picture can be drawn.
 */
#include "hourpicture.h"

#include "panelring.h"
#include "picturecatalogue.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

namespace velmora {

QImage hourPicture(const QString &planet, int pixels)
{
    // A size of zero or less, or a name outside the HourRuler set, returns a null image before any
    // resource is opened.
    if (pixels <= 0 || !isPictureOf(planet.toStdString(), PictureSet::HourRuler))
        return {};
    // The resource path comes from the planet's name as given; a missing or unreadable file leaves
    // the renderer invalid, and the result is null.
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(planet));
    if (!renderer.isValid())
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The pictures are nearly square (3000 x 3015 twips); keep their shape.
    QSizeF size = renderer.defaultSize();
    // For a default size of 3000 by 3015 fitted into 96 pixels, the height fills 96 and the width
    // becomes about 95.5, so the picture starts about 0.24 pixels in from the left.
    size.scale(pixels, pixels, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((pixels - size.width()) / 2, (pixels - size.height()) / 2), size));
    // The painter is ended first so that ringForPanel works on a finished image.
    painter.end();
    ringForPanel(image);  // a dark disc in a dark panel
    return image;
}

namespace {

// Draws the picture afresh at whatever size is asked: a panel that gives its
// symbols 22 by 30 pixels gets a 22-pixel picture, not a 24 or 32 one scaled.
class HourIconEngine : public QIconEngine {
public:
    explicit HourIconEngine(const QString &planet) : m_planet(planet) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(rect.width(), rect.height());
        if (side <= 0)
            return;
        // The rectangle is in logical pixels. A 22-pixel rect at ratio 2 asks for a 44-pixel
        // picture, which the ratio then draws back into 22 logical pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage image = hourPicture(m_planet, qRound(side * ratio));
        image.setDevicePixelRatio(ratio);
        painter->drawImage(
            QRectF(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side), image);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Only squares are offered. A 22 by 30 request gets 22 by 22.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // With a 22 by 30 request at scale 1.5, the logical side is 22 and the picture is drawn at
        // qRound(33) = 33 pixels.
        const QSize logical = actualSize(size, QIcon::Normal, QIcon::Off);
        QImage image = hourPicture(m_planet, qRound(logical.width() * scale));
        image.setDevicePixelRatio(scale);
        return QPixmap::fromImage(image);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        // These are only the sizes the engine names. paint and scaledPixmap draw any size.
        for (int pixels : {16, 22, 24, 32, 48, 64})
            sizes << QSize(pixels, pixels);
        return sizes;
    }

    QString key() const override { return QStringLiteral("velmora-hour-picture"); }
    QIconEngine *clone() const override { return new HourIconEngine(m_planet); }

private:
    QString m_planet;
};

}  // namespace

QIcon hourIcon(const QString &planet)
{
    // A trial render at 16 pixels rejects names that have no picture, so callers get a null icon
    // rather than one that paints nothing.
    if (hourPicture(planet, 16).isNull())
        return {};
    return QIcon(new HourIconEngine(planet));
}

}  // namespace velmora
