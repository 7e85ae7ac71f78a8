#include "viewraster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorvane {

namespace {

class Ink {
public:
    Ink(PixelRows rows, std::uint32_t colour, int size) : m_rows(rows), m_colour(colour), m_size(size) {}

    void plot(long x, long y)
    {
        if (m_size == 1) {
            if (x >= 0 && y >= 0 && x < m_rows.width && y < m_rows.height)
                m_rows.pixels[y * m_rows.pixelsPerRow + x] = m_colour;
            return;
        }
        for (long row = std::max(0L, y); row < std::min<long>(y + m_size, m_rows.height); ++row)
            for (long column = std::max(0L, x); column < std::min<long>(x + m_size, m_rows.width); ++column)
                m_rows.pixels[row * m_rows.pixelsPerRow + column] = m_colour;
    }

    // Bresenham's line between the pixels holding the two ends; the ends
    // have been cut to a little beyond the pixels, so they fit a long.
    void line(double x1, double y1, double x2, double y2)
    {
        long x = long(std::floor(x1)), y = long(std::floor(y1));
        const long xEnd = long(std::floor(x2)), yEnd = long(std::floor(y2));
        const long dx = std::labs(xEnd - x), dy = -std::labs(yEnd - y);
        const long sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
        long error = dx + dy;
        for (;;) {
            plot(x, y);
            if (x == xEnd && y == yEnd)
                break;
            const long twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

private:
    PixelRows m_rows;
    std::uint32_t m_colour;
    int m_size;
};

}  // namespace

bool clipSegment(double &x1, double &y1, double &x2, double &y2, const ViewBox &box)
{
    // Liang and Barsky: the part of the segment's parameter range 0..1 inside
    // each of the four edges.
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)))
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    double from = 0, to = 1;
    const auto edge = [&](double towards, double room) {
        if (towards == 0)
            return room >= 0;
        const double t = room / towards;
        if (towards < 0) {
            if (t > to)
                return false;
            from = std::max(from, t);
        } else {
            if (t < from)
                return false;
            to = std::min(to, t);
        }
        return true;
    };
    if (!(edge(-dx, x1 - box.left) && edge(dx, box.right - x1) && edge(-dy, y1 - box.top) && edge(dy, box.bottom - y1)))
        return false;
    const double startX = x1 + from * dx, startY = y1 + from * dy;
    x2 = x1 + to * dx;
    y2 = y1 + to * dy;
    x1 = startX;
    y1 = startY;
    return true;
}

void drawView(const FigureIndex &index, const ZoomView &view, PixelRows into, std::uint32_t ink, int inkPixels)
{
    if (into.width <= 0 || into.height <= 0)
        return;
    const ZoomView shown = clamped(view);
    const ViewMapping map = ViewMapping::of(shown, into.width, into.height);
    Ink pen(into, ink, std::max(1, inkPixels));
    // A pixel's worth of the figure around the view, for a line or dot whose
    // pixel reaches in from just outside.
    const ViewBox visible = visibleBox(shown);
    const double marginX = 2 / map.xScale, marginY = 2 / map.yScale;
    const ViewBox wanted{visible.left - marginX, visible.top - marginY, visible.right + marginX,
                         visible.bottom + marginY};
    // Lines are cut to the pixels and a little beyond, so that the cut ends'
    // rounding stays off the picture.
    const ViewBox pixelBox{-2.0, -2.0, into.width + 2.0, into.height + 2.0};

    const FigurePicture::Layer *layer = nullptr;
    double toX = 0, toY = 0, fromX = 0, fromY = 0;
    std::size_t layerNumber = std::size_t(-1);
    const auto useLayer = [&](std::size_t l, const FigurePicture::Layer &at) {
        if (l == layerNumber)
            return;
        layerNumber = l;
        layer = &at;
        // Layer units to pixels: fraction = unit / scale.
        toX = map.xScale / double(at.scale());
        toY = map.yScale / double(at.scale());
        fromX = map.left * map.xScale;
        fromY = map.top * map.yScale;
    };

    index.forEachSegment(wanted, [&](std::size_t l, std::size_t i) {
        useLayer(l, index.layer(l));
        const DrawnSegment &s = layer->segments()[i];
        double x1 = s.x1 * toX - fromX, y1 = s.y1 * toY - fromY;
        double x2 = s.x2 * toX - fromX, y2 = s.y2 * toY - fromY;
        if (clipSegment(x1, y1, x2, y2, pixelBox))
            pen.line(x1, y1, x2, y2);
    });
    index.forEachDot(wanted, [&](std::size_t l, std::size_t i) {
        useLayer(l, index.layer(l));
        const DrawnDot &d = layer->dots()[i];
        const double x = d.x * toX - fromX, y = d.y * toY - fromY;
        if (x >= 0 && y >= 0 && x < into.width && y < into.height)
            pen.plot(long(x), long(y));
    });
}

}  // namespace zorvane
