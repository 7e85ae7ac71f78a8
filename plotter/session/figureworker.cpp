#include "figureworker.h"

#include "framethrottle.h"
#include "threadmarks.h"
#include "threadtuning.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <utility>

namespace zorvane {

namespace {

// The figure's thread wakes the window's thread with these.
const QEvent::Type RequestEvent = QEvent::Type(QEvent::registerEventType());
const QEvent::Type FinishedEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

// The figure's side: its surface, panel and pause clock, on the figure's thread.
class FigureWorker::Drawing : public Surface, public FigurePanel, public MonotonicClock {
public:
    Drawing(FigureWorker &worker, short speed) : m_worker(worker), m_figure(worker.m_figure), m_speed(speed) {}

    void setScale(float size) override { ask(Request::Scale, size); }
    void clear() override { ask(Request::Clear); }
    void segment(float x1, float y1, float x2, float y2) override { m_figure.addSegment(x1, y1, x2, y2); }
    void dot(float x, float y) override { m_figure.addDot(x, y); }

    bool endPass(Present when) override
    {
        if (when == Present::Now)
            ask(Request::Show);
        else
            m_worker.m_frames.ask();
        return !m_worker.m_stopping.load(std::memory_order_relaxed);
    }

    // Every primitive is in the figure as it is drawn; the window's thread
    // shows the end once the runner has returned.
    void endFigure() override {}

    void showDescription(std::string_view utf8Text) override { ask(Request::Description, 0, utf8Text); }

    // The speed bar as it stood when the figure began: it takes no input
    // while the figure draws.
    short speed() override { return m_speed; }

    Instant now() override { return std::chrono::steady_clock::now(); }
    // An absolute deadline on the monotonic clock, as the system clock
    // sleeps, but one that a stop cuts short.
    bool sleepUntil(Instant instant) override
    {
        std::unique_lock lock(m_worker.m_mutex);
        return !m_worker.m_changed.wait_until(lock, instant, [this] { return m_worker.m_stopping.load(); });
    }

private:
    // What the request needs goes with it, and stays put while the figure waits.
    void ask(Request request, float scale = 0, std::string_view description = {})
    {
        std::unique_lock lock(m_worker.m_mutex);
        m_worker.m_request = request;
        m_worker.m_scale = scale;
        m_worker.m_description = description;
        auto *wake = new QEvent(RequestEvent);
        threadmarks::eventPosted();  // after the event is made: it is part of what is handed over
        QCoreApplication::postEvent(&m_worker, wake);
        m_worker.m_changed.notify_all();
        m_worker.m_changed.wait(lock, [this] { return m_worker.m_request == Request::None; });
    }

    FigureWorker &m_worker;
    FigurePicture &m_figure;
    const short m_speed;
};

FigureWorker::FigureWorker(FigurePicture &figure, FigurePanel &panel, FrameThrottle &frames, FigureRunner runner,
                           QObject *parent)
    : QObject(parent), m_figure(figure), m_panel(panel), m_frames(frames), m_runner(std::move(runner))
{
}

FigureWorker::~FigureWorker()
{
    finish();
}

void FigureWorker::start(const FigureSource &source)
{
    m_request = Request::None;
    m_finished = false;
    m_stopping = false;
    const short speed = m_panel.speed();
    m_thread = std::thread([this, source, speed] {
        tuneFigureThread();
        Drawing drawing(*this, speed);
        // A pause clock of its own per figure: it starts from the time of day
        // and runs on past midnight, and its float readings stay as fine as
        // the time of day's.
        SystemPaceTimer timer(SystemPaceTimer::localTimeOfDay, &drawing);
        FigureContext context{drawing, timer, drawing};
        m_runner(source, context);
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_all();
        auto *finished = new QEvent(FinishedEvent);
        threadmarks::eventPosted();
        QCoreApplication::postEvent(this, finished);
    });
}

void FigureWorker::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
}

void FigureWorker::finish()
{
    if (!m_thread.joinable())
        return;
    stop();
    // The figure may be waiting for this thread: serve it until it has ended.
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_finished || m_request != Request::None; });
        if (m_request == Request::None)
            break;
        lock.unlock();
        serve();
        lock.lock();
    }
    lock.unlock();
    m_thread.join();
}

bool FigureWorker::event(QEvent *event)
{
    threadmarks::eventArrived();
    if (event->type() == RequestEvent) {
        serve();
        return true;
    }
    if (event->type() == FinishedEvent) {
        if (!m_thread.joinable())
            return true;  // finished already, by finish()
        m_thread.join();
        emit finished();
        return true;
    }
    return QObject::event(event);
}

void FigureWorker::serve()
{
    Request request;
    {
        std::lock_guard lock(m_mutex);
        request = m_request;
    }
    // The figure waits, so what it handed over stays put meanwhile.
    switch (request) {
    case Request::None:
        return;
    case Request::Description:
        m_panel.showDescription(m_description);
        break;
    case Request::Scale:
        m_figure.setScale(m_scale);
        break;
    case Request::Clear:
        m_figure.clear();
        emit cleared();
        break;
    case Request::Show:
        m_frames.showNow();
        break;
    }
    {
        std::lock_guard lock(m_mutex);
        m_request = Request::None;
    }
    m_changed.notify_all();
}

}  // namespace zorvane
