#include "panelring.h"

#include <QPainter>
#include <QPen>

namespace velmora {

void ringForPanel(QImage &picture)
{
    const int side = std::min(picture.width(), picture.height());
    if (side <= 0 || side > PanelRingMostPixels)
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel of the disc's dark rim stays outside; at 16 pixels the ring
    // is 1.25 pixels wide, enough to stay light after smoothing.
    const qreal width = side / 16.0 * 1.25;
    const qreal inset = 1.0 + width / 2;
    painter.setPen(QPen(QColor(0xe6, 0xe6, 0xe6), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
}

}  // namespace velmora
