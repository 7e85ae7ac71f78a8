#include "clockwindow.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>

#include "dayoverviewwindow.h"
#include "drawnahead.h"
#include "clockobjectnames.h"
#include "coretext.h"
#include "legiblepalette.h"
#include "placedialog.h"
#include "systemzones.h"
#include "townlist.h"
#include "picturecatalogue.h"
#include "planetenversion.h"
#include "quitbutton.h"
#include "readablenames.h"

namespace velmora {

namespace {

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb LightBlue = qRgb(192, 192, 255);
constexpr QRgb DarkGrey = qRgb(64, 64, 64);

QRect twipsRect(int x, int y, int width, int height)
{
    return QRect(twipsToWholePixels(x), twipsToWholePixels(y), twipsToWholePixels(width),
                 twipsToWholePixels(height));
}

// Fonts are set in pixels, so that every text fits its fixed field whatever
// the desktop's font size and dots per inch.
QFont sansFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// "MS Sans Serif" 9.75 pt at 96 dpi.
QFont msSansFont() { return sansFont(13); }

// The window's default font, which Datum, Text1, the notice and Ende show; at
// 11 px a long short-date form ("13 Dec 2026") still fits Datum.
QFont windowDefaultFont() { return sansFont(11); }

// Same colours in every state, so that disabled fields keep theirs.
QPalette withColours(QPalette palette, QPalette::ColorRole textRole, QRgb text, QPalette::ColorRole groundRole,
                     QRgb ground)
{
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, textRole, QColor::fromRgb(text));
        palette.setColor(group, groundRole, QColor::fromRgb(ground));
    }
    return palette;
}

void setColours(QWidget *widget, QPalette::ColorRole textRole, QRgb text, QPalette::ColorRole groundRole,
                QRgb ground)
{
    widget->setPalette(withColours(widget->palette(), textRole, text, groundRole, ground));
}

enum class Input { ReadOnly, Editable, Disabled };

enum class FieldFont { MsSans, WindowDefault };

// Where each field stands, how it looks and what a screen reader calls it, in
// the order of ClockFields; places in twips. A display image takes the size of
// its picture, and its accessible name goes on with what the picture shows
// ("Tagesplanet: Mars").
struct FieldLook {
    std::string_view objectName;
    int x, y, width = 0, height = 0;
    QRgb text = White;
    bool framed = false;
    FieldFont font = FieldFont::MsSans;
    Input input = Input::Editable;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
    QMargins textMargins = {};
    const char *accessibleName;
    const char *accessibleDescription;
};

constexpr std::array FieldLooks{
    FieldLook{.objectName = "TagesplanetTXT", .x = 720, .y = 135, .width = 3015, .height = 315,
              .input = Input::ReadOnly, .accessibleName = "Tagesplanet",
              .accessibleDescription = "Planet, der den Planetentag regiert, mit seinem Stichwort"},
    FieldLook{.objectName = "FunktionTXT", .x = 5265, .y = 90, .width = 2895, .height = 375, .framed = true,
              .accessibleName = "Funktionskreis",
              .accessibleDescription = "Funktionswörter des Organs der laufenden Planetenstunde"},
    // The number and the caption right of it read as one ordinal ("7. Stunde:"):
    // no margin on the right, text on the caption's line.
    FieldLook{.objectName = "PStundeTXT", .x = 60, .y = 6525, .width = 375, .height = 390,
              .alignment = Qt::AlignRight, .textMargins = QMargins(0, -1, -2, 0), .accessibleName = "Planetenstunde",
              .accessibleDescription = "Nummer der laufenden Planetenstunde, 1 bis 24, gezählt ab Sonnenaufgang"},
    FieldLook{.objectName = "StundenplanetTXT", .x = 1230, .y = 6510, .width = 3495, .height = 375, .framed = true,
              .accessibleName = "Stundenplanet",
              .accessibleDescription = "Planet, der die laufende Planetenstunde regiert, mit seinem Stichwort"},
    FieldLook{.objectName = "Datum", .x = 5040, .y = 6480, .width = 1095, .height = 375, .text = LightBlue,
              .font = FieldFont::WindowDefault, .input = Input::Disabled, .accessibleName = "Datum",
              .accessibleDescription = "Heutiges Datum"},
    FieldLook{.objectName = "Text1", .x = 6180, .y = 6480, .width = 1350, .height = 375,
              .font = FieldFont::WindowDefault, .input = Input::Disabled, .accessibleName = "Ort",
              .accessibleDescription = "Ort, für den die Zeiten von Sonnenaufgang und Sonnenuntergang gelten"},

    FieldLook{.objectName = "TPlanet", .x = 120, .y = 480, .accessibleName = "Tagesplanet",
              .accessibleDescription = "Bild des Planeten, der den Planetentag regiert"},
    FieldLook{.objectName = "SPlanet", .x = 90, .y = 3495, .accessibleName = "Stundenplanet",
              .accessibleDescription = "Bild des Planeten, der die laufende Planetenstunde regiert"},
    FieldLook{.objectName = "KREIS", .x = 3120, .y = 465, .accessibleName = "Funktionskreis",
              .accessibleDescription = "Organuhr: zwölf Organe im Kreis, das Organ der laufenden Stunde oben"},
    FieldLook{.objectName = "ENERGIE", .x = 9000, .y = 4920, .accessibleName = "solare Stundenenergie",
              .accessibleDescription = "Bild der solaren Stundenenergie des Organs der laufenden Stunde"},
    FieldLook{.objectName = "STierkreis", .x = 9000, .y = 480, .accessibleName = "Tierkreis siderisch",
              .accessibleDescription = "Sternbild, in dem die Sonne heute steht"},
    FieldLook{.objectName = "TTierkreis", .x = 9000, .y = 2640, .accessibleName = "Jahreszeit tropisch",
              .accessibleDescription = "Tierkreiszeichen der Jahreszeit"},
};

