#pragma once
// Everything the window does while a figure draws, in one place.
//
// A choice starts its figure once the call that made it has returned. The
// figure runs on a thread of its own, at the speed of its arithmetic: what it
// draws goes into the window's figure, which the window's thread shows at most
// once per display frame, and at once before a pause the user should see (the
// figure waits until that pass is on the screen). Description, scale and
// clear are done on the window's thread while the figure waits for them.
//
// Meanwhile the window's thread answers paints, exposes, the window manager
// and the accessibility bus, but takes no input: mouse, keys, wheel and
// shortcuts given to the program's windows are held back, and so are a menu
// choice, a close and the new layout of a resize. Once the figure has ended,
// all of it is done in the order given. Escape alone gets through, so that
// it can stop the figure.

#include "canvas.h"
#include "engine.h"
#include "figurepicture.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace zorvane {

// Runs one entry's whole figure; false when there is no such entry. Called on
// the figure's own thread.
using FigureRunner = std::function<bool(std::string_view entryName, FigureContext &context)>;

class FigureSession : public QObject {
    Q_OBJECT
public:
    // The figure's thread appends to the figure; the canvas shows it.
    FigureSession(FigurePicture &figure, Canvas &canvas, FigurePanel &panel, FigureRunner runner,
                  QObject *parent = nullptr);
    // Stops a figure that draws and waits for its end. Delete the session
    // before the figure, the canvas and the panel it draws on.
    ~FigureSession() override;

    // A menu choice: its figure starts after the caller has returned, or,
    // while a figure draws, after that one and what was held back before.
    void choose(const QString &entryName);

    // Ends the figure that draws after its current pass (a pause it is in is
    // cut short): what it drew stays, and what was held back is then done as
    // after a normal end. A figure chosen but not begun does not begin.
    void stop();

    // From a choice until its figure has ended.
    bool isDrawing() const { return m_current.has_value(); }

    // Whether a close, or a layout after a resize, has to wait for the end of
    // the figure that draws. If so it is kept, and closeDue or layoutDue
    // asks for it in its turn.
    bool defersClose();
    bool defersLayout();

signals:
    void figureStarted(const QString &entryName);
    void figureFinished(const QString &entryName);
    void closeDue();
    void layoutDue();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Drawing;
    struct Exchange;

    void begin(const QString &entryName);
    void start();
    void end(bool started);
    void applyHeldBack();
    // Carries out what the figure's thread waits for, if it waits.
    void serve();
    void frameWanted();
    void showFrame();
    void showDrawn();
    bool holdsBack(const QObject *watched, const QEvent *event) const;
    void holdBack(QObject *receiver, const QEvent *event);

    // A command or an input given while a figure drew, for after it.
    struct HeldBack {
        enum class Kind { Entry, Close, Input } kind;
        QString entryName;
        // An input: where it went and how to give it again.
        QPointer<QObject> receiver;
        QEvent::Type type = QEvent::None;
        Qt::MouseButtons buttons;
        std::function<std::unique_ptr<QEvent>()> event;
    };

    FigurePicture &m_figure;
    Canvas &m_canvas;
    FigurePanel &m_panel;
    FigureRunner m_runner;
    std::unique_ptr<Exchange> m_exchange;
    std::thread m_thread;
    std::optional<QString> m_current;  // the figure chosen and not yet ended
    bool m_holdingInput = false;
    bool m_layoutPending = false;
    std::deque<HeldBack> m_heldBack;

    QTimer m_frameTimer;
    QElapsedTimer m_sinceFrame;
    int m_frameMilliseconds = 16;
};

} // namespace zorvane
