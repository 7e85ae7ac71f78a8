#include "quitbutton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace velmora {

namespace {

constexpr Qt::Alignment TextPlace = Qt::AlignLeft | Qt::AlignTop;

}  // namespace

QuitButton::QuitButton(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    // Tab, not a click, gives it focus: a mouse user never sees the focus frame.
    setFocusPolicy(Qt::TabFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

QSize QuitButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text());
}

void QuitButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // What a label with this text, alignment and palette draws.
    style()->drawItemText(&painter, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), TextPlace)),
                          palette(), isEnabled(), text(), foregroundRole());
    if (hasFocus()) {
        // A dotted frame in the text's own colour: the style's focus frame is
        // drawn for a light ground and all but vanishes on this black one.
        const QRect textBox = style()->itemTextRect(fontMetrics(), contentsRect(), int(TextPlace), isEnabled(), text());
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(textBox.adjusted(-2, 0, 1, 0).intersected(rect().adjusted(0, 0, -1, -1)));
    }
}

void QuitButton::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own key; Enter presses it as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace velmora
