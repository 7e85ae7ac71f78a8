#pragma once
// A kept figure in pixels or on paper: black lines and dots on white,
// stretched to a square as the canvas stretches them.

#include "figurepicture.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace zorvane {

// Paints the picture's lines and dots into the target square of the
// painter, smoothed, each lineWidth wide (in the painter's units). With
// snapToPixels, for a painter in device pixels, a dot fills the pixels its
// top-left corner falls in and a line runs through the centres of the
// pixels the canvas fills for it.
void paintPicture(QPainter &painter, const FigurePicture &picture, const QRectF &target, qreal lineWidth,
                  bool snapToPixels);

// The picture on a white square of sidePixels, smoothed, lines and dots as
// wide as a pixel of a picture of ReferencePictureSide (2.5 pixels at 2500),
// but never under one pixel: a picture of any size looks like the canvas
// enlarged. Dots are snapped to the pixel their top-left corner falls in.
QImage pictureImage(const FigurePicture &picture, int sidePixels);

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

} // namespace zorvane
