/*
 * Tests the companion parts of the clock: the autostart entry, the settings file, the settings
 * dialog, the window's menus and close box, and the hour pictures. One temporary folder serves as
 * XDG_CONFIG_HOME for the whole process; it is set once in initTestCase and emptied by init before
 * every test, so no autostart entry or settings file carries over from one test to the next.
 * Data-driven tests pair a _data function with rows read back by QFETCH, and rows can carry whole
 * CompanionSettings built by applying a change to the defaults. Dialog and window controls are
 * reached through control with names from objectname, and the free functions under test are called
 * directly.
 */
#include "autostart.h"
#include "clockobjectnames.h"
#include "clockwindow.h"
#include "companion.h"
#include "hourpicture.h"
#include "settingsdialog.h"
#include "settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace velmora;

// Lets QTest::addColumn and QFETCH keep CompanionSettings in a row, which they store as a
// QVariant.
Q_DECLARE_METATYPE(velmora::CompanionSettings)

namespace {

// Gives an empty string both for a file that cannot be opened and for an empty file, so
// comparisons against QString() treat the two alike.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Starts from default settings and applies one change, so each row reads as the defaults plus that
// change; the lambdas passed in must not capture, because they convert to a plain function
// pointer.
CompanionSettings with(void (*change)(CompanionSettings &))
{
    CompanionSettings s;
    change(s);
    return s;
}

}  // namespace

class TestCompanion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void autostartEntry_data();
    void autostartEntry();
    void autostartFolderCannotBeMade();
    void autostartReplacesLink();
    void autostartOffRemovesOnlyOurs_data();
    void autostartOffRemovesOnlyOurs();
    void settingsFile();
    void settingsFileUnreadable_data();
    void settingsFileUnreadable();
    void dialogShowsAndGivesBack_data();
    void dialogShowsAndGivesBack();
    void dialogWithoutPanel();
    void dialogByKeyboard();
    void windowOffersSettings();
    void closeBoxHidesIntoPanel();
    void panelMenu();
    void hourPictures_data();
    void hourPictures();

private:
    // Held by pointer so the folder is made in initTestCase; QTemporaryDir removes it again when
    // the test object is destroyed.
    std::unique_ptr<QTemporaryDir> m_config;
};

// QSettings finds its folder once per process: one XDG_CONFIG_HOME for all,
// emptied before each test.
void TestCompanion::initTestCase()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
}

void TestCompanion::init()
{
    QDir config(m_config->path());
    // Only the folder's entries are removed, not the folder, so the path already in
    // XDG_CONFIG_HOME stays valid; any entry that cannot be removed fails the test before it
    // starts.
    for (const QString &entry : config.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QFileInfo info(config.filePath(entry));
        QVERIFY(info.isDir() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath()));
    }
}

void TestCompanion::autostartEntry_data()
{
    // With tray set, the entry's Exec line is expected to carry --tray.
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QString>("exec");
    QTest::newRow("window") << false << "Exec=velmora\n";
    QTest::newRow("panel symbol") << true << "Exec=velmora --tray\n";
}

void TestCompanion::autostartEntry()
{
    QFETCH(bool, tray);
    QFETCH(QString, exec);
    // The expected path lies under the temporary config folder, so the comparison also proves that
    // autostartEntryPath follows XDG_CONFIG_HOME.
    const QString path = m_config->filePath(u"autostart/example.planeten.velmora.desktop"_s);
    QCOMPARE(autostartEntryPath(), path);

    // setAutostart gives an empty string on success and a message otherwise.
    QCOMPARE(setAutostart(true, tray), QString());
    const QString entry = readAll(path);
    QVERIFY2(entry.contains(exec), qPrintable(entry));
    QVERIFY(entry.startsWith(u"[Desktop Entry]\nType=Application\n"_s));
    // The validator is used only when installed; its two channels are merged and any output at all
    // fails the test, so warnings count as failures too.
    const QString validate = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (!validate.isEmpty()) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {path});
        QVERIFY(check.waitForFinished());
        QCOMPARE(QString::fromUtf8(check.readAll()), QString());
        QCOMPARE(check.exitCode(), 0);
    }

    // Switching off must remove the entry written above.
    QCOMPARE(setAutostart(false, tray), QString());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(setAutostart(false, tray), QString());  // nothing to remove is no failure
}

