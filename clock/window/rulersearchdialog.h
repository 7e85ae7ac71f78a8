#pragma once
// "Stunden von …": the next hours of the chosen rulers from now, as the clock
// will show them. The search is the core's; the dialog asks and lists, and a
// chosen row names the date whose planetary day holds the hour.

#include "rulersearch.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace velmora {

class RulerSearchDialog : public QDialog {
    Q_OBJECT

public:
    // `find` runs the search from now at the clock's place.
    using Find = std::function<std::vector<FoundHour>(const RulerSearch &)>;
    RulerSearchDialog(Find find, QWidget *parent = nullptr);

    // The search the controls ask for.
    RulerSearch search() const;
    // Runs it and lists what it found.
    void runSearch();
    const std::vector<FoundHour> &found() const { return m_found; }

    QCheckBox *rulerBox(int weekdayOfRuler) const { return m_rulers[std::size_t(weekdayOfRuler - 1)]; }
    QCheckBox *weekdayBox(int weekday) const { return m_weekdays[std::size_t(weekday - 1)]; }

signals:
    // The date whose planetary day holds the chosen hour.
    void dayChosen(QDate date);

private:
    void choose(int row);

    Find m_find;
    std::array<QCheckBox *, 7> m_rulers{}, m_weekdays{};
    QComboBox *m_half;
    QSpinBox *m_count;
    QTableWidget *m_results;
    QLabel *m_message;
    std::vector<FoundHour> m_found;
};

}  // namespace velmora
