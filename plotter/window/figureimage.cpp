/*
 * Paints a figure's layers of segments and dots in black into a target rectangle, mapping each
 * layer's coordinates from a square of side `scale` onto the rectangle's width and height.
 * pictureImage renders a white square image this way.
 */
#include "figureimage.h"

#include "figureexport.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zorvane {

void paintPicture(QPainter &painter, const FigurePicture &picture, const QRectF &target, qreal lineWidth,
                  bool snapToPixels)
{
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidthF(lineWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    for (const DrawnLayer &layer : picture.layers) {
        // A layer whose scale is zero, negative or NaN fails this test and is skipped, so nothing
        // divides by it.
        if (!(layer.scale > 0.0f))
            continue;
        // Each layer has its own factor: with scale 100 and a target 500 wide, x 20 lands 100
        // pixels right of the left edge.
        const double toX = target.width() / double(layer.scale);
        const double toY = target.height() / double(layer.scale);
        for (const DrawnSegment &s : layer.segments)
            painter.drawLine(QLineF(target.left() + s.x1 * toX, target.top() + s.y1 * toY,
                                    target.left() + s.x2 * toX, target.top() + s.y2 * toY));
        for (const DrawnDot &d : layer.dots) {
            QPointF at(target.left() + d.x * toX, target.top() + d.y * toY);
            // Flooring starts each dot's square on a whole pixel, so with antialiasing off it
            // fills exactly lineWidth by lineWidth pixels.
            if (snapToPixels)
                at = QPointF(std::floor(at.x()), std::floor(at.y()));
            painter.fillRect(QRectF(at, QSizeF(lineWidth, lineWidth)), Qt::black);
        }
    }
    painter.restore();
}

QImage pictureImage(const FigurePicture &picture, int sidePixels)
{
    QImage image(sidePixels, sidePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Lines thicken with the image relative to ReferencePictureSide, rounded and never below one
    // pixel: twice that side gives lines two pixels wide.
    const qreal lineWidth = std::max(1, qRound(double(sidePixels) / ReferencePictureSide));
    QPainter painter(&image);
    paintPicture(painter, picture, QRectF(0, 0, sidePixels, sidePixels), lineWidth, true);
    return image;
}

} // namespace zorvane