constexpr bool looksFollowClockFields()
{
    if (FieldLooks.size() != ClockFields.size())
        return false;
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (FieldLooks[i].objectName != ClockFields[i].objectName)
            return false;
    return true;
}
static_assert(looksFollowClockFields());

QLineEdit *makeField(QWidget *parent, const FieldLook &look)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(qs(look.objectName));
    field->setGeometry(twipsRect(look.x, look.y, look.width, look.height));
    field->setFont(look.font == FieldFont::MsSans ? msSansFont() : windowDefaultFont());
    field->setAccessibleName(QString::fromUtf8(look.accessibleName));
    field->setAccessibleDescription(QString::fromUtf8(look.accessibleDescription));
    // Text at the top, level with the captions beside the fields.
    field->setAlignment(look.alignment | Qt::AlignTop);
    field->setTextMargins(look.textMargins);
    field->setFrame(look.framed);
    field->setReadOnly(look.input == Input::ReadOnly);
    if (look.input == Input::Disabled) {
        field->setEnabled(false);
        field->setFocusPolicy(Qt::NoFocus);
    }
    return field;
}

// The field's fixed colours, and for selected text the desktop's, made legible.
void setFieldColours(QLineEdit *field, const FieldLook &look, const QPalette &desktop)
{
    QPalette palette = withColours(field->palette(), QPalette::Text, look.text, QPalette::Base, Black);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(group, role, desktop.color(group, role));
    field->setPalette(palette);
    if (look.framed) {
        // A style sheet border replaces the palette's colours, so they all go in too.
        field->setStyleSheet(
            QStringLiteral("QLineEdit { color: %1; background-color: black; selection-color: %2;"
                           " selection-background-color: %3; border: 1px solid rgb(128, 128, 128);"
                           " padding: 1px 1px 0 1px; }")
                .arg(QColor::fromRgb(look.text).name(), desktop.color(QPalette::HighlightedText).name(),
                     desktop.color(QPalette::Highlight).name()));
    }
}

QLabel *makeDisplay(QWidget *parent, const FieldLook &look)
{
    auto *display = new QLabel(parent);
    display->setObjectName(qs(look.objectName));
    display->move(twipsRect(look.x, look.y, 0, 0).topLeft());
    display->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    display->setAccessibleDescription(QString::fromUtf8(look.accessibleDescription));
    return display;
}

} // namespace

namespace {

QString renderedKey(const QString &name, qreal dpr) { return name + QLatin1Char('@') + QString::number(dpr); }

// A catalogue picture at its size in the screen's pixels; a null image for
// a picture the resources do not hold.
QImage renderPicture(const QString &name, QSize size, qreal dpr)
{
    return renderSvg(QStringLiteral(":/pictures/%1.svg").arg(name), size, dpr);
}

} // namespace

