/*
 * Turns the program's arguments into a CommandLine, before any application object exists.
 * QCommandLineParser learns the program's own options and, hidden, Qt's own, so that those pass
 * unremarked. The checks then run in a fixed order: unknown options, a missing or unwanted value,
 * repeated options, two modes together, a companion without --calendar, and stray arguments. Each
 * failure is a German message with status 2. --help and --version become text to print, and
 * --calendar goes through calendarOrder; anything else opens the window. answer then prints the
 * result.
 */
#include "commandline.h"

#include "hourcalendar.h"
#include "planetenversion.h"
#include "quotedtext.h"
#include "rulersearch.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

// Misused command lines end with this status, as the shell's own builtins do.
constexpr int UsageStatus = 2;

// Qt's own options, which QApplication takes out of the arguments itself
// (QGuiApplication, QApplication and the X11 platform document them). The
// parser knows them only so as not to call them unknown.
constexpr std::array QtOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual",
};
// An empty value name makes these flags, so the parser reports a value given to one, as in
// -reverse=1.
constexpr std::array QtFlags{"reverse", "widgetcount", "testability", "nograb", "dograb"};

// A few options of its own: a table-driven layout would be longer than the text.
constexpr QStringView HelpText = u"Aufruf: velmora [Optionen]\n"
                                 u"Planetenuhr: Tagesplanet, Planetenstunde, Organuhr und Tierkreiszeichen der Sonne\n"
                                 u"für die aktuelle Ortszeit.\n"
                                 u"\n"
                                 u"Optionen:\n"
                                 u"      --tray     Startet als Symbol in der Leiste, ohne Fenster, wenn die\n"
                                 u"                 Arbeitsfläche eine Leiste für Symbole hat.\n"
                                 u"      --calendar DATEI [--from JJJJ-MM-TT] [--days N] [--rulers PLANETEN]\n"
                                 u"                 Schreibt die Planetenstunden am Ort der Uhr als Kalenderdatei\n"
                                 u"                 (iCalendar), ohne Fenster: N Tage (1 bis 366, sonst 7) ab dem\n"
                                 u"                 Datum (sonst heute), alle Stunden oder nur die der Planeten,\n"
                                 u"                 mit Kommas getrennt (etwa Jupiter,Venus).\n"
                                 u"  -h, --help     Zeigt diese Hilfe und endet.\n"
                                 u"  -v, --version  Zeigt die Versionsnummer und endet.\n"
                                 u"\n"
                                 u"Jede Option steht höchstens einmal; --from, --days und --rulers gelten nur\n"
                                 u"mit --calendar, die übrigen stehen allein.\n"
                                 u"\n"
                                 u"Dazu gelten die Optionen von Qt, etwa -platform NAME oder -style NAME;\n"
                                 u"siehe velmora(1).\n";

// An Exit with status 0 whose text answer writes to standard output.
CommandLine printing(const QString &output)
{
    return {.action = CommandLine::Action::Exit, .exitStatus = 0, .output = output, .error = {}};
}

// An argument as a terminal can show it without acting on it, as the place
// and settings messages show theirs: control characters (C0, DEL and C1) and
// bidirectional controls as \xNN of their UTF-8 bytes, a backslash as \\.
QString printable(const QString &text)
{
    // Goes through a UTF-8 std::string so that printableText sees and escapes the bytes.
    return QString::fromStdString(printableText(text.toStdString()));
}

// Why standard output lost what was written to it, in German.
QString outputLost(int error)
{
    // Callers pass errno as it stood right after the failed flush; codes without their own text
    // are shown by number.
    switch (error) {
    case ENOSPC:
        return u"auf dem Datenträger ist kein Platz mehr"_s;
    case EBADF:
        return u"die Standardausgabe ist geschlossen"_s;
    default:
        return u"Systemfehler Nr. %1"_s.arg(error);
    }
}

// Status 2 with nothing for standard output; the reason arrives already made printable by its
// caller.
CommandLine failure(const QString &reason)
{
    return {.action = CommandLine::Action::Exit,
            .exitStatus = UsageStatus,
            .output = {},
            .error = u"velmora: %1\n„velmora --help“ zeigt die Optionen.\n"_s.arg(reason)};
}

