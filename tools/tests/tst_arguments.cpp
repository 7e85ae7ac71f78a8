/*
 * Runs the command-line programs as child processes, each time with one row of arguments and one
 * way of setting up standard output, and checks what they return. arguments_data builds a table of
 * rows, each naming a program, its arguments, the kind of output, the exit status and a piece of
 * standard error. arguments then runs each row without display variables, waits for the program
 * and compares the results. In the rows, status 0 means success, 2 means the arguments were
 * refused and 1 means output was lost. Every run must also keep standard error to printable whole
 * lines, and a refusal must print nothing on standard output.
 */
#include <QDir>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

// How the child's standard output is set up before it starts; each row picks one, and arguments()
// applies it just before QProcess::start.
enum class Output {
    Read,    // a pipe the test reads
    Full,    // /dev/full: every write fails with ENOSPC
    Closed,  // no descriptor 1 at all: every write fails with EBADF
};

}  // namespace

// Lets the enum be stored in the QtTest data table: without it, addColumn<Output> and
// QFETCH(Output, ...) would not compile.
Q_DECLARE_METATYPE(Output)

class TestArguments : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this with arguments() by the "_data" suffix and runs arguments() once for each
    // row added here.
    void arguments_data();
    void arguments();
};

// Each row must stream its five values in the order of the columns, with matching types, or QtTest
// stops at that row.
void TestArguments::arguments_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Output>("output");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");  // in what the tool writes to standard error; empty: nothing

    // The program names come from macros that must expand to string literals, since QStringLiteral
    // accepts only a literal; QProcess::start later runs each one by exactly that text.
    const QString clock = QStringLiteral(CLOCK_TRACE);
    const QString figure = QStringLiteral(FIGURE_TRACE);
    const QString velmora = QStringLiteral(VELMORA);
    const QString zorvane = QStringLiteral(ZORVANE);
    // ESC on its own, built into arguments so the rows can check how each program quotes it:
    // clock-trace, zorvane and velmora show it as \x1b, while figure-trace shows it as %1B.
    const QString esc = QStringLiteral("\x1b");

    // Two arguments and no COUNT: the row must succeed and print something, since
    // arguments.value(2) is empty and not "0".
    QTest::newRow("clock: one tick") << clock << QStringList{"2026-05-12", "14:05"} << Output::Read << 0 << "";
    // COUNT "0" is the one case where a success prints nothing: arguments() expects an empty
    // standard output exactly when the third argument is "0".
    QTest::newRow("clock: no tick") << clock << QStringList{"2026-05-12", "14:05", "0"} << Output::Read << 0 << "";
    QTest::newRow("clock: first minute of 0001")
        << clock << QStringList{"0001-01-01", "00:00", "2"} << Output::Read << 0 << "";
    // Two ticks from 23:58 land on 23:58 and 23:59, the last minute allowed; the same COUNT from
    // 23:59 is refused further down.
    QTest::newRow("clock: last minute of 9999")
        << clock << QStringList{"9999-12-31", "23:58", "2"} << Output::Read << 0 << "";
    // 2147483647 minutes are 4083 years.
    QTest::newRow("clock: longest step") << clock << QStringList{"5000-01-01", "00:00", "2", "2147483647"}
                                         << Output::Read << 0 << "";
    // 5258963519 does not fit in an int, yet the sentence still names the range 1 to 2147483647,
    // so STEP is checked against its range and not only for being a number.
    QTest::newRow("clock: STEP beyond int")
        << clock << QStringList{"0001-01-01", "00:00", "2", "5258963519"} << Output::Read << 2
        << "STEP '5258963519' is not a whole number from 1 to 2147483647";
    // The newline inside the expected text makes the usage line follow the complaint directly,
    // with nothing in between.
    QTest::newRow("clock: no arguments") << clock << QStringList{} << Output::Read << 2
                                         << "expected 2 to 4 arguments, got 0\nusage: clock-trace";
    QTest::newRow("clock: five arguments") << clock << QStringList{"2026-05-12", "14:05", "1", "1", "1"} << Output::Read
                                           << 2 << "expected 2 to 4 arguments, got 5";
    QTest::newRow("clock: date form") << clock << QStringList{"2026-5-12", "14:05"} << Output::Read << 2
                                      << "date '2026-5-12' is not of the form YYYY-MM-DD";
    QTest::newRow("clock: signed year") << clock << QStringList{"-026-05-12", "14:05"} << Output::Read << 2
                                        << "date '-026-05-12' is not of the form YYYY-MM-DD";
    // 2026-02-30 has the right form, so it fails only at the calendar check; year 0000 below
    // likewise fails only at the lower bound.
    QTest::newRow("clock: 30 February") << clock << QStringList{"2026-02-30", "10:00"} << Output::Read << 2
                                        << "date '2026-02-30' is no day of the calendar";
    QTest::newRow("clock: year 0") << clock << QStringList{"0000-12-31", "10:00"} << Output::Read << 2
                                   << "date '0000-12-31' lies before 0001-01-01";
    QTest::newRow("clock: time form") << clock << QStringList{"2026-05-12", "9:05"} << Output::Read << 2
                                      << "time '9:05' is not of the form HH:MM";
    // 24:00 passes the HH:MM form but falls outside 00:00 to 23:59.
    QTest::newRow("clock: 24:00") << clock << QStringList{"2026-05-12", "24:00"} << Output::Read << 2
                                  << "time '24:00' is no time of day from 00:00 to 23:59";
    QTest::newRow("clock: negative COUNT") << clock << QStringList{"2026-05-12", "14:05", "-1"} << Output::Read << 2
                                           << "COUNT '-1' is not a whole number from 0 to 2147483647";
    // 2147483648 is one past the largest int. The message is matched as a substring, so this row
    // checks only the start of the sentence, whatever range may follow.
    QTest::newRow("clock: COUNT beyond int") << clock << QStringList{"2026-05-12", "14:05", "2147483648"}
                                             << Output::Read << 2 << "COUNT '2147483648' is not a whole number";
    QTest::newRow("clock: COUNT with a unit") << clock << QStringList{"2026-05-12", "14:05", "5min"} << Output::Read
                                              << 2 << "COUNT '5min' is not a whole number";
    QTest::newRow("clock: STEP 0") << clock << QStringList{"2026-05-12", "14:05", "2", "0"} << Output::Read << 2
                                   << "STEP '0' is not a whole number from 1 to 2147483647";
    // Two ticks from 9999-12-31 23:59 would put the second one at 10000-01-01 00:00, one minute
    // past the limit.
    QTest::newRow("clock: one minute past 9999")
        << clock << QStringList{"9999-12-31", "23:59", "2"} << Output::Read << 2 << "COUNT × STEP runs past 9999-12-31";
    // Once accepted, and printed as year -1 after wrapping past 32767.
    QTest::newRow("clock: past year 32767") << clock << QStringList{"2026-01-01", "00:00", "2147483647", "2147483647"}
                                            << Output::Read << 2 << "COUNT × STEP runs past 9999-12-31";
    // The date carries ESC and BEL. They must come back as the four-character texts \x1b and \x07;
    // the C++ source doubles each backslash.
    QTest::newRow("clock: escape in the date")
        << clock << QStringList{esc + "]0;x\a", "14:05"} << Output::Read << 2 << "date '\\x1b]0;x\\x07'";
    // U+009B is two bytes in UTF-8, C2 9B, and each byte is shown as \x..; the backslash itself is
    // doubled, and the printable ä passes through unchanged.
    QTest::newRow("clock: C1 control and backslash in COUNT")
        << clock << QStringList{"2026-05-12", "14:05", QString(QChar(0x9b)) + "2J\\ä"} << Output::Read << 2
        << "COUNT '\\xc2\\x9b2J\\\\ä'";
    // Every write to /dev/full fails with ENOSPC, so the program must end with status 1 and the
    // system's wording for that error.
    QTest::newRow("clock: full output") << clock << QStringList{"2026-05-12", "14:05"} << Output::Full << 1
                                        << "writing standard output failed: No space left on device";
    // The buffer fills long before the end of the year; the tool stops there.
    QTest::newRow("clock: full output, a year") << clock << QStringList{"2026-01-01", "00:00", "525600"} << Output::Full
                                                << 1 << "writing standard output failed";
    // With descriptor 1 closed the error is EBADF, reported as "Bad file descriptor".
    QTest::newRow("clock: closed output") << clock << QStringList{"2026-05-12", "14:05"} << Output::Closed << 1
                                          << "writing standard output failed: Bad file descriptor";
    // One rule for numbers: plain decimal digits, no leading zero.
    QTest::newRow("clock: COUNT with a leading zero") << clock << QStringList{"2026-05-12", "14:05", "010"}
                                                      << Output::Read << 2 << "COUNT '010' is not a whole number";
    // "00" falls under the same no-leading-zero rule as "010", so it is refused as a number before
    // any range check.
    QTest::newRow("clock: STEP 00") << clock << QStringList{"2026-05-12", "14:05", "2", "00"} << Output::Read << 2
                                    << "STEP '00' is not a whole number";
    QTest::newRow("clock: COUNT with a sign")
        << clock << QStringList{"2026-05-12", "14:05", "+5"} << Output::Read << 2 << "COUNT '+5' is not a whole number";
    QTest::newRow("clock: COUNT with a blank")
        << clock << QStringList{"2026-05-12", "14:05", " 5"} << Output::Read << 2 << "COUNT ' 5' is not a whole number";
    // And for options: known, each once, with or without a value as they take one.
    QTest::newRow("clock: unknown option") << clock << QStringList{"--bogus", "2026-05-12", "14:05"} << Output::Read
                                           << 2 << "unknown option '--bogus'\nusage: clock-trace";
    QTest::newRow("clock: escape in an option")
        << clock << QStringList{"--" + esc + "[2J"} << Output::Read << 2 << "unknown option '--\\x1b[2J'";
    // Options may come after operands, so the second --day is caught even with the date between
    // the two.
    QTest::newRow("clock: --day twice") << clock << QStringList{"--day", "2026-05-12", "--day"} << Output::Read << 2
                                        << "option '--day' is given twice";
    QTest::newRow("clock: --day with a value")
        << clock << QStringList{"--day=2026-05-12"} << Output::Read << 2 << "option '--day' takes no value";
    // An option after its date still counts, so --day applies here and the row succeeds.
    QTest::newRow("clock: --day after its date")
        << clock << QStringList{"2026-05-12", "--day"} << Output::Read << 0 << "";
    // After "--" no argument counts as an option, and the two operands make an ordinary run.
    QTest::newRow("clock: a date after --")
        << clock << QStringList{"--", "2026-05-12", "14:05"} << Output::Read << 0 << "";
    QTest::newRow("clock: a day") << clock << QStringList{"--day", "2026-05-12"} << Output::Read << 0 << "";
    QTest::newRow("clock: the first day") << clock << QStringList{"--day", "0001-01-01"} << Output::Read << 0 << "";
    // --day counts the operands left after the options; with none, the usage line follows
    // directly.
    QTest::newRow("clock: --day without a date") << clock << QStringList{"--day"} << Output::Read << 2
                                                 << "--day takes one date, got 0 arguments\nusage: clock-trace";
    QTest::newRow("clock: --day with two dates") << clock << QStringList{"--day", "2026-05-12", "2026-05-13"}
                                                 << Output::Read << 2 << "--day takes one date, got 2 arguments";
    QTest::newRow("clock: --day, 30 February") << clock << QStringList{"--day", "2026-02-30"} << Output::Read << 2
                                               << "date '2026-02-30' is no day of the calendar";
    // Its planetary day ends at the next sunrise, in the year 10000.
    QTest::newRow("clock: --day, the last date") << clock << QStringList{"--day", "9999-12-31"} << Output::Read << 2
                                                 << "date '9999-12-31': its planetary day runs past 9999-12-31";
    QTest::newRow("clock: --day, escape in the date")
        << clock << QStringList{"--day", esc + "[2J"} << Output::Read << 2 << "date '\\x1b[2J'";
    QTest::newRow("clock: --day, full output") << clock << QStringList{"--day", "2026-05-12"} << Output::Full << 1
                                               << "writing standard output failed: No space left on device";

    // A place written as latitude, longitude and time zone separated by commas; several rows below
    // reuse it.
    const QString berlin = QStringLiteral("52.52,13.405,Europe/Berlin");
    QTest::newRow("clock: place, one tick")
        << clock << QStringList{"--place", berlin, "2026-05-12", "14:05"} << Output::Read << 0 << "";
    QTest::newRow("clock: place after the times")
        << clock << QStringList{"2026-05-12", "14:05", "--place=" + berlin} << Output::Read << 0 << "";
    // A value starting with "-" given after --place is taken as the place, not read as an option;
    // the next row checks the same with the "=" form.
    QTest::newRow("clock: place, negative coordinates")
        << clock << QStringList{"--place", "-54.8,-68.3,America/Argentina/Ushuaia", "--day", "2026-01-15"}
        << Output::Read << 0 << "";
    QTest::newRow("clock: place=, negative coordinates")
        << clock << QStringList{"--place=-54.8,-68.3,America/Argentina/Ushuaia", "--sun", "2026-01-15", "3"}
        << Output::Read << 0 << "";
    // A row named for polar day, which must still succeed with status 0.
    QTest::newRow("clock: place, polar day")
        << clock << QStringList{"--place", "69.65,18.96,Europe/Oslo", "--day", "2026-06-21"} << Output::Read << 0 << "";
    QTest::newRow("clock: --place without a place")
        << clock << QStringList{"2026-05-12", "14:05", "--place"} << Output::Read << 2
        << "option '--place' needs a value\nusage: clock-trace";
    QTest::newRow("clock: --place twice")
        << clock << QStringList{"--place", berlin, "--place", berlin, "--day", "2026-05-12"} << Output::Read << 2
        << "option '--place' is given twice";
    // --sun and --day together are refused, even with a valid place and date.
    QTest::newRow("clock: --sun with --day") << clock << QStringList{"--place", berlin, "--sun", "--day", "2026-05-12"}
                                             << Output::Read << 2 << "'--day' has no effect with '--sun'";
    // The place parser's German sentence, with „“ quotes and U+2212 minus signs, follows the
    // quoted place; fromUtf8 is needed because the source text is not ASCII.
    QTest::newRow("clock: latitude out of range")
        << clock << QStringList{"--place", "91,13,Europe/Berlin", "--day", "2026-05-12"} << Output::Read << 2
        << QString::fromUtf8("place '91,13,Europe/Berlin': Die Breite „91“ liegt nicht zwischen −90 und 90 Grad.");
    // Only the parser's own sentence is checked here, not the place prefix before it.
    QTest::newRow("clock: longitude out of range")
        << clock << QStringList{"--place=10,181,UTC", "2026-05-12", "14:05"} << Output::Read << 2
        << QString::fromUtf8("Die Länge „181“ liegt nicht zwischen −180 und 180 Grad.");
    QTest::newRow("clock: unknown zone") << clock
                                         << QStringList{"--place", "52,13,Europe/Atlantis", "--sun", "2026-05-12"}
                                         << Output::Read << 2
                                         << QString::fromUtf8(
                                                "Die Zeitzone „Europe/Atlantis“ ist diesem System unbekannt.");
    // The zone part holds ESC, which must reach standard error only as the text \x1b.
    QTest::newRow("clock: place, escape")
        << clock << QStringList{"--place", "52,13," + esc + "[2J", "--sun", "2026-05-12"} << Output::Read << 2
        << "\\x1b[2J";
    // The place's sentence quotes the text once: its backslashes are the quoting's own.
    QTest::newRow("clock: place, escape quoted once")
        << clock << QStringList{"--place", "52,13,Europe/" + esc + "[2J", "--sun", "2026-05-12"} << Output::Read << 2
        << QString::fromUtf8(
               "place '52,13,Europe/\\x1b[2J': Die Zeitzone „Europe/\\x1b[2J“ ist diesem System unbekannt.");
    // A right-to-left override would show "Europe/Atl" and the rest reversed, the sentence's end included.
    QTest::newRow("clock: place, right-to-left override")
        << clock << QStringList{"--place", "52,13,Europe/Atl" + QString(QChar(0x202e)) + "antis", "--sun", "2026-05-12"}
        << Output::Read << 2
        << QString::fromUtf8("place '52,13,Europe/Atl\\xe2\\x80\\xaeantis': Die Zeitzone "
                             "„Europe/Atl\\xe2\\x80\\xaeantis“ ist diesem System unbekannt.");
    // U+2067 is the three UTF-8 bytes E2 81 A7, each shown as \x.. inside the unknown option's
    // name.
    QTest::newRow("clock: right-to-left isolate in an option")
        << clock << QStringList{"--day" + QString(QChar(0x2067))} << Output::Read << 2
        << "unknown option '--day\\xe2\\x81\\xa7'";
    // Text that is not in the three-part form is refused with a sentence starting "Der Ort"; only
    // that start is checked.
    QTest::newRow("clock: unknown town") << clock << QStringList{"--place", "Atlantis am Meer", "--sun", "2026-05-12"}
                                         << Output::Read << 2 << "place 'Atlantis am Meer': Der Ort";
    // --sun needs a place; here it is refused without one.
    QTest::newRow("clock: --sun without a place")
        << clock << QStringList{"--sun", "2026-05-12"} << Output::Read << 2 << "--sun needs --place";
    // DAYS must be 1 or more, unlike COUNT, which accepts 0.
    QTest::newRow("clock: --sun, DAYS 0") << clock << QStringList{"--place", berlin, "--sun", "2026-05-12", "0"}
                                          << Output::Read << 2 << "DAYS '0' is not a whole number from 1";
    // Two days from 9999-12-31 would run into the year 10000.
    QTest::newRow("clock: --sun past 9999") << clock << QStringList{"--place", berlin, "--sun", "9999-12-31", "2"}
                                            << Output::Read << 2 << "DAYS runs past 9999-12-31";
    QTest::newRow("clock: --sun, full output") << clock << QStringList{"--place", berlin, "--sun", "2026-05-12"}
                                               << Output::Full << 1 << "writing standard output failed";
    // In Europe/Berlin the clocks jump from 02:00 to 03:00 on 2026-03-29, so 02:30 never happens
    // there and the time is refused.
    QTest::newRow("clock: place, a time the clock skips")
        << clock << QStringList{"--place", berlin, "2026-03-29", "02:30"} << Output::Read << 2
        << "time 2026-03-29 02:30 does not happen at the place";

    // figure-trace quotes differently from clock-trace: bytes it will not echo are
    // percent-encoded.
    QTest::newRow("figure: list") << figure << QStringList{"--list"} << Output::Read << 0 << "";
    // A known entry name on its own must succeed and print.
    QTest::newRow("figure: entry") << figure << QStringList{"v2"} << Output::Read << 0 << "";
    QTest::newRow("figure: no argument") << figure << QStringList{} << Output::Read << 2
                                         << "expected one argument, got 0\nusage: figure-trace";
    QTest::newRow("figure: two arguments")
        << figure << QStringList{"v2", "v3"} << Output::Read << 2 << "expected one argument, got 2";
    // figure-trace has no --help, so it is refused like any unknown option.
    QTest::newRow("figure: --help") << figure << QStringList{"--help"} << Output::Read << 2
                                    << "unknown option '--help'";
    // A usage error, as everywhere else: status 1 is for lost output.
    QTest::newRow("figure: unknown entry")
        << figure << QStringList{"unknown"} << Output::Read << 2 << "no figure entry named 'unknown'";
    // Entry names must match in full: "lin" is refused even if it begins an entry's name.
    QTest::newRow("figure: prefix of an entry")
        << figure << QStringList{"lin"} << Output::Read << 2 << "no figure entry named 'lin'";
    // ESC, ';' and BEL become %1B, %3B and %07, so "v2\x1b[2J\x1b]0;x\a" comes back as
    // 'v2%1B[2J%1B]0%3Bx%07'.
    QTest::newRow("figure: escape and bell in the entry")
        << figure << QStringList{"v2" + esc + "[2J" + esc + "]0;x\a"} << Output::Read << 2
        << "no figure entry named 'v2%1B[2J%1B]0%3Bx%07'";
    // Echoed raw, a right-to-left override would turn the rest of the line round.
    QTest::newRow("figure: right-to-left override in the entry")
        << figure << QStringList{QString::fromUtf8("v2\u202E1v")} << Output::Read << 2
        << "no figure entry named 'v2%E2%80%AE1v'";
    // The text is read as a figure and refused on its K field. The override inside that field's
    // value is percent-encoded as %E2%80%AE within the German quotes.
    QTest::newRow("figure: right-to-left override in a refused text")
        << figure << QStringList{QString::fromUtf8("konjunktion;S=310;K=\u202EedrE;r=Erde;P=Venus-Erde;n=1;N=20")}
        << Output::Read << 2 << QString::fromUtf8("not a figure: „%E2%80%AEedrE“ ist als „K“ (Körper) nicht lesbar");
    // An unknown option is echoed with the same percent-encoding.
    QTest::newRow("figure: escape in an option")
        << figure << QStringList{"-" + esc + "[31m"} << Output::Read << 2 << "unknown option '-%1B[31m'";
    QTest::newRow("figure: list twice") << figure << QStringList{"--list", "--list"} << Output::Read << 2
                                        << "option '--list' is given twice";
    // --list takes no operand, and the message counts the one given.
    QTest::newRow("figure: list and an entry")
        << figure << QStringList{"--list", "v2"} << Output::Read << 2 << "--list takes no entry, got 1";
    QTest::newRow("figure: list with a value")
        << figure << QStringList{"--list=all"} << Output::Read << 2 << "option '--list' takes no value";
    // A semicolon-separated text that starts with a kind and then has key=value fields is read as
    // a figure of its own rather than an entry name.
    QTest::newRow("figure: own figure") << figure
                                        << QStringList{"konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"}
                                        << Output::Read << 0 << "";
    // Scale S=0 is refused, and the reason is the figure check's German sentence about the range
    // of the scale.
    QTest::newRow("figure: own figure refused")
        << figure << QStringList{"konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"} << Output::Read << 2
        << "not a figure: Der Maßstab muss eine ganze Zahl von 1 bis 100000 sein.";
    // Only the kind is read before the refusal, and it is quoted with the ESC percent-encoded.
    QTest::newRow("figure: own figure, escape in its kind")
        << figure << QStringList{"k" + esc + "[2J;S=310"} << Output::Read << 2 << "„k%1B[2J“ ist keine Figurenart";
    // --text with one entry must succeed and print.
    QTest::newRow("figure: an entry's text") << figure << QStringList{"--text", "v2"} << Output::Read << 0 << "";
    // With the "=" form, the value "lin" is still matched as a whole entry name.
    QTest::newRow("figure: text of no entry")
        << figure << QStringList{"--text=lin"} << Output::Read << 2 << "no figure entry named 'lin'";
    QTest::newRow("figure: text and an entry")
        << figure << QStringList{"--text", "v2", "v3"} << Output::Read << 2 << "--text takes one entry, got 2";
    // --text without a value is refused before any entry is looked up.
    QTest::newRow("figure: text without its entry")
        << figure << QStringList{"--text"} << Output::Read << 2 << "option '--text' needs a value";
    // Both output failures must give status 1 for --list as well as for single entries.
    QTest::newRow("figure: list, full output") << figure << QStringList{"--list"} << Output::Full << 1
                                               << "writing standard output failed: No space left on device";
    QTest::newRow("figure: list, closed output") << figure << QStringList{"--list"} << Output::Closed << 1
                                                 << "writing standard output failed: Bad file descriptor";
    // Only the start of the sentence is checked here, so any reason may follow it.
    QTest::newRow("figure: entry, full output")
        << figure << QStringList{"me_geo"} << Output::Full << 1 << "writing standard output failed";
    QTest::newRow("figure: entry, closed output")
        << figure << QStringList{"v2"} << Output::Closed << 1 << "writing standard output failed";

    // The programs answer these without a window, in German, by the same rules.
    const QString lost = QStringLiteral("Die Ausgabe ließ sich nicht schreiben: ");
    // Both expected texts end in "\n", so the sentence must appear in full and close its line.
    const QString full = lost + QStringLiteral("auf dem Datenträger ist kein Platz mehr.\n");
    const QString closed = lost + QStringLiteral("die Standardausgabe ist geschlossen.\n");
    // zorvane --list must print without a window, as the display variables are removed.
    QTest::newRow("zorvane: list") << zorvane << QStringList{"--list"} << Output::Read << 0 << "";
    // Help, version and list all write to standard output, so each of them must report lost output
    // with status 1.
    QTest::newRow("zorvane: list, full output") << zorvane << QStringList{"--list"} << Output::Full << 1 << full;
    QTest::newRow("zorvane: list, closed output") << zorvane << QStringList{"--list"} << Output::Closed << 1 << closed;
    QTest::newRow("zorvane: help, full output") << zorvane << QStringList{"--help"} << Output::Full << 1 << full;
    // -h is the short spelling of --help and must report the closed output in the same way.
    QTest::newRow("zorvane: help, closed output") << zorvane << QStringList{"-h"} << Output::Closed << 1 << closed;
    QTest::newRow("zorvane: version, full output") << zorvane << QStringList{"--version"} << Output::Full << 1 << full;
    QTest::newRow("velmora: help, full output") << velmora << QStringList{"--help"} << Output::Full << 1 << full;
    QTest::newRow("velmora: help, closed output") << velmora << QStringList{"--help"} << Output::Closed << 1 << closed;
    QTest::newRow("velmora: version, full output") << velmora << QStringList{"--version"} << Output::Full << 1 << full;
    QTest::newRow("velmora: version, closed output") << velmora << QStringList{"-v"} << Output::Closed << 1 << closed;
    // A refusal says nothing on standard output, so a closed one is no loss.
    QTest::newRow("zorvane: refusal, closed output")
        << zorvane << QStringList{"--bogus"} << Output::Closed << 2 << "unbekannte Option „--bogus“";
    // zorvane quotes with \x.. escapes inside German „“ quotes.
    QTest::newRow("zorvane: escape in an export's entry")
        << zorvane << QStringList{"--export", "v" + esc + "[31m2", "a.svg"} << Output::Read << 2
        << "keine Figur „v\\x1b[31m2“";
    // The file name is checked for its extension, and the escaped name must appear in the
    // sentence.
    QTest::newRow("zorvane: escape in an export's file")
        << zorvane << QStringList{"--export", "v2", "a" + esc + "]0;x\a.jpg"} << Output::Read << 2
        << "„a\\x1b]0;x\\x07.jpg“: die Datei muss auf .svg, .png oder .gif enden";
    // The size value is quoted together with its option, as „--size \x1bc“.
    QTest::newRow("zorvane: escape in a size") << zorvane << QStringList{"--export", "v2", "a.png", "--size", esc + "c"}
                                               << Output::Read << 2 << "„--size \\x1bc“";
    // A backslash in the argument is doubled, so an escape it forms cannot be mistaken for one
    // made by quoting.
    QTest::newRow("zorvane: escape and backslash in an option")
        << zorvane << QStringList{"--" + esc + "[2J\\"} << Output::Read << 2 << "unbekannte Option „--\\x1b[2J\\\\“";
    QTest::newRow("velmora: escape in an option") << velmora << QStringList{"--bogus" + esc + "[2J"} << Output::Read
                                                  << 2 << "unbekannte Option „--bogus\\x1b[2J“";
    // The override in the extra argument is shown as its three UTF-8 bytes \xe2\x80\xae.
    QTest::newRow("velmora: right-to-left override in an argument")
        << velmora << QStringList{"txt." + QString(QChar(0x202e)) + "exe"} << Output::Read << 2
        << "überzähliges Argument „txt.\\xe2\\x80\\xaeexe“";
    // U+009B is shown as its UTF-8 bytes \xc2\x9b, as in clock-trace.
    QTest::newRow("velmora: C1 control in an argument") << velmora << QStringList{QString(QChar(0x9b)) + "2J"}
                                                        << Output::Read << 2 << "überzähliges Argument „\\xc2\\x9b2J“";
    // One rule for options: each once, and none that has no effect beside the others.
    QTest::newRow("zorvane: version and list") << zorvane << QStringList{"--version", "--list"} << Output::Read << 2
                                               << "„--version“ und „--list“ schließen einander aus";
    // --size is refused without --export, even beside an otherwise valid --list.
    QTest::newRow("zorvane: list and size")
        << zorvane << QStringList{"--list", "--size", "5"} << Output::Read << 2 << "„--size“ gilt nur mit „--export“";
    QTest::newRow("zorvane: help and export") << zorvane << QStringList{"--help", "--export", "v2", "a.svg"}
                                              << Output::Read << 2 << "„--help“ und „--export“ schließen einander aus";
    QTest::newRow("zorvane: list twice") << zorvane << QStringList{"--list", "--list"} << Output::Read << 2
                                         << "Option „--list“ ist mehrfach angegeben";
    QTest::newRow("zorvane: export twice")
        << zorvane << QStringList{"--export", "v2", "a.svg", "--export", "v3", "b.svg"} << Output::Read << 2
        << "Option „--export“ ist mehrfach angegeben";
    QTest::newRow("zorvane: size twice") << zorvane
                                         << QStringList{"--export", "v2", "a.png", "--size", "5", "--size", "6"}
                                         << Output::Read << 2 << "Option „--size“ ist mehrfach angegeben";
    QTest::newRow("zorvane: figure twice") << zorvane << QStringList{"--figure", "x", "--figure", "y"} << Output::Read
                                           << 2 << "Option „--figure“ ist mehrfach angegeben";
    QTest::newRow("zorvane: figure and export")
        << zorvane << QStringList{"--figure", "x", "--export", "v2", "a.svg"} << Output::Read << 2
        << "„--figure“ und „--export“ schließen einander aus";
    // Durations follow the same digits rule as clock-trace: "05" is refused for its leading zero.
    QTest::newRow("zorvane: duration with a leading zero")
        << zorvane << QStringList{"--export", "v2", "a.gif", "--duration", "05"} << Output::Read << 2
        << "„--duration 05“: erwartet wird eine Zahl von Sekunden";
    QTest::newRow("velmora: tray and help") << velmora << QStringList{"--tray", "--help"} << Output::Read << 2
                                            << "„--tray“ und „--help“ schließen einander aus";
    QTest::newRow("velmora: tray twice") << velmora << QStringList{"--tray", "--tray"} << Output::Read << 2
                                         << "Option „--tray“ ist mehrfach angegeben";
    // -h and --help count as one option, so giving both is "given twice", and the message names
    // the long spelling.
    QTest::newRow("velmora: help in both spellings")
        << velmora << QStringList{"-h", "--help"} << Output::Read << 2 << "Option „--help“ ist mehrfach angegeben";
    QTest::newRow("velmora: version and help") << velmora << QStringList{"--version", "--help"} << Output::Read << 2
                                               << "„--version“ und „--help“ schließen einander aus";
}

