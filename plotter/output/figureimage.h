#pragma once
// A kept figure in pixels or on paper: black lines and dots on white,
// stretched to a square as the canvas stretches them.

#include "figureindex.h"
#include "figurepicture.h"
#include "zoomview.h"

#include <QImage>
#include <QRectF>

#include <cstddef>
#include <functional>

class QPainter;

namespace zorvane {

// Asked every PaintProgressInterval primitives while a picture is painted,
// with how many it has painted so far; false stops the painting there.
using PaintProgress = std::function<bool(std::size_t painted)>;
inline constexpr std::size_t PaintProgressInterval = 4096;

// Paints the picture's lines and dots into the target square of the
// painter, smoothed, each lineWidth wide (in the painter's units). With
// snapToPixels, for a painter in device pixels, a dot fills the pixels its
// top-left corner falls in and a line runs through the centres of the
// pixels the canvas fills for it. False when progress stopped it.
bool paintPicture(QPainter &painter, const FigurePicture &picture, const QRectF &target, qreal lineWidth,
                  bool snapToPixels, const PaintProgress &progress = {});

// The picture on a white square of sidePixels, smoothed, lines and dots as
// wide as a pixel of a picture of ReferencePictureSide (2.5 pixels at 2500),
// but never under one pixel: a picture of any size looks like the canvas
// enlarged. Dots are snapped to the pixel their top-left corner falls in.
// A null image when progress stopped it.
QImage pictureImage(const FigurePicture &picture, int sidePixels, const PaintProgress &progress = {});

// A view of an indexed picture on white, of the given pixels: each line and
// dot one pixel, as the zoomed canvas shows them.
QImage viewPictureImage(const FigureIndex &index, const ZoomView &view, QSize pixels);

// The width of lines and dots in pictureImage() of that side.
qreal pictureLineWidth(int sidePixels);

// Some of the primitives of a picture's last layer: those from the first
// index up to, not including, the second.
struct PicturePart {
    std::size_t segmentsFrom, segmentsTo;
    std::size_t dotsFrom, dotsTo;
};

// Paints part of the picture onto a square image as pictureImage() paints
// it. Painting a figure a part at a time onto one image, in order, gives the
// pixels of painting it all at once.
void paintPartOntoImage(QImage &image, const FigurePicture &picture, const PicturePart &part);

// A printed page: the figure as large a square as the page leaves above its
// caption and description, which are set beneath it across the page's width.
// Returns the square.
QRectF paintPage(QPainter &painter, const FigurePicture &picture, const QRectF &page);

}  // namespace zorvane
