/*
 * Turns a recorded figure into file bytes: SVG text, a PNG encoded into memory that can be stopped
 * midway, or a growing GIF. exportFigure checks the path's suffix and grows the figure to its end.
 * It then takes the view, still or animation route and hands the bytes to writeWholeFile.
 */
#include "figurefile.h"

#include "figureanimation.h"
#include "figureimage.h"
#include "wholefile.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

// Collects an encoder's bytes. Once the save is to stop, a write fails,
// which ends the encoder where it is: a large PNG takes seconds to compress.
class StoppableBuffer : public QIODevice {
public:
    StoppableBuffer(QByteArray &bytes, const std::function<bool()> &keepGoing) : m_bytes(bytes), m_keepGoing(keepGoing)
    {
    }

protected:
    // The device is only ever written, so reading always fails.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        // A failed write makes QImage::save fail, so pngBytes returns empty instead of partial
        // bytes.
        if (m_keepGoing && !m_keepGoing())
            return -1;
        m_bytes.append(data, length);
        return length;
    }

private:
    QByteArray &m_bytes;
    // Held by reference, so the function given to pngBytes must outlive the buffer, as it does
    // within that call.
    const std::function<bool()> &m_keepGoing;
};

}  // namespace

std::optional<FigureFormat> figureFormatOf(const QString &path)
{
    // toStdString gives UTF-8 in a temporary that lives until the call returns, long enough for
    // the string_view.
    return figureFormatOf(std::string_view(path.toStdString()));
}

QByteArray svgBytes(const FigurePicture &picture)
{
    return QByteArray::fromStdString(svgDocument(picture));
}

QByteArray pngBytes(const QImage &image, const std::function<bool()> &keepGoing)
{
    QByteArray bytes;
    StoppableBuffer buffer(bytes, keepGoing);
    // The device has to be open for writing before save can write to it.
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray figureFileBytes(const FigurePicture &picture, FigureFormat format, int sidePixels)
{
    if (format == FigureFormat::Svg)
        return QByteArray::fromStdString(svgDocument(picture, sidePixels));
    // Any format but SVG is written as PNG.
    return pngBytes(pictureImage(picture, sidePixels));
}

QByteArray viewFileBytes(const FigurePicture &picture, const ZoomView &view, FigureFormat format, int sidePixels)
{
    // The index is built from the picture for this one call.
    const FigureIndex index(picture);
    if (format == FigureFormat::Svg)
        return QByteArray::fromStdString(svgViewDocument(picture, index, view, sidePixels));
    return pngBytes(viewPictureImage(index, view, QSize(sidePixels, sidePixels)));
}

QString exportFigure(const FigureSource &source, const QString &path, int sidePixels, double seconds,
                     const std::optional<UnitView> &view)
{
    const std::optional<FigureFormat> format = figureFormatOf(path);
    // A .gif name means the animation, whatever figureFormatOf makes of it. The checks below
    // ensure format is set wherever *format is read.
    const bool animation = path.endsWith(u".gif"_s, Qt::CaseInsensitive);
    if (!format && !animation)  // the command line lets none through
        return u"Keine Figur „%1“ als .svg, .png oder .gif."_s.arg(QString::fromStdString(source.name()));
    if (view && (animation || !format))  // the command line lets none through
        return u"Eine Ansicht gibt es nur als .svg oder .png."_s;
    // No keepGoing, so every pass is drawn.
    const GrowingFigure figure = growFigure(source);
    // The view is given in units, and becomes a zoom view at the figure's scale.
    if (view)
        return planeten::writeWholeFile(
            path, viewFileBytes(figure.picture, viewOfUnits(*view, figure.picture.scale()), *format, sidePixels));
    QString problem;
    const QByteArray bytes = animation ? gifBytes(figure, sidePixels, seconds, &problem)
                                       : figureFileBytes(figure.picture, *format, sidePixels);
    // Only gifBytes sets problem; the write's own outcome comes back as writeWholeFile's string.
    if (!problem.isEmpty())
        return problem;
    return planeten::writeWholeFile(path, bytes);
}

}  // namespace zorvane