void TestCompanion::autostartFolderCannotBeMade()
{
    // A plain file named autostart stands where the folder would be made; the message is only
    // required to name that path.
    QFile blocker(m_config->filePath(u"autostart"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder belongs
    blocker.close();
    const QString problem = setAutostart(true, false);
    QVERIFY2(problem.contains(m_config->filePath(u"autostart"_s)), qPrintable(problem));
}

// A link at the entry's path is replaced by the entry; what it points at keeps its bytes.
void TestCompanion::autostartReplacesLink()
{
    const QString path = autostartEntryPath();
    const QString target = m_config->filePath(u"precious.txt"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile precious(target);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("not an autostart entry\n");
    }
    // On Unix this makes a symbolic link at the entry's path, pointing at the precious file.
    QVERIFY(QFile::link(target, path));

    QCOMPARE(setAutostart(true, true), QString());
    QCOMPARE(readAll(target), u"not an autostart entry\n"_s);
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(readAll(path), velmora::autostartEntry(true));
    // Nothing left behind in the folder but the entry.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(path).fileName()});
}

void TestCompanion::autostartOffRemovesOnlyOurs_data()
{
    QTest::addColumn<QString>("kind");  // what stands at the entry's path
    QTest::addColumn<bool>("removed");
    // removed means nothing stands at the path afterwards: our entry in either form and a link,
    // whether it points at a file or nowhere, are taken away, while a foreign entry and a folder
    // stay and are reported.
    QTest::newRow("our entry") << u"ours"_s << true;
    QTest::newRow("our entry for the panel") << u"ours tray"_s << true;
    QTest::newRow("someone else's file") << u"foreign"_s << false;
    QTest::newRow("link to a file") << u"link"_s << true;
    QTest::newRow("dangling link") << u"dangling"_s << true;
    QTest::newRow("folder") << u"folder"_s << false;
}

void TestCompanion::autostartOffRemovesOnlyOurs()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QString path = autostartEntryPath();
    const QString target = m_config->filePath(u"precious.desktop"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // True only when the file opens and every byte is written.
    auto write = [](const QString &where, const QByteArray &bytes) {
        QFile file(where);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // The target holds a real window entry, so the link rows point at something that looks like
    // ours; the last check proves that removal never touches what a link points at.
    QVERIFY(write(target, velmora::autostartEntry(false).toUtf8()));
    if (kind == u"ours")
        QVERIFY(write(path, velmora::autostartEntry(false).toUtf8()));
    else if (kind == u"ours tray")
        QVERIFY(write(path, velmora::autostartEntry(true).toUtf8()));
    else if (kind == u"foreign")
        QVERIFY(write(path, "[Desktop Entry]\nType=Application\nExec=mine\n"));
    else if (kind == u"link")
        QVERIFY(QFile::link(target, path));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(m_config->filePath(u"gone"_s), path));
    else
        QVERIFY(QDir().mkpath(path));

    // Called with tray false even in the "ours tray" row, so removal must recognise the entry made
    // for the panel as well.
    const QString problem = setAutostart(false, false);
    const QFileInfo after(path);
    // isSymLink is checked as well because QFileInfo::exists follows links and gives false for a
    // dangling one.
    QCOMPARE(!after.exists() && !after.isSymLink(), removed);
    if (removed)
        QCOMPARE(problem, QString());
    else
        QVERIFY2(problem.contains(path), qPrintable(problem));
    QCOMPARE(readAll(target), velmora::autostartEntry(false));
}

void TestCompanion::settingsFile()
{
    const CompanionSettings chosen = with([](CompanionSettings &s) {
        s.notices.enabled = true;
        s.notices.allHours = false;
        s.notices.rulers = {false, true, false, false, false, true, false};
        // Minutes since midnight: 1380 is 23:00 and 360 is 06:00, a quiet time across midnight.
        s.notices.quiet = QuietTime{.fromMinute = 1380, .untilMinute = 360};
        s.autostart = true;
    });
    {
        // Each block ends its handle before the next one opens the file, so every reading sees
        // what the block before it wrote.
        const auto file = openSettings();
        QCOMPARE(file->fileName(), m_config->filePath(u"planeten.example/velmora.conf"_s));
        file->setValue(u"place/name"_s, u"Berlin"_s);  // another's key, kept
        saveCompanionSettings(*file, chosen);
    }
    {
        const auto file = openSettings();
        const LoadedSettings loaded = loadCompanionSettings(*file);
        QVERIFY(loaded.problems.isEmpty());
        QVERIFY(loaded.settings == chosen);
        QCOMPARE(file->value(u"place/name"_s).toString(), u"Berlin"_s);
        // Quiet time switched off leaves no stale ends behind.
        saveCompanionSettings(*file, CompanionSettings{});
    }
    const auto file = openSettings();
    // With no quiet time, saving leaves neither end of it in the file.
    QVERIFY(!file->contains(u"notices/quietFrom"_s));
    QVERIFY(loadCompanionSettings(*file).settings == CompanionSettings{});

    // Edited by hand: an unquoted list, a value out of range.
    QFile edited(file->fileName());
    QVERIFY(edited.open(QIODevice::WriteOnly));
    // An unquoted comma list and an end hour of 31 are written over the file, as a hand edit would
    // leave them.
    edited.write("[notices]\nenabled=true\nhours=chosen\nrulers=Mars, Venus\nquietFrom=22:00\nquietUntil=31:00\n");
    edited.close();
    const auto reread = openSettings();
    const LoadedSettings loaded = loadCompanionSettings(*reread);
    // Mars is index 2 and Venus index 5 of the seven rulers, the same order the dialog test uses
    // when Mars's box sets rulers[2] and Jupiter's reads rulers[4].
    QCOMPARE(loaded.settings.notices.rulers, (std::array<bool, 7>{false, false, true, false, false, true, false}));
    // The out-of-range end drops the whole quiet time and is the only problem reported; the list
    // without quotes is read without complaint.
    QVERIFY(!loaded.settings.notices.quiet);
    QCOMPARE(loaded.problems.size(), 1);
    QVERIFY2(loaded.problems.first().contains(u"31:00"_s), qPrintable(loaded.problems.first()));
}

void TestCompanion::settingsFileUnreadable_data()
{
    QTest::addColumn<QByteArray>("content");  // "folder" / "fifo": that where the file belongs
    // Two broken INI texts, then the markers for a folder and a FIFO at the file's path.
    QTest::newRow("a section left open") << QByteArray("[notices\nenabled=true\n");
    QTest::newRow("a line without a value") << QByteArray("[notices]\nenabled=true\nbroken\n");
    QTest::newRow("a folder") << QByteArray("folder");
    QTest::newRow("a FIFO") << QByteArray("fifo");
}

void TestCompanion::settingsFileUnreadable()
{
    QFETCH(QByteArray, content);
    const QString path = m_config->filePath(u"planeten.example/velmora.conf"_s);
    // The parent folder is made first, because the folder, the FIFO and the file are all made
    // directly inside it.
    QVERIFY(QDir(m_config->path()).mkpath(u"planeten.example"_s));
    if (content == "folder") {
        QVERIFY(QDir(m_config->path()).mkpath(path));
    } else if (content == "fifo") {
        // Opening a FIFO for reading blocks until someone writes to it, which is the case the
        // thread below guards against.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Read and written in a thread of its own: a FIFO that blocks the read
    // ends the test, not the whole run's patience.
    auto reading = std::async(std::launch::async, [] {
        // Reading and then writing both happen in the thread, so a write that blocks is caught as
        // well as a read.
        const LoadedSettings loaded = loadCompanionSettings(*openSettings());
        saveCompanionSettings(*openSettings(), with([](CompanionSettings &s) { s.autostart = true; }));
        return loaded;
    });
    // On a timeout the process ends at once, because a thread stuck in open cannot be cancelled
    // and the future from std::async would wait for it when destroyed.
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: the settings file %s blocks reading or writing\n", qPrintable(path));
        std::_Exit(1);
    }
    const LoadedSettings loaded = reading.get();
    // An unreadable file gives the defaults and exactly one problem, which must contain "nicht
    // lesbar" and the file's path.
    QVERIFY(loaded.settings == CompanionSettings{});
    QCOMPARE(loaded.problems.size(), 1);
    QVERIFY2(loaded.problems.first().contains(u"nicht lesbar"_s), qPrintable(loaded.problems.first()));
    QVERIFY2(loaded.problems.first().contains(path), qPrintable(loaded.problems.first()));
    // The write that followed must not have replaced the FIFO with an ordinary file.
    if (content == "fifo")
        QVERIFY(!QFileInfo(path).isFile());  // left as it was
}

void TestCompanion::dialogShowsAndGivesBack_data()
{
    QTest::addColumn<CompanionSettings>("settings");
    QTest::newRow("defaults") << CompanionSettings{};
    QTest::newRow("chosen rulers, quiet time, autostart") << with([](CompanionSettings &s) {
        s.notices.enabled = true;
        s.notices.allHours = false;
        s.notices.rulers = {true, false, false, false, true, false, true};
        // 1290 is 21:30 and 405 is 06:45.
        s.notices.quiet = QuietTime{.fromMinute = 1290, .untilMinute = 405};
        s.autostart = true;
    });
}

void TestCompanion::dialogShowsAndGivesBack()
{
    QFETCH(CompanionSettings, settings);
    // An empty reason means a panel is there; dialogWithoutPanel passes one to show the other
    // case.
    SettingsDialog dialog(settings, QString(), u"Olten"_s, {});
    // Left untouched, the dialog gives back exactly the settings it was given.
    QVERIFY(dialog.settings() == settings);
    QCOMPARE(control<QCheckBox>(dialog, objectname::noticesEnabled)->isChecked(), settings.notices.enabled);
    QCOMPARE(control<QCheckBox>(dialog, objectname::rulerBox(u"Jupiter"_s))->isChecked(), settings.notices.rulers[4]);
    // The ruler boxes count only for chosen rulers with notices on.
    QCOMPARE(control<QCheckBox>(dialog, objectname::rulerBox(u"Mars"_s))->isEnabled(),
             settings.notices.enabled && !settings.notices.allHours);
    // The time edits are enabled only when a quiet time is set.
    QCOMPARE(control<QTimeEdit>(dialog, objectname::quietFrom)->isEnabled(), settings.notices.quiet.has_value());

    control<QCheckBox>(dialog, objectname::noticesEnabled)->setChecked(true);
    control<QRadioButton>(dialog, objectname::chosenRulers)->setChecked(true);
    control<QCheckBox>(dialog, objectname::rulerBox(u"Mars"_s))->setChecked(true);
    control<QCheckBox>(dialog, objectname::quietTime)->setChecked(true);
    // 21:15 is 21 × 60 + 15 = 1275 minutes, and 6:45 is 405, the values compared below.
    control<QTimeEdit>(dialog, objectname::quietFrom)->setTime(QTime(21, 15));
    control<QTimeEdit>(dialog, objectname::quietUntil)->setTime(QTime(6, 45));
    const CompanionSettings changed = dialog.settings();
    QVERIFY(changed.notices.enabled && !changed.notices.allHours && changed.notices.rulers[2]);
    // The parentheses keep the braced initializer's commas from splitting the macro's arguments.
    QCOMPARE(changed.notices.quiet, (std::optional(QuietTime{.fromMinute = 1275, .untilMinute = 405})));
}

void TestCompanion::dialogWithoutPanel()
{
    const QString why = u"Keine Leiste."_s;
    // The symbol was chosen, but a reason is given, so the box shows disabled and unchecked while
    // the settings keep the choice.
    SettingsDialog dialog(with([](CompanionSettings &s) { s.panelSymbol = true; }), why, u"Olten"_s, {});
    auto *symbol = control<QCheckBox>(dialog, objectname::panelSymbolEnabled);
    QVERIFY(!symbol->isEnabled());
    QVERIFY(!symbol->isChecked());
    QCOMPARE(control<QLabel>(dialog, objectname::panelNote)->text(), why);
    // The reason is also the box's accessible description, so a screen reader gives it too.
    QCOMPARE(symbol->accessibleDescription(), why);
    // What the user chose on a desktop with a panel stays chosen.
    QVERIFY(dialog.settings().panelSymbol);
}

void TestCompanion::dialogByKeyboard()
{
    int placeAsked = 0;
    // The callback counts how often the place is asked for; it must run once and not close this
    // dialog.
    SettingsDialog dialog(CompanionSettings{}, QString(), u"Olten"_s, [&placeAsked] { ++placeAsked; });
    dialog.show();
    // The dialog must be active for Alt mnemonics to reach its controls.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Each control by its letter: Alt+M notices, Alt+D chosen rulers, Alt+R quiet time.
    for (Qt::Key key : {Qt::Key_M, Qt::Key_D, Qt::Key_R, Qt::Key_A}) {
        // Alt+A, the fourth key, is the one the autostart check below relies on.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTest::qWait(250);  // a mnemonic clicks as the mouse would, after a moment
    }
    const CompanionSettings s = dialog.settings();
    QVERIFY(s.notices.enabled);
    QVERIFY(!s.notices.allHours);
    QVERIFY(s.notices.quiet.has_value());
    QVERIFY(s.autostart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);  // "Ort wählen …"
    QTest::qWait(250);
    QCOMPARE(placeAsked, 1);
    QVERIFY(dialog.isVisible());  // the place has a dialog of its own; this one stays
    // Every control a screen reader reaches has a name: its text, or its own.
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
    // Time edits have no text of their own, so each needs an accessible name.
    for (const QTimeEdit *edit : dialog.findChildren<QTimeEdit *>())
        QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
}

void TestCompanion::windowOffersSettings()
{
    ClockWindow window;
    // The menu is read after the Companion has been made on the window.
    Companion companion(window.hours(), window);
    QMenu *menu = control<QMenu>(window, objectname::contextMenu);
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text().remove(u'&');
    QCOMPARE(entries, (QStringList{u"Tagesübersicht …"_s, u"Stunden von …"_s, u"Ort …"_s, u"Kalender exportieren …"_s,
                                   u"Einstellungen …"_s, u"Über velmora …"_s, QString(), u"Ende"_s}));
    // The settings action must answer Ctrl+Comma.
    QVERIFY(window.settingsAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)));
}

