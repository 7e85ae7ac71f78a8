#include "figuresession.h"

#include "pacetimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

#ifdef __linux__
#include <sys/prctl.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zorvane {

namespace {

// The figure's thread wakes the window's thread with these.
const QEvent::Type RequestEvent = QEvent::Type(QEvent::registerEventType());
const QEvent::Type FrameEvent = QEvent::Type(QEvent::registerEventType());
const QEvent::Type FinishedEvent = QEvent::Type(QEvent::registerEventType());

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperVectorHalves()
{
    _mm256_zeroupper();
}
#endif

// A new thread starts with the register state of the thread that made it.
// The toolkit's AVX code on the window's thread can leave the upper halves
// of the vector registers in use, and on many x86 processors every SSE
// instruction then pays for that state: around each sine and cosine of a dot
// figure, which made the figures several times slower than their arithmetic.
// vzeroupper clears the state; it is an AVX instruction, so it runs only
// where the processor has AVX and the system saves its registers (which is
// what __builtin_cpu_supports checks); without AVX there is no such state.
// Nothing on the figure's thread sets it again: the core is built for the
// baseline processor, and the C library's vector code clears it itself.
void clearVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorHalves();
#endif
}

bool isEscape(const QKeySequence &keys)
{
    return keys == QKeySequence(Qt::Key_Escape);
}

} // namespace

// What the two threads share while a figure draws.
struct FigureSession::Exchange {
    std::mutex mutex;
    std::condition_variable changed;
    // What the figure waits for the window's thread to do.
    enum class Request { None, Description, Scale, Clear, Show } request = Request::None;
    std::string_view description;
    float scale = 0;
    bool finished = false;  // the figure's thread has returned from the runner

    std::atomic<bool> stopping{false};
    // A frame is asked for and not yet shown: the figure asks only once per frame.
    std::atomic<bool> frameAsked{false};
};

// The figure's side: its surface, panel and pause clock, on the figure's thread.
class FigureSession::Drawing : public Surface, public FigurePanel, public MonotonicClock {
public:
    Drawing(FigureSession &session, FigurePicture &figure, short speed)
        : m_session(session), m_exchange(*session.m_exchange), m_figure(figure), m_speed(speed)
    {
    }

    void setScale(float size) override
    {
        m_exchange.scale = size;
        ask(Exchange::Request::Scale);
    }
    void clear() override { ask(Exchange::Request::Clear); }
    void segment(float x1, float y1, float x2, float y2) override { m_figure.addSegment(x1, y1, x2, y2); }
    void dot(float x, float y) override { m_figure.addDot(x, y); }

    bool endPass(Present when) override
    {
        if (when == Present::Now) {
            ask(Exchange::Request::Show);
        } else if (!m_exchange.frameAsked.load(std::memory_order_relaxed)
                   && !m_exchange.frameAsked.exchange(true, std::memory_order_acq_rel)) {
            QCoreApplication::postEvent(&m_session, new QEvent(FrameEvent));
        }
        return !m_exchange.stopping.load(std::memory_order_relaxed);
    }

    // Every primitive is in the figure as it is drawn; the window's
    // thread shows the end once the runner has returned.
    void endFigure() override {}

    void showDescription(std::string_view utf8Text) override
    {
        m_exchange.description = utf8Text;
        ask(Exchange::Request::Description);
    }

    // The speed bar as it stood when the figure began: it takes no input
    // while the figure draws.
    short speed() override { return m_speed; }

    Instant now() override { return std::chrono::steady_clock::now(); }
    // An absolute deadline on the monotonic clock, as the system clock
    // sleeps, but one that a stop cuts short.
    bool sleepUntil(Instant instant) override
    {
        std::unique_lock lock(m_exchange.mutex);
        return !m_exchange.changed.wait_until(lock, instant, [this] { return m_exchange.stopping.load(); });
    }

private:
    void ask(Exchange::Request request)
    {
        std::unique_lock lock(m_exchange.mutex);
        m_exchange.request = request;
        // The window's thread hears of it from its event loop, or, while it
        // waits for the figure's end, from the condition.
        QCoreApplication::postEvent(&m_session, new QEvent(RequestEvent));
        m_exchange.changed.notify_all();
        m_exchange.changed.wait(lock, [this] { return m_exchange.request == Exchange::Request::None; });
    }

    FigureSession &m_session;
    Exchange &m_exchange;
    FigurePicture &m_figure;
    const short m_speed;
};

FigureSession::FigureSession(FigurePicture &figure, Canvas &canvas, FigurePanel &panel, FigureRunner runner,
                             QObject *parent)
    : QObject(parent), m_figure(figure), m_canvas(canvas), m_panel(panel), m_runner(std::move(runner)),
      m_exchange(std::make_unique<Exchange>())
{
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &FigureSession::showFrame);
}