// Runs one row: starts the program, waits for it and checks the status, standard error and, where
// output was read, standard output.
void TestArguments::arguments()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(Output, output);
    QFETCH(int, status);
    QFETCH(QString, message);

    // A new process for each row, so no setup carries over from one row to the next.
    QProcess process;
    // Whatever the programs answer here, they answer without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables a program cannot find a display or a platform chosen by the caller,
    // so the --help, --list and --version rows must answer without a window.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    // Relative file names in the arguments, such as a.svg, resolve inside the temporary directory
    // and not inside the build tree.
    process.setWorkingDirectory(QDir::tempPath());
    // The child's standard output is opened on /dev/full, so the test reads nothing from it and
    // every write fails.
    if (output == Output::Full)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    else if (output == Output::Closed)
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    // The tool text is used as the program to start, and the arguments are passed unchanged,
    // without a shell.
    process.start(tool, arguments);
    // Fails the row if the program cannot start or does not end within 60 seconds; errorString
    // says which.
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    // Read once the program has ended; with /dev/full or a closed descriptor 1 the test sees no
    // standard output.
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();

    // A program killed by a signal fails here, before its status is compared.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Prints the standard error next to the two statuses, so a mismatch shows what the program
    // said.
    QVERIFY2(process.exitCode() == status, qPrintable(QString("status %1, expected %2; stderr: %3")
                                                          .arg(process.exitCode())
                                                          .arg(status)
                                                          .arg(QString::fromUtf8(err))));
    // An empty message column means the program must write no bytes at all to standard error.
    if (message.isEmpty())
        QCOMPARE(err, QByteArray());
    else
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
    // Nothing that could drive a terminal reaches it, only whole lines.
    for (const char c : err)
        QVERIFY2(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f), err.constData());
    // Standard error, when not empty, must end on a newline, so the shell prompt starts on a line
    // of its own.
    QVERIFY(err.isEmpty() || err.endsWith('\n'));
    // A refusal comes before any output; a success says something (or, for no tick, nothing).
    if (output == Output::Read && status != 0)
        QCOMPARE(out, QByteArray());
    // value(2) gives an empty string when there are fewer than three arguments. For example,
    // {"--day", "2026-05-12"} must print something, while {"2026-05-12", "14:05", "0"} must print
    // nothing.
    if (output == Output::Read && status == 0)
        QCOMPARE(out.isEmpty(), arguments.value(2) == "0");
}

// Builds main on a QCoreApplication, since the test itself needs no GUI; the .moc include below is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestArguments)
#include "tst_arguments.moc"
