#include "hourpicture.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "picturecatalogue.h"

namespace velmora {

QImage hourPicture(const QString &planet, int pixels)
{
    if (pixels <= 0 || !isPictureOf(planet.toStdString(), PictureSet::HourRuler))
        return {};
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(planet));
    if (!renderer.isValid())
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The pictures are nearly square (3000 x 3015 twips); keep their shape.
    QSizeF size = renderer.defaultSize();
    size.scale(pixels, pixels, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((pixels - size.width()) / 2, (pixels - size.height()) / 2), size));
    painter.end();
    return image;
}

QIcon hourIcon(const QString &planet)
{
    QIcon icon;
    for (int pixels : {16, 22, 24, 32, 48, 64}) {
        const QImage image = hourPicture(planet, pixels);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace velmora
