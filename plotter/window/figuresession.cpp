#include "figuresession.h"

#include "pacetimer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <utility>

namespace zorvane {

namespace {

// About one display frame.
constexpr qint64 FrameMilliseconds = 16;
constexpr unsigned LongestStride = 256;

} // namespace

FigureSession::FigureSession(Canvas &canvas, FigurePanel &panel, FigureRunner runner, QObject *parent)
    : QObject(parent), m_canvas(canvas), m_panel(panel), m_runner(std::move(runner))
{
}

void FigureSession::choose(const QString &entryName)
{
    if (m_drawing) {
        m_heldBack.push_back({HeldBack::Kind::Entry, entryName});
        return;
    }
    run(entryName);
    runHeldBack();
}

bool FigureSession::defersClose()
{
    // Where the platform delivers a close during a figure, it waits its turn.
    if (!m_drawing)
        return false;
    m_heldBack.push_back({HeldBack::Kind::Close, {}});
    return true;
}

bool FigureSession::defersLayout()
{
    // The controls move after the figure, as the rest of the input does.
    if (m_drawing)
        m_layoutPending = true;
    return m_drawing;
}

void FigureSession::run(const QString &entryName)
{
    m_drawing = true;
    // A timer of its own per figure: it starts from the time of day and runs on
    // past midnight, and its float readings stay as fine as the time of day's.
    SystemPaceTimer timer;
    FigureContext context{*this, timer, m_panel};
    m_runner(entryName.toStdString(), context);
    m_drawing = false;

    if (m_layoutPending) {
        m_layoutPending = false;
        emit layoutDue();
    }
    // Input held back during the figure is still queued; make the event loop
    // look at it now rather than at the next event that happens to arrive.
    if (QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
    emit figureFinished(entryName);
}

void FigureSession::runHeldBack()
{
    while (!m_heldBack.empty()) {
        const HeldBack next = m_heldBack.front();
        m_heldBack.pop_front();
        if (next.kind == HeldBack::Kind::Close) {
            m_heldBack.clear();
            emit closeDue();
            return;
        }
        run(next.entryName);
    }
}

void FigureSession::endPass(Present when)
{
    if (when == Present::Now || frameDue())
        showDrawn();
}

void FigureSession::endFigure()
{
    showDrawn();
}

bool FigureSession::frameDue()
{
    if (!m_sinceFrame.isValid())
        return true;
    if (++m_passesSinceRead < m_stride)
        return false;
    m_passesSinceRead = 0;
    const qint64 elapsed = m_sinceFrame.elapsed();
    if (elapsed >= FrameMilliseconds)
        return true;
    if (2 * elapsed < FrameMilliseconds && m_stride < LongestStride)
        m_stride *= 2;
    return false;
}

void FigureSession::showDrawn()
{
    m_canvas.showPending();
    // Paints, exposes and resizes are handled, so that the window stays drawn;
    // user input stays queued until the figure has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceFrame.start();
    m_stride = 1;
    m_passesSinceRead = 0;
}

} // namespace zorvane
