#pragma once
// Shows a growing figure at most once per display frame. The figure's
// thread asks after every pass that may wait for its frame; the window's
// thread shows what has arrived at once when a frame has passed since it
// last showed, or else when the frame is over. A pass to be seen at once
// (before a pause, and the figure's end) is shown through showNow, which
// starts a new frame.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>

namespace zorvane {

class FrameThrottle : public QObject {
    Q_OBJECT
public:
    // show: draws what the figure added since, on the window's thread.
    explicit FrameThrottle(std::function<void()> show, QObject *parent = nullptr);

    // A figure begins, shown every frameMilliseconds; the first frame is due at once.
    void start(int frameMilliseconds);
    // The figure has ended: frames asked for and not yet shown are not shown.
    void stop();
    bool isActive() const { return m_active; }

    // From the figure's thread (or any other): a frame is wanted. Only the
    // first ask after a frame was shown wakes the window's thread; true if
    // this one did.
    bool ask();

    // On the window's thread: shows now and starts a new frame.
    void showNow();

protected:
    bool event(QEvent *event) override;

private:
    void frameWanted();
    void showFrame();

    std::function<void()> m_show;
    // A frame is asked for and not yet shown.
    std::atomic<bool> m_asked{false};
    bool m_active = false;
    int m_frameMilliseconds = 16;
    QTimer m_timer;
    QElapsedTimer m_sinceFrame;
};

}  // namespace zorvane