ClockReading readingOf(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return ClockReading{
        .year = date.year(),
        .month = date.month(),
        .dayOfMonth = date.day(),
        .weekday = date.dayOfWeek() % 7 + 1,  // Qt counts Monday 1 .. Sunday 7
        .hour = time.hour(),
        .minute = time.minute(),
        .date = QLocale::system().toString(date, QLocale::ShortFormat).toStdString(),
    };
}

ClockWindow::ClockWindow(QWidget *parent) : ClockWindow(std::nullopt, parent) {}

ClockWindow::ClockWindow(std::optional<Place> place, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    m_place = std::move(place);
    if (m_place)
        m_placeClock.emplace(*m_place);
    // The six pictures take most of the time to the first frame; they are
    // drawn meanwhile, as the window is built and shown.
    drawPicturesAhead(QDateTime::currentDateTime());

    setObjectName(objectname::window);
    setWindowTitle(QStringLiteral("  https://www.velmora.example      VELMORA "));
    setWindowIcon(QIcon(new IconDrawnAhead(QStringLiteral(":/icons/velmora.svg"), devicePixelRatioF())));
    setFont(msSansFont());
    setAccessibleName(QStringLiteral("VELMORA"));
    setAccessibleDescription(QStringLiteral("Planetenuhr für Olten"));
    setAutoFillBackground(true);
    setFixedSize(twipsToWholePixels(11325), twipsToWholePixels(6960));
    move(twipsToWholePixels(45), twipsToWholePixels(330));

    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (ClockFields[i].kind == FieldKind::Text) {
            auto *field = makeField(this, FieldLooks[i]);
            // What the user types is what the field shows until a tick writes it again.
            connect(field, &QLineEdit::textEdited, this,
                    [this, i](const QString &text) { m_shown[i] = text.toStdString(); });
            field->installEventFilter(this);  // its context menu offers the window's entries too
            m_fields[i] = field;
        } else {
            m_fields[i] = makeDisplay(this, FieldLooks[i]);
        }
    }

    struct Caption {
        int index;
        const char *text;
        int x, y, width, height;  // twips
        Qt::AlignmentFlag alignment;
        std::string_view field;  // the field it names, its buddy
    };
    static constexpr Caption captions[] = {
        {.index = 0, .text = "Tag:",            .x = 195,   .y = 120,  .width = 1335, .height = 375, .alignment = Qt::AlignLeft,
         .field = "TagesplanetTXT"},
        {.index = 2, .text = "Funktionskreis:", .x = 3600,  .y = 120,  .width = 1575, .height = 375, .alignment = Qt::AlignRight,
         .field = "FunktionTXT"},
        {.index = 1, .text = ". Stunde:",       .x = 420,   .y = 6525, .width = 1575, .height = 375, .alignment = Qt::AlignLeft,
         .field = "PStundeTXT"},
        {.index = 6, .text = "Tierkreis",       .x = 9120,  .y = 240,  .width = 1095, .height = 375, .alignment = Qt::AlignLeft,
         .field = "STierkreis"},
        {.index = 3, .text = "(siderisch)",     .x = 10080, .y = 240,  .width = 1095, .height = 375, .alignment = Qt::AlignLeft,
         .field = "STierkreis"},
        {.index = 5, .text = "Jahreszeit",      .x = 9120,  .y = 2280, .width = 1095, .height = 375, .alignment = Qt::AlignLeft,
         .field = "TTierkreis"},
        {.index = 4, .text = "(tropisch)",      .x = 10200, .y = 2280, .width = 1095, .height = 375, .alignment = Qt::AlignLeft,
         .field = "TTierkreis"},
        {.index = 7, .text = "solare Stundenenergie", .x = 9120, .y = 4440, .width = 1695, .height = 615,
         .alignment = Qt::AlignHCenter, .field = "ENERGIE"},
    };
    for (const Caption &c : captions) {
        auto *label = new QLabel(QString::fromUtf8(c.text), this);
        label->setObjectName(objectname::caption);
        label->setProperty("index", c.index);
        label->setGeometry(twipsRect(c.x, c.y, c.width, c.height));
        label->setFont(msSansFont());
        label->setAlignment(c.alignment | Qt::AlignTop);
        label->setWordWrap(c.index == 7);
        setColours(label, QPalette::WindowText, White, QPalette::Window, Black);
        // Screen readers name the field after its caption.
        label->setBuddy(m_fields[fieldIndex(c.field)]);
    }
    // The copyright notice grows to fit its text.
    auto *notice = new QLabel(QStringLiteral("© 2026 Velmora"), this);
    notice->setObjectName(objectname::caption);
    notice->setProperty("index", 8);
    notice->setFont(windowDefaultFont());
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(notice, QPalette::WindowText, DarkGrey, QPalette::Window, Black);
    const QRect noticePlace = twipsRect(8220, 6480, 1545, 195);
    notice->setGeometry(QRect(noticePlace.topLeft(), noticePlace.size().expandedTo(notice->sizeHint())));

    // Escape and the desktop's quit keys (Ctrl+Q) work wherever the focus is in the window.
    m_quit = new QAction(QStringLiteral("&Ende"), this);
    m_quit->setObjectName(objectname::quitAction);
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);  // where the platform names no quit key
    m_quit->setShortcuts(quitKeys << QKeySequence(Qt::Key_Escape));
    m_quit->setShortcutContext(Qt::WindowShortcut);
    connect(m_quit, &QAction::triggered, this, &ClockWindow::end);
    addAction(m_quit);

    m_dayOverviewAction = new QAction(QStringLiteral("&Tagesübersicht …"), this);
    m_dayOverviewAction->setObjectName(objectname::dayOverviewAction);
    m_dayOverviewAction->setShortcut(QKeySequence(Qt::Key_F2));
    m_dayOverviewAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_dayOverviewAction, &QAction::triggered, this, &ClockWindow::showDayOverview);
    addAction(m_dayOverviewAction);
    m_aboutAction = new QAction(QStringLiteral("Über &velmora …"), this);
    m_aboutAction->setObjectName(objectname::aboutAction);
    connect(m_aboutAction, &QAction::triggered, this, &ClockWindow::showAbout);
    // Opened by whoever keeps the settings; the window only offers the entry.
    m_settingsAction = new QAction(QStringLiteral("Ein&stellungen …"), this);
    m_settingsAction->setObjectName(objectname::settingsAction);
    QList<QKeySequence> settingsKeys = QKeySequence::keyBindings(QKeySequence::Preferences);
    if (!settingsKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)))
        settingsKeys << QKeySequence(Qt::CTRL | Qt::Key_Comma);
    m_settingsAction->setShortcuts(settingsKeys);
    m_settingsAction->setShortcutContext(Qt::WindowShortcut);

    // Right click or the Menu key anywhere but in a text field, which has a
    // menu of its own that ends with the same entries.
    m_menu = new QMenu(this);
    m_menu->setObjectName(objectname::contextMenu);
    m_placeAction = new QAction(QStringLiteral("&Ort …"), this);
    m_placeAction->setObjectName(objectname::placeAction);
    m_placeAction->setShortcut(QKeySequence(Qt::Key_F3));
    m_placeAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_placeAction, &QAction::triggered, this, &ClockWindow::showPlaceDialog);
    addAction(m_placeAction);

    m_menu->addAction(m_dayOverviewAction);
    m_menu->addAction(m_placeAction);
    m_menu->addAction(m_aboutAction);
    m_menu->addSeparator();
    m_menu->addAction(m_quit);

    m_ende = new QuitButton(QStringLiteral("Ende"), this);
    m_ende->setObjectName(objectname::quitButton);
    m_ende->setGeometry(twipsRect(10515, 6495, 735, 375));
    m_ende->setFont(windowDefaultFont());
    m_ende->setToolTip(QStringLiteral("Beendet Kalender"));
    setColours(m_ende, QPalette::WindowText, White, QPalette::Window, Black);
    m_ende->setCursor(Qt::PointingHandCursor);
    connect(m_ende, &QAbstractButton::clicked, this, &ClockWindow::end);

    // Captions and pictures lie beneath the fields, so a caption box never takes a field's clicks.
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (ClockFields[i].kind == FieldKind::Text)
            m_fields[i]->raise();

    followPalette();
    m_openingPictures = true;
    showValues(openingValues());
    m_openingPictures = false;

    m_timer = new QTimer(this);
    m_timer->setObjectName(objectname::timer);
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, &ClockWindow::RefreshClock);
}

void ClockWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first frame shows the time: a tick before it, then the timer.
    RefreshClock();
    if (!m_timer->isActive())
        m_timer->start();
}

void ClockWindow::end()
{
    m_ending = true;
    close();
    m_ending = false;
    // A window hidden into the panel closes without the application noticing
    // that its last window went.
    if (m_hidesIntoPanel)
        QCoreApplication::quit();
}

void ClockWindow::offerSettings()
{
    if (m_menu->actions().contains(m_settingsAction))
        return;
    m_menu->insertAction(m_aboutAction, m_settingsAction);
    addAction(m_settingsAction);
}

QString ClockWindow::placeName() const { return m_place ? qs(m_place->name) : qs(LocationName); }

void ClockWindow::closeEvent(QCloseEvent *event)
{
    if (m_hidesIntoPanel && !m_ending) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
    // The program ends with its only window: nothing of it stays open.
    if (m_dayOverview)
        m_dayOverview->close();
    if (m_about)
        m_about->close();
}

void ClockWindow::contextMenuEvent(QContextMenuEvent *event) { m_menu->popup(event->globalPos()); }

bool ClockWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    // The field's own entries (copy, paste, ...), then the window's.
    QMenu *menu = field->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setPalette(m_menu->palette());
    menu->addSeparator();
    menu->addActions(m_menu->actions());
    menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
    return true;
}

void ClockWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        followPalette();
}

void ClockWindow::followPalette()
{
    // The window's own colours are fixed; what it takes from the desktop
    // (selected text in the fields, tooltips) is made legible first.
    const QPalette desktop = legiblePalette(QGuiApplication::palette());
    setPalette(withColours(desktop, QPalette::WindowText, White, QPalette::Window, Black));
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (ClockFields[i].kind == FieldKind::Text)
            setFieldColours(static_cast<QLineEdit *>(m_fields[i]), FieldLooks[i], desktop);
    QToolTip::setPalette(legiblePalette(QToolTip::palette()));
    m_menu->setPalette(desktop);
    if (m_about)
        m_about->setPalette(desktop);
}

void ClockWindow::RefreshClock()
{
    // One reading for date and time alike: two reads around midnight could pair
    // one day's date with the next day's time.
    refresh(QDateTime::currentDateTime());
}

namespace {

UtcMinute utcMinuteOf(const QDateTime &now)
{
    return UtcMinute{std::chrono::floor<std::chrono::minutes>(std::chrono::seconds{now.toSecsSinceEpoch()})};
}

} // namespace

ClockFace ClockWindow::faceAt(const QDateTime &now) const
{
    if (!m_placeClock)
        return tick(readingOf(now));
    const UtcMinute minute = utcMinuteOf(now);
    const std::int64_t at = std::chrono::duration_cast<std::chrono::seconds>(minute.time_since_epoch()).count();
    const std::chrono::local_days today = std::chrono::floor<std::chrono::days>(m_placeClock->localTimeOf(at));
    const QDate date = QDate(1970, 1, 1).addDays(today.time_since_epoch().count());
    return m_placeClock->tick(minute, QLocale::system().toString(date, QLocale::ShortFormat).toStdString());
}

void ClockWindow::refresh(const QDateTime &now)
{
    apply(faceAt(now));
    if (m_placeClock)
        followPlaceDay(utcMinuteOf(now));
    else
        followDay(readingOf(now));
}

void ClockWindow::followDay(const ClockReading &reading)
{
    const std::optional<WallTime> minute = wallTimeOf(reading);
    std::optional<DayOverview::Place> place = minute ? m_day.placeOf(*minute) : std::nullopt;
    if (minute && !place) {
        // Sunrise began the next day, or this is the first tick.
        m_day = dayOverview(reading);
        place = m_day.placeOf(*minute);
    }
    m_hourRow = place ? std::optional<int>(int(place->hour - m_day.hours.data())) : std::nullopt;

    QString tip;
    if (place)
        tip = QStringLiteral("%1. Stunde (%2) bis %3 – noch %4 min, danach %5")
                  .arg(place->hour->hour)
                  .arg(qs(place->hour->ruler), clockTime(place->stretch->ends))
                  .arg(minutesLeft(*place->stretch, *minute))
                  .arg(qs(m_day.rulerNext(*place->stretch)));
    showHourTip(tip);

    // The table's hours live on the wall clock's own time line.
    if (minute) {
        const auto onLine = [](WallTime wall) { return NoticeTime(wall.time_since_epoch()); };
        NoticeReading notice{.at = onLine(*minute), .minuteOfDay = reading.hour * 60 + reading.minute, .hour = {}};
        if (place)
            notice.hour = runningHour(*place, onLine(place->hour->stretches.front().begins),
                                      onLine(place->stretch->ends));
        emit hourRead(notice, tip);
    }
}

