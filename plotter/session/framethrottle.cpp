/*
 * Merges frame requests from any thread into one posted event, then on the window's thread shows
 * at once if a whole frame has passed since the last show, or else arms a single-shot timer for
 * the rest of the frame. showNow restarts the frame clock, and stop drops frames not yet shown.
 */
#include "framethrottle.h"

#include "threadmarks.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

namespace zorvane {

namespace {

const QEvent::Type FrameEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

FrameThrottle::FrameThrottle(std::function<void()> show, QObject *parent) : QObject(parent), m_show(std::move(show))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameThrottle::showFrame);
}

void FrameThrottle::start(int frameMilliseconds)
{
    m_frameMilliseconds = std::max(1, frameMilliseconds);
    m_sinceFrame.invalidate();
    m_asked = false;
    m_active = true;
}

void FrameThrottle::stop()
{
    m_active = false;
    m_timer.stop();
}

bool FrameThrottle::ask()
{
    // The relaxed load skips the exchange while a frame is already asked; only the caller that
    // turns false into true posts an event.
    if (m_asked.load(std::memory_order_relaxed) || m_asked.exchange(true, std::memory_order_acq_rel))
        return false;
    auto *frame = new QEvent(FrameEvent);
    threadmarks::eventPosted();  // after the event is made: it is part of what is handed over
    QCoreApplication::postEvent(this, frame);
    return true;
}

void FrameThrottle::showNow()
{
    m_show();
    m_sinceFrame.start();
}

bool FrameThrottle::event(QEvent *event)
{
    threadmarks::eventArrived();
    if (event->type() == FrameEvent) {
        frameWanted();
        return true;
    }
    return QObject::event(event);
}

void FrameThrottle::frameWanted()
{
    if (!m_active)
        return;  // the figure's end has been shown already
    // With no show since start, a whole frame counts as passed, so the first frame shows at once;
    // at 16 ms, 5 ms since a show arms the timer for 11 ms.
    const qint64 sinceFrame = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : m_frameMilliseconds;
    if (sinceFrame >= m_frameMilliseconds)
        showFrame();
    else if (!m_timer.isActive())
        m_timer.start(int(m_frameMilliseconds - sinceFrame));
}

void FrameThrottle::showFrame()
{
    // Before the figure is read: what it adds after this asks anew.
    m_asked.exchange(false, std::memory_order_acq_rel);
    showNow();
}

}  // namespace zorvane
