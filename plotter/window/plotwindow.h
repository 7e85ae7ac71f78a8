#pragma once
// The plotter's window `plot1`: canvas on the left, speed bar and
// description panel on the right, nine planet menus of figure entries. It
// builds and lays out its controls; what happens while a figure draws is the
// business of its FigureSession.

#include "engine.h"
#include "figurepicture.h"
#include "figures/ownfigure.h"
#include "figuresession.h"

#include <QMainWindow>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollBar;

namespace zorvane {

class Canvas;
class PictureActions;

class PlotWindow : public QMainWindow, private FigurePanel {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget *parent = nullptr);
    explicit PlotWindow(FigureRunner runner, QWidget *parent = nullptr);
    ~PlotWindow() override;

    Canvas *canvas() const { return m_canvas; }
    // What tests and tools drive as a user would: the speed bar.
    QScrollBar *speedBar() const { return m_speedBar; }

    // The figure on the canvas, with its entry's caption and the description
    // it showed: what the canvas paints and saving, copying and printing
    // read. While a figure draws, its thread appends to it.
    const FigurePicture &figure() const { return m_figure; }

public slots:
    // What a menu entry does, for an entry by its name or, from a script, a
    // figure by its text (read and checked here, where it enters); nothing
    // for a name that is neither. While a figure draws, the choice waits its turn.
    void chooseEntry(const QString &entryName);
    // The same for a figure resolved where it entered (the command line, the dialog).
    void chooseFigure(const zorvane::FigureSource &source);
    // "Figur bearbeiten …": the figure dialog, starting from the figure drawn
    // last (or the first entry), window-modal; "Zeichnen" there draws its
    // figure as chooseEntry() draws an entry.
    void editFigure();

signals:
    // The figure by its name: an entry's, or a figure of one's own's text.
    void figureStarted(const QString &name);
    void figureFinished(const QString &name);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDescription(std::string_view utf8Text) override;
    short speed() override;

    void buildCanvasMenu();
    void buildViewEntries(QMenu &menu);
    void describeView();
    void figureBegins(const FigureSource &source);
    void figureEnds(const FigureSource &source);
    void applyLayout();
    void growToShowTexts();
    void showSpeed();
    // The figures of one's own drawn lately, read from the settings the
    // first time they are wanted.
    std::vector<OwnFigure> &recentFigures();
    void rememberFigure(const OwnFigure &figure);

    Canvas *m_canvas;
    QPlainTextEdit *m_descriptionPanel;
    QLabel *m_speedCaption;  // "Geschwindigkeit", above the speed bar
    QLabel *m_fastLabel;     // "schnell", at its left end
    QLabel *m_slowLabel;     // "langsam", at its right end
    QLabel *m_speedValue;    // the speed it is set to
    QScrollBar *m_speedBar;  // sets the drawing speed: the pause after each pass
    FigureSession *m_session;
    PictureActions *m_pictureActions;
    QAction *m_stopFigure;
    QAction *m_editFigure;
    QAction *m_wholeFigure;
    QAction *m_zoomIn;
    QAction *m_zoomOut;
    QString m_figureState;                     // what the canvas's description says at 1×
    std::optional<FigureSource> m_lastSource;  // the figure drawn last
    std::optional<std::vector<OwnFigure>> m_recentFigures;
    FigurePicture m_figure;
    // Whether Escape stopped the figure on the canvas.
    bool m_figureStopped = false;
};

}  // namespace zorvane
