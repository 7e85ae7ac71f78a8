#pragma once
// Works out, on a thread of its own, what the figure dialog shows of a
// figure while its values change: first the preview (the figure's first
// PreviewPrimitives lines and dots, painted), then whether the whole figure
// can be drawn, which runs it to its end.
//
// Each request supersedes the ones before: the thread takes the newest when
// it is free, and a result of an older request is dropped, on the thread
// where it can still tell and on the window's thread where it arrives. The
// results are handed over under the lock and announced by an event, so
// nothing of them is read before the thread has written it whole.

#include "figures/figurecheck.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace zorvane {

class FigurePreviewer : public QObject {
    Q_OBJECT
public:
    explicit FigurePreviewer(QObject *parent = nullptr);
    // Waits for the figure the thread is working on.
    ~FigurePreviewer() override;

    // A figure that passed FigureCheck::Values, to be previewed on a white
    // square of sidePixels. The number of the request, which the results carry.
    std::uint64_t request(const OwnFigure &figure, int sidePixels);
    // The results of no request made so far are wanted any more.
    void cancel();

signals:
    // On the window's thread, for the newest request only.
    void previewed(std::uint64_t request, const QImage &image, std::size_t primitives, bool whole);
    // The whole figure's check: empty when it can be drawn, else why not.
    void checked(std::uint64_t request, const QString &problem);

protected:
    bool event(QEvent *event) override;

private:
    struct Job {
        std::uint64_t number;
        OwnFigure figure;
        int sidePixels;
    };
    struct Result {
        std::uint64_t number;
        bool isCheck;
        QImage image;
        std::size_t primitives = 0;
        bool whole = false;
        QString problem;
    };

    void run();
    bool stale(std::uint64_t number);
    void post(Result result);
    void deliver();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    std::deque<Result> m_results;
    std::uint64_t m_newest = 0;  // the number of the newest request
    bool m_quit = false;
    std::thread m_thread;  // last: it starts once the rest is there
};

}  // namespace zorvane
