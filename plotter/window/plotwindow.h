#pragma once
// The plotter's window `plot1`: canvas on the left, speed bar and
// description panel on the right, nine planet menus of figure entries.
// A chosen entry runs its whole figure before the window takes input again;
// what the user gives meanwhile is held back and takes effect afterwards.

#include "engine.h"

#include <QMainWindow>
#include <QString>

#include <deque>
#include <functional>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace zorvane {

class Canvas;

class PlotWindow : public QMainWindow, private FigurePanel {
    Q_OBJECT
public:
    // Runs one entry's whole figure; false when there is no such entry.
    using FigureRunner = std::function<bool(std::string_view entryName, FigureContext &context)>;

    explicit PlotWindow(QWidget *parent = nullptr);
    explicit PlotWindow(FigureRunner runner, QWidget *parent = nullptr);
    ~PlotWindow() override;

    Canvas *canvas() const { return m_canvas; }
    bool isDrawing() const { return m_drawing; }

public slots:
    // What a menu entry does. While a figure draws, the choice waits its turn.
    void chooseEntry(const QString &entryName);

signals:
    void figureFinished(const QString &entryName);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDescription(std::string_view utf8Text) override;
    short speed() override;

    void buildMenus();
    void applyLayout();
    void showSpeed();
    void runFigure(const QString &entryName);
    void runHeldBack();

    // A command given while a figure drew, for after it.
    struct HeldBack {
        enum class Kind { Entry, Close } kind;
        QString entryName;
    };

    FigureRunner m_runner;
    Canvas *m_canvas;
    QPlainTextEdit *m_text1;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label3;
    QLabel *m_lblZoom;
    QScrollBar *m_hscZoom;
    bool m_drawing = false;
    bool m_layoutPending = false;
    std::deque<HeldBack> m_heldBack;
};

} // namespace zorvane
