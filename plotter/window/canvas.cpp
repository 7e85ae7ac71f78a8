#include "canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zorvane {

namespace {

// The scale a new canvas has before any figure sets its own.
constexpr float InitialScale = 9.889935f;

const QRgb Ink = qRgb(0, 0, 0);
const QRgb Ground = qRgb(255, 255, 255);

} // namespace

Canvas::Canvas(QWidget *parent)
    : QWidget(parent), m_scale(InitialScale)
{
    m_layers.push_back(Layer{InitialScale, {}, {}});
    setObjectName(QStringLiteral("plot"));
    // Every pixel comes from the backing image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::setScale(float size)
{
    m_scale = size;
    Layer &current = m_layers.back();
    if (current.scale == size)
        return;
    if (current.segments.empty() && current.dots.empty())
        current.scale = size;
    else
        m_layers.push_back(Layer{size, {}, {}});
}

void Canvas::clear()
{
    m_layers.clear();
    m_layers.push_back(Layer{m_scale, {}, {}});
    m_drawn = Mark{};
    if (!m_image.isNull())
        m_image.fill(Ground);
    update();
}

void Canvas::addSegment(float x1, float y1, float x2, float y2)
{
    m_layers.back().segments.push_back(Segment{x1, y1, x2, y2});
}

void Canvas::addDot(float x, float y)
{
    m_layers.back().dots.push_back(Dot{x, y});
}

void Canvas::showPending()
{
    // Drawn into the picture even where the repaint does nothing (a hidden
    // or empty canvas), so that the work does not pile up for later.
    drawPending();
    repaint();
}

qsizetype Canvas::segmentCount() const
{
    qsizetype count = 0;
    for (const Layer &layer : m_layers)
        count += qsizetype(layer.segments.size());
    return count;
}

qsizetype Canvas::dotCount() const
{
    qsizetype count = 0;
    for (const Layer &layer : m_layers)
        count += qsizetype(layer.dots.size());
    return count;
}

void Canvas::ensureImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    if (m_image.size() == pixels && m_image.devicePixelRatio() == ratio)
        return;
    m_drawn = Mark{};
    if (pixels.isEmpty()) {
        m_image = QImage();
        return;
    }
    m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Ground);
}

void Canvas::drawPending()
{
    ensureImage();
    if (m_image.isNull())
        return;
    for (; m_drawn.layer < m_layers.size(); ++m_drawn.layer, m_drawn.segments = 0, m_drawn.dots = 0) {
        const Layer &layer = m_layers[m_drawn.layer];
        if (layer.scale > 0.0f) {
            drawPendingSegments(layer);
            drawPendingDots(layer);
        }
        if (m_drawn.layer + 1 == m_layers.size())
            break;  // keep the marks of the layer still being drawn
    }
}

void Canvas::drawPendingSegments(const Layer &layer)
{
    if (m_drawn.segments >= layer.segments.size())
        return;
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
    const double toX = m_image.width() / double(layer.scale) / ratio;
    const double toY = m_image.height() / double(layer.scale) / ratio;
    for (; m_drawn.segments < layer.segments.size(); ++m_drawn.segments) {
        const Segment &s = layer.segments[m_drawn.segments];
        painter.drawLine(QLineF(s.x1 * toX, s.y1 * toY, s.x2 * toX, s.y2 * toY));
    }
}

void Canvas::drawPendingDots(const Layer &layer)
{
    if (m_drawn.dots >= layer.dots.size())
        return;
    const int imageWidth = m_image.width();
    const int imageHeight = m_image.height();
    // One logical pixel wide, as many device pixels as the ratio says.
    const int inkPixels = std::max(1, qRound(m_image.devicePixelRatio()));
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    uchar *const bits = m_image.bits();
    // User units to device pixels, stretched to the whole area.
    const float toX = float(imageWidth / double(layer.scale));
    const float toY = float(imageHeight / double(layer.scale));

    const size_t dotCount = layer.dots.size();
    for (; m_drawn.dots < dotCount; ++m_drawn.dots) {
        const Dot &d = layer.dots[m_drawn.dots];
        const float px = d.x * toX;
        const float py = d.y * toY;
        // Outside the canvas a dot is not shown.
        if (!(px >= 0.0f && py >= 0.0f && px < float(imageWidth) && py < float(imageHeight)))
            continue;
        const int left = int(px);
        const int top = int(py);
        if (inkPixels == 1) {
            reinterpret_cast<QRgb *>(bits + top * bytesPerLine)[left] = Ink;
            continue;
        }
        const int right = std::min(left + inkPixels, imageWidth);
        const int bottom = std::min(top + inkPixels, imageHeight);
        for (int y = top; y < bottom; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
            std::fill(line + left, line + right, Ink);
        }
    }
}

void Canvas::paintEvent(QPaintEvent *event)
{
    drawPending();
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(event->rect(), QColor::fromRgb(Ground));
        return;
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

} // namespace zorvane
