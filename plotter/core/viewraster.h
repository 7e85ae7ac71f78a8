#pragma once
// A view of a kept figure drawn into 32-bit pixels, from its index: what a
// zoomed canvas shows and what a saved view holds. Lines are one pixel wide
// and dots one pixel at every zoom, so that closer shows more detail rather
// than fatter strokes; only what the view shows is touched.

#include "figureindex.h"
#include "zoomview.h"

#include <cstddef>
#include <cstdint>

namespace zorvane {

// Pixels in rows, as an image keeps them (0xffRRGGBB).
struct PixelRows {
    std::uint32_t *pixels;
    int width, height;
    std::ptrdiff_t pixelsPerRow;
};

// Draws the view's primitives in ink over what the pixels hold, each pixel
// of ink inkPixels × inkPixels (a logical pixel on a display with that
// many device pixels to one).
void drawView(const FigureIndex &index, const ZoomView &view, PixelRows into, std::uint32_t ink, int inkPixels = 1);

// A segment's ends cut to a box; false when nothing of it lies within.
bool clipSegment(double &x1, double &y1, double &x2, double &y2, const ViewBox &box);

}  // namespace zorvane
