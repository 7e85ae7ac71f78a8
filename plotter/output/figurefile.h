#pragma once
// A kept figure as a file's bytes, in the format its name asks for, and
// --export, which writes them. The save dialog and --export both write
// through writeWholeFile() (wholefile.h).

#include "figureexport.h"
#include "figurepicture.h"
#include "figures/figuresource.h"
#include "zoomview.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace zorvane {

std::optional<FigureFormat> figureFormatOf(const QString &path);

QByteArray svgBytes(const FigurePicture &picture);
// Empty when keepGoing, asked as the bytes come, said to stop.
QByteArray pngBytes(const QImage &image, const std::function<bool()> &keepGoing = {});

// The figure in the format its name asks for, a PNG sidePixels square.
QByteArray figureFileBytes(const FigurePicture &picture, FigureFormat format, int sidePixels);

// A view of the figure, as the zoomed canvas shows it, in the format asked
// for, sidePixels square.
QByteArray viewFileBytes(const FigurePicture &picture, const ZoomView &view, FigureFormat format, int sidePixels);

// --export: the whole figure into the file, in the format its suffix names
// (.svg, .png, or .gif growing over seconds), sidePixels square; or, with a
// view, the part of it that view shows (.svg or .png). Returns why it
// failed, or an empty string.
QString exportFigure(const FigureSource &source, const QString &path, int sidePixels, double seconds,
                     const std::optional<UnitView> &view = std::nullopt);

}  // namespace zorvane
