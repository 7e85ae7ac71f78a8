#pragma once
// A file saved off the window's thread: a thread of its own makes the bytes
// and writes them whole (writeWholeFile), telling how far it is and
// stopping where it is asked to, so that the window stays responsive while
// a large picture takes seconds or minutes. The thread that starts the job
// reads its progress when it likes and hears by a queued signal that it has
// ended; what it reads of the outcome is handed over under the job's lock.
//
// Stopping reaches the work wherever it next asks (a few thousand
// primitives, a frame, a block of compressed bytes) and leaves no file.
// Once the bytes are made and the writing has begun, the file is written
// whole: the writer cannot stop halfway without losing the old file.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace zorvane {

// What the work is given: where it says how far it is, and learns whether
// to go on.
class SaveProgress {
public:
    // The share done so far, 0 to 1. False once the save is to stop.
    bool report(double shareDone);
    bool keepGoing() const { return !m_cancelled.load(std::memory_order_relaxed); }

private:
    friend class SaveJob;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_permille{0};
};

class SaveJob : public QObject {
    Q_OBJECT
public:
    // Makes the file's bytes, on the job's thread: none and a reason in
    // problem when it failed; none when progress said to stop.
    using Work = std::function<QByteArray(SaveProgress &progress, QString &problem)>;
    enum class Outcome { Running, Written, Failed, Cancelled };

    SaveJob(QString path, Work work, QObject *parent = nullptr);
    // Stops the work and waits for its thread.
    ~SaveJob() override;
    SaveJob(const SaveJob &) = delete;
    SaveJob &operator=(const SaveJob &) = delete;

    void start();
    // Asks the work to stop; finished() follows once it has.
    void cancel();
    // How far the work is, in thousandths.
    int permille() const { return m_progress.m_permille.load(std::memory_order_relaxed); }
    Outcome outcome() const;
    // Why it failed, in German.
    QString problem() const;

signals:
    // Queued to the job's own thread, once, after the outcome is known.
    void finished();

private:
    void run();

    const QString m_path;
    const Work m_work;
    SaveProgress m_progress;
    mutable std::mutex m_mutex;
    Outcome m_outcome = Outcome::Running;  // under m_mutex
    QString m_problem;                     // under m_mutex
    std::thread m_thread;
};

}  // namespace zorvane
