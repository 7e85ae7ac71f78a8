#include "figureimage.h"

#include "figureexport.h"
#include "viewraster.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

void beginPainting(QPainter &painter, const QRectF &target, qreal lineWidth)
{
    painter.save();
    painter.setClipRect(target);
    // Smoothed, so that lines wider than a pixel keep their width along a
    // slant and a large picture looks like the canvas enlarged, not stepped.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(lineWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
}

// Counts the primitives painted and asks the progress at every interval.
class ProgressCount {
public:
    explicit ProgressCount(const PaintProgress &progress) : m_progress(progress) {}
    bool step()
    {
        ++m_painted;
        return !m_progress || m_painted % PaintProgressInterval != 0 || m_progress(m_painted);
    }

private:
    const PaintProgress &m_progress;
    std::size_t m_painted = 0;
};

bool paintLayer(QPainter &painter, const FigurePicture::Layer &layer, const QRectF &target, qreal lineWidth,
                bool snapToPixels, const PicturePart &part, ProgressCount &count)
{
    if (!(layer.scale() > 0.0f))
        return true;
    const double toX = target.width() / double(layer.scale());
    const double toY = target.height() / double(layer.scale());
    // Smoothing puts a pixel's centre half a pixel in; so that a line lies on
    // the pixels the canvas would fill for it, rather than half on two rows
    // of grey, it is moved there.
    const double centre = snapToPixels ? 0.5 : 0.0;
    const auto &segments = layer.segments();
    for (std::size_t i = part.segmentsFrom; i < part.segmentsTo; ++i) {
        const DrawnSegment &s = segments[i];
        painter.drawLine(QLineF(target.left() + s.x1 * toX + centre, target.top() + s.y1 * toY + centre,
                                target.left() + s.x2 * toX + centre, target.top() + s.y2 * toY + centre));
        if (!count.step())
            return false;
    }
    const auto &dots = layer.dots();
    for (std::size_t i = part.dotsFrom; i < part.dotsTo; ++i) {
        const DrawnDot &d = dots[i];
        QPointF at(target.left() + d.x * toX, target.top() + d.y * toY);
        if (snapToPixels)
            at = QPointF(std::floor(at.x()), std::floor(at.y()));
        painter.fillRect(QRectF(at, QSizeF(lineWidth, lineWidth)), Qt::black);
        if (!count.step())
            return false;
    }
    return true;
}

}  // namespace

bool paintPicture(QPainter &painter, const FigurePicture &picture, const QRectF &target, qreal lineWidth,
                  bool snapToPixels, const PaintProgress &progress)
{
    beginPainting(painter, target, lineWidth);
    ProgressCount count(progress);
    bool painted = true;
    for (std::size_t i = 0; i < picture.layerCount() && painted; ++i) {
        const FigurePicture::Layer &layer = picture.layer(i);
        painted = paintLayer(painter, layer, target, lineWidth, snapToPixels,
                             PicturePart{0, layer.segments().size(), 0, layer.dots().size()}, count);
    }
    painter.restore();
    return painted;
}

QImage viewPictureImage(const FigureIndex &index, const ZoomView &view, QSize pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(qRgb(255, 255, 255));
    drawView(index, view,
             PixelRows{reinterpret_cast<std::uint32_t *>(image.bits()), image.width(), image.height(),
                       image.bytesPerLine() / 4},
             qRgb(0, 0, 0));
    return image;
}

qreal pictureLineWidth(int sidePixels)
{
    return std::max(1.0, double(sidePixels) / ReferencePictureSide);
}

QImage pictureImage(const FigurePicture &picture, int sidePixels, const PaintProgress &progress)
{
    QImage image(sidePixels, sidePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!paintPicture(painter, picture, QRectF(0, 0, sidePixels, sidePixels), pictureLineWidth(sidePixels), true,
                      progress))
        return {};
    return image;
}

void paintPartOntoImage(QImage &image, const FigurePicture &picture, const PicturePart &part)
{
    const int side = image.width();
    const qreal lineWidth = pictureLineWidth(side);
    const QRectF target(0, 0, side, side);
    QPainter painter(&image);
    beginPainting(painter, target, lineWidth);
    const PaintProgress none;
    ProgressCount count(none);
    paintLayer(painter, picture.layer(picture.layerCount() - 1), target, lineWidth, true, part, count);
    painter.restore();
}

QRectF paintPage(QPainter &painter, const FigurePicture &picture, const QRectF &page)
{
    // Laid out for the device painted on, a printer's resolution or an
    // image's: the fonts in points, the spacing in pixels at 96 dots per inch
    // (the layout scales both).
    const qreal point = painter.device()->logicalDpiY() / 72.0;
    QTextDocument text;
    text.documentLayout()->setPaintDevice(painter.device());
    text.setDocumentMargin(0);
    text.setTextWidth(page.width());
    QTextCursor cursor(&text);
    QTextCharFormat captionFormat;
    captionFormat.setFontPointSize(14);
    captionFormat.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromStdString(picture.caption), captionFormat);
    QTextCharFormat descriptionFormat;
    descriptionFormat.setFontPointSize(10);
    QTextBlockFormat paragraph;
    paragraph.setTopMargin(8);
    for (const QString &line : QString::fromStdString(picture.description).split(QStringLiteral("\r\n"))) {
        if (line.isEmpty())
            continue;
        cursor.insertBlock(paragraph);
        cursor.insertText(line, descriptionFormat);
        paragraph.setTopMargin(2);
    }
    const qreal gap = 18 * point;

    const qreal side = std::max(0.0, std::min(page.width(), page.height() - text.size().height() - gap));
    const QRectF square(page.left() + (page.width() - side) / 2, page.top(), side, side);
    painter.fillRect(square, Qt::white);
    // Lines and dots as wide as on a picture of the reference size, but never
    // under one of the device's pixels, where a dot would not be painted.
    paintPicture(painter, picture, square, std::max(1.0, side / ReferencePictureSide), true);

    painter.save();
    painter.translate(page.left(), square.bottom() + gap);
    text.drawContents(&painter);
    painter.restore();
    return square;
}

}  // namespace zorvane
