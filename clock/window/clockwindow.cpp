#include "clockwindow.h"

#include "aboutbox.h"
#include "calendardialog.h"
#include "calendarfile.h"
#include "clockform.h"
#include "clockobjectnames.h"
#include "coretext.h"
#include "dayoverviewwindow.h"
#include "drawnahead.h"
#include "legiblepalette.h"
#include "picturecatalogue.h"
#include "placedialog.h"
#include "quitbutton.h"
#include "readablenames.h"
#include "systemzones.h"
#include "townlist.h"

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
#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace velmora {

namespace {

QSize sizeOf(const PictureEntry &entry)
{
    return QSize(twipsToWholePixels(entry.widthTwips), twipsToWholePixels(entry.heightTwips));
}

}  // namespace

ClockWindow::ClockWindow(std::optional<Place> place, QWidget *parent)
    : ClockWindow(*new HourFollower(std::move(place)), parent)
{
    m_hours->setParent(this);
}

ClockWindow::ClockWindow(HourFollower &hours, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_hours(&hours)
{
    // The six pictures take most of the time to the first frame; they are
    // drawn meanwhile, as the window is built and shown.
    drawPicturesAhead(QDateTime::currentDateTime());

    setObjectName(objectname::window);
    setWindowTitle(QStringLiteral("  https://www.velmora.example      VELMORA "));
    setWindowIcon(QIcon(new IconDrawnAhead(QStringLiteral(":/icons/velmora.svg"), devicePixelRatioF())));
    setFont(form::msSansFont());
    setAccessibleName(QStringLiteral("VELMORA"));
    setAccessibleDescription(QStringLiteral("Planetenuhr für Olten"));
    setAutoFillBackground(true);
    setFixedSize(twipsToWholePixels(11325), twipsToWholePixels(6960));
    move(twipsToWholePixels(45), twipsToWholePixels(330));

    m_fields = form::makeFields(this);
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (ClockFields[i].kind != FieldKind::Text)
            continue;
        auto *field = static_cast<QLineEdit *>(m_fields[i]);
        // What the user types is what the field shows until a tick writes it again.
        connect(field, &QLineEdit::textEdited, this,
                [this, i](const QString &text) { m_shown[i] = text.toStdString(); });
        field->installEventFilter(this);  // its context menu offers the window's entries too
    }
    form::makeCaptions(this, m_fields);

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

    m_calendarAction = new QAction(QStringLiteral("Kalender e&xportieren …"), this);
    m_calendarAction->setObjectName(objectname::calendarAction);
    connect(m_calendarAction, &QAction::triggered, this, &ClockWindow::showCalendarDialog);

    m_menu->addAction(m_dayOverviewAction);
    auto *rulerSearch = new QAction(QStringLiteral("&Stunden von …"), this);
    rulerSearch->setObjectName(objectname::rulerSearchAction);
    connect(rulerSearch, &QAction::triggered, this, [this] {
        showDayOverview();
        m_dayOverview->showRulerSearch();
    });
    m_menu->addAction(rulerSearch);
    m_menu->addAction(m_placeAction);
    m_menu->addAction(m_calendarAction);
    m_menu->addAction(m_aboutAction);
    m_menu->addSeparator();
    m_menu->addAction(m_quit);

    m_quitButton = form::makeQuitButton(this);
    connect(m_quitButton, &QAbstractButton::clicked, this, &ClockWindow::end);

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

    connect(m_hours, &HourFollower::dayFollowed, this, &ClockWindow::showFollowedDay);
    connect(m_hours, &HourFollower::placeChanged, this, &ClockWindow::takePlace);
}

void ClockWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first frame shows the time: a tick before it, then the timer.
    refresh(QDateTime::currentDateTime());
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

void ClockWindow::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
}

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
    // The flags ask for no maximise button, but a frame drawn by Qt itself
    // (Wayland without the compositor's decorations, as on GNOME) shows one
    // all the same, and a double click on its title maximises too: a window
    // of fixed size stays as it is.
    static constexpr Qt::WindowStates larger = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & larger))
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~larger); }, Qt::QueuedConnection);
}

