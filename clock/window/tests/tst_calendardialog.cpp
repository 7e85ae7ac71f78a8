/*
 * Tests the calendar-export dialog through its widgets, each found by object name. Each test
 * builds a dialog with std::nullopt and 12 May 2026, sets its controls, and presses Save or a
 * mnemonic. A successful save is checked against the core's hourCalendar for the same inputs. A
 * refused save must keep the dialog open, show the reason and leave the temporary folder empty.
 */
#include "calendardialog.h"
#include "clockobjectnames.h"
#include "hourcalendar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace Qt::StringLiterals;

namespace {

// A missing control ends the whole run through qFatal rather than returning null, so callers
// dereference the result without checking.
template <typename T>
T *control(const QWidget &dialog, const QString &name)
{
    T *found = dialog.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void save(CalendarDialog &dialog)
{
    // Pressing the button box's standard Save button runs the dialog's own handling of it, as a
    // user's click would.
    control<QDialogButtonBox>(dialog, objectname::calendarButtons)->button(QDialogButtonBox::Save)->click();
}

}  // namespace

class TestCalendarDialog : public QObject {
    Q_OBJECT

private slots:
    // Two days of Jupiter's hours at Olten's table from 12 May 2026: the
    // core's hours, and no others.
    void writesTheChosenRulersHours()
    {
        QTemporaryDir dir;
        CalendarDialog dialog(std::nullopt, QDate(2026, 5, 12));
        dialog.show();
        QCOMPARE(control<QDateEdit>(dialog, objectname::calendarFrom)->date(), QDate(2026, 5, 12));
        // The days field starts at 7, and the test then lowers it to 2.
        QCOMPARE(control<QSpinBox>(dialog, objectname::calendarDays)->value(), 7);
        control<QSpinBox>(dialog, objectname::calendarDays)->setValue(2);
        // The ruler boxes start disabled, so Jupiter can only be ticked once the chosen-rulers
        // radio button is checked.
        QVERIFY(!control<QCheckBox>(dialog, objectname::calendarRuler(u"Jupiter"_s))->isEnabled());
        control<QRadioButton>(dialog, objectname::calendarChosenRulers)->setChecked(true);
        control<QCheckBox>(dialog, objectname::calendarRuler(u"Jupiter"_s))->setChecked(true);
        const QString path = dir.filePath(u"jupiter.ics"_s);
        control<QLineEdit>(dialog, objectname::calendarPath)->setText(path);
        save(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const std::vector<std::string_view> jupiter{"Jupiter"};
        // The expected count comes from the core's calendar for the same start, two days and
        // ruler. The file must then hold exactly one event per hour that this calendar returns.
        const qsizetype hours = qsizetype(
            hourCalendar(nullptr, std::chrono::local_days{std::chrono::year{2026} / 5 / 12}, 2, jupiter).hours.size());
        // Requiring at least six hours keeps the count comparisons below from passing on an empty
        // calendar.
        QVERIFY(hours >= 6);
        QCOMPARE(text.count(u"BEGIN:VEVENT"_s), hours);
        QCOMPARE(text.count(u"SUMMARY:Jupiterstunde ("_s), hours);
        // Event start times are written in UTC, marked by the trailing Z.
        QVERIFY(text.contains(u"DTSTART:20260512T112500Z"_s));
    }

    // Where the file cannot go, the dialog says why and stays open.
    void saysWhyItCannotWrite_data()
    {
        QTest::addColumn<QString>("name");  // in the temporary folder
        QTest::addColumn<bool>("noRuler");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("missing folder") << u"fehlt/k.ics"_s << false << u"Den Ordner"_s;
        // The path "." names the temporary folder itself, so the target is a folder, not a file.
        QTest::newRow("folder") << u"."_s << false << u"ein Ordner"_s;
        QTest::newRow("no ruler chosen") << u"k.ics"_s << true << u"mindestens einen Planeten"_s;
    }

    void saysWhyItCannotWrite()
    {
        QFETCH(QString, name);
        QFETCH(bool, noRuler);
        QFETCH(QString, sentence);
        QTemporaryDir dir;
        CalendarDialog dialog(std::nullopt, QDate(2026, 5, 12));
        dialog.show();
        // The first two rows leave the radio button unchecked, so only the path is at fault. The
        // third row checks it without ticking any ruler.
        control<QRadioButton>(dialog, objectname::calendarChosenRulers)->setChecked(noRuler);
        control<QLineEdit>(dialog, objectname::calendarPath)->setText(dir.filePath(name));
        save(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        auto *message = control<QLabel>(dialog, objectname::calendarMessage);
        QVERIFY(message->isVisible());
        QVERIFY2(message->text().contains(sentence), qPrintable(message->text()));
        // A refused save must leave nothing in the folder, not even a partly written file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Every control is reached from the keyboard by its mnemonic.
    void mnemonics_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        QTest::newRow("Ab dem") << int(Qt::Key_A) << QString(objectname::calendarFrom);
        QTest::newRow("Tage") << int(Qt::Key_T) << QString(objectname::calendarDays);
        QTest::newRow("Datei") << int(Qt::Key_D) << QString(objectname::calendarPath);
        QTest::newRow("dieser Planeten") << int(Qt::Key_I) << QString(objectname::calendarChosenRulers);
        QTest::newRow("alle Stunden") << int(Qt::Key_L) << QString(objectname::calendarAllHours);
        QTest::newRow("Auswählen") << int(Qt::Key_W) << QString(objectname::calendarChoose);
    }

    void mnemonics()
    {
        QFETCH(int, key);
        QFETCH(QString, control);
        CalendarDialog dialog(std::nullopt, QDate(2026, 5, 12));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // This row checks only that the button's text carries Alt+W, because pressing it would
        // open the file chooser.
        if (control == QString(objectname::calendarChoose)) {
            // A click would open the file chooser; the button has the mnemonic.
            QCOMPARE(QKeySequence::mnemonic(::control<QPushButton>(dialog, control)->text()),
                     QKeySequence(Qt::ALT | Qt::Key(key)));
            return;
        }
        // Alt plus the letter should move the focus to the labelled control.
        QTest::keyClick(&dialog, Qt::Key(key), Qt::AltModifier);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The date and number fields keep their focus on an inner line edit.
        QVERIFY2(focus->objectName() == control || focus->parentWidget()->objectName() == control,
                 qPrintable(focus->objectName()));
    }
};

QTEST_MAIN(TestCalendarDialog)
#include "tst_calendardialog.moc"
