#pragma once
// "Einstellungen": notices, the panel symbol and the start at login in one
// dialog, every control reachable by keyboard and named for screen readers.

#include <QDialog>

#include <array>

#include "companionsettings.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QTimeEdit;

namespace velmora {

class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // `panelWhyNot`: empty where the desktop has a panel for symbols, else the
    // sentence that says why the symbol cannot be switched on.
    SettingsDialog(const CompanionSettings &settings, const QString &panelWhyNot, QWidget *parent = nullptr);

    // What the controls say now.
    CompanionSettings settings() const;

private:
    void followChoices();

    CompanionSettings m_start;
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

} // namespace velmora