void ClockWindow::followPlaceDay(UtcMinute minute)
{
    std::optional<DayOverview::Place> place = m_day.atPlace ? m_day.placeAt(minute) : std::nullopt;
    if (!place) {
        // Sunrise began the next day, or this is the first tick here.
        m_day = m_placeClock->dayOverviewAt(minute);
        place = m_day.placeAt(minute);
    }
    m_hourRow = place ? std::optional<int>(int(place->hour - m_day.hours.data())) : std::nullopt;

    const QString where = QStringLiteral("%1: Sonnenaufgang, Mittag und Sonnenuntergang berechnet für %2")
                              .arg(qs(m_place->name), qs(coordinatesText(m_place->latitudeDegrees,
                                                                         m_place->longitudeDegrees)));
    QString tip;
    if (place)
        tip = QStringLiteral("%1. Stunde (%2) bis %3 – noch %4 min, danach %5\n%6")
                  .arg(place->hour->hour)
                  .arg(qs(place->hour->ruler), clockTime(place->stretch->ends))
                  .arg(int((place->stretch->endsUtc - minute).count()))
                  .arg(qs(m_day.rulerNext(*place->stretch)), where);
    else if (!m_day.polar.empty())
        tip = qs(m_day.polar) + QLatin1Char('\n') + where;
    showHourTip(tip);

    // A place's hours live in real time.
    const auto onLine = [](UtcMinute utc) { return NoticeTime(utc.time_since_epoch()); };
    const std::int64_t at = onLine(minute).count();
    const std::chrono::local_seconds clock = m_placeClock->localTimeOf(at);
    NoticeReading notice{.at = onLine(minute),
                         .minuteOfDay = int((clock - std::chrono::floor<std::chrono::days>(clock)).count() / 60),
                         .hour = {}};
    if (place)
        notice.hour = runningHour(*place, onLine(place->hour->stretches.front().beginsUtc),
                                  onLine(place->stretch->endsUtc));
    emit hourRead(notice, tip);
}

RunningHour ClockWindow::runningHour(const DayOverview::Place &place, NoticeTime begins, NoticeTime ends) const
{
    const WallTime endsOnClock = place.stretch->ends;
    return RunningHour{
        .identity = {.planetaryDay = std::chrono::floor<std::chrono::days>(m_day.begins).time_since_epoch().count(),
                     .number = place.hour->hour},
        .begins = begins,
        .ends = ends,
        .endsMinuteOfDay = int((endsOnClock - std::chrono::floor<std::chrono::days>(endsOnClock)).count()),
        .ruler = place.hour->ruler,
        .rulerText = place.hour->rulerText,
        .rulerNext = m_day.rulerNext(*place.stretch)};
}

void ClockWindow::showHourTip(const QString &tip)
{
    for (std::string_view name : {"PStundeTXT", "SPlanet"})
        m_fields[fieldIndex(name)]->setToolTip(tip);


    if (m_dayOverview && m_dayOverview->isVisible())
        m_dayOverview->showDay(m_day, m_hourRow);
}

void ClockWindow::setPlace(std::optional<Place> place)
{
    m_place = std::move(place);
    if (m_place)
        m_placeClock.emplace(*m_place);
    else
        m_placeClock.reset();
    m_day = DayOverview{};
    m_hourRow.reset();
    if (m_about)
        m_about->setInformativeText(QString());  // written again when it opens
    emit placeChanged();
    if (isVisible())
        RefreshClock();
    else
        drawPicturesAhead(QDateTime::currentDateTime());
}

