#pragma once
// Writing a kept figure to a file: whole or not at all, and when not, a
// reason in the program's language.

#include "figurepicture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace zorvane {

enum class FigureFormat { Svg, Png };

// By the file name's suffix, .svg or .png in any case; none for another.
std::optional<FigureFormat> figureFormatOf(const QString &path);

QByteArray svgBytes(const FigurePicture &picture);
QByteArray pngBytes(const QImage &image);

// The figure in the format its name asks for, a PNG sidePixels square.
QByteArray figureFileBytes(const FigurePicture &picture, FigureFormat format, int sidePixels);

// Writes the bytes to a temporary file beside the path and renames it to the
// path once all of them are written, so that a failure leaves no half file
// and an existing file untouched. Returns why it failed, or an empty string.
QString writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace zorvane