void TestCompanion::closeBoxHidesIntoPanel()
{
    ClockWindow window;
    // While hiding into the panel, close is refused and the window is hidden instead.
    window.setHidesIntoPanel(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.close());  // the close box: refused, hidden
    QVERIFY(!window.isVisible());
    window.show();
    // Shown again and switched back, the window accepts close.
    window.setHidesIntoPanel(false);
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
}

void TestCompanion::panelMenu()
{
    ClockWindow window;
    Companion companion(window.hours(), window);
    QStringList entries;
    for (const QAction *action : companion.panelMenu()->actions())
        entries << action->text().remove(u'&');
    QCOMPARE(entries, (QStringList{u"Uhr zeigen"_s, u"Tagesübersicht"_s, u"Ort …"_s, u"Einstellungen …"_s, QString(),
                                   u"Ende"_s}));
    // Offscreen there is no panel: no symbol, and the dialog says why.
    QVERIFY(!companion.panelSymbol());
    QVERIFY(!Companion::panelWhyNot().isEmpty());
    // Asked to start hidden, it still starts shown without a panel.
    QVERIFY(!companion.startsHidden(true));

    // Triggering the show entry must expose the window, which had never been shown.
    control<QAction>(*companion.panelMenu(), objectname::panelShowClock)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void TestCompanion::hourPictures_data()
{
    QTest::addColumn<QString>("planet");
    QTest::addColumn<int>("pixels");
    // Seven planets at four sizes make 28 rows.
    for (const char *planet : {"Sonne", "Mond", "Mars", "Merkur", "Jupiter", "Venus", "Saturn"})
        for (int pixels : {16, 22, 30, 64})
            QTest::addRow("%s at %d", planet, pixels) << QString::fromLatin1(planet) << pixels;
}

void TestCompanion::hourPictures()
{
    QFETCH(QString, planet);
    QFETCH(int, pixels);
    const QImage image = hourPicture(planet, pixels);
    QCOMPARE(image.size(), QSize(pixels, pixels));
    int opaque = 0;
    // Counts fully opaque pixels; at 16 pixels more than 256 / 4 = 64 of them must be opaque.
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    QVERIFY2(opaque > pixels * pixels / 4, qPrintable(QString::number(opaque)));  // a picture, not a blank
    // An unknown name gives a null image.
    QVERIFY(hourPicture(u"Pluto"_s, pixels).isNull());
    QVERIFY(hourPicture(u"hMars"_s, pixels).isNull());  // a day ruler's picture is no hour ruler's

    // Crisp at every size: the icon gives the picture drawn at that size,
    // never one of another size scaled, also where a panel's place is not square.
    const QIcon icon = hourIcon(planet);
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
    // The icon's pixmap at this size must equal the picture drawn at this size, format aside, so
    // the icon holds a separate picture for each size.
    QCOMPARE(icon.pixmap(pixels).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), image);
    // The slot is 8 pixels taller, and QIcon::paint centres by default, so the picture lands (8) /
    // 2 = 4 rows down, where the copy below looks for it.
    QImage slot(pixels, pixels + 8, QImage::Format_ARGB32_Premultiplied);
    slot.fill(Qt::transparent);
    QPainter painter(&slot);
    icon.paint(&painter, slot.rect());
    painter.end();
    QCOMPARE(slot.copy(0, 4, pixels, pixels), image);
    // An unknown name also gives a null icon.
    QVERIFY(hourIcon(u"Pluto"_s).isNull());
}

// Builds main with a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestCompanion)
#include "tst_companion.moc"
