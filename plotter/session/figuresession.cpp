#include "figuresession.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvane {

FigureSession::FigureSession(FigurePicture &figure, FigureView &view, FigurePanel &panel, FigureRunner runner,
                             QObject *parent)
    : QObject(parent), m_view(view), m_frames([&view] { view.showPending(); }),
      m_worker(figure, panel, m_frames, std::move(runner))
{
    connect(&m_worker, &FigureWorker::cleared, this, [this] { m_view.restart(); });
    connect(&m_worker, &FigureWorker::finished, this, [this] {
        m_frames.stop();
        m_frames.showNow();
        end(true);
    });
    connect(&m_input, &InputHold::entryDue, this, &FigureSession::begin);
    connect(&m_input, &InputHold::closeDue, this, &FigureSession::closeDue);
}

FigureSession::~FigureSession()
{
    // The figure may ask for the view and the panel until it has ended.
    m_worker.finish();
}

void FigureSession::choose(const FigureSource &source)
{
    if (m_current) {
        m_input.keepEntry(source);
        return;
    }
    begin(source);
}

void FigureSession::stop()
{
    if (!m_current)
        return;
    m_stopped = true;
    m_worker.stop();
}

bool FigureSession::defersClose()
{
    // Where the platform delivers a close during a figure, it waits its turn.
    if (!m_current)
        return false;
    m_input.keepClose();
    return true;
}

bool FigureSession::defersLayout()
{
    // The controls move after the figure, as the rest of the input does.
    if (m_current)
        m_layoutPending = true;
    return m_current.has_value();
}

void FigureSession::begin(const FigureSource &source)
{
    m_current = source;
    m_stopped = false;
    m_input.hold();
    // Whoever chose, a menu, a script or the accessibility bus, gets its call back first.
    QMetaObject::invokeMethod(this, &FigureSession::start, Qt::QueuedConnection);
}

void FigureSession::start()
{
    if (m_stopped) {
        end(false);
        return;
    }
    emit figureStarted(*m_current);

    int frameMilliseconds = 16;
    if (const double refreshRate = m_view.refreshRate(); refreshRate > 1)
        frameMilliseconds = std::max(1, int(std::floor(1000 / refreshRate)));
    m_frames.start(frameMilliseconds);
    m_worker.start(*m_current);
}

void FigureSession::end(bool started)
{
    const FigureSource source = *m_current;
    m_current.reset();
    if (m_layoutPending) {
        m_layoutPending = false;
        emit layoutDue();
    }
    if (started)
        emit figureFinished(source);
    m_input.release();
}

}  // namespace zorvane
