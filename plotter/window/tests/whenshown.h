#pragma once
// For tests that open a modal dialog: exec() does not return until the
// dialog is answered, so the answer has to be set up before.

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

// The answers still waiting for their dialog.
inline QList<QPointer<QTimer>> &pendingAnswers()
{
    static QList<QPointer<QTimer>> pending;
    return pending;
}

// An answer whose dialog did not show in its test (a save that was quick
// enough to show no progress) must not answer the next test's dialog: a
// test's cleanup() forgets them.
inline void forgetPendingAnswers()
{
    for (const QPointer<QTimer> &poll : pendingAnswers())
        delete poll.data();
    pendingAnswers().clear();
}

// Runs `answer` on the next modal dialog of the given kind as soon as it shows.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> answer)
{
    auto *poll = new QTimer;
    pendingAnswers().append(poll);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}
