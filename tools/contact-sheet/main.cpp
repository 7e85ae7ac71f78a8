// Developer program: lays out every clock picture and both icons, each at 1x
// and at 2x, on the clock's black ground, and writes the sheet as one PNG for
// review. Usage: contact-sheet <output.png>
// Without a display, run it with QT_QPA_PLATFORM=offscreen.

#include "picturecatalogue.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace velmora;

namespace {

struct Tile {
    QString label;
    QString path;
    QSize size;  // logical pixels
};

std::vector<Tile> tiles()
{
    std::vector<Tile> out;
    for (const auto &entry : PictureCatalogue) {
        const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        out.push_back({name, QStringLiteral(":/pictures/%1.svg").arg(name),
                       QSize(twipsToWholePixels(entry.widthTwips), twipsToWholePixels(entry.heightTwips))});
    }
    for (const char *icon : {"velmora", "zorvane"})
        for (int pixels : {16, 32, 64})
            out.push_back({QStringLiteral("%1 %2px").arg(icon).arg(pixels), QStringLiteral(":/icons/%1.svg").arg(icon),
                           QSize(pixels, pixels)});
    return out;
}

// The picture rendered into an image of ratio x its logical size, the way the
// window draws it on a screen of that device pixel ratio.
QImage render(const Tile &tile, int ratio)
{
    QSvgRenderer renderer(tile.path);
    QImage image(tile.size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    if (!renderer.isValid()) {
        image.fill(Qt::magenta);
        return image;
    }
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(tile.size)));
    return image;
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: contact-sheet <output.png>\n";
        return 2;
    }

    // Two sections: every tile at 1x in rows, then every tile at 2x in rows.
    const int sheetWidth = 1900, gap = 14, caption = 16;
    struct Placed {
        QPoint at;
        QImage image;
        QString label;
    };
    std::vector<Placed> placed;
    int y = gap;
    for (int ratio : {1, 2}) {
        int x = gap, rowHeight = 0;
        y += caption + 4;  // section title
        const int titleY = y - 6;
        placed.push_back({QPoint(gap, titleY), QImage(), QStringLiteral("== %1x ==").arg(ratio)});
        for (const Tile &tile : tiles()) {
            QImage image = render(tile, ratio);
            if (x + image.width() > sheetWidth - gap) {
                x = gap;
                y += rowHeight + caption + gap;
                rowHeight = 0;
            }
            placed.push_back({QPoint(x, y), image, tile.label});
            x += std::max(image.width(), 90) + gap;
            rowHeight = std::max(rowHeight, image.height());
        }
        y += rowHeight + caption + gap * 2;
    }

    QImage sheet(sheetWidth, y, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 44));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(220, 220, 220));
    for (const Placed &p : placed) {
        if (p.image.isNull()) {
            painter.drawText(p.at, p.label);
            continue;
        }
        painter.drawImage(p.at, p.image);
        painter.drawText(QPoint(p.at.x(), p.at.y() + p.image.height() + 12), p.label);
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        err << "contact-sheet: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
