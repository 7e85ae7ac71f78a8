#pragma once
// Form1, the clock's only window: text fields, labels, the six display images
// and Timer1. It reads the local clock once per tick, hands the numbers to the
// core and writes back what the core says the tick shows.

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "tick.h"

class QDateTime;
class QLabel;
class QLineEdit;
class QTimer;

namespace velmora {

class ClockWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ClockWindow(QWidget *parent = nullptr);

    // One tick for the given local date and time.
    void refresh(const QDateTime &now);
    // Writes what one tick computed; fields the tick leaves alone keep their content.
    void apply(const ClockFace &face);

    // The display image takes the named catalogue picture at its own size, from
    // its top-left corner. An unknown name changes nothing; returns whether the
    // display shows the picture afterwards.
    bool ShowPicture(QLabel *display, const QString &name);

public slots:
    // Timer1's slot: one reading of the local clock, then one tick.
    void RefreshClock();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormState readForm() const;
    void writeForm(const FormState &form);

    QLineEdit *m_tagesplanet, *m_funktion, *m_pstunde, *m_stundenplanet, *m_datum, *m_text1;
    QLabel *m_tplanet, *m_splanet, *m_kreis, *m_energie, *m_stierkreis, *m_ttierkreis;
    QLabel *m_ende;
    QTimer *m_timer;
    QHash<QString, QPixmap> m_rendered;  // by picture name and device pixel ratio
};

} // namespace velmora
