#pragma once
// What the canvas's context menu makes of the window's figure: a file (SVG,
// or PNG in the window's pixels or a square of 1000, 2000 or 4000), the
// clipboard (image and SVG), a printed page, the figure growing as an
// animated GIF. The window says when the
// actions are available; they always act on the figure as it is now.
//
// The menu's entries are disabled while they are not available. Their keys
// are shortcuts of the window's own that stay enabled: a key given while a
// figure draws is then held back as a shortcut and, given again after the
// figure, does what it asked for (a disabled entry's key would reach the
// window as a plain key press and be lost).

#include "figurefile.h"
#include "figurepicture.h"

#include <QByteArray>
#include <QImage>
#include <QKeySequence>
#include <QLatin1StringView>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QFileDialog;
class QMenu;
class QPrinter;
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
    QAction *copyAction() const { return m_copy; }
    QAction *printAction() const { return m_print; }
    QAction *animationAction() const { return m_animation; }
    QMenu *menu() const { return m_menu; }

    void setAvailable(bool available);
    bool isAvailable() const { return m_available; }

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

public slots:
    void save();
    void copy();
    void print();
    void saveAnimation();

private:
    // A menu entry that carries its keys, and the window's shortcut of the same keys.
    QAction *addEntry(const QString &text, const QKeySequence &keys, const QString &name, void (PictureActions::*slot)());
    void paintPrinted(QPrinter *printer);

    // What tells the two save entries apart.
    struct SaveKind {
        QString title;  // of the file dialog and of the message that it failed
        QLatin1StringView dialogName, failedName;
        QString notSaved;  // the message's text
        QString suffix;    // of the name proposed, and added where none is typed
        bool busy;         // making the bytes takes a while: a busy cursor meanwhile
    };
    // The bytes to write for the chosen path and filter, or a problem to say instead.
    using BytesFor = std::function<QByteArray(const QString &path, int filterIndex, QString &problem)>;
    // The one way both entries save: the file dialog in the remembered
    // folder, proposing the figure's caption as the name (prepare adds to
    // it); then the bytes written whole, and a message saying why where
    // they were not, or the folder remembered where they were.
    void saveFile(const SaveKind &kind, const QStringList &filters, const std::function<void(QFileDialog &)> &prepare,
                  const BytesFor &bytesFor);

    QWidget &m_window;
    const FigurePicture &m_picture;
    std::function<QImage()> m_shownImage;
    QAction *m_save;
    QAction *m_copy;
    QAction *m_print;
    QAction *m_animation;
    QMenu *m_menu;
    std::optional<FigureSource> m_source;
    bool m_available = true;
};

} // namespace zorvane