void ClockWindow::showPlaceDialog()
{
    if (!m_placeDialog) {
        static const SystemZones zones;
        m_placeDialog = new PlaceDialog(m_towns.value_or(std::span<const Town>(systemTowns())), zones, this);
        m_placeDialog->setPalette(m_menu->palette());
        connect(m_placeDialog, &QDialog::accepted, this, [this] {
            m_placeProblem.clear();
            setPlace(m_placeDialog->chosen());
            if (m_keepPlace)
                m_keepPlace(m_place);
        });
    }
    m_placeDialog->showCurrent(m_place, m_placeProblem);
    m_placeDialog->show();
    m_placeDialog->raise();
    m_placeDialog->activateWindow();
}

void ClockWindow::showDayOverview()
{
    if (m_day.hours.empty())
    {
        if (m_placeClock)
            refresh(QDateTime::currentDateTime());  // polar, or before the first tick
        else
            followDay(readingOf(QDateTime::currentDateTime()));  // before the first tick
    }
    if (!m_dayOverview) {
        m_dayOverview = new DayOverviewWindow(this);
        m_dayOverview->setWindowIcon(windowIcon());
        // The quit keys end the program from the overview too; its Escape closes only itself.
        auto *quit = new QAction(m_dayOverview);
        QList<QKeySequence> keys = m_quit->shortcuts();
        keys.removeAll(QKeySequence(Qt::Key_Escape));
        quit->setShortcuts(keys);
        connect(quit, &QAction::triggered, this, &ClockWindow::end);
        m_dayOverview->addAction(quit);
    }
    m_dayOverview->showDay(m_day, m_hourRow);
    m_dayOverview->show();
    m_dayOverview->raise();
    m_dayOverview->activateWindow();
}

void ClockWindow::showAbout()
{
    if (!m_about) {
        m_about = new QMessageBox(this);
        m_about->setObjectName(objectname::aboutBox);
        m_about->setWindowTitle(QStringLiteral("Über velmora"));
        m_about->setWindowModality(Qt::NonModal);
        m_about->setIconPixmap(windowIcon().pixmap(64));
        m_about->setTextFormat(Qt::PlainText);
        m_about->setText(QStringLiteral("velmora " PLANETEN_VERSION));
        m_about->setStandardButtons(QMessageBox::Close);
        m_about->setPalette(m_menu->palette());
    }
    if (!m_place)
        m_about->setInformativeText(
            QStringLiteral("Planetenuhr: Tagesplanet, Planetenstunde, Organuhr und Tierkreiszeichen der Sonne.\n\n"
                           "Sonnenaufgang, Mittag und Sonnenuntergang stammen aus einer festen Tafel für Olten "
                           "in der Schweiz; die Uhr rechnet nicht astronomisch, an anderen Orten beginnen die "
                           "Planetenstunden zu anderen Zeiten.\n\n"
                           "© 2026 Velmora. Lizenz: MIT"));
    else
        m_about->setInformativeText(
            QStringLiteral("Planetenuhr: Tagesplanet, Planetenstunde, Organuhr und Tierkreiszeichen der Sonne.\n\n"
                           "Ort: %1 (%2, Zeitzone %3). Sonnenaufgang, Mittag und Sonnenuntergang berechnet die Uhr "
                           "für jeden Tag nach den Gleichungen des Sonnenrechners der NOAA (nach Jean Meeus): "
                           "Sonnenaufgang und -untergang, wenn der obere Sonnenrand den Horizont berührt, Mittag "
                           "beim Durchgang der Sonne durch den Meridian; die Zeiten sind die Uhrzeit des Orts mit "
                           "seiner Sommerzeit. Wo die Sonne nicht auf- oder nicht untergeht, gibt es keine "
                           "Planetenstunden.\n\n"
                           "© 2026 Velmora. Lizenz: MIT")
                .arg(qs(m_place->name), qs(coordinatesText(m_place->latitudeDegrees, m_place->longitudeDegrees)),
                     qs(m_place->zone)));
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void ClockWindow::apply(const ClockFace &face)
{
    showValues(shownAfter(face, m_shown));
    // The opening pictures this tick kept.
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (!m_pictureDue[i])
            continue;
        auto *display = static_cast<QLabel *>(m_fields[i]);
        drawPicture(display, QString::fromStdString(m_shown[i]), display->size());
        m_pictureDue[i] = false;
    }
}

void ClockWindow::showValues(const FieldValues &values)
{
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (values[i] == m_shown[i])
            continue;
        if (ClockFields[i].kind == FieldKind::Text)
            setFieldText(i, values[i]);
        else
            ShowPicture(static_cast<QLabel *>(m_fields[i]), QString::fromStdString(values[i]));
    }
}

