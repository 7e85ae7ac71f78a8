#pragma once
// Runs one figure at a time on a thread of its own, and carries what that
// thread needs of the window's thread.
//
// The figure appends its segments and dots to the figure picture as it
// draws them. What only the window's thread may do (show the description,
// set the figure's scale, clear it, show a pass at once) the figure asks
// for and waits until it is done: the window's thread hears of the request
// from its event loop, or, while it waits for the figure's end, from the
// condition it waits on. A pass that may wait for its display frame asks
// the frame throttle. A stop ends the figure after its current pass, and
// cuts a pause it is in short.

#include "engine.h"
#include "figurepicture.h"
#include "figures/figuresource.h"
#include "pacetimer.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zorvane {

class FrameThrottle;

// Runs a source's whole figure. Called on the figure's own thread.
using FigureRunner = std::function<void(const FigureSource &source, FigureContext &context)>;

class FigureWorker : public QObject {
    Q_OBJECT
public:
    // The figure's thread appends to the figure; the panel shows its
    // description; frames show what it drew as it goes.
    FigureWorker(FigurePicture &figure, FigurePanel &panel, FrameThrottle &frames, FigureRunner runner,
                 QObject *parent = nullptr);
    // Finishes a figure that runs.
    ~FigureWorker() override;

    // Runs the source's figure, its speed as the panel's speed bar stands now.
    // On the window's thread, while no figure runs.
    void start(const FigureSource &source);
    bool isRunning() const { return m_thread.joinable(); }

    // Ends the figure after its current pass; what it drew stays.
    void stop();
    // Stops the figure and waits for its end, doing what it asks meanwhile;
    // finished is not signalled then.
    void finish();

signals:
    // On the window's thread, once the figure has been cleared.
    void cleared();
    // On the window's thread, once the figure's thread has ended.
    void finished();

protected:
    bool event(QEvent *event) override;

private:
    class Drawing;
    enum class Request { None, Description, Scale, Clear, Show };

    // Does what the figure's thread waits for, if it waits.
    void serve();

    FigurePicture &m_figure;
    FigurePanel &m_panel;
    FrameThrottle &m_frames;
    FigureRunner m_runner;
    std::thread m_thread;

    // What the two threads share while a figure runs.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Request m_request = Request::None;
    std::string_view m_description;
    float m_scale = 0;
    bool m_finished = false;  // the figure's thread has returned from the runner
    std::atomic<bool> m_stopping{false};
};

}  // namespace zorvane