FigureSession::~FigureSession()
{
    if (m_holdingInput)
        QCoreApplication::instance()->removeEventFilter(this);
    if (!m_thread.joinable())
        return;
    stop();
    // The figure may be waiting for this thread: serve it until it has ended.
    Exchange &x = *m_exchange;
    std::unique_lock lock(x.mutex);
    for (;;) {
        x.changed.wait(lock, [&x] { return x.finished || x.request != Exchange::Request::None; });
        if (x.request == Exchange::Request::None)
            break;
        lock.unlock();
        serve();
        lock.lock();
    }
    lock.unlock();
    m_thread.join();
}

void FigureSession::choose(const QString &entryName)
{
    if (m_current) {
        m_heldBack.push_back({HeldBack::Kind::Entry, entryName, {}, {}, {}, {}});
        return;
    }
    begin(entryName);
}

void FigureSession::stop()
{
    if (!m_current)
        return;
    {
        std::lock_guard lock(m_exchange->mutex);
        m_exchange->stopping = true;
    }
    m_exchange->changed.notify_all();
}

bool FigureSession::defersClose()
{
    // Where the platform delivers a close during a figure, it waits its turn.
    if (!m_current)
        return false;
    m_heldBack.push_back({HeldBack::Kind::Close, {}, {}, {}, {}, {}});
    return true;
}

bool FigureSession::defersLayout()
{
    // The controls move after the figure, as the rest of the input does.
    if (m_current)
        m_layoutPending = true;
    return m_current.has_value();
}

void FigureSession::begin(const QString &entryName)
{
    m_current = entryName;
    m_exchange->stopping = false;
    if (!m_holdingInput) {
        QCoreApplication::instance()->installEventFilter(this);
        m_holdingInput = true;
    }
    // Whoever chose, a menu, a script or the accessibility bus, gets its call back first.
    QMetaObject::invokeMethod(this, &FigureSession::start, Qt::QueuedConnection);
}

void FigureSession::start()
{
    if (m_exchange->stopping) {
        end(false);
        return;
    }
    emit figureStarted(*m_current);

    if (const QScreen *screen = m_canvas.screen(); screen && screen->refreshRate() > 1)
        m_frameMilliseconds = std::max(1, int(std::floor(1000 / screen->refreshRate())));
    m_sinceFrame.invalidate();
    Exchange &x = *m_exchange;
    x.request = Exchange::Request::None;
    x.finished = false;
    x.frameAsked = false;
    const short speed = m_panel.speed();
    m_thread = std::thread([this, entry = m_current->toStdString(), speed] {
        clearVectorState();
#ifdef __linux__
        // The dot figures pause for a fifth of a millisecond: the usual
        // 50 µs of slack on every wake would lengthen each by a quarter.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
        Drawing drawing(*this, m_figure, speed);
        // A pause clock of its own per figure: it starts from the time of day
        // and runs on past midnight, and its float readings stay as fine as
        // the time of day's.
        SystemPaceTimer timer(SystemPaceTimer::localTimeOfDay, &drawing);
        FigureContext context{drawing, timer, drawing};
        m_runner(entry, context);
        {
            std::lock_guard lock(m_exchange->mutex);
            m_exchange->finished = true;
        }
        m_exchange->changed.notify_all();
        QCoreApplication::postEvent(this, new QEvent(FinishedEvent));
    });
}

void FigureSession::end(bool started)
{
    const QString entryName = *m_current;
    m_current.reset();
    if (m_layoutPending) {
        m_layoutPending = false;
        emit layoutDue();
    }
    if (started)
        emit figureFinished(entryName);
    applyHeldBack();
}

void FigureSession::applyHeldBack()
{
    while (!m_current && !m_heldBack.empty()) {
        HeldBack next = std::move(m_heldBack.front());
        m_heldBack.pop_front();
        switch (next.kind) {
        case HeldBack::Kind::Entry:
            begin(next.entryName);
            break;
        case HeldBack::Kind::Close:
            // What was given after the close never runs.
            m_heldBack.clear();
            emit closeDue();
            break;
        case HeldBack::Kind::Input:
            // As the platform would have delivered it, spontaneous as it was:
            // through notify, since sendEvent would mark it as the program's own.
            if (next.receiver) {
                const std::unique_ptr<QEvent> event = next.event();
                QCoreApplication::instance()->notify(next.receiver, event.get());
            }
            break;
        }
    }
    if (!m_current && m_holdingInput) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_holdingInput = false;
    }
}

bool FigureSession::event(QEvent *event)
{
    if (event->type() == RequestEvent) {
        serve();
        return true;
    }
    if (event->type() == FrameEvent) {
        frameWanted();
        return true;
    }
    if (event->type() == FinishedEvent) {
        m_thread.join();
        m_frameTimer.stop();
        showDrawn();
        end(true);
        return true;
    }
    return QObject::event(event);
}

