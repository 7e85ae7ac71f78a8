#pragma once
// What the canvas's context menu makes of the window's figure: a file (SVG,
// or PNG in the window's pixels or a square of 1000, 2000 or 4000) of the
// whole figure or of the view the canvas shows, the
// clipboard (image and SVG), a printed page, the figure growing as an
// animated GIF. The window says when the
// actions are available; they always act on the figure as it is now.
//
// A file is made and written on a thread of its own (SaveJob), from a
// snapshot of the figure, while the window goes on; a progress dialog with
// "Abbrechen" shows where that takes a while. save() and saveAnimation()
// return once the file is written, has failed or was cancelled.
//
// The menu's entries are disabled while they are not available. Their keys
// are shortcuts of the window's own that stay enabled: a key given while a
// figure draws is then held back as a shortcut and, given again after the
// figure, does what it asked for (a disabled entry's key would reach the
// window as a plain key press and be lost).

#include "figurefile.h"
#include "figurepicture.h"
#include "savejob.h"
#include "zoomview.h"

#include <QByteArray>
#include <QImage>
#include <QKeySequence>
#include <QLatin1StringView>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QFileDialog;
class QMenu;
class QPrinter;
class QProgressDialog;
class QShortcut;
class QWidget;

namespace zorvane {

class PictureActions : public QObject {
    Q_OBJECT
public:
    // picture: the window's figure, read where an action acts; shownImage:
    // the canvas's pixels as the window shows them.
    PictureActions(QWidget &window, const FigurePicture &picture, std::function<QImage()> shownImage);

    QAction *saveAction() const { return m_save; }
    QAction *saveViewAction() const { return m_saveView; }
    QAction *copyAction() const { return m_copy; }
    QAction *printAction() const { return m_print; }
    QAction *animationAction() const { return m_animation; }
    QMenu *menu() const { return m_menu; }

    void setAvailable(bool available);
    bool isAvailable() const { return m_available; }

    // The view the canvas shows, and its pixels as shown, for "Ansicht
    // speichern …".
    void setViewSource(std::function<ZoomView()> view, std::function<QImage()> shownView)
    {
        m_view = std::move(view);
        m_shownView = std::move(shownView);
    }

    // What drew the window's figure, an entry or a figure of one's own,
    // which the animation runs once more to see it grow.
    void setFigureSource(const FigureSource &source) { m_source = source; }

    // The animation dialog's choices: a GIF of each side, in order.
    static QStringList animationFilters();
    static int animationSide(int filterIndex);

    // The save dialog's choices, in order: SVG, then PNG as shown (of the
    // given size) and in the square sizes.
    static QStringList saveFilters(QSize shownPixels);
    struct SaveChoice {
        FigureFormat format;
        int sidePixels;  // a PNG's square; 0 for the pixels as shown
    };
    // What to write for a chosen file name and filter: the name's suffix
    // decides the format where it names one, the filter the rest.
    static SaveChoice saveChoice(const QString &path, int filterIndex);

    // Where the save dialog opens, as QSettings remembers it.
    static QString saveFolder();

    // How long a save runs before its progress dialog shows.
    static constexpr int ProgressDelayMilliseconds = 1000;

public slots:
    void save();
    // The view as shown: SVG of what it shows, or PNG as the save's.
    void saveView();
    void copy();
    void print();
    void saveAnimation();

private:
    // A menu entry that carries its keys, and the window's shortcut of the same keys.
    QAction *addEntry(const QString &text, const QKeySequence &keys, const QString &name,
                      void (PictureActions::*slot)());
    void paintPrinted(QPrinter *printer);

    // What tells the two save entries apart.
    struct SaveKind {
        QString title;  // of the file dialog, the progress dialog and the message that it failed
        QLatin1StringView dialogName, progressName, failedName;
        QString saving;    // the progress dialog's text
        QString notSaved;  // the message's text
        QString suffix;    // of the name proposed, and added where none is typed
    };
    // What makes the bytes for the chosen path and filter on the save's
    // thread; called on the window's thread, so that it takes there what it
    // needs of the window's figure.
    using WorkFor = std::function<SaveJob::Work(const QString &path, int filterIndex)>;
    // The one way both entries save: the file dialog in the remembered
    // folder, proposing the figure's caption as the name (prepare adds to
    // it); then the bytes made and written whole off the window's thread,
    // and a message saying why where they were not, or the folder
    // remembered where they were.
    void saveFile(const SaveKind &kind, const QStringList &filters, const std::function<void(QFileDialog &)> &prepare,
                  const WorkFor &workFor);
    // While a save runs: its progress dialog, which a second save shows.
    bool showRunningSave();

    QWidget &m_window;
    const FigurePicture &m_picture;
    std::function<QImage()> m_shownImage;
    std::function<ZoomView()> m_view;
    std::function<QImage()> m_shownView;
    QAction *m_save;
    QAction *m_saveView;
    QAction *m_copy;
    QAction *m_print;
    QAction *m_animation;
    QMenu *m_menu;
    std::optional<FigureSource> m_source;
    bool m_available = true;
    QPointer<QProgressDialog> m_running;
};

}  // namespace zorvane
