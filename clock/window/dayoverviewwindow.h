#pragma once
// "Tagesübersicht": the 24 planetary hours of the current planetary day in a
// table, the running hour highlighted. It shows what the core's dayOverview()
// found and which hour the clock's last tick fell in; the clock window hands
// both in at every tick and the table follows, into the next day at sunrise.

#include "dayoverview.h"
#include "place.h"
#include "placeclock.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QWidget>

#include <optional>

class QDateEdit;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QTableView;

namespace velmora {

class RulerSearchDialog;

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

    // The place whose days a chosen date shows; none: Olten and its table.
    void setPlace(const std::optional<Place> &place);
    // Shows the planetary day that begins with the sunrise of the date; the
    // running day's date follows the clock again.
    void showDate(QDate date);
    // Back to the running day, following the clock.
    void showToday();
    // The date shown, and whether it is the running day's.
    QDate shownDate() const { return m_shownDate; }
    bool followsTheClock() const { return m_following; }
    // "Stunden von …", its rows opening their date here.
    RulerSearchDialog *showRulerSearch();
    // The shown day on a printer's pages, as the preview draws it.
    void printDay(QPrinter *printer) const;

    QTableView *table() const { return m_table; }
    const DayOverviewModel &model() const { return *m_model; }
    QLabel *title() const { return m_title; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void followPalette();
    void display(const DayOverview &day, std::optional<int> currentRow);
    void printPreview();
    QDate runningDate() const;

    QLabel *m_title;
    QTableView *m_table;
    DayOverviewModel *m_model;
    QPushButton *m_previous, *m_next, *m_today;
    QDateEdit *m_date;
    RulerSearchDialog *m_search = nullptr;
    std::optional<PlaceClock> m_clock;  // of the place; none at Olten
    DayOverview m_running;              // as the clock last handed it in
    std::optional<int> m_runningRow;
    QDate m_shownDate;
    bool m_following = true;
};

}  // namespace velmora
