// Build tool: renders an SVG icon as PNG files for the hicolor icon theme,
// one square image per size, transparent around the artwork:
//   icon-render ICON.svg NAME OUTDIR SIZE...  writes OUTDIR/<S>x<S>/apps/NAME.png
// Runs without a display; the images carry no time stamp, so builds repeat
// byte for byte.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        std::fputs("usage: icon-render ICON.svg NAME OUTDIR SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "icon-render: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    for (const QString &sizeText : arguments.sliced(4)) {
        bool isNumber = false;
        const int pixels = sizeText.toInt(&isNumber);
        if (!isNumber || pixels < 1) {
            std::fprintf(stderr, "icon-render: not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[3]).arg(pixels);
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        painter.end();
        const QString file = QStringLiteral("%1/%2.png").arg(folder, arguments[2]);
        if (!QDir().mkpath(folder) || !image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "icon-render: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
