#pragma once
// "Einstellungen": notices, the panel symbol and the start at login in one
// dialog, every control reachable by keyboard and named for screen readers.

#include "companionsettings.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTimeEdit;

namespace velmora {

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // `panelWhyNot`: empty where the desktop has a panel for symbols, else the
    // sentence that says why the symbol cannot be switched on.
    // `choosePlace` opens the clock's own "Ort" dialog.
    SettingsDialog(const CompanionSettings &settings, const QString &panelWhyNot, const QString &placeName,
                   std::function<void()> choosePlace, QWidget *parent = nullptr);

    // The place the clock's hours are for, as it changes.
    void setPlaceName(const QString &placeName);

    // What the controls say now.
    CompanionSettings settings() const;

private:
    void followChoices();

    CompanionSettings m_start;
    QLabel *m_place;
    QCheckBox *m_notices;
    QRadioButton *m_allHours;
    QRadioButton *m_chosenRulers;
    std::array<QCheckBox *, NoticePlanets.size()> m_rulers{};
    QCheckBox *m_quiet;
    QTimeEdit *m_quietFrom;
    QTimeEdit *m_quietUntil;
    QCheckBox *m_panelSymbol;
    QCheckBox *m_autostart;
};

}  // namespace velmora
