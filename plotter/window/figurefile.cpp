#include "figurefile.h"

#include "figureexport.h"
#include "figureimage.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

// Why a file could not be created there, judged from what is there now.
QString whyNotCreated(const QString &path, const QSaveFile &file)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (target.isDir())
        return u"„%1“ ist ein Ordner."_s.arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    if (!folder.exists())
        return u"Den Ordner „%1“ gibt es nicht."_s.arg(folderName);
    if (!folder.isDir())
        return u"„%1“ ist kein Ordner."_s.arg(folderName);
    if (!folder.isWritable())
        return u"Im Ordner „%1“ dürfen Sie keine Dateien anlegen."_s.arg(folderName);
    return u"Die Datei ließ sich nicht anlegen (%1)."_s.arg(file.errorString());
}

} // namespace

std::optional<FigureFormat> figureFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"svg"_s)
        return FigureFormat::Svg;
    if (suffix == u"png"_s)
        return FigureFormat::Png;
    return std::nullopt;
}

QByteArray svgBytes(const FigurePicture &picture)
{
    return QByteArray::fromStdString(svgDocument(picture));
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray figureFileBytes(const FigurePicture &picture, FigureFormat format, int sidePixels)
{
    if (format == FigureFormat::Svg)
        return QByteArray::fromStdString(svgDocument(picture, sidePixels));
    return pngBytes(pictureImage(picture, sidePixels));
}

QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A write that stops short (a full disk, a file size limit) is no error
    // to QFile, and QSaveFile would rename the truncated file into place.
    // Unbuffered, every byte is written here and now, not by the flush in
    // commit(), which does not notice: count them, and discard the file
    // unless all of them were written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return whyNotCreated(path, file);
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    if (!file.commit())
        return u"Die Datei ließ sich nicht vollständig schreiben; vielleicht ist der Datenträger voll."_s;
    return {};
}

} // namespace zorvane
