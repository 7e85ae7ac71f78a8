/*
 * request() and cancel() raise m_newest and replace the one pending job, all under m_mutex. run()
 * takes that job, paints the preview, then runs the whole figure's check, and post() queues each
 * result and announces it with an event to this object. On the window's thread, deliver() takes
 * the queue and emits only results whose number is still the newest.
 */
#include "figurepreviewer.h"

#include "figureimage.h"
#include "figurepreview.h"
#include "threadmarks.h"

#include <QCoreApplication>
#include <QEvent>

namespace zorvane {

namespace {

// That results are there; they are taken under the lock.
const QEvent::Type ResultsEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

// m_thread is declared last, so run() starts only once the mutex, the condition variable and the
// flags exist; it then sleeps until a job or m_quit arrives.
FigurePreviewer::FigurePreviewer(QObject *parent) : QObject(parent), m_thread([this] { run(); }) {}

FigurePreviewer::~FigurePreviewer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    // m_quit is set under the lock so the wait's predicate sees it. Once m_quit is set, stale() is
    // true, so the check's callback stops a long count and join does not wait for it.
    m_thread.join();
}

std::uint64_t FigurePreviewer::request(const OwnFigure &figure, int sidePixels)
{
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(m_mutex);
        // Numbers start at 1 since m_newest starts at 0; a job the thread has not yet taken is
        // overwritten, so of several quick requests only the newest is worked on.
        number = ++m_newest;
        m_pending = Job{number, figure, sidePixels};
    }
    m_wake.notify_one();
    return number;
}

void FigurePreviewer::cancel()
{
    const std::lock_guard lock(m_mutex);
    // Raising m_newest without a job makes every number handed out so far stale, both on the
    // thread and in deliver().
    ++m_newest;
    m_pending.reset();
}

bool FigurePreviewer::stale(std::uint64_t number)
{
    const std::lock_guard lock(m_mutex);
    return number != m_newest || m_quit;
}

void FigurePreviewer::run()
{
    for (;;) {
        Job job{};
        {
            std::unique_lock lock(m_mutex);
            // Quitting wins over a pending job.
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                return;
            job = std::move(*m_pending);
            m_pending.reset();
        }
        const FigurePreview preview = previewFigure(job.figure);
        QImage image = pictureImage(preview.picture, job.sidePixels);
        if (stale(job.number))
            continue;
        post({.number = job.number,
              .isCheck = false,
              .image = std::move(image),
              .primitives = preview.primitives,
              .whole = preview.whole,
              .problem = {}});
        // A large figure's count takes up to a second: a newer request calls it off.
        const std::optional<std::string> problem = figureProblem(job.figure,
                                                                 [this, &job] { return !stale(job.number); });
        // A check that found nothing posts no result.
        if (!problem || stale(job.number))
            continue;
        post({.number = job.number,
              .isCheck = true,
              .image = {},
              .primitives = 0,
              .whole = false,
              .problem = QString::fromStdString(*problem)});
    }
}

void FigurePreviewer::post(Result result)
{
    {
        const std::lock_guard lock(m_mutex);
        m_results.push_back(std::move(result));
    }
    auto *announce = new QEvent(ResultsEvent);
    threadmarks::eventPosted();  // after the event is made: it is part of what is handed over
    QCoreApplication::postEvent(this, announce);
}

bool FigurePreviewer::event(QEvent *event)
{
    threadmarks::eventArrived();
    if (event->type() == ResultsEvent) {
        deliver();
        return true;
    }
    return QObject::event(event);
}

void FigurePreviewer::deliver()
{
    // The swap takes all queued results and leaves the queue empty, so the lock is held only for
    // the swap and not while slots run.
    std::deque<Result> results;
    std::uint64_t newest = 0;
    {
        const std::lock_guard lock(m_mutex);
        results.swap(m_results);
        newest = m_newest;
    }
    for (const Result &result : results) {
        // newest is read in the same locked step: a result for request 4 is dropped here if a
        // request or cancel() has since raised m_newest to 5.
        if (result.number != newest)
            continue;
        if (result.isCheck)
            emit checked(result.number, result.problem);
        else
            emit previewed(result.number, result.image, result.primitives, result.whole);
    }
}

}  // namespace zorvane
