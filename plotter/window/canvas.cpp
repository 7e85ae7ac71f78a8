#include "canvas.h"

#include "figureimage.h"
#include "plotobjectnames.h"
#include "viewraster.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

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
    // Click and Tab give it the keys that zoom and pan.
    setFocusPolicy(Qt::StrongFocus);
    m_owedFrame.setSingleShot(true);
    m_owedFrame.setInterval(OwedFrameMilliseconds);
    connect(&m_owedFrame, &QTimer::timeout, this, [this] {
        if (!m_owed.isEmpty())
            update(m_owed);
    });
}

void Canvas::restart()
{
    // The index points into the layers that clearing has just let go.
    figureBegins();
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
    } else {
        painter.drawImage(QPointF(0, 0), m_view.isWhole() ? m_image : zoomedImage());
    }
    if (hasFocus()) {
        // A frame in the desktop's colour of a selection, two pixels inside
        // the edge, that the picture does not hold: it goes with the focus.
        QPen frame(palette().color(QPalette::Highlight));
        frame.setWidth(2);
        frame.setJoinStyle(Qt::MiterJoin);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void Canvas::figureComplete()
{
    // Indexed on the window's thread after the last dot: the figure no
    // longer waits for anything, and this takes a small part of its time.
    m_index = std::make_unique<FigureIndex>(m_figure);
}

void Canvas::figureBegins()
{
    m_index.reset();
    m_dragFrom.reset();
    m_zoomed = QImage();
    if (!(m_view == ZoomView{})) {
        m_view = ZoomView{};
        update();
        emit viewChanged(m_view);
    }
}

void Canvas::setView(const ZoomView &view)
{
    if (!m_index)
        return;
    const ZoomView to = clamped(view);
    if (to == m_view)
        return;
    m_view = to;
    update();
    emit viewChanged(m_view);
}

void Canvas::zoomBy(double factor)
{
    zoomAround(factor, QPointF(width() / 2.0, height() / 2.0));
}

void Canvas::zoomAround(double factor, QPointF at)
{
    setView(zoomedAround(m_view, factor, at.x(), at.y(), width(), height()));
}

QImage Canvas::wholeImage()
{
    drawPending();
    if (m_image.isNull())
        return grab().toImage();
    return m_image;
}

QImage Canvas::viewImage(QSize pixels) const
{
    if (!m_index) {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Ground);
        return image;
    }
    return viewPictureImage(*m_index, m_view, pixels);
}

const QImage &Canvas::zoomedImage()
{
    if (m_zoomed.size() != m_image.size() || m_zoomed.devicePixelRatio() != m_image.devicePixelRatio()
        || !(m_zoomedView == m_view)) {
        if (m_zoomed.size() != m_image.size())
            m_zoomed = QImage(m_image.size(), QImage::Format_RGB32);
        m_zoomed.setDevicePixelRatio(m_image.devicePixelRatio());
        m_zoomed.fill(Ground);
        if (m_index)
            drawView(*m_index, m_view,
                     PixelRows{reinterpret_cast<std::uint32_t *>(m_zoomed.bits()), m_zoomed.width(), m_zoomed.height(),
                               m_zoomed.bytesPerLine() / 4},
                     Ink, std::max(1, qRound(m_zoomed.devicePixelRatio())));
        m_zoomedView = m_view;
    }
    return m_zoomed;
}

bool Canvas::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture && m_index) {
            zoomAround(1 + gesture->value(), gesture->position());
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void Canvas::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    if (!m_index || steps == 0) {
        event->ignore();
        return;
    }
    // A notch of the wheel, 120 eighths of a degree, zooms by the square
    // root of two: two notches double.
    zoomAround(std::pow(2.0, steps / 240.0), event->position());
    event->accept();
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_index) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF moved = event->position() - *m_dragFrom;
    m_dragFrom = event->position();
    setView(pannedBy(m_view, moved.x(), moved.y(), width(), height()));
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragFrom) {
        m_dragFrom.reset();
        unsetCursor();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void Canvas::keyPressEvent(QKeyEvent *event)
{
    if (!m_index) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift on many layouts
        zoomBy(KeyZoomFactor);
        break;
    case Qt::Key_Minus:
        zoomBy(1 / KeyZoomFactor);
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        setView(ZoomView{});
        break;
    // An arrow looks that way: the figure moves the other.
    case Qt::Key_Left:
        setView(pannedBy(m_view, ArrowPanPixels, 0, width(), height()));
        break;
    case Qt::Key_Right:
        setView(pannedBy(m_view, -ArrowPanPixels, 0, width(), height()));
        break;
    case Qt::Key_Up:
        setView(pannedBy(m_view, 0, ArrowPanPixels, width(), height()));
        break;
    case Qt::Key_Down:
        setView(pannedBy(m_view, 0, -ArrowPanPixels, width(), height()));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Canvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void Canvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace zorvane
