#pragma once
// "Ende": drawn exactly as a plain label (its text at the top left on its
// own opaque ground, no frame), but a button for the keyboard and for screen
// readers: Tab reaches it, Enter or Space presses it, and assistive tools see
// a push button with a press action.

#include <QAbstractButton>

namespace velmora {

class QuitButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit QuitButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace velmora
