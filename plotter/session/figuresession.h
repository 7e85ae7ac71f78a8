#pragma once
// Everything the window does while a figure draws, in one place.
//
// A choice starts its figure once the call that made it has returned. The
// figure runs on a thread of its own (FigureWorker), at the speed of its
// arithmetic: what it draws goes into the window's figure, which the window's
// thread shows at most once per display frame (FrameThrottle), and at once
// before a pause the user should see (the figure waits until that pass is on
// the screen). Description, scale and clear are done on the window's thread
// while the figure waits for them.
//
// Meanwhile the window's thread answers paints, exposes, the window manager
// and the accessibility bus, but takes no input (InputHold): mouse, keys,
// wheel and shortcuts given to the program's windows are held back, and so
// are a menu choice, a close and the new layout of a resize. Once the figure
// has ended, all of it is done in the order given. Escape alone gets
// through, so that it can stop the figure.

#include "engine.h"
#include "figurepicture.h"
#include "figureview.h"
#include "figureworker.h"
#include "framethrottle.h"
#include "inputhold.h"

#include <QObject>
#include <QString>

#include <optional>

namespace zorvane {

class FigureSession : public QObject {
    Q_OBJECT
public:
    // The figure's thread appends to the figure; the view shows it.
    FigureSession(FigurePicture &figure, FigureView &view, FigurePanel &panel, FigureRunner runner,
                  QObject *parent = nullptr);
    // Stops a figure that draws and waits for its end. Delete the session
    // before the figure, the view and the panel it draws on.
    ~FigureSession() override;

    // A menu choice: its figure starts after the caller has returned, or,
    // while a figure draws, after that one and what was held back before.
    void choose(const FigureSource &source);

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
    void figureStarted(const zorvane::FigureSource &source);
    void figureFinished(const zorvane::FigureSource &source);
    void closeDue();
    void layoutDue();

private:
    void begin(const FigureSource &source);
    void start();
    void end(bool started);

    FigureView &m_view;
    FrameThrottle m_frames;
    FigureWorker m_worker;
    InputHold m_input;
    std::optional<FigureSource> m_current;  // the figure chosen and not yet ended
    bool m_stopped = false;                 // stopped before its figure began
    bool m_layoutPending = false;
};

}  // namespace zorvane
