#pragma once
// Holds back the application's input while a figure draws, and gives it
// again, in the order given, once the figure has ended.
//
// Held back: mouse, keys, wheel, input method, context menus and shortcuts
// given to the program's windows, and the commands kept with them (a menu
// choice, a close). Escape alone gets through, so that it can stop the
// figure. Touch and tablet input is refused at the window, so that the
// toolkit hands over the mouse events it makes of it, which are held back;
// gestures are dropped. Everything else (paints, exposes, the window
// manager, the accessibility bus) goes on as usual.

#include "figures/figuresource.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace zorvane {

class InputHold : public QObject {
    Q_OBJECT
public:
    explicit InputHold(QObject *parent = nullptr);
    ~InputHold() override;

    // From now on input is held back, until release.
    void hold();
    bool isHolding() const { return m_holding; }

    // A command given while holding, kept in order with the input.
    void keepEntry(const FigureSource &source);
    void keepClose();

    // Gives back what was held, in order: input as the platform delivered
    // it, a kept entry as entryDue, a close as closeDue, after which what
    // followed it is dropped. Stops where hold is called again (a kept entry
    // began a figure); what is still held then waits for the next release.
    void release();

signals:
    void entryDue(const zorvane::FigureSource &source);
    void closeDue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held;
    bool holdsBack(const QObject *watched, const QEvent *event) const;
    void holdBack(QObject *receiver, const QEvent *event);
    void watch(bool on);

    bool m_holding = false;
    bool m_watching = false;
    std::deque<Held> m_held;
};

}  // namespace zorvane
