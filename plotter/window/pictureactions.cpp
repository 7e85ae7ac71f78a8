#include "pictureactions.h"

#include "figureexport.h"
#include "figureimage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

#include <array>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

// The square sizes a PNG can be saved in, after the window's own pixels.
constexpr std::array SquareSides{1000, 2000, 4000};
constexpr int SvgFilter = 0;
constexpr int ShownPixelsFilter = 1;

// The copied image, and the size a pasted SVG shows at.
constexpr int CopiedSide = 1000;

const QString FolderKey = u"save/folder"_s;

QString withSuffix(const QString &path, const QString &suffix)
{
    const QFileInfo file(path);
    const QString base = figureFormatOf(path) ? file.completeBaseName() : file.fileName();
    return QDir(file.path()).filePath(base + u'.' + suffix);
}

QString suffixOf(int filterIndex)
{
    return filterIndex == SvgFilter ? u"svg"_s : u"png"_s;
}

} // namespace

PictureActions::PictureActions(QWidget &window, std::function<FigurePicture()> picture,
                               std::function<QImage()> shownImage)
    : QObject(&window), m_window(window), m_picture(std::move(picture)), m_shownImage(std::move(shownImage))
{
    m_save = new QAction(u"Bild speichern …"_s, &window);
    m_save->setObjectName(u"saveFigure"_s);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_save, &QAction::triggered, this, &PictureActions::save);

    // Ctrl+C stays the description panel's copy.
    m_copy = new QAction(u"Bild kopieren"_s, &window);
    m_copy->setObjectName(u"copyFigure"_s);
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(m_copy, &QAction::triggered, this, &PictureActions::copy);

    m_print = new QAction(u"Drucken …"_s, &window);
    m_print->setObjectName(u"printFigure"_s);
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_print, &QAction::triggered, this, &PictureActions::print);

    for (QAction *action : {m_save, m_copy, m_print}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    m_menu = new QMenu(&window);
    m_menu->setObjectName(u"canvasMenu"_s);
    m_menu->addActions({m_save, m_copy, m_print});
}

void PictureActions::setAvailable(bool available)
{
    for (QAction *action : {m_save, m_copy, m_print})
        action->setEnabled(available);
}

QStringList PictureActions::saveFilters(QSize shownPixels)
{
    QStringList filters{u"SVG-Vektorgrafik (*.svg)"_s,
                        u"PNG-Bild, %1 × %2 Pixel wie im Fenster (*.png)"_s.arg(shownPixels.width())
                            .arg(shownPixels.height())};
    for (const int side : SquareSides)
        filters << u"PNG-Bild, %1 × %1 Pixel (*.png)"_s.arg(side);
    return filters;
}

PictureActions::SaveChoice PictureActions::saveChoice(const QString &path, int filterIndex)
{
    const std::optional<FigureFormat> named = figureFormatOf(path);
    const bool pngFilter = filterIndex >= ShownPixelsFilter && filterIndex < ShownPixelsFilter + 1 + int(SquareSides.size());
    const FigureFormat format = named ? *named : pngFilter ? FigureFormat::Png : FigureFormat::Svg;
    const int side = pngFilter && filterIndex > ShownPixelsFilter ? SquareSides[size_t(filterIndex - ShownPixelsFilter - 1)] : 0;
    return {.format = format, .sidePixels = format == FigureFormat::Png ? side : 0};
}

QString PictureActions::saveFolder()
{
    const QString folder = QSettings().value(FolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void PictureActions::save()
{
    const FigurePicture picture = m_picture();
    const QImage shown = m_shownImage();
    const QStringList filters = saveFilters(shown.size());

    QFileDialog dialog(&m_window, u"Bild speichern"_s);
    dialog.setObjectName(u"saveDialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(saveFolder());
    dialog.setDefaultSuffix(suffixOf(SvgFilter));
    dialog.selectFile(QString::fromStdString(fileNameForCaption(picture.caption)) + u".svg"_s);
    // A change of the kind of file changes the name's suffix along.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString &filter) {
        const QString suffix = suffixOf(int(filters.indexOf(filter)));
        dialog.setDefaultSuffix(suffix);
        const QString typed = dialog.selectedFiles().value(0);
        if (!typed.isEmpty() && !QFileInfo(typed).isDir())
            dialog.selectFile(QFileInfo(withSuffix(typed, suffix)).fileName());
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().constFirst();
    const SaveChoice choice = saveChoice(path, int(filters.indexOf(dialog.selectedNameFilter())));
    const QByteArray bytes = choice.format == FigureFormat::Svg ? svgBytes(picture)
                             : choice.sidePixels > 0           ? pngBytes(pictureImage(picture, choice.sidePixels))
                                                               : pngBytes(shown);
    if (const QString problem = writeWholeFile(path, bytes); !problem.isEmpty()) {
        QMessageBox message(QMessageBox::Warning, u"Bild speichern"_s,
                            u"Das Bild wurde nicht gespeichert."_s, QMessageBox::Ok, &m_window);
        message.setObjectName(u"saveFailed"_s);
        message.setInformativeText(problem);
        message.exec();
        return;
    }
    QSettings().setValue(FolderKey, QFileInfo(path).absolutePath());
}

void PictureActions::copy()
{
    const FigurePicture picture = m_picture();
    auto *data = new QMimeData;
    data->setImageData(pictureImage(picture, CopiedSide));
    data->setData(u"image/svg+xml"_s, svgBytes(picture));
    QGuiApplication::clipboard()->setMimeData(data);
}

void PictureActions::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(m_picture().caption));
    QPrintPreviewDialog preview(&printer, &m_window);
    preview.setObjectName(u"printPreview"_s);
    preview.setWindowTitle(u"Druckvorschau"_s);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &PictureActions::paintPrinted);
    preview.exec();
}

void PictureActions::paintPrinted(QPrinter *printer)
{
    QPainter painter(printer);
    paintPage(painter, m_picture(), QRectF(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size()));
}

} // namespace zorvane