// The parser names an unknown option without its dashes; show it as typed.
QString asTyped(const QString &name, const QStringList &arguments)
{
    // The program's name is skipped. Each argument is cut at its first '=' and stripped of every
    // leading dash before comparing, so for "--colour=red" and the parser's "colour" the answer is
    // "--colour". Without a match the bare name comes back.
    for (const QString &argument : arguments.sliced(1)) {
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (argument.startsWith(u'-') && bare == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

// A number as the programs write them: decimal digits, no sign, no blank,
// no leading zero.
std::optional<int> plainNumber(const QString &text)
{
    // Nine digits at most keeps the value below 10^9, so the sum never overflows an int. "0"
    // passes as 0, but "07", "+7" and " 7" do not.
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<std::chrono::local_days> isoDate(const QString &text)
{
    using namespace std::chrono;
    // Compiled once for all calls. The pattern fixes the offsets read below: year at 0–3, month at
    // 5–6, day at 8–9. date.ok() then rejects a well-formed date that does not exist, such as
    // 2023-02-30.
    static const QRegularExpression form(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}$"_s);
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const year_month_day date{year{text.first(4).toInt()}, month{text.sliced(5, 2).toUInt()},
                              day{text.sliced(8, 2).toUInt()}};
    if (!date.ok())
        return std::nullopt;
    return local_days{date};
}

QString quoted(const QStringList &items)
{
    // Each item escaped and set in German quotes, then joined with ", ".
    QStringList out;
    for (const QString &item : items)
        out << u"„%1“"_s.arg(printable(item));
    return out.join(u", "_s);
}

// --calendar and its companions, their values checked before anything is reckoned.
CommandLine calendarOrder(const QString &path, const std::optional<QString> &from, const std::optional<QString> &days,
                          const std::optional<QString> &rulers)
{
    // --days is checked before --from because the date's stretch check needs the count of days,
    // whether given or the default 7. "--calendar=" arrives here as an empty path and fails.
    CommandLine order;
    order.action = CommandLine::Action::WriteCalendar;
    if (path.isEmpty())
        return failure(u"Option „--calendar“ verlangt den Namen einer Datei"_s);
    order.calendar.path = path;
    if (days) {
        const std::optional<int> count = plainNumber(*days);
        if (!count || *count < 1 || *count > MostCalendarDays)
            return failure(u"„--days %1“: die Zahl der Tage ist eine ganze Zahl von 1 bis %2"_s.arg(printable(*days))
                               .arg(MostCalendarDays));
        order.calendar.days = *count;
    }
    if (from) {
        order.calendar.from = isoDate(*from);
        if (!order.calendar.from)
            return failure(u"„--from %1“ ist kein Datum der Form JJJJ-MM-TT"_s.arg(printable(*from)));
        if (const std::string problem = calendarStretchProblem(*order.calendar.from, order.calendar.days);
            !problem.empty())
            return failure(u"„--from %1“: %2"_s.arg(printable(*from), QString::fromStdString(problem)));
    }
    if (rulers) {
        const std::string list = rulers->toStdString();
        // A name that rulerNamed does not know fails the whole order. Repeats are dropped and the
        // first order is kept, so "Venus,Jupiter,Venus" keeps Venus and Jupiter. The view that is
        // stored is the one rulerNamed returns, not `name`, which points into `list`; `list` ends
        // with this function.
        for (const std::string_view name : splitRulerList(list)) {
            const std::optional<std::string_view> ruler = rulerNamed(name);
            if (!ruler)
                return failure(u"„--rulers“: „%1“ ist keiner der Planeten Sonne, Mond, Mars, Merkur, Jupiter, "
                               u"Venus, Saturn"_s.arg(printable(QString::fromStdString(std::string(name)))));
            if (std::find(order.calendar.rulers.begin(), order.calendar.rulers.end(), *ruler)
                == order.calendar.rulers.end())
                order.calendar.rulers.push_back(*ruler);
        }
    }
    return order;
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // Each option is kept so that the checks below can ask about it by object.
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption tray(u"tray"_s);
    const QCommandLineOption calendar(u"calendar"_s, QString(), u"DATEI"_s);
    const QCommandLineOption from(u"from"_s, QString(), u"JJJJ-MM-TT"_s);
    const QCommandLineOption days(u"days"_s, QString(), u"N"_s);
    const QCommandLineOption rulers(u"rulers"_s, QString(), u"PLANETEN"_s);
    parser.addOptions({help, version, tray, calendar, from, days, rulers});
    const auto addHidden = [&parser](const char *name, const QString &valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    // Qt's options are known only so that they are not called unknown; they stay out of the help.
    for (const char *name : QtOptionsWithValue)
        addHidden(name, u"WERT"_s);
    for (const char *name : QtFlags)
        addHidden(name, {});

    // parse() also fails on unknown options. They are checked first, so that they get their own
    // message naming every one.
    const bool parsed = parser.parse(arguments);
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        QStringList typed;
        for (const QString &name : unknown)
            typed << asTyped(name, arguments);
        return failure(
            (typed.size() == 1 ? u"unbekannte Option %1"_s : u"unbekannte Optionen %1"_s).arg(quoted(typed)));
    }
    if (!parsed) {
        // The parser's other complaints name one option, in quotes.
        const QString complaint = parser.errorText();
        // The option's name is the text between the first two apostrophes of the parser's error. A
        // text starting "Missing" means a value was lacking; any other is taken as a value given
        // to a flag.
        const QString option = complaint.section(u'\'', 1, 1);
        return failure(complaint.startsWith(u"Missing"_s) ? u"Option „%1“ verlangt einen Wert"_s.arg(printable(option))
                                                          : u"Option „%1“ nimmt keinen Wert"_s.arg(printable(option)));
    }
    // One rule for all options: each at most once, and none beside another
    // that it would have no effect with. Qt's own are Qt's business.
    const std::array own{help, version, tray, calendar, from, days, rulers};
    // optionNames() lists each use, repeats included. Every name is mapped to the option's last
    // name with "--", so "-h --help" gives "--help" twice and is refused as repeated.
    QStringList given;
    for (const QString &name : parser.optionNames())
        for (const QCommandLineOption &option : own)
            if (option.names().contains(name))
                given << u"--"_s + option.names().constLast();
    for (const QString &option : given)
        if (given.count(option) > 1)
            return failure(u"Option „%1“ ist mehrfach angegeben"_s.arg(option));
    // Everything but the three companions is a mode. "--tray --help" fails with "„--tray“ und
    // „--help“ schließen einander aus".
    QStringList modes;
    for (const QString &option : given)
        if (option != u"--from"_s && option != u"--days"_s && option != u"--rulers"_s)
            modes << option;
    if (modes.size() > 1)
        return failure(u"„%1“ und „%2“ schließen einander aus"_s.arg(modes[0], modes[1]));
    // Without --calendar, every option left in `given` is a companion, and the first one fails.
    if (!parser.isSet(calendar))
        for (const QString &option : given)
            if (!modes.contains(option))
                return failure(u"„%1“ gilt nur mit „--calendar“"_s.arg(option));
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty())
        return failure(
            (stray.size() == 1 ? u"überzähliges Argument %1"_s : u"überzählige Argumente %1"_s).arg(quoted(stray)));
    if (parser.isSet(help))
        return printing(HelpText.toString());
    if (parser.isSet(version))
        return printing(u"velmora " PLANETEN_VERSION "\n"_s);
    if (parser.isSet(calendar))
        return calendarOrder(parser.value(calendar),
                             parser.isSet(from) ? std::optional(parser.value(from)) : std::nullopt,
                             parser.isSet(days) ? std::optional(parser.value(days)) : std::nullopt,
                             parser.isSet(rulers) ? std::optional(parser.value(rulers)) : std::nullopt);
    // Only --tray, or no option, reaches this point.
    return {.action = CommandLine::Action::OpenWindow,
            .tray = parser.isSet(tray),
            .exitStatus = 0,
            .output = {},
            .error = {}};
}

// Arguments are decoded in the locale's 8-bit encoding, as Qt does for its application object.
CommandLine parseCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parseCommandLine(arguments);
}

int answer(const CommandLine &commandLine)
{
    // Output comes first and is flushed, so a failure to write it is known before the status is
    // chosen.
    std::fputs(commandLine.output.toUtf8().constData(), stdout);
    // A full disk or a closed descriptor shows when the buffer is flushed;
    // what was asked for did not arrive, which is no success.
    const bool flushed = std::fflush(stdout) == 0;
    // errno is read at once, before ferror or the next fputs can change it.
    const int error = errno;
    // A failed write replaces both the status, with 1, and the message meant for standard error,
    // which is then never printed.
    if (!flushed || std::ferror(stdout)) {
        std::fputs(
            u"velmora: Die Ausgabe ließ sich nicht schreiben: %1.\n"_s.arg(outputLost(error)).toUtf8().constData(),
            stderr);
        return 1;
    }
    std::fputs(commandLine.error.toUtf8().constData(), stderr);
    return commandLine.exitStatus;
}

}  // namespace velmora
