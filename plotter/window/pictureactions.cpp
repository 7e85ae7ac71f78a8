/*
 * Builds the canvas's context menu of picture actions, gives each keyed entry a window shortcut of
 * the same keys, and carries the actions out. The three saves share saveFile: a file dialog yields
 * a path and a filter index, a work function chosen from them runs as a SaveJob, and a nested
 * event loop keeps the window live while a window-modal progress dialog polls the job. While one
 * save runs, m_running holds its progress dialog, and any further save request only raises that
 * dialog. Copy and print paint the current picture at once.
 */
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
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace zorvane {

namespace {

// The square sizes a PNG can be saved in, after the window's own pixels.
constexpr std::array SquareSides{1000, 2000, 4000};
// Indices into the list that saveFilters builds: SVG first, then PNG at the window's pixels, then
// one PNG filter per entry of SquareSides.
constexpr int SvgFilter = 0;
constexpr int ShownPixelsFilter = 1;

// The sides an animation can be saved in.
constexpr std::array AnimationSides{600, 1000, LargestAnimationSidePixels};

// The copied image, and the size a pasted SVG shows at.
constexpr int CopiedSide = 1000;

// Remembers the folder of the last file that was written, for the next dialog.
const QString FolderKey = u"save/folder"_s;

QString withSuffix(const QString &path, const QString &suffix)
{
    const QFileInfo file(path);
    // Where figureFormatOf recognizes the path, its last suffix is replaced; otherwise the new
    // suffix is appended to the whole file name.
    const QString base = figureFormatOf(path) ? file.completeBaseName() : file.fileName();
    return QDir(file.path()).filePath(base + u'.' + suffix);
}

QString suffixOf(int filterIndex)
{
    // Every index but SvgFilter gives png, including -1 for a filter that was not found.
    return filterIndex == SvgFilter ? u"svg"_s : u"png"_s;
}

// The share of a PNG's time that goes to painting it, the rest to its
// compression, as measured at 4000 pixels: a line covers hundreds of times
// the pixels of a dot, so that painting 999,999 lines takes minutes and
// compressing them half a second, while 891,632 dots (plu_geo) take as
// long to paint as to compress.
double paintingShare(const FigurePicture &picture)
{
    return picture.segmentCount() > 0 ? 0.95 : 0.5;
}

// A picture painted and compressed on the save's thread.
QByteArray pngWork(const FigurePicture &picture, int side, SaveProgress &progress)
{
    // The maximum with one keeps an empty picture from dividing by zero. Painting reports shares
    // from 0 up to the painting share, and compression takes the remainder.
    const double primitives = double(std::max<std::size_t>(1, picture.segmentCount() + picture.dotCount()));
    const double painting = paintingShare(picture);
    const QImage image = pictureImage(
        picture, side, [&](std::size_t painted) { return progress.report(painting * double(painted) / primitives); });
    // A null image or a report that is refused ends the work with no bytes.
    if (image.isNull() || !progress.report(painting))
        return {};
    return pngBytes(image, [&] { return progress.keepGoing(); });
}

}  // namespace

// The QObject and the menu both have the window as parent, so the window's destruction takes them
// along.
PictureActions::PictureActions(QWidget &window, const FigurePicture &picture, std::function<QImage()> shownImage)
    : QObject(&window), m_window(window), m_picture(picture), m_shownImage(std::move(shownImage))
{
    m_menu = new QMenu(&window);
    m_menu->setObjectName(objectname::canvasMenu);
    // Each entry has its letter, for the menu opened by the Menu key.
    m_save = addEntry(u"Bild &speichern …"_s, QKeySequence(Qt::CTRL | Qt::Key_S), objectname::saveFigure,
                      &PictureActions::save);
    // No keys, so addEntry returns before making a window shortcut for it.
    m_saveView = addEntry(u"Ansich&t speichern …"_s, QKeySequence(), objectname::saveView, &PictureActions::saveView);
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
    if (keys.isEmpty())
        return entry;
    // The window-wide shortcut does the same as the menu entry.
    auto *shortcut = new QShortcut(keys, &m_window);
    shortcut->setObjectName(objectname::shortcutOf(name));
    connect(shortcut, &QShortcut::activated, this, [this, slot] {
        // Shortcuts are never disabled, so they check m_available, which setAvailable keeps in
        // step with the entries.
        if (m_available)
            (this->*slot)();
    });
    return entry;
}

void PictureActions::setAvailable(bool available)
{
    m_available = available;
    // Only the menu entries are enabled or disabled here; the shortcuts go by m_available.
    for (QAction *action : {m_save, m_saveView, m_copy, m_print, m_animation})
        action->setEnabled(available);
}

QStringList PictureActions::saveFilters(QSize shownPixels)
{
    // The order must match SvgFilter, ShownPixelsFilter and the index arithmetic in saveChoice.
    QStringList filters{
        u"SVG-Vektorgrafik (*.svg)"_s,
        u"PNG-Bild, %1 × %2 Pixel wie im Fenster (*.png)"_s.arg(shownPixels.width()).arg(shownPixels.height())};
    for (const int side : SquareSides)
        filters << u"PNG-Bild, %1 × %1 Pixel (*.png)"_s.arg(side);
    return filters;
}

PictureActions::SaveChoice PictureActions::saveChoice(const QString &path, int filterIndex)
{
    // A format named by the path's suffix wins over the filter.
    const std::optional<FigureFormat> named = figureFormatOf(path);
    // With three square sides, indices 1 to 4 are PNG filters.
    const bool pngFilter = filterIndex >= ShownPixelsFilter
                           && filterIndex < ShownPixelsFilter + 1 + int(SquareSides.size());
    const FigureFormat format = named ? *named : pngFilter ? FigureFormat::Png : FigureFormat::Svg;
    // Index 3 gives SquareSides[3 - 1 - 1], the second side. Index 1 gives side 0, meaning the
    // window's own pixels.
    const int side = pngFilter && filterIndex > ShownPixelsFilter
                         ? SquareSides[size_t(filterIndex - ShownPixelsFilter - 1)]
                         : 0;
    // An SVG always has side 0, even when a square PNG filter was chosen but the path names .svg.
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
    // Out-of-range indices are clamped: -1 from an unmatched filter gives the first side.
    return AnimationSides[std::size_t(std::clamp(filterIndex, 0, int(AnimationSides.size()) - 1))];
}

QString PictureActions::saveFolder()
{
    // The stored folder is used only while it still exists as a directory; otherwise the pictures
    // folder is tried, then the home folder.
    const QString folder = openSettings()->value(FolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void PictureActions::save()
{
    // A second save request while one runs only brings up that one's progress.
    if (showRunningSave())
        return;
    // The window's image is taken before the dialog opens, so the dialog cannot change it.
    const QImage shown = m_shownImage();
    const QStringList filters = saveFilters(shown.size());
    const SaveKind kind{.title = u"Bild speichern"_s,
                        .dialogName = objectname::saveDialog,
                        .progressName = objectname::saveProgress,
                        .failedName = objectname::saveFailed,
                        .saving = u"Das Bild wird gespeichert …"_s,
                        .notSaved = u"Das Bild wurde nicht gespeichert."_s,
                        .suffix = suffixOf(SvgFilter)};
    // A change of the kind of file changes the name's suffix along.
    const auto suffixFollowsFilter = [&filters](QFileDialog &dialog) {
        // The dialog lives only inside saveFile, which returns before filters goes, so capturing
        // both by reference stays valid.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString &filter) {
            const QString suffix = suffixOf(int(filters.indexOf(filter)));
            dialog.setDefaultSuffix(suffix);
            const QString typed = dialog.selectedFiles().value(0);
            // An empty name or a directory is left alone. Otherwise only the file name is
            // replaced, keeping the folder the dialog is in.
            if (!typed.isEmpty() && !QFileInfo(typed).isDir())
                dialog.selectFile(QFileInfo(withSuffix(typed, suffix)).fileName());
        });
    };
    saveFile(kind, filters, suffixFollowsFilter, [&](const QString &path, int filterIndex) -> SaveJob::Work {
        const SaveChoice choice = saveChoice(path, filterIndex);
        // Side 0 means a PNG of the window's pixels, compressed from the image taken before the
        // dialog.
        if (choice.format == FigureFormat::Png && choice.sidePixels == 0)
            return [shown](SaveProgress &progress, QString &) {
                return pngBytes(shown, [&] { return progress.keepGoing(); });
            };
        // The window may draw another figure into its picture meanwhile.
        auto picture = std::make_shared<const FigurePicture>(m_picture.snapshot());
        if (choice.format == FigureFormat::Svg)
            return [picture](SaveProgress &, QString &) { return svgBytes(*picture); };
        return [picture, side = choice.sidePixels](SaveProgress &progress, QString &) {
            return pngWork(*picture, side, progress);
        };
    });
}

void PictureActions::saveView()
{
    // Saving a view needs both the view and its image callbacks; without them the request does
    // nothing.
    if (showRunningSave() || !m_view || !m_shownView)
        return;
    // The zoom and the shown image are read before the dialog, as with save.
    const ZoomView view = m_view();
    const QImage shown = m_shownView();
    const QStringList filters = saveFilters(shown.size());
    const SaveKind kind{.title = u"Ansicht speichern"_s,
                        .dialogName = objectname::saveDialog,
                        .progressName = objectname::saveProgress,
                        .failedName = objectname::saveFailed,
                        .saving = u"Die Ansicht wird gespeichert …"_s,
                        .notSaved = u"Die Ansicht wurde nicht gespeichert."_s,
                        .suffix = suffixOf(ShownPixelsFilter)};
    saveFile(kind, filters, {}, [&](const QString &path, int filterIndex) -> SaveJob::Work {
        SaveChoice choice = saveChoice(path, filterIndex);
        if (choice.format == FigureFormat::Png && choice.sidePixels == 0)
            return [shown](SaveProgress &progress, QString &) {
                return pngBytes(shown, [&] { return progress.keepGoing(); });
            };
        auto picture = std::make_shared<const FigurePicture>(m_picture.snapshot());
        // An SVG's size where a viewer is not told another, as the whole figure's.
        const int side = choice.format == FigureFormat::Svg ? ReferencePictureSide : choice.sidePixels;
        return [picture, view, format = choice.format, side](SaveProgress &, QString &) {
            // The view is captured by value, so the work keeps the zoom that was shown when the
            // save began.
            return viewFileBytes(*picture, view, format, side);
        };
    });
}

void PictureActions::saveAnimation()
{
    // Without a source to grow the figure from, there is nothing to animate.
    if (!m_source || showRunningSave())
        return;
    const SaveKind kind{.title = u"Animation speichern"_s,
                        .dialogName = objectname::animationDialog,
                        .progressName = objectname::animationProgress,
                        .failedName = objectname::animationFailed,
                        .saving = u"Die Animation wird gespeichert …"_s,
                        .notSaved = u"Die Animation wurde nicht gespeichert."_s,
                        .suffix = u"gif"_s};
    saveFile(kind, animationFilters(), {}, [this](const QString &, int filterIndex) -> SaveJob::Work {
        // The figure once more, pass by pass, then its frames.
        return [source = *m_source, side = animationSide(filterIndex)](SaveProgress &progress, QString &problem) {
            // The first tenth of progress goes to growing the figure. With shareDone 0.5 the GIF
            // phase reports 0.1 + 0.9 × 0.5 = 0.55.
            constexpr double RunningShare = 0.1;
            const GrowingFigure figure = growFigure(source, [&] { return progress.keepGoing(); });
            if (!progress.report(RunningShare))
                return QByteArray();
            return gifBytes(figure, side, DefaultAnimationSeconds, &problem, [&](double shareDone) {
                return progress.report(RunningShare + (1 - RunningShare) * shareDone);
            });
        };
    });
}

void PictureActions::saveFile(const SaveKind &kind, const QStringList &filters,
                              const std::function<void(QFileDialog &)> &prepare, const WorkFor &workFor)
{
    QFileDialog dialog(&m_window, kind.title);
    dialog.setObjectName(kind.dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(saveFolder());
    dialog.setDefaultSuffix(kind.suffix);
    // The suggested name comes from the picture's caption plus the kind's suffix.
    dialog.selectFile(QString::fromStdString(fileNameForCaption(m_picture.caption)) + u'.' + kind.suffix);
    if (prepare)
        prepare(dialog);
    // A cancelled dialog or one with no selected file saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 if the selected filter is not in the list; saveChoice and animationSide
    // both accept that.
    SaveJob job(path, workFor(path, int(filters.indexOf(dialog.selectedNameFilter()))));
    // The range of 0 to 1000 matches the permille the job reports.
    QProgressDialog progress(kind.saving, u"Abbrechen"_s, 0, 1000, &m_window);
    progress.setObjectName(kind.progressName);
    progress.setWindowTitle(kind.title);
    progress.setWindowModality(Qt::WindowModal);
    // Neither auto-close nor auto-reset, so reaching 1000 does not close or reset the dialog while
    // the job is finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(ProgressDelayMilliseconds);
    progress.setValue(0);  // from now on it shows once the save has taken the delay
    connect(&progress, &QProgressDialog::canceled, &job, &SaveJob::cancel);
    // Polls the job every 100 ms and moves the bar to its permille.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(job.permille()); });
    poll.start(100);
    // The window's events go on meanwhile: it repaints, draws, takes the
    // user's input; a second save shows this one's progress.
    QEventLoop waiting;
    connect(&job, &SaveJob::finished, &waiting, &QEventLoop::quit);
    // Set before the loop runs, so a save requested during the loop finds this dialog through
    // showRunningSave; it is cleared again after the loop.
    m_running = &progress;
    // The busy cursor is pushed here and restored once the loop has quit.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    job.start();
    waiting.exec();
    QGuiApplication::restoreOverrideCursor();
    poll.stop();
    progress.hide();
    m_running = nullptr;

    switch (job.outcome()) {
    case SaveJob::Outcome::Running:  // the application quits: the job stops where it is
    case SaveJob::Outcome::Cancelled:
        return;
    case SaveJob::Outcome::Failed: {
        QMessageBox message(QMessageBox::Warning, kind.title, kind.notSaved, QMessageBox::Ok, &m_window);
        message.setObjectName(kind.failedName);
        message.setInformativeText(job.problem());
        message.exec();
        return;
    }
    case SaveJob::Outcome::Written:
        // Only a written file changes the remembered folder.
        openSettings()->setValue(FolderKey, QFileInfo(path).absolutePath());
        return;
    }
}

bool PictureActions::showRunningSave()
{
    if (!m_running)
        return false;
    // Shows the dialog even before its minimum duration has passed, and brings it to the front.
    m_running->show();
    m_running->raise();
    return true;
}

void PictureActions::copy()
{
    const FigurePicture &picture = m_picture;
    // The clipboard takes ownership of the MIME data once it is set.
    auto *data = new QMimeData;
    // The clipboard gets both a raster image of CopiedSide pixels and the SVG bytes of the same
    // picture.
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
    // The preview asks for paintRequested each time it renders, so it always shows the picture as
    // it stands then.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &PictureActions::paintPrinted);
    preview.exec();
}

void PictureActions::paintPrinted(QPrinter *printer)
{
    QPainter painter(printer);
    // The page is painted into a rectangle starting at the origin, sized as the printable page in
    // device pixels.
    paintPage(painter, m_picture, QRectF(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size()));
}

}  // namespace zorvane
