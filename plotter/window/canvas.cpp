#include "canvas.h"

#include "plotobjectnames.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

const QRgb Ink = qRgb(0, 0, 0);
const QRgb Ground = qRgb(255, 255, 255);

}  // namespace

Canvas::Canvas(const FigurePicture &figure, QWidget *parent) : QWidget(parent), m_figure(figure)
{
    setObjectName(objectname::canvas);
    // Every pixel comes from the backing image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_owedFrame.setSingleShot(true);
    m_owedFrame.setInterval(OwedFrameMilliseconds);
    connect(&m_owedFrame, &QTimer::timeout, this, [this] {
        if (!m_owed.isEmpty())
            update(m_owed);
    });
}

void Canvas::restart()
{
    m_drawn = Mark{};
    if (!m_image.isNull())
        m_image.fill(Ground);
    update();
}

double Canvas::refreshRate() const
{
    const QScreen *shownOn = screen();
    return shownOn ? shownOn->refreshRate() : 0;
}

void Canvas::showPending()
{
    // Drawn into the picture even where the repaint does nothing (a hidden
    // or empty canvas), so that the work does not pile up for later.
    const QRect changed = drawPending() | m_owed;
    m_owed = QRect();
    if (!changed.isEmpty())
        repaint(changed);
}

bool Canvas::ensureImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    if (m_image.size() == pixels && m_image.devicePixelRatio() == ratio)
        return false;
    m_drawn = Mark{};
    if (pixels.isEmpty()) {
        m_image = QImage();
        return true;
    }
    m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Ground);
    return true;
}

QRect Canvas::drawPending()
{
    const bool anew = ensureImage();
    if (m_image.isNull())
        return {};
    QRect changed;
    const std::size_t layers = m_figure.layerCount();
    for (; m_drawn.layer < layers; ++m_drawn.layer, m_drawn.segments = 0, m_drawn.dots = 0) {
        const FigurePicture::Layer &layer = m_figure.layer(m_drawn.layer);
        if (layer.scale() > 0.0f) {
            changed |= drawPendingSegments(layer);
            changed |= drawPendingDots(layer);
        }
        if (m_drawn.layer + 1 == layers)
            break;  // keep the marks of the layer still being drawn
    }
    return anew ? rect() : changed & rect();
}

QRect Canvas::drawPendingSegments(const FigurePicture::Layer &layer)
{
    const BlockList<DrawnSegment> &segments = layer.segments();
    const std::size_t count = segments.size();
    if (m_drawn.segments >= count)
        return {};
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The painter works in logical pixels on an image with a device pixel
    // ratio; one logical pixel wide.
    QPen pen(QColor::fromRgb(Ink));
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // User units to device pixels, stretched to the whole area, then to logical ones.
    const double ratio = m_image.devicePixelRatio();
    const double toX = m_image.width() / double(layer.scale()) / ratio;
    const double toY = m_image.height() / double(layer.scale()) / ratio;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (; m_drawn.segments < count; ++m_drawn.segments) {
        const DrawnSegment &s = segments[m_drawn.segments];
        const QLineF line(s.x1 * toX, s.y1 * toY, s.x2 * toX, s.y2 * toY);
        painter.drawLine(line);
        left = std::min({left, line.x1(), line.x2()});
        right = std::max({right, line.x1(), line.x2()});
        top = std::min({top, line.y1(), line.y2()});
        bottom = std::max({bottom, line.y1(), line.y2()});
    }
    // The pen's square cap and the rasteriser's rounding reach a pixel beyond the ends.
    const auto clamp = [](double v) { return int(std::clamp(v, -1e6, 1e6)); };
    return QRect(QPoint(clamp(std::floor(left)) - 2, clamp(std::floor(top)) - 2),
                 QPoint(clamp(std::ceil(right)) + 2, clamp(std::ceil(bottom)) + 2));
}

QRect Canvas::drawPendingDots(const FigurePicture::Layer &layer)
{
    const BlockList<DrawnDot> &dots = layer.dots();
    const std::size_t dotCount = dots.size();
    if (m_drawn.dots >= dotCount)
        return {};
    const int imageWidth = m_image.width();
    const int imageHeight = m_image.height();
    // One logical pixel wide, as many device pixels as the ratio says.
    const int inkPixels = std::max(1, qRound(m_image.devicePixelRatio()));
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    uchar *const bits = m_image.bits();
    // User units to device pixels, stretched to the whole area.
    const float toX = float(imageWidth / double(layer.scale()));
    const float toY = float(imageHeight / double(layer.scale()));

    int left = imageWidth, top = imageHeight, right = -1, bottom = -1;
    for (; m_drawn.dots < dotCount; ++m_drawn.dots) {
        const DrawnDot &d = dots[m_drawn.dots];
        const float px = d.x * toX;
        const float py = d.y * toY;
        // Outside the canvas a dot is not shown.
        if (!(px >= 0.0f && py >= 0.0f && px < float(imageWidth) && py < float(imageHeight)))
            continue;
        const int x = int(px);
        const int y = int(py);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (inkPixels == 1) {
            reinterpret_cast<QRgb *>(bits + y * bytesPerLine)[x] = Ink;
            continue;
        }
        const int xEnd = std::min(x + inkPixels, imageWidth);
        const int yEnd = std::min(y + inkPixels, imageHeight);
        for (int row = y; row < yEnd; ++row) {
            QRgb *line = reinterpret_cast<QRgb *>(bits + row * bytesPerLine);
            std::fill(line + x, line + xEnd, Ink);
        }
    }
    if (right < 0)
        return {};
    // Device pixels to the logical ones that hold them.
    const double ratio = m_image.devicePixelRatio();
    return QRect(QPoint(int(std::floor(left / ratio)), int(std::floor(top / ratio))),
                 QPoint(int(std::ceil((right + inkPixels) / ratio)), int(std::ceil((bottom + inkPixels) / ratio))));
}

void Canvas::paintEvent(QPaintEvent *event)
{
    if (event->rect().contains(m_owed))
        m_owed = QRect();
    const QRect changed = drawPending();
    // What arrived outside the part being painted is shown by the next paint,
    // or by the next showPending should that come first (the figure's end,
    // which is then on the screen when it is told, with no paint after it).
    if (!changed.isEmpty() && !event->rect().contains(changed)) {
        m_owed |= changed;
        // Asked for after this paint, not from inside it: Qt keeps an update
        // made while painting apart and paints it even when showPending has
        // shown the area meanwhile, one paint too many after a figure's end.
        // And a frame later, not at once: while a figure draws, each such
        // paint finds newer primitives outside itself again, and paints asked
        // for at once would follow each other without pause, taking the
        // processor from the figure; the figure's own frames show it sooner.
        if (!m_owedFrame.isActive())
            m_owedFrame.start();
    }
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(event->rect(), QColor::fromRgb(Ground));
        return;
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

}  // namespace zorvane
