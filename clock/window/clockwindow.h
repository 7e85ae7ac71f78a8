#pragma once
// Form1, the clock's only window: text fields, labels, the six display images
// and Timer1. Each tick takes one reading of the local clock, hands it to the
// core and shows what the core says the fields show now. The window keeps
// what its fields show in a member of its own and never reads it back from
// the controls.

#include <array>
#include <functional>
#include <future>
#include <vector>
#include <span>
#include <optional>

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QWidget>

#include "clockfields.h"
#include "dayoverview.h"
#include "place.h"
#include "placeclock.h"
#include "hournotice.h"

class QAction;
class QDateTime;
class QLabel;
class QMenu;
class QMessageBox;
class QTimer;

namespace velmora {

class DayOverviewWindow;
class PlaceDialog;
class QuitButton;

// The reading the core takes, from one local date and time.
ClockReading readingOf(const QDateTime &now);

class ClockWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ClockWindow(QWidget *parent = nullptr);
    // With the place its first tick is for (none: Olten), known before the
    // window is built so that the pictures drawn ahead are that place's.
    explicit ClockWindow(std::optional<Place> place, QWidget *parent = nullptr);

    // One tick for the given local date and time: the fields, the hour's
    // tooltip and the day overview.
    void refresh(const QDateTime &now);
    // Shows what one tick found; fields the tick leaves alone keep their content.
    void apply(const ClockFace &face);

    // The display image takes the named catalogue picture at its own size, from
    // its top-left corner. An unknown name changes nothing; returns whether the
    // display shows the picture afterwards.
    bool ShowPicture(QLabel *display, const QString &name);

    // What each field shows, in the order of ClockFields: a text field's
    // text, a display's picture name.
    const FieldValues &shownValues() const { return m_shown; }

    // "Tagesübersicht": the planetary day of the last tick.
    void showDayOverview();
    // "Über velmora".
    void showAbout();

    // The place whose hours the clock shows; none: Olten and its table. Takes
    // effect at once, the next tick and the day overview are the place's.
    void setPlace(std::optional<Place> place);
    const std::optional<Place> &place() const { return m_place; }
    // Why the place kept in the settings could not be used; "Ort" shows it.
    void setPlaceProblem(const QString &problem) { m_placeProblem = problem; }
    // Called with what the user chooses in "Ort" (none: Olten), to keep it.
    void setPlaceKeeper(std::function<void(const std::optional<Place> &)> keep) { m_keepPlace = std::move(keep); }
    // "Ort": the town list and the fields of a place of one's own.
    void showPlaceDialog();
    // The towns "Ort" offers; the system's list unless a test gives its own.
    void setTowns(std::span<const Town> towns) { m_towns = towns; }

    // The place the clock's hours are for, by name.
    QString placeName() const;
    // The context menu's entry "Einstellungen …", with its key; offered
    // once someone keeps the settings and opens them when it is triggered.
    QAction *settingsAction() const { return m_settingsAction; }
    void offerSettings();
    // While the panel holds a symbol of the clock, the close box only hides
    // the window; "Ende" and the quit keys still end the program.
    void setHidesIntoPanel(bool hides) { m_hidesIntoPanel = hides; }
    // "Ende": closes the window and with it the program.
    void end();

signals:
    // After each tick: the running hour as the notices read it, and the
    // hour's tooltip (empty where no hour runs).
    void hourRead(const velmora::NoticeReading &reading, const QString &hourTip);
    // Another place: its hours are read on a time line of their own.
    void placeChanged();

public slots:
    // Timer1's slot: one reading of the local clock, then one tick.
    void RefreshClock();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The running hour as the notices read it, its instants on the line of `begins` and `ends`.
    RunningHour runningHour(const DayOverview::Place &place, NoticeTime begins, NoticeTime ends) const;
    // Writes every field whose value differs from what it shows.
    void showValues(const FieldValues &values);
    bool drawPicture(QLabel *display, const QString &name, QSize size);
    void setFieldText(std::size_t field, const std::string &text);
    // Takes the desktop's palette for what the window does not colour itself.
    void followPalette();
    // The planetary day and hour of the reading: the tooltip of the hour's
    // fields, and the overview when it is open.
    void followDay(const ClockReading &reading);
    // The same at a place of the user's own, by real time.
    void followPlaceDay(UtcMinute minute);
    void showHourTip(const QString &tip);
    // What a tick at `now` shows, for the place or for Olten.
    ClockFace faceAt(const QDateTime &now) const;
    // Starts drawing, on a thread of Qt's pool, the pictures that the first
    // tick at `now` shows, while the window is still being built and shown.
    void drawPicturesAhead(const QDateTime &now);
    // The pictures drawn ahead, kept as if drawn here; waits for those not ready.
    void takePicturesDrawnAhead();

    std::array<QWidget *, ClockFields.size()> m_fields{};  // in the order of ClockFields
    FieldValues m_shown;  // what each field shows, typing into the editable ones included
    QuitButton *m_ende;
    QAction *m_quit;  // "Ende": Escape, the desktop's quit keys
    QAction *m_dayOverviewAction;  // F2
    QAction *m_aboutAction;
    QAction *m_placeAction;  // "Ort …", F3
    QAction *m_settingsAction;
    QMenu *m_menu;  // the window's context menu
    DayOverview m_day;  // of the last tick, kept until a tick falls outside it
    std::optional<int> m_hourRow;  // the last tick's hour in m_day
    DayOverviewWindow *m_dayOverview = nullptr;
    QMessageBox *m_about = nullptr;
    std::optional<Place> m_place;
    std::optional<PlaceClock> m_placeClock;  // of m_place; keeps each date's sun times
    QString m_placeProblem;
    std::function<void(const std::optional<Place> &)> m_keepPlace;
    std::optional<std::span<const Town>> m_towns;
    PlaceDialog *m_placeDialog = nullptr;
    QTimer *m_timer;
    bool m_hidesIntoPanel = false;
    bool m_ending = false;
    QHash<QString, QPixmap> m_rendered;  // by picture name and device pixel ratio
    // The opening pictures are drawn by the first tick (the window runs it as
    // it is shown), and only those it keeps: none is drawn only to be replaced.
    bool m_openingPictures = false;
    std::array<bool, ClockFields.size()> m_pictureDue{};
    struct DrawnAhead {
        QString key;  // as in m_rendered
        QImage image;
    };
    std::vector<std::future<std::vector<DrawnAhead>>> m_drawingAhead;
    QSet<QString> m_keysAhead;  // drawn ahead or being drawn
};

} // namespace velmora