void ClockWindow::setFieldText(std::size_t field, const std::string &text)
{
    auto *lineEdit = static_cast<QLineEdit *>(m_fields[field]);
    if (field == fieldIndex("Text1") && m_place) {
        // A place's name, elided to the field; the whole name in its tooltip and for screen readers.
        const QString name = QString::fromStdString(text);
        const int room = lineEdit->contentsRect().width() - 6;
        lineEdit->setText(lineEdit->fontMetrics().elidedText(name, Qt::ElideRight, room));
        lineEdit->setToolTip(name);
        lineEdit->setAccessibleName(QStringLiteral("Ort: ") + name);
    } else {
        if (field == fieldIndex("Text1")) {
            lineEdit->setToolTip(QString());
            lineEdit->setAccessibleName(QString::fromUtf8(FieldLooks[field].accessibleName));
        }
        lineEdit->setText(QString::fromStdString(text));
    }
    lineEdit->setCursorPosition(0);  // show the beginning should the text be too long
    m_shown[field] = text;
}

bool ClockWindow::ShowPicture(QLabel *display, const QString &name)
{
    const auto field = std::find(m_fields.begin(), m_fields.end(), display) - m_fields.begin();
    if (field == std::ssize(m_fields) || ClockFields[field].kind != FieldKind::Picture)
        return false;
    const std::string utf8 = name.toStdString();
    if (m_shown[field] == utf8)
        return true;
    const PictureEntry *entry = findPicture(utf8);
    if (!entry)
        return false;

    const QSize size(twipsToWholePixels(entry->widthTwips), twipsToWholePixels(entry->heightTwips));
    if (!m_openingPictures && !drawPicture(display, name, size))
        return false;
    m_pictureDue[field] = m_openingPictures;
    display->resize(size);
    display->setAccessibleName(QString::fromUtf8(FieldLooks[field].accessibleName) + QStringLiteral(": ")
                               + qs(readableNameOf(utf8)));
    m_shown[field] = utf8;
    return true;
}

bool ClockWindow::drawPicture(QLabel *display, const QString &name, QSize size)
{
    const qreal dpr = display->devicePixelRatioF();
    const QString key = renderedKey(name, dpr);
    if (m_keysAhead.contains(key))
        takePicturesDrawnAhead();
    auto cached = m_rendered.constFind(key);
    if (cached == m_rendered.constEnd()) {
        QImage image = renderPicture(name, size, dpr);
        if (image.isNull())
            return false;
        cached = m_rendered.insert(key, QPixmap::fromImage(std::move(image)));
    }
    display->setPixmap(*cached);
    return true;
}

void ClockWindow::drawPicturesAhead(const QDateTime &now)
{
    const qreal dpr = devicePixelRatioF();  // of the screen the window will open on
    const FieldValues values = shownAfter(faceAt(now), m_shown);
    struct Job {
        QString name, key;
        QSize size;
    };
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (ClockFields[i].kind != FieldKind::Picture)
            continue;
        const PictureEntry *entry = findPicture(values[i]);
        const QString name = QString::fromStdString(values[i]);
        const QString key = renderedKey(name, dpr);
        if (!entry || m_rendered.contains(key) || m_keysAhead.contains(key))
            continue;
        m_keysAhead.insert(key);
        jobs.push_back({name, key, QSize(twipsToWholePixels(entry->widthTwips), twipsToWholePixels(entry->heightTwips))});
    }
    if (jobs.empty())
        return;
    m_drawingAhead.push_back(drawOnQtPool<std::vector<DrawnAhead>>([jobs = std::move(jobs), dpr] {
        std::vector<DrawnAhead> drawn;
        for (const Job &job : jobs)
            drawn.push_back({job.key, renderPicture(job.name, job.size, dpr)});
        return drawn;
    }));
}

void ClockWindow::takePicturesDrawnAhead()
{
    for (std::future<std::vector<DrawnAhead>> &drawing : m_drawingAhead)
        for (DrawnAhead &picture : drawing.get())
            if (!picture.image.isNull())
                m_rendered.insert(picture.key, QPixmap::fromImage(std::move(picture.image)));
    m_drawingAhead.clear();
    m_keysAhead.clear();
}

} // namespace velmora