void ClockWindow::followPalette()
{
    // The window's own colours are fixed; what it takes from the desktop
    // (selected text in the fields, tooltips) is made legible first.
    const QPalette desktop = legiblePalette(QGuiApplication::palette());
    setPalette(form::withColours(desktop, QPalette::WindowText, form::White, QPalette::Window, form::Black));
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (ClockFields[i].kind == FieldKind::Text)
            form::setFieldColours(static_cast<QLineEdit *>(m_fields[i]), i, desktop);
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

void ClockWindow::refresh(const QDateTime &now)
{
    apply(m_hours->faceAt(now));
    m_hours->follow(now);
}

void ClockWindow::showFollowedDay()
{
    for (std::string_view name : {"PStundeTXT", "SPlanet"})
        m_fields[fieldIndex(name)]->setToolTip(m_hours->hourTip());
    if (m_dayOverview && m_dayOverview->isVisible()) {
        m_dayOverview->setPlace(m_hours->place());
        m_dayOverview->showDay(m_hours->day(), m_hours->hourRow());
    }
}

void ClockWindow::takePlace()
{
    if (m_about)
        m_about->forgetPlace();
    if (isVisible())
        refresh(QDateTime::currentDateTime());
    else
        drawPicturesAhead(QDateTime::currentDateTime());
}

void ClockWindow::showCalendarDialog()
{
    using namespace std::chrono;
    const year_month_day today{todayAt(m_hours->place(), floor<seconds>(system_clock::now()))};
    auto *dialog = new CalendarDialog(
        m_hours->place(), QDate(int(today.year()), int(unsigned(today.month())), int(unsigned(today.day()))), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setPalette(m_menu->palette());
    dialog->open();
}

void ClockWindow::showPlaceDialog()
{
    if (!m_placeDialog) {
        static const SystemZones zones;
        m_placeDialog = new PlaceDialog(m_towns.value_or(std::span<const Town>(systemTowns())), zones, this);
        m_placeDialog->setPalette(m_menu->palette());
        connect(m_placeDialog, &QDialog::accepted, this, [this] {
            m_placeProblem.clear();
            m_hours->setPlace(m_placeDialog->chosen());
            if (m_keepPlace)
                m_keepPlace(m_hours->place());
        });
    }
    m_placeDialog->showCurrent(m_hours->place(), m_placeProblem);
    m_placeDialog->show();
    m_placeDialog->raise();
    m_placeDialog->activateWindow();
}

void ClockWindow::showDayOverview()
{
    if (m_hours->day().hours.empty()) {
        if (m_hours->place())
            refresh(QDateTime::currentDateTime());  // polar, or before the first tick
        else
            m_hours->follow(QDateTime::currentDateTime());  // before the first tick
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
    m_dayOverview->setPlace(m_hours->place());
    m_dayOverview->showDay(m_hours->day(), m_hours->hourRow());
    m_dayOverview->show();
    m_dayOverview->raise();
    m_dayOverview->activateWindow();
}

void ClockWindow::showAbout()
{
    if (!m_about) {
        m_about = new AboutBox(windowIcon(), this);
        m_about->setPalette(m_menu->palette());
    }
    m_about->showFor(m_hours->place());
}

void ClockWindow::apply(const ClockFace &face)
{
    showValues(shownAfter(face, m_shown));
    form::showHourCaption(this, face.polar.empty());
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
    if (field == fieldIndex("Text1") && m_hours->place()) {
        // A place's name, elided to the field; the whole name in its tooltip and for screen readers.
        const QString name = QString::fromStdString(text);
        const int room = lineEdit->contentsRect().width() - 6;
        lineEdit->setText(lineEdit->fontMetrics().elidedText(name, Qt::ElideRight, room));
        lineEdit->setToolTip(name);
        lineEdit->setAccessibleName(QStringLiteral("Ort: ") + name);
    } else {
        if (field == fieldIndex("Text1")) {
            lineEdit->setToolTip(QString());
            lineEdit->setAccessibleName(form::accessibleNameOf(field));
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
    if (utf8.empty()) {
        // No hour at the place: no picture of one.
        display->clear();
        m_pictureDue[field] = false;
        display->setAccessibleName(form::accessibleNameOf(std::size_t(field)));
        m_shown[field] = utf8;
        return true;
    }
    const PictureEntry *entry = findPicture(utf8);
    if (!entry)
        return false;

    const QSize size = sizeOf(*entry);
    if (!m_openingPictures && !drawPicture(display, name, size))
        return false;
    m_pictureDue[field] = m_openingPictures;
    display->resize(size);
    display->setAccessibleName(form::accessibleNameOf(std::size_t(field)) + QStringLiteral(": ")
                               + qs(readableNameOf(utf8)));
    m_shown[field] = utf8;
    return true;
}

bool ClockWindow::drawPicture(QLabel *display, const QString &name, QSize size)
{
    const QPixmap picture = m_pictures.picture(name, size, display->devicePixelRatioF());
    if (picture.isNull())
        return false;
    display->setPixmap(picture);
    return true;
}

void ClockWindow::drawPicturesAhead(const QDateTime &now)
{
    const FieldValues values = shownAfter(m_hours->faceAt(now), m_shown);
    std::vector<PictureCache::Wanted> wanted;
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        if (ClockFields[i].kind == FieldKind::Picture)
            if (const PictureEntry *entry = findPicture(values[i]))
                wanted.push_back({QString::fromStdString(values[i]), sizeOf(*entry)});
    m_pictures.drawAhead(wanted, devicePixelRatioF());  // of the screen the window will open on
}

}  // namespace velmora
