#include "inputhold.h"

#include "threadmarks.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWheelEvent>

#include <optional>
#include <utility>

namespace zorvane {

// A command or an input given while holding, for after it.
struct InputHold::Held {
    enum class Kind { Entry, Close, Input } kind;
    std::optional<FigureSource> source;
    // An input: where it went and how to give it again.
    QPointer<QObject> receiver;
    QEvent::Type type = QEvent::None;
    Qt::MouseButtons buttons;
    std::function<std::unique_ptr<QEvent>()> event;
};

namespace {

bool isEscape(const QKeySequence &keys)
{
    return keys == QKeySequence(Qt::Key_Escape);
}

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

}  // namespace

InputHold::InputHold(QObject *parent) : QObject(parent) {}

InputHold::~InputHold()
{
    watch(false);
}

void InputHold::hold()
{
    m_holding = true;
    watch(true);
}

void InputHold::keepEntry(const FigureSource &source)
{
    m_held.push_back({Held::Kind::Entry, source, {}, {}, {}, {}});
}

void InputHold::keepClose()
{
    m_held.push_back({Held::Kind::Close, {}, {}, {}, {}, {}});
}

void InputHold::release()
{
    m_holding = false;
    while (!m_holding && !m_held.empty()) {
        Held next = std::move(m_held.front());
        m_held.pop_front();
        switch (next.kind) {
        case Held::Kind::Entry:
            emit entryDue(*next.source);
            break;
        case Held::Kind::Close:
            // What was given after the close never runs.
            m_held.clear();
            emit closeDue();
            break;
        case Held::Kind::Input:
            // As the platform would have delivered it, spontaneous as it was:
            // through notify, since sendEvent would mark it as the program's own.
            if (next.receiver) {
                const std::unique_ptr<QEvent> event = next.event();
                QCoreApplication::instance()->notify(next.receiver, event.get());
            }
            break;
        }
    }
    if (!m_holding)
        watch(false);
}

void InputHold::watch(bool on)
{
    if (on == m_watching || !QCoreApplication::instance())
        return;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
    m_watching = on;
}

bool InputHold::eventFilter(QObject *watched, QEvent *event)
{
    // It sees every event, those a figure's thread posted among them.
    threadmarks::eventArrived();
    if (!m_holding)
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

bool InputHold::holdsBack(const QObject *watched, const QEvent *event) const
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

void InputHold::holdBack(QObject *receiver, const QEvent *event)
{
    // A run of moves to one window with the same buttons leaves only where it ended.
    if (event->type() == QEvent::MouseMove && !m_held.empty()) {
        Held &last = m_held.back();
        if (last.kind == Held::Kind::Input && last.receiver == receiver && last.type == QEvent::MouseMove
            && last.buttons == buttonsOf(event)) {
            last.event = eventMaker(event);
            return;
        }
    }
    m_held.push_back({Held::Kind::Input, {}, receiver, event->type(), buttonsOf(event), eventMaker(event)});
}

}  // namespace zorvane
