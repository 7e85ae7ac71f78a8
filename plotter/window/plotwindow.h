#pragma once
// The plotter's window `plot1`: canvas on the left, speed bar and
// description panel on the right, nine planet menus of figure entries. It
// builds and lays out its controls; what happens while a figure draws is the
// business of its FigureSession.

#include "engine.h"
#include "figuresession.h"

#include <QMainWindow>
#include <QString>

#include <string_view>

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace zorvane {

class Canvas;

class PlotWindow : public QMainWindow, private FigurePanel {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget *parent = nullptr);
    explicit PlotWindow(FigureRunner runner, QWidget *parent = nullptr);
    ~PlotWindow() override;

    Canvas *canvas() const { return m_canvas; }

public slots:
    // What a menu entry does. While a figure draws, the choice waits its turn.
    void chooseEntry(const QString &entryName);

signals:
    void figureFinished(const QString &entryName);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDescription(std::string_view utf8Text) override;
    short speed() override;

    void buildMenus();
    void applyLayout();
    void growToShowTexts();
    void showSpeed();

    Canvas *m_canvas;
    QPlainTextEdit *m_text1;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label3;
    QLabel *m_lblZoom;
    QScrollBar *m_hscZoom;
    FigureSession *m_session;
};

} // namespace zorvane
