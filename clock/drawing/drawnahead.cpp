/*
 * Renders SVGs into images and provides an icon engine that draws the window-system sizes on Qt's
 * pool as it is built. pixmap serves a ready image of exactly the requested size in the normal
 * mode and off state. Anything else falls to a QIcon on the SVG, created on first use, and paint
 * always uses that QIcon. Clones share one shared_future, so the drawing runs once for all copies,
 * and get() blocks the caller until it finishes.
 */
#include "drawnahead.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora {

QImage renderSvg(const QString &path, QSize size, qreal dpr)
{
    QSvgRenderer renderer(path);
    return renderSvg(renderer, size, dpr);
}

QImage renderSvg(QSvgRenderer &renderer, QSize size, qreal dpr)
{
    if (!renderer.isValid())
        return {};
    // Example: 20×10 at 2.0 gives a 40×20 image; its ratio keeps the logical size at 20×10, so
    // rendering into the logical rectangle fills all of it.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage's pixels are uninitialised, so it is cleared to transparent before the SVG is
    // drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

IconDrawnAhead::IconDrawnAhead(const QString &svgPath, qreal dpr)
    : IconDrawnAhead(svgPath, drawOnQtPool<Drawn>([svgPath, dpr] {
                                  QSvgRenderer renderer(svgPath);
                                  Drawn drawn{.shape = renderer.defaultSize(), .images = {}};
                                  for (const int size : WindowSystemSizes) {
                                      // The window system asks in device pixels.
                                      const int pixels = qRound(size * dpr);
                                      drawn.images.push_back(renderSvg(renderer, QSize(pixels, pixels), 1.0));
                                  }
                                  return drawn;
                              }).share())
{
}

IconDrawnAhead::IconDrawnAhead(const QString &svgPath, std::shared_future<Drawn> drawn)
    : m_path(svgPath), m_drawn(std::move(drawn))
{
}

QPixmap IconDrawnAhead::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (mode == QIcon::Normal && state == QIcon::Off) {
        const std::vector<QImage> &drawn = m_drawn.get().images;
        // Only an exact size matches: 48 at dpr 1 is not among 16, 32, 64 and 128, so it goes to
        // the SVG.
        const auto image = std::find_if(drawn.begin(), drawn.end(), [&](const QImage &i) { return i.size() == size; });
        if (image != drawn.end())
            return QPixmap::fromImage(*image);
    }
    return svg().pixmap(size, 1.0, mode, state);
}

void IconDrawnAhead::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    svg().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize IconDrawnAhead::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // As the SVG's own engine answers: its shape scaled into the size.
    const QSize shape = m_drawn.get().shape;
    // Waits for the drawing to finish, since the shape is read on the pool thread.
    return shape.isEmpty() ? QSize() : shape.scaled(size, Qt::KeepAspectRatio);
}

QIconEngine *IconDrawnAhead::clone() const
{
    // The clone shares m_drawn but not m_svg, so it reads the SVG again the first time it needs
    // it.
    return new IconDrawnAhead(m_path, m_drawn);
}

QString IconDrawnAhead::key() const
{
    return u"velmora-drawn-ahead"_s;
}

const QIcon &IconDrawnAhead::svg()
{
    if (!m_svg)
        m_svg.emplace(m_path);
    return *m_svg;
}

}  // namespace velmora
