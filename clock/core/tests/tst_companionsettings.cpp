/*
 * Tests the companion settings. parseCompanionSettings reads stored key/value entries into
 * CompanionSettings plus problem sentences. entriesOf writes settings back as entries.
 * minuteOfClockTime and clockTimeText convert between "H:MM" text and a minute of the day. A bad
 * entry leaves its setting at the default and yields one sentence naming the key and the value.
 * Entries that parse are still applied.
 */
#include "companionsettings.h"

#include <QTest>

using namespace velmora;

// QTest::addColumn and QFETCH can only carry types registered with the meta-type system.
Q_DECLARE_METATYPE(std::vector<velmora::SettingsEntry>)
Q_DECLARE_METATYPE(velmora::CompanionSettings)

namespace {

using Entries = std::vector<SettingsEntry>;

// Value-initialised settings: the expected result wherever no entry is applied.
CompanionSettings defaults()
{
    return {};
}

// Starts from the defaults and applies one change; the captureless lambdas in the rows convert to
// this function pointer.
CompanionSettings with(void (*change)(CompanionSettings &))
{
    CompanionSettings s;
    change(s);
    return s;
}

}  // namespace

class TestCompanionSettings : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void roundTrip_data();
    void roundTrip();
    void clockTimes_data();
    void clockTimes();
};

void TestCompanionSettings::parse_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<CompanionSettings>("settings");
    // Words each problem sentence must hold, in order; empty: no problem.
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("nothing stored: today's behaviour") << Entries{} << defaults() << QStringList{};
    QTest::newRow("keys of others are left alone")
        << Entries{{"place/name", "Berlin"}, {"x", "y"}} << defaults() << QStringList{};
    // The leading blank in " true" is accepted, so the value is trimmed before it is matched.
    QTest::newRow("all on")
        << Entries{{"notices/enabled", "true"}, {"panel/symbol", "true"}, {"session/autostart", " true"}}
        << with([](CompanionSettings &s) { s.notices.enabled = s.panelSymbol = s.autostart = true; }) << QStringList{};
    // Commas and blanks both separate names. Mars, Venus and Saturn set zero-based positions 2, 5
    // and 6 of the seven flags.
    QTest::newRow("chosen rulers, commas and blanks")
        << Entries{{"notices/hours", "chosen"}, {"notices/rulers", "Mars, Venus Saturn"}}
        << with([](CompanionSettings &s) {
               s.notices.allHours = false;
               s.notices.rulers = {false, false, true, false, false, true, true};
           })
        << QStringList{};
    QTest::newRow("no ruler chosen") << Entries{{"notices/hours", "chosen"}, {"notices/rulers", ""}}
                                     << with([](CompanionSettings &s) {
                                            s.notices.allHours = false;
                                            s.notices.rulers = {};
                                        })
                                     << QStringList{};
    // 22:00 gives 22*60 = 1320 and 7:05 gives 425. A from-minute later than the until-minute is
    // kept as it stands, as a span across midnight.
    QTest::newRow("quiet time across midnight")
        << Entries{{"notices/quietFrom", "22:00"}, {"notices/quietUntil", "7:05"}}
        << with([](CompanionSettings &s) { s.notices.quiet = QuietTime{.fromMinute = 1320, .untilMinute = 425}; })
        << QStringList{};

    // The bad flag falls back to false, and the sentence names that fallback. The valid
    // panel/symbol entry beside it still takes effect.
    QTest::newRow("a flag neither true nor false") << Entries{{"notices/enabled", "ja"}, {"panel/symbol", "true"}}
                                                   << with([](CompanionSettings &s) { s.panelSymbol = true; })
                                                   << QStringList{"notices/enabled", "„ja“", "„false“"};
    QTest::newRow("hours neither all nor chosen")
        << Entries{{"notices/hours", "some"}} << defaults() << QStringList{"notices/hours", "„some“"};
    // One unknown name rejects the whole list, so the rulers stay at their defaults, while
    // notices/hours = chosen still applies.
    QTest::newRow("a ruler that is no planet keeps every ruler")
        << Entries{{"notices/hours", "chosen"}, {"notices/rulers", "Mars,Pluto"}}
        << with([](CompanionSettings &s) { s.notices.allHours = false; }) << QStringList{"notices/rulers", "Pluto"};
    // One bad end drops the whole quiet time, and the sentence says there is none.
    QTest::newRow("quiet time out of range")
        << Entries{{"notices/quietFrom", "25:00"}, {"notices/quietUntil", "07:00"}} << defaults()
        << QStringList{"notices/quietFrom", "„25:00“", "keine Ruhezeit"};
    QTest::newRow("quiet time with minutes out of range")
        << Entries{{"notices/quietFrom", "22:00"}, {"notices/quietUntil", "07:60"}} << defaults()
        << QStringList{"notices/quietUntil", "„07:60“"};
    // A lone end is reported as the other key missing; no quiet time is set.
    QTest::newRow("quiet time with one end")
        << Entries{{"notices/quietFrom", "22:00"}} << defaults() << QStringList{"notices/quietUntil", "fehlt"};
    // ESC and BEL appear as \x escapes inside the quotes.
    QTest::newRow("control characters are not written out as they are")
        << Entries{{"panel/symbol", "\x1b]0;x\x07"}} << defaults() << QStringList{"„\\x1b]0;x\\x07“"};
    // Of 5000 bytes only the first 40 are quoted, then "…".
    QTest::newRow("a long value is cut") << Entries{{"panel/symbol", std::string(5000, 'a')}} << defaults()
                                         << QStringList{QString(40, 'a') + QString::fromUtf8("…“")};
    // Cut between characters, so that the sentence stays UTF-8; U+009B is a
    // control character that some terminals act on.
    QTest::newRow("a long value is cut before a character that does not fit")
        << Entries{{"panel/symbol", std::string(39, 'a') + "ü"}} << defaults()
        << QStringList{"„" + QString(39, 'a') + QString::fromUtf8("…“")};
    // U+009B is two UTF-8 bytes, and both are escaped, not only the lead byte.
    QTest::newRow("C1 control characters are not written out as they are")
        << Entries{{"panel/symbol", "a\xc2\x9b"
                                    "2J"}}
        << defaults() << QStringList{"„a\\xc2\\x9b2J“"};
}

