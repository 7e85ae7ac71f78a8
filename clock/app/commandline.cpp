#include "commandline.h"

#include "planetenversion.h"
#include "quotedtext.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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
constexpr std::array QtFlags{"reverse", "widgetcount", "testability", "nograb", "dograb"};

// Two options of its own: a table-driven layout would be longer than the text.
constexpr QStringView HelpText = u"Aufruf: velmora [Optionen]\n"
                                 u"Planetenuhr: Tagesplanet, Planetenstunde, Organuhr und Tierkreiszeichen der Sonne\n"
                                 u"für die aktuelle Ortszeit.\n"
                                 u"\n"
                                 u"Optionen:\n"
                                 u"      --tray     Startet als Symbol in der Leiste, ohne Fenster, wenn die\n"
                                 u"                 Arbeitsfläche eine Leiste für Symbole hat.\n"
                                 u"  -h, --help     Zeigt diese Hilfe und endet.\n"
                                 u"  -v, --version  Zeigt die Versionsnummer und endet.\n"
                                 u"\n"
                                 u"Jede Option steht allein und höchstens einmal.\n"
                                 u"\n"
                                 u"Dazu gelten die Optionen von Qt, etwa -platform NAME oder -style NAME;\n"
                                 u"siehe velmora(1).\n";

CommandLine printing(const QString &output)
{
    return {.action = CommandLine::Action::Exit, .exitStatus = 0, .output = output, .error = {}};
}

// An argument as a terminal can show it without acting on it, as the place
// and settings messages show theirs: control characters (C0, DEL and C1) and
// bidirectional controls as \xNN of their UTF-8 bytes, a backslash as \\.
QString printable(const QString &text)
{
    return QString::fromStdString(printableText(text.toStdString()));
}

// Why standard output lost what was written to it, in German.
QString outputLost(int error)
{
    switch (error) {
    case ENOSPC:
        return u"auf dem Datenträger ist kein Platz mehr"_s;
    case EBADF:
        return u"die Standardausgabe ist geschlossen"_s;
    default:
        return u"Systemfehler Nr. %1"_s.arg(error);
    }
}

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
    for (const QString &argument : arguments.sliced(1)) {
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (argument.startsWith(u'-') && bare == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

QString quoted(const QStringList &items)
{
    QStringList out;
    for (const QString &item : items)
        out << u"„%1“"_s.arg(printable(item));
    return out.join(u", "_s);
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption tray(u"tray"_s);
    parser.addOptions({help, version, tray});
    const auto addHidden = [&parser](const char *name, const QString &valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char *name : QtOptionsWithValue)
        addHidden(name, u"WERT"_s);
    for (const char *name : QtFlags)
        addHidden(name, {});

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
        const QString option = complaint.section(u'\'', 1, 1);
        return failure(complaint.startsWith(u"Missing"_s) ? u"Option „%1“ verlangt einen Wert"_s.arg(printable(option))
                                                          : u"Option „%1“ nimmt keinen Wert"_s.arg(printable(option)));
    }
    // One rule for all options: each at most once, and none beside another
    // that it would have no effect with. Qt's own are Qt's business.
    QStringList given;
    for (const QString &name : parser.optionNames())
        for (const QCommandLineOption &option : {help, version, tray})
            if (option.names().contains(name))
                given << u"--"_s + option.names().constLast();
    for (const QString &option : given)
        if (given.count(option) > 1)
            return failure(u"Option „%1“ ist mehrfach angegeben"_s.arg(option));
    if (given.size() > 1)
        return failure(u"„%1“ und „%2“ schließen einander aus"_s.arg(given[0], given[1]));
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty())
        return failure(
            (stray.size() == 1 ? u"überzähliges Argument %1"_s : u"überzählige Argumente %1"_s).arg(quoted(stray)));
    if (parser.isSet(help))
        return printing(HelpText.toString());
    if (parser.isSet(version))
        return printing(u"velmora " PLANETEN_VERSION "\n"_s);
    return {.action = CommandLine::Action::OpenWindow,
            .tray = parser.isSet(tray),
            .exitStatus = 0,
            .output = {},
            .error = {}};
}

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parseCommandLine(arguments);
}

int answer(const CommandLine &commandLine)
{
    std::fputs(commandLine.output.toUtf8().constData(), stdout);
    // A full disk or a closed descriptor shows when the buffer is flushed;
    // what was asked for did not arrive, which is no success.
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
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
