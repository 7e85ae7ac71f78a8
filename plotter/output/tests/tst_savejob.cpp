/*
 * Tests SaveJob against real temporary folders: a finished save, failure in the work or in the
 * writer, cancelling midway, and destroying a running job. A Stepper sleeps a millisecond a step
 * and reports its share. Each test spins the event loop until the queued finished() reaches the
 * test's thread.
 */
#include "savejob.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

// Work that reports progress until it is told to stop or has made steps
// steps, noting where it ended and on which thread it ran.
struct Stepper {
    int steps;
    // Atomic because the work writes these on the job's thread while the test reads them on its
    // own.
    std::atomic<int> made{0};
    std::atomic<bool> started{false};
    std::atomic<Qt::HANDLE> thread{nullptr};

    SaveJob::Work work()
    {
        // A false from report() ends the loop with no bytes, as Work requires of a stopped save.
        return [this](SaveProgress &progress, QString &) -> QByteArray {
            thread = QThread::currentThreadId();
            started = true;
            for (int i = 0; i < steps; ++i) {
                std::this_thread::sleep_for(1ms);
                made = i + 1;
                if (!progress.report(double(i + 1) / steps))
                    return {};
            }
            return QByteArray("fertig");
        };
    }
};

bool finishes(SaveJob &job)
{
    QSignalSpy finished(&job, &SaveJob::finished);
    // Exactly one emission within ten seconds; size() counts those delivered while waiting.
    return finished.wait(10000) && finished.size() == 1;
}

}  // namespace

class TestSaveJob : public QObject {
    Q_OBJECT
private slots:
    void writesOnAThreadOfItsOwn();
    void failureSaysWhy_data();
    void failureSaysWhy();
    void cancelledMidwayLeavesNoFile();
    void destroyedWhileRunningStopsTheWork();
};

void TestSaveJob::writesOnAThreadOfItsOwn()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bild.png");
    Stepper stepper{.steps = 20};
    SaveJob job(path, stepper.work());
    QCOMPARE(job.outcome(), SaveJob::Outcome::Running);
    job.start();
    QVERIFY(finishes(job));

    QCOMPARE(job.outcome(), SaveJob::Outcome::Written);
    QCOMPARE(job.problem(), QString());
    // The last report already stores 20/20 as 1000, and run() sets 1000 again on Written.
    QCOMPARE(job.permille(), 1000);
    QVERIFY(stepper.thread != QThread::currentThreadId());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("fertig"));
}

void TestSaveJob::failureSaysWhy_data()
{
    QTest::addColumn<bool>("workFails");  // else the writer does, the folder being gone
    QTest::addColumn<QString>("problem");
    QTest::newRow("the work fails") << true << "GIF: kein Speicher";
    // The comparison below fills %1 with the missing folder's path.
    QTest::newRow("the writer fails") << false << "Den Ordner „%1“ gibt es nicht.";
}

void TestSaveJob::failureSaysWhy()
{
    QFETCH(bool, workFails);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    const QString missing = folder.filePath("weg");
    // For the writer's row the bytes are made, but their folder does not exist.
    const QString path = workFails ? folder.filePath("bild.gif") : missing + "/bild.gif";
    SaveJob job(path, [&](SaveProgress &, QString &said) {
        if (workFails)
            said = problem;
        return QByteArray("GIF89a");
    });
    job.start();
    QVERIFY(finishes(job));
    QCOMPARE(job.outcome(), SaveJob::Outcome::Failed);
    QCOMPARE(job.problem(), problem.arg(missing));
    // Neither a failed work nor a failed writer leaves anything in the folder.
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestSaveJob::cancelledMidwayLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bild.png");
    Stepper stepper{.steps = 100000};  // minutes, were it not stopped
    SaveJob job(path, stepper.work());
    QSignalSpy finished(&job, &SaveJob::finished);
    job.start();
    // Waits until more than five steps are made, so the cancel lands midway.
    QTRY_VERIFY(stepper.made > 5);
    job.cancel();
    QVERIFY(finished.wait(10000));

    QCOMPARE(job.outcome(), SaveJob::Outcome::Cancelled);
    QCOMPARE(job.problem(), QString());
    // Both hold only if the loop ended on report's false and Written was never reached.
    QVERIFY(stepper.made < stepper.steps);
    QVERIFY(job.permille() < 1000);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestSaveJob::destroyedWhileRunningStopsTheWork()
{
    QTemporaryDir folder;
    Stepper stepper{.steps = 100000};
    {
        SaveJob job(folder.filePath("bild.png"), stepper.work());
        job.start();
        // Waits until the work has begun, so the destructor meets it running.
        QTRY_VERIFY(stepper.started);
    }
    // The destructor has joined the thread, so made is final here.
    QVERIFY(stepper.made < stepper.steps);
    QVERIFY(QDir(folder.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSaveJob)
#include "tst_savejob.moc"
