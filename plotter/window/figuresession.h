#pragma once
// Everything the window does while a figure draws, in one place: the figure
// runs with this session as its surface and a pause clock of its own; what
// it drew reaches the screen at most once per display frame, and at once
// before a pause the user should see; meanwhile the window handles its
// paints, exposes and resizes but no input. A menu choice or a close given
// during a figure is held back, as is the new layout of a resize, and all of
// it is done in order once the figure has ended.

#include "canvas.h"
#include "engine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <string_view>

namespace zorvane {

// Runs one entry's whole figure; false when there is no such entry.
using FigureRunner = std::function<bool(std::string_view entryName, FigureContext &context)>;

class FigureSession : public QObject, private Surface {
    Q_OBJECT
public:
    FigureSession(Canvas &canvas, FigurePanel &panel, FigureRunner runner, QObject *parent = nullptr);

    // A menu choice: the figure runs now, or after the one that draws, and
    // so does whatever was held back meanwhile.
    void choose(const QString &entryName);

    // Whether a close, or a layout after a resize, has to wait for the end of
    // the figure that draws. If so it is kept, and closeDue or layoutDue
    // asks for it in its turn.
    bool defersClose();
    bool defersLayout();

signals:
    void closeDue();
    void layoutDue();
    void figureFinished(const QString &entryName);

private:
    // What the figure draws goes straight to the canvas; when it reaches the
    // screen is decided at the end of each pass.
    void setScale(float size) override { m_canvas.setScale(size); }
    void clear() override { m_canvas.clear(); }
    void segment(float x1, float y1, float x2, float y2) override { m_canvas.addSegment(x1, y1, x2, y2); }
    void dot(float x, float y) override { m_canvas.addDot(x, y); }
    void endPass(Present when) override;
    void endFigure() override;

    void run(const QString &entryName);
    void runHeldBack();
    bool frameDue();
    void showDrawn();

    // A command given while a figure drew, for after it.
    struct HeldBack {
        enum class Kind { Entry, Close } kind;
        QString entryName;
    };

    Canvas &m_canvas;
    FigurePanel &m_panel;
    FigureRunner m_runner;
    bool m_drawing = false;
    bool m_layoutPending = false;
    std::deque<HeldBack> m_heldBack;

    QElapsedTimer m_sinceFrame;
    // Reading the clock costs more than a dot, and a dot figure ends a pass
    // with every dot: within a frame the clock is read at every stride-th
    // pass, the stride doubling while the frame is young.
    unsigned m_stride = 1;
    unsigned m_passesSinceRead = 0;
};

} // namespace zorvane
