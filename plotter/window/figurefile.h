#pragma once
// Writing a kept figure to a file: whole or not at all, only where a picture
// belongs, and when not, a reason in the program's language. The save dialog
// and --export both write through writeWholeFile().

#include "figureexport.h"
#include "figurepicture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace zorvane {

std::optional<FigureFormat> figureFormatOf(const QString &path);

QByteArray svgBytes(const FigurePicture &picture);
QByteArray pngBytes(const QImage &image);

// The figure in the format its name asks for, a PNG sidePixels square.
QByteArray figureFileBytes(const FigurePicture &picture, FigureFormat format, int sidePixels);

// Writes the bytes to the file the path names once links are followed: a
// regular file, which keeps its permissions (and its owner and group where
// the process may set them), or a name that does not exist yet. Anything
// else is refused: a folder, a device, a FIFO, a socket, a link that leads
// nowhere, and a file with more than one name (hard links), whose names would
// part. The bytes go to a new file beside it, which replaces the old one once
// all of them are on the disk, so that a failure leaves no half file, no
// temporary one and the old file untouched. Returns why it failed, in
// German, or an empty string.
QString writeWholeFile(const QString &path, const QByteArray &bytes);

// --export: the whole figure of an entry or of a figure's text into the file,
// in the format its suffix names (.svg, .png, or .gif growing over seconds),
// sidePixels square. Returns why it failed, or an empty string.
QString exportEntry(const QString &entryOrText, const QString &path, int sidePixels, double seconds);

} // namespace zorvane
