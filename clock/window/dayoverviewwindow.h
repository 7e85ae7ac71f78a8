#pragma once
// "Tagesübersicht": the 24 planetary hours of the current planetary day in a
// table, the running hour highlighted. It shows what the core's dayOverview()
// found and which hour the clock's last tick fell in; the clock window hands
// both in at every tick and the table follows, into the next day at sunrise.

#include "dayoverview.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>

class QLabel;
class QTableView;

namespace velmora {

// "14:40", the wall-clock time of a minute.
QString clockTime(WallTime minute);

// Planetary hour, begin, end, ruler, organ, function words: one row per hour.
class DayOverviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Hour, Begins, Ends, Ruler, Organ, Words, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The current hour is a row index of `day`, none outside it.
    void setDay(const DayOverview &day, std::optional<int> currentRow);
    // The colours of the current hour's row.
    void setHighlight(const QColor &text, const QColor &ground);

    const DayOverview &day() const { return m_day; }
    std::optional<int> currentRow() const { return m_current; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString timeText(WallTime minute) const;

    DayOverview m_day;
    std::optional<int> m_current;
    QColor m_highlightText, m_highlightGround;
};

class DayOverviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit DayOverviewWindow(QWidget *parent = nullptr);

    // The day and the hour the last tick fell in; on opening, the table
    // scrolls to the hour.
    void showDay(const DayOverview &day, std::optional<int> currentRow);

    QTableView *table() const { return m_table; }
    const DayOverviewModel &model() const { return *m_model; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void followPalette();

    QLabel *m_title;
    QTableView *m_table;
    DayOverviewModel *m_model;
};

}  // namespace velmora