// The settings must match in full. Then there must be either no problem or exactly one sentence.
void TestCompanionSettings::parse()
{
    QFETCH(Entries, entries);
    QFETCH(CompanionSettings, settings);
    QFETCH(QStringList, problems);

    const ParsedSettings parsed = parseCompanionSettings(entries);
    QVERIFY(parsed.settings == settings);
    if (problems.isEmpty()) {
        QVERIFY2(parsed.problems.empty(), parsed.problems.empty() ? "" : parsed.problems.front().c_str());
        return;
    }
    QCOMPARE(parsed.problems.size(), std::size_t(1));
    const QString sentence = QString::fromStdString(parsed.problems.front());
    // Moving `from` past each found word makes the listed words count only in their given order.
    qsizetype from = 0;
    for (const QString &word : problems) {
        const qsizetype found = sentence.indexOf(word, from);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 not after %2 in: %3").arg(word).arg(from).arg(sentence)));
        from = found + word.size();
    }
    // Holds for every row: a raw ESC never reaches the sentence.
    QVERIFY2(!sentence.contains(QChar(0x1b)), qPrintable(sentence));
}

void TestCompanionSettings::roundTrip_data()
{
    QTest::addColumn<CompanionSettings>("settings");
    QTest::newRow("defaults") << defaults();
    QTest::newRow("everything set") << with([](CompanionSettings &s) {
        s.notices.enabled = true;
        s.notices.allHours = false;
        s.notices.rulers = {true, false, false, true, false, false, true};
        s.notices.quiet = QuietTime{.fromMinute = 0, .untilMinute = 1439};
        s.panelSymbol = true;
        s.autostart = true;
    });
    QTest::newRow("no ruler, quiet time in the day") << with([](CompanionSettings &s) {
        s.notices.allHours = false;
        s.notices.rulers = {};
        s.notices.quiet = QuietTime{.fromMinute = 725, .untilMinute = 130};
    });
}

// Writing settings out with entriesOf and parsing them again must yield the same settings with no
// problem.
void TestCompanionSettings::roundTrip()
{
    QFETCH(CompanionSettings, settings);
    const ParsedSettings parsed = parseCompanionSettings(entriesOf(settings));
    QVERIFY(parsed.problems.empty());
    QVERIFY(parsed.settings == settings);
}

void TestCompanionSettings::clockTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minute");  // -1: not a clock time
    QTest::newRow("midnight") << "00:00" << 0;
    QTest::newRow("one digit hour") << "7:05" << 425;
    QTest::newRow("last minute") << "23:59" << 1439;
    // Only minutes 0 to 1439 are clock times, so 24:00 is rejected.
    QTest::newRow("24:00") << "24:00" << -1;
    QTest::newRow("one digit minute") << "7:5" << -1;
    QTest::newRow("three digit hour") << "007:05" << -1;
    QTest::newRow("no colon") << "0700" << -1;
    QTest::newRow("sign") << "-1:00" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestCompanionSettings::clockTimes()
{
    QFETCH(QString, text);
    QFETCH(int, minute);
    // A parsed time must survive clockTimeText and a second parse unchanged: "7:05" gives 425, and
    // its text gives 425 again.
    const std::optional<int> parsed = minuteOfClockTime(text.toStdString());
    QCOMPARE(parsed.value_or(-1), minute);
    if (parsed)
        QCOMPARE(minuteOfClockTime(clockTimeText(*parsed)), parsed);
}

QTEST_APPLESS_MAIN(TestCompanionSettings)
#include "tst_companionsettings.moc"
