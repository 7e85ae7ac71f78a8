#pragma once
// Form1, the clock's only window: text fields, labels, the six display images
// and Timer1. Each tick takes one reading of the local clock and shows what
// the core says the fields show then; the hours themselves (the place, the
// planetary day, the hour read) are the HourFollower's, whose tooltip and day
// the window shows. The window keeps what its fields show in a member of its
// own and never reads it back from the controls.

#include "clockfields.h"
#include "hourfollower.h"
#include "picturecache.h"
#include "place.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>

class QAction;
class QDateTime;
class QLabel;
class QMenu;
class QTimer;

namespace velmora {

class AboutBox;
class DayOverviewWindow;
class PlaceDialog;
class QuitButton;

class ClockWindow : public QWidget {
    Q_OBJECT

public:
    // Follows the hours of `hours`, which outlives the window.
    explicit ClockWindow(HourFollower &hours, QWidget *parent = nullptr);
    // With hours of its own, for the place its first tick is for (none:
    // Olten), known before the window is built so that the pictures drawn
    // ahead are that place's.
    explicit ClockWindow(std::optional<Place> place = std::nullopt, QWidget *parent = nullptr);

    HourFollower &hours() const { return *m_hours; }

    // One tick for the given local date and time: the fields, then the hours
    // followed to it (the hour's tooltip, the day overview).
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

    // Why the place kept in the settings could not be used; "Ort" shows it.
    void setPlaceProblem(const QString &problem) { m_placeProblem = problem; }
    // Called with what the user chooses in "Ort" (none: Olten), to keep it.
    void setPlaceKeeper(std::function<void(const std::optional<Place> &)> keep) { m_keepPlace = std::move(keep); }
    // "Kalender exportieren …": the hours at the clock's place as a file.
    void showCalendarDialog();
    // "Ort": the town list and the fields of a place of one's own.
    void showPlaceDialog();
    // The towns "Ort" offers; the system's list unless a test gives its own.
    void setTowns(std::span<const Town> towns) { m_towns = towns; }

    // The context menu's entry "Einstellungen …", with its key; offered
    // once someone keeps the settings and opens them when it is triggered.
    QAction *settingsAction() const { return m_settingsAction; }
    void offerSettings();
    // While the panel holds a symbol of the clock, the close box only hides
    // the window; "Ende" and the quit keys still end the program.
    void setHidesIntoPanel(bool hides) { m_hidesIntoPanel = hides; }
    // "Ende": closes the window and with it the program.
    void end();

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
    // Writes every field whose value differs from what it shows.
    void showValues(const FieldValues &values);
    bool drawPicture(QLabel *display, const QString &name, QSize size);
    void setFieldText(std::size_t field, const std::string &text);
    // Takes the desktop's palette for what the window does not colour itself.
    void followPalette();
    // The hour's tooltip on the hour's fields, and the overview when it is open.
    void showFollowedDay();
    // Another place: the about box forgets the last, and the fields show the new one.
    void takePlace();
    // Starts drawing, on a thread of Qt's pool, the pictures that the first
    // tick at `now` shows, while the window is still being built and shown.
    void drawPicturesAhead(const QDateTime &now);

    HourFollower *m_hours;
    std::array<QWidget *, ClockFields.size()> m_fields{};  // in the order of ClockFields
    FieldValues m_shown;           // what each field shows, typing into the editable ones included
    QuitButton *m_quitButton;      // "Ende"
    QAction *m_quit;               // "Ende": Escape, the desktop's quit keys
    QAction *m_dayOverviewAction;  // F2
    QAction *m_aboutAction;
    QAction *m_placeAction;     // "Ort …", F3
    QAction *m_calendarAction;  // "Kalender exportieren …"
    QAction *m_settingsAction;
    QMenu *m_menu;  // the window's context menu
    DayOverviewWindow *m_dayOverview = nullptr;
    AboutBox *m_about = nullptr;
    QString m_placeProblem;
    std::function<void(const std::optional<Place> &)> m_keepPlace;
    std::optional<std::span<const Town>> m_towns;
    PlaceDialog *m_placeDialog = nullptr;
    QTimer *m_timer;
    bool m_hidesIntoPanel = false;
    bool m_ending = false;
    PictureCache m_pictures;
    // The opening pictures are drawn by the first tick (the window runs it as
    // it is shown), and only those it keeps: none is drawn only to be replaced.
    bool m_openingPictures = false;
    std::array<bool, ClockFields.size()> m_pictureDue{};
};

}  // namespace velmora