void FigureSession::serve()
{
    Exchange &x = *m_exchange;
    Exchange::Request request;
    {
        std::lock_guard lock(x.mutex);
        request = x.request;
    }
    // The figure waits, so what it handed over stays put meanwhile.
    switch (request) {
    case Exchange::Request::None:
        return;
    case Exchange::Request::Description:
        m_panel.showDescription(x.description);
        break;
    case Exchange::Request::Scale:
        m_figure.setScale(x.scale);
        break;
    case Exchange::Request::Clear:
        m_figure.clear();
        m_canvas.restart();
        break;
    case Exchange::Request::Show:
        showDrawn();
        break;
    }
    {
        std::lock_guard lock(x.mutex);
        x.request = Exchange::Request::None;
    }
    x.changed.notify_all();
}

void FigureSession::frameWanted()
{
    if (!m_thread.joinable())
        return;  // the figure's end has been shown already
    const qint64 sinceFrame = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : m_frameMilliseconds;
    if (sinceFrame >= m_frameMilliseconds)
        showFrame();
    else if (!m_frameTimer.isActive())
        m_frameTimer.start(int(m_frameMilliseconds - sinceFrame));
}

void FigureSession::showFrame()
{
    // Before the lists are read: what the figure adds after this asks anew.
    m_exchange->frameAsked.exchange(false, std::memory_order_acq_rel);
    showDrawn();
}

void FigureSession::showDrawn()
{
    m_canvas.showPending();
    m_sinceFrame.start();
}

bool FigureSession::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_current)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        // Refused, as the widgets here refuse them: the toolkit then hands
        // over the mouse events it makes of them, which are held back.
        if (!watched->isWindowType())
            return false;
        event->ignore();
        return true;
    case QEvent::NativeGesture:
        return watched->isWindowType();  // nothing here takes gestures
    default:
        break;
    }
    if (!holdsBack(watched, event))
        return false;
    holdBack(watched, event);
    return true;
}

bool FigureSession::holdsBack(const QObject *watched, const QEvent *event) const
{
    switch (event->type()) {
    case QEvent::Shortcut:
        return !isEscape(static_cast<const QShortcutEvent *>(event)->key());
    case QEvent::InputMethod:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return watched->isWindowType() && static_cast<const QKeyEvent *>(event)->key() != Qt::Key_Escape;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // Where the platform hands input to a window; what the window makes
        // of it for its widgets follows when it is given again.
        return watched->isWindowType();
    default:
        return false;
    }
}

namespace {

// How to give the event again, as it was when it was held back. A pointer
// event's points are shared with its device, which every later pointer
// event moves, so mouse and wheel events are made anew, from their values,
// at the moment they are given again.
std::function<std::unique_ptr<QEvent>()> eventMaker(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        return [type = mouse->type(), position = mouse->position(), scene = mouse->scenePosition(),
                global = mouse->globalPosition(), button = mouse->button(), buttons = mouse->buttons(),
                modifiers = mouse->modifiers(), device = mouse->pointingDevice(),
                timestamp = mouse->timestamp()]() -> std::unique_ptr<QEvent> {
            auto again = std::make_unique<QMouseEvent>(type, position, scene, global, button, buttons, modifiers,
                                                       device);
            again->setTimestamp(timestamp);
            return again;
        };
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        return [position = wheel->position(), global = wheel->globalPosition(), pixels = wheel->pixelDelta(),
                angle = wheel->angleDelta(), buttons = wheel->buttons(), modifiers = wheel->modifiers(),
                phase = wheel->phase(), inverted = wheel->inverted(), source = wheel->source(),
                device = wheel->pointingDevice(), timestamp = wheel->timestamp()]() -> std::unique_ptr<QEvent> {
            auto again = std::make_unique<QWheelEvent>(position, global, pixels, angle, buttons, modifiers, phase,
                                                       inverted, source, device);
            again->setTimestamp(timestamp);
            return again;
        };
    }
    default: {
        // Keys, shortcuts, input method and context menu events carry their own values.
        std::shared_ptr<const QEvent> copy(event->clone());
        return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
    }
    }
}

Qt::MouseButtons buttonsOf(const QEvent *event)
{
    return event->isSinglePointEvent() ? static_cast<const QSinglePointEvent *>(event)->buttons() : Qt::NoButton;
}

} // namespace

void FigureSession::holdBack(QObject *receiver, const QEvent *event)
{
    // A run of moves to one window with the same buttons leaves only where it ended.
    if (event->type() == QEvent::MouseMove && !m_heldBack.empty()) {
        HeldBack &last = m_heldBack.back();
        if (last.kind == HeldBack::Kind::Input && last.receiver == receiver && last.type == QEvent::MouseMove
            && last.buttons == buttonsOf(event)) {
            last.event = eventMaker(event);
            return;
        }
    }
    m_heldBack.push_back({HeldBack::Kind::Input, {}, receiver, event->type(), buttonsOf(event), eventMaker(event)});
}

} // namespace zorvane
