#pragma once
// For tests that open a modal dialog: exec() does not return until the
// dialog is answered, so the answer has to be set up before.

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs `answer` on the next modal dialog of the given kind as soon as it shows.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> answer)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}
