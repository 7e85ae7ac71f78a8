#include "figurefile.h"

#include "figureanimation.h"
#include "figureimage.h"
#include "wholefile.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace zorvane {

std::optional<FigureFormat> figureFormatOf(const QString &path)
{
    return figureFormatOf(std::string_view(path.toStdString()));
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

QString exportFigure(const FigureSource &source, const QString &path, int sidePixels, double seconds)
{
    const std::optional<FigureFormat> format = figureFormatOf(path);
    const bool animation = path.endsWith(u".gif"_s, Qt::CaseInsensitive);
    if (!format && !animation)  // the command line lets none through
        return u"Keine Figur „%1“ als .svg, .png oder .gif."_s.arg(QString::fromStdString(source.name()));
    const GrowingFigure figure = growFigure(source);
    QString problem;
    const QByteArray bytes = animation ? gifBytes(figure, sidePixels, seconds, &problem)
                                       : figureFileBytes(figure.picture, *format, sidePixels);
    if (!problem.isEmpty())
        return problem;
    return writeWholeFile(path, bytes);
}

} // namespace zorvane
