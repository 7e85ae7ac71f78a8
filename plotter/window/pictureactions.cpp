#include "pictureactions.h"

#include "figureanimation.h"
#include "figureexport.h"
#include "figureimage.h"
#include "plotobjectnames.h"
#include "settingsfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

// The square sizes a PNG can be saved in, after the window's own pixels.
constexpr std::array SquareSides{1000, 2000, 4000};
constexpr int SvgFilter = 0;
constexpr int ShownPixelsFilter = 1;

// The sides an animation can be saved in.
constexpr std::array AnimationSides{600, 1000, LargestAnimationSidePixels};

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

PictureActions::PictureActions(QWidget &window, const FigurePicture &picture, std::function<QImage()> shownImage)
    : QObject(&window), m_window(window), m_picture(picture), m_shownImage(std::move(shownImage))
{
    m_menu = new QMenu(&window);
    m_menu->setObjectName(objectname::canvasMenu);
    // Each entry has its letter, for the menu opened by the Menu key.
    m_save = addEntry(u"Bild &speichern …"_s, QKeySequence(Qt::CTRL | Qt::Key_S), objectname::saveFigure,
                      &PictureActions::save);
    // Ctrl+C stays the description panel's copy.
    m_copy = addEntry(u"Bild &kopieren"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), objectname::copyFigure,
                      &PictureActions::copy);
    m_print = addEntry(u"&Drucken …"_s, QKeySequence(Qt::CTRL | Qt::Key_P), objectname::printFigure,
                       &PictureActions::print);
    m_animation = addEntry(u"&Animation speichern …"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                           objectname::saveAnimation, &PictureActions::saveAnimation);
}

QAction *PictureActions::addEntry(const QString &text, const QKeySequence &keys, const QString &name,
                                  void (PictureActions::*slot)())
{
    // The entry carries its keys, so that the menu shows them in their column
    // and a screen reader tells them apart from the name; they act only in
    // the open menu. Elsewhere the window's shortcut of the same keys acts.
    QAction *entry = m_menu->addAction(text);
    entry->setShortcut(keys);
    entry->setShortcutContext(Qt::WidgetShortcut);
    entry->setObjectName(name);
    connect(entry, &QAction::triggered, this, slot);
    auto *shortcut = new QShortcut(keys, &m_window);
    shortcut->setObjectName(objectname::shortcutOf(name));
    connect(shortcut, &QShortcut::activated, this, [this, slot] {
        if (m_available)
            (this->*slot)();
    });
    return entry;
}

void PictureActions::setAvailable(bool available)
{
    m_available = available;
    for (QAction *action : {m_save, m_copy, m_print, m_animation})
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

QStringList PictureActions::animationFilters()
{
    QStringList filters;
    for (const int side : AnimationSides)
        filters << u"GIF-Animation, %1 × %1 Pixel, %2 s (*.gif)"_s.arg(side).arg(int(DefaultAnimationSeconds));
    return filters;
}

int PictureActions::animationSide(int filterIndex)
{
    return AnimationSides[std::size_t(std::clamp(filterIndex, 0, int(AnimationSides.size()) - 1))];
}

QString PictureActions::saveFolder()
{
    const QString folder = openSettings()->value(FolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void PictureActions::save()
{
    const FigurePicture &picture = m_picture;
    const QImage shown = m_shownImage();
    const QStringList filters = saveFilters(shown.size());

    QFileDialog dialog(&m_window, u"Bild speichern"_s);
    dialog.setObjectName(objectname::saveDialog);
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
        message.setObjectName(objectname::saveFailed);
        message.setInformativeText(problem);
        message.exec();
        return;
    }
    openSettings()->setValue(FolderKey, QFileInfo(path).absolutePath());
}

void PictureActions::saveAnimation()
{
    if (m_source.isEmpty())
        return;
    const QStringList filters = animationFilters();
    QFileDialog dialog(&m_window, u"Animation speichern"_s);
    dialog.setObjectName(objectname::animationDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(saveFolder());
    dialog.setDefaultSuffix(u"gif"_s);
    dialog.selectFile(QString::fromStdString(fileNameForCaption(m_picture.caption)) + u".gif"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().constFirst();
    const int side = animationSide(int(filters.indexOf(dialog.selectedNameFilter())));
    // The figure once more, pass by pass: the largest take a few seconds.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QString problem;
    QByteArray bytes;
    if (const std::optional<GrowingFigure> figure = growFigure(m_source.toStdString()))
        bytes = gifBytes(*figure, side, DefaultAnimationSeconds, &problem);
    else
        problem = u"Die Figur lässt sich nicht noch einmal zeichnen."_s;
    if (!bytes.isEmpty())
        problem = writeWholeFile(path, bytes);
    QGuiApplication::restoreOverrideCursor();
    if (!problem.isEmpty()) {
        QMessageBox message(QMessageBox::Warning, u"Animation speichern"_s,
                            u"Die Animation wurde nicht gespeichert."_s, QMessageBox::Ok, &m_window);
        message.setObjectName(objectname::animationFailed);
        message.setInformativeText(problem);
        message.exec();
        return;
    }
    openSettings()->setValue(FolderKey, QFileInfo(path).absolutePath());
}

void PictureActions::copy()
{
    const FigurePicture &picture = m_picture;
    auto *data = new QMimeData;
    data->setImageData(pictureImage(picture, CopiedSide));
    data->setData(u"image/svg+xml"_s, svgBytes(picture));
    QGuiApplication::clipboard()->setMimeData(data);
}

void PictureActions::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(m_picture.caption));
    QPrintPreviewDialog preview(&printer, &m_window);
    preview.setObjectName(objectname::printPreview);
    preview.setWindowTitle(u"Druckvorschau"_s);
    // Qt's own size shows the page as a thumbnail; two thirds of the screen
    // show it large enough to read the description beneath the figure.
    if (const QScreen *screen = m_window.screen()) {
        const QSize room = screen->availableSize() * 2 / 3;
        preview.resize(preview.sizeHint().expandedTo(room));
    }
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &PictureActions::paintPrinted);
    preview.exec();
}

void PictureActions::paintPrinted(QPrinter *printer)
{
    QPainter painter(printer);
    paintPage(painter, m_picture, QRectF(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size()));
}

} // namespace zorvane
