#pragma once
// "Kalender exportieren …": the planetary hours of a stretch of days at the
// clock's place as a calendar file, every hour or the chosen rulers'. The
// dialog stays open with the reason where the file cannot be written.

#include "place.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace velmora {

class CalendarDialog : public QDialog {
    Q_OBJECT

public:
    // For the place the clock keeps (none: Olten's table), from `today` on.
    CalendarDialog(std::optional<Place> place, QDate today, QWidget *parent = nullptr);

    // Writes the file as the controls say; false, with the reason shown, where it cannot.
    bool exportNow();

private:
    void chooseFile();
    void followChoice();

    std::optional<Place> m_place;
    QDateEdit *m_from;
    QSpinBox *m_days;
    QRadioButton *m_allHours;
    QRadioButton *m_chosenRulers;
    std::array<QCheckBox *, 7> m_rulers{};
    QLineEdit *m_path;
    QLabel *m_message;
};

}  // namespace velmora
