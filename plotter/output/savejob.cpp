/*
 * Runs the work on a thread of the job's own, then settles the outcome and posts finished().
 * Progress and cancelling pass through SaveProgress's atomics without the lock, while the outcome
 * and problem are set once, under m_mutex, at the end of run(). The destructor cancels before
 * joining, so it waits only until the work next asks.
 */
#include "savejob.h"

#include "wholefile.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

bool SaveProgress::report(double shareDone)
{
    // Clamped before rounding: a share of 0.4567 stores 457, and 1.3 stores 1000.
    m_permille.store(int(std::lround(std::clamp(shareDone, 0.0, 1.0) * 1000)), std::memory_order_relaxed);
    return keepGoing();
}

SaveJob::SaveJob(QString path, Work work, QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_work(std::move(work))
{
}

SaveJob::~SaveJob()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void SaveJob::start()
{
    m_thread = std::thread([this] { run(); });
}

void SaveJob::cancel()
{
    m_progress.m_cancelled.store(true, std::memory_order_relaxed);
}

SaveJob::Outcome SaveJob::outcome() const
{
    const std::lock_guard lock(m_mutex);
    return m_outcome;
}

QString SaveJob::problem() const
{
    const std::lock_guard lock(m_mutex);
    return m_problem;
}

void SaveJob::run()
{
    QString problem;
    const QByteArray bytes = m_work(m_progress, problem);
    Outcome outcome = Outcome::Failed;
    // A cancel seen here beats any problem the work set, and the file is written only when the
    // work set no problem.
    if (!m_progress.keepGoing())
        outcome = Outcome::Cancelled;
    else if (problem.isEmpty() && (problem = planeten::writeWholeFile(m_path, bytes)).isEmpty())
        outcome = Outcome::Written;
    if (outcome == Outcome::Written)
        m_progress.m_permille.store(1000, std::memory_order_relaxed);
    {
        const std::lock_guard lock(m_mutex);
        m_outcome = outcome;
        m_problem = outcome == Outcome::Failed ? problem : QString();
    }
    // By name: the event is then Qt's alone, and what the receiver reads
    // comes through the lock above.
    QMetaObject::invokeMethod(this, "finished", Qt::QueuedConnection);
}

}  // namespace zorvane
