#include "commandline.h"

#include "figureexport.h"
#include "figures/figurecatalogue.h"
#include "figures/figuretext.h"
#include "figures/utf8text.h"
#include "planetenversion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace zorvane {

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

QString helpText(const QList<QCommandLineOption> &options)
{
    QStringList synopses;
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? u"-"_s : u"--"_s) + name;
        QString synopsis = names.join(u", "_s);
        if (!option.valueName().isEmpty())
            synopsis += u' ' + option.valueName();
        synopses << synopsis;
    }
    qsizetype width = 0;
    for (const QString &synopsis : synopses)
        width = std::max(width, synopsis.size());

    QString text = u"Aufruf: zorvane [Optionen]\n"
                   u"       zorvane --export EINTRAG|TEXT DATEI [--size PIXEL] [--duration SEKUNDEN]\n"
                   u"       zorvane --export EINTRAG|TEXT DATEI [--size PIXEL] --view X,Y,ZOOM\n"
                   u"       zorvane --figure TEXT\n"
                   u"Bahnfiguren: 56 Figuren der Planeten auf idealisierten Bahnen, in neun\n"
                   u"Planetenmenüs, Strecke für Strecke gezeichnet.\n"
                   u"\n"
                   u"Optionen:\n"_s;
    for (qsizetype i = 0; i < options.size(); ++i)
        text += u"  "_s + synopses[i].leftJustified(width + 2) + options[i].description() + u'\n';
    text += u"\n"
            u"Jede Option steht höchstens einmal. --help, --version, --list, --figure und\n"
            u"--export schließen einander aus, --size, --duration und --view gelten nur mit\n"
            u"--export, --view nur in eine .svg- oder .png-Datei.\n"
            u"Zahlen bestehen aus den Ziffern 0 bis 9, ohne Vorzeichen, Leerzeichen und\n"
            u"führende Null; SEKUNDEN, X, Y und ZOOM dürfen einen Dezimalpunkt haben.\n"
            u"\n"
            u"Dazu gelten die Optionen von Qt, etwa -platform NAME oder -style NAME;\n"
            u"siehe zorvane(1).\n"_s;
    return text;
}

CommandLine exiting(int status, const QString &output, const QString &error)
{
    CommandLine line;
    line.action = CommandLine::Action::Exit;
    line.exitStatus = status;
    line.output = output;
    line.error = error;
    return line;
}

CommandLine printing(const QString &output)
{
    return exiting(0, output, {});
}

// An argument as a terminal can show it without acting on it: control
// characters (C0, DEL and C1) and direction controls (the core's rule,
// utf8text.h) as \xNN of their UTF-8 bytes, a backslash as \\. A figure's
// text is quoted by the core's sentences themselves, and not again here.
QString printable(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c == u'\\') {
            shown += u"\\\\"_s;
        } else if (c.category() == QChar::Other_Control || isBidiControl(c.unicode())) {
            for (const char byte : QString(c).toUtf8())
                shown += u"\\x%1"_s.arg(uchar(byte), 2, 16, QChar(u'0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

CommandLine failure(const QString &reason)
{
    return exiting(UsageStatus, {}, u"zorvane: %1\n„zorvane --help“ zeigt die Optionen.\n"_s.arg(reason));
}

// Why an --export names no figure, for a reading that found none. A figure's
// text (it holds an "=") is read as the dialog reads it, and its sentence
// quotes it already.
QString entryProblem(const QString &entryName, const SourceReading &reading)
{
    if (looksLikeFigureText(entryName.toStdString()))
        return u"keine Figur: %1"_s.arg(QString::fromStdString(reading.problem));
    for (const MenuItem &item : menuItems())
        if (item.name == entryName.toStdString())
            return u"„%1“ ist ein Trennstrich im Menü, keine Figur"_s.arg(printable(entryName));
    return u"keine Figur „%1“; „zorvane --list“ zeigt die Figuren"_s.arg(printable(entryName));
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

bool isAnimation(const QString &path)
{
    return path.endsWith(u".gif"_s, Qt::CaseInsensitive)
           && !QFileInfo(path).fileName().startsWith(u".gif"_s, Qt::CaseInsensitive);
}

// Seconds as a decimal number with a point, 1 to 600; none for anything else.
// As every number here: plain decimal digits, no sign, blank or leading zero.
std::optional<double> animationSeconds(const QString &text)
{
    static const QRegularExpression decimal(u"^(0|[1-9][0-9]*)(\\.[0-9]+)?$"_s);
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    const double seconds = text.toDouble();
    if (!(seconds >= ShortestAnimationSeconds && seconds <= LongestAnimationSeconds))
        return std::nullopt;
    return seconds;
}

// A decimal number with a point, as SEKUNDEN is written; none for anything else.
std::optional<double> decimalNumber(const QString &text)
{
    static const QRegularExpression decimal(u"^(0|[1-9][0-9]*)(\\.[0-9]+)?$"_s);
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// --view X,Y,ZOOM: three decimal numbers, the zoom from 1 to 1000. A centre
// beyond the figure's edge is moved onto it, as in the window.
std::optional<UnitView> unitView(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<double> x = decimalNumber(parts[0]), y = decimalNumber(parts[1]),
                                zoom = decimalNumber(parts[2]);
    if (!x || !y || !zoom || !(*zoom >= SmallestZoom && *zoom <= LargestZoom))
        return std::nullopt;
    return UnitView{*x, *y, *zoom};
}

// Plain decimal digits without a leading zero ("0" itself is one), as every
// number on the command line is written; none for anything else.
std::optional<int> plainNumber(const QString &text)
{
    if (text.isEmpty() || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool fits = false;
    const int value = text.toInt(&fits);
    return fits ? std::optional(value) : std::nullopt;
}

// The program's own options as given, in order, each as first typed; Qt's
// are left out.
QStringList givenOptions(const QCommandLineParser &parser, const QList<QCommandLineOption> &own)
{
    QStringList given;
    for (const QString &name : parser.optionNames())
        for (const QCommandLineOption &option : own)
            if (option.names().contains(name))
                given << u"--"_s + option.names().constLast();
    return given;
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

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Zeigt diese Hilfe und endet."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Zeigt die Versionsnummer und endet."_s);
    const QCommandLineOption list(u"list"_s, u"Listet die Figuren: Menü, Eintrag und Titel."_s);
    const QCommandLineOption exportTo(u"export"_s,
                                      u"Schreibt die Figur ohne Fenster in DATEI (.svg, .png oder .gif, wachsend)."_s,
                                      u"EINTRAG|TEXT DATEI"_s);
    const QCommandLineOption size(
        u"size"_s,
        u"Bildgröße für --export (1 bis %1, .gif bis %2, sonst %3)."_s.arg(LargestExportSidePixels)
            .arg(LargestAnimationSidePixels)
            .arg(DefaultExportSidePixels),
        u"PIXEL"_s);
    const QCommandLineOption duration(
        u"duration"_s,
        u"Dauer einer .gif-Animation in Sekunden (1 bis %1, sonst %2)."_s.arg(int(LongestAnimationSeconds))
            .arg(int(DefaultAnimationSeconds)),
        u"SEKUNDEN"_s);
    const QCommandLineOption figure(u"figure"_s, u"Zeichnet beim Start die Figur dieses Figurentexts."_s, u"TEXT"_s);
    const QCommandLineOption view(
        u"view"_s,
        u"Für --export nur die Ansicht um X,Y (in Einheiten der Figur), ZOOM-fach (1 bis %1)."_s.arg(int(LargestZoom)),
        u"X,Y,ZOOM"_s);
    const QList<QCommandLineOption> options{help, version, list, exportTo, size, duration, view, figure};
    parser.addOptions(options);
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
    // that it would have no effect with.
    const QStringList given = givenOptions(parser, options);
    for (const QString &option : given)
        if (given.count(option) > 1)
            return failure(u"Option „%1“ ist mehrfach angegeben"_s.arg(option));
    if (parser.isSet(size) && !parser.isSet(exportTo))
        return failure(u"„--size“ gilt nur mit „--export“"_s);
    if (parser.isSet(duration) && !parser.isSet(exportTo))
        return failure(u"„--duration“ gilt nur mit „--export“ in eine .gif-Datei"_s);
    if (parser.isSet(view) && !parser.isSet(exportTo))
        return failure(u"„--view“ gilt nur mit „--export“ in eine .svg- oder .png-Datei"_s);
    QStringList modes = given;
    modes.removeAll(u"--size"_s);
    modes.removeAll(u"--duration"_s);
    modes.removeAll(u"--view"_s);
    if (modes.size() > 1)
        return failure(u"„%1“ und „%2“ schließen einander aus"_s.arg(modes[0], modes[1]));

    QStringList stray = parser.positionalArguments();
    // --export's second value, its file, stands on its own.
    QString exportFile;
    if (parser.isSet(exportTo) && !stray.isEmpty())
        exportFile = stray.takeFirst();
    if (!stray.isEmpty())
        return failure(
            (stray.size() == 1 ? u"überzähliges Argument %1"_s : u"überzählige Argumente %1"_s).arg(quoted(stray)));
    if (parser.isSet(help))
        return printing(helpText(options));
    if (parser.isSet(version))
        return printing(u"zorvane " PLANETEN_VERSION "\n"_s);
    if (parser.isSet(list))
        return printing(QString::fromStdString(entryListing()));
    if (!parser.isSet(exportTo)) {
        CommandLine opening;
        if (parser.isSet(figure)) {
            FigureReading reading = figureFromText(parser.value(figure).toStdString());
            if (!reading.figure)
                // The core's sentence quotes the text already, by the rule for outside text.
                return failure(u"„--figure“: keine Figur: %1"_s.arg(QString::fromStdString(reading.problem)));
            opening.startFigure = FigureSource(std::move(*reading.figure));
        }
        return opening;
    }

    CommandLine exporting;
    exporting.action = CommandLine::Action::Export;
    exporting.exportFile = exportFile;
    const SourceReading reading = figureSourceOf(parser.value(exportTo).toStdString());
    if (!reading.source)
        return failure(entryProblem(parser.value(exportTo), reading));
    exporting.exportFigure = reading.source;
    if (exportFile.isEmpty())
        return failure(u"„--export“ verlangt einen Eintrag und eine Datei"_s);
    const bool animation = isAnimation(exportFile);
    if (!figureFormatOf(exportFile.toStdString()) && !animation)
        return failure(u"„%1“: die Datei muss auf .svg, .png oder .gif enden"_s.arg(printable(exportFile)));
    if (parser.isSet(duration) && !animation)
        return failure(u"„--duration“ gilt nur mit „--export“ in eine .gif-Datei"_s);
    if (parser.isSet(view)) {
        if (animation)
            return failure(u"„--view“ gilt nur mit „--export“ in eine .svg- oder .png-Datei"_s);
        exporting.exportView = unitView(parser.value(view));
        if (!exporting.exportView)
            return failure(u"„--view %1“: erwartet werden X,Y,ZOOM, drei Zahlen mit Dezimalpunkt, "
                           u"ZOOM von 1 bis %2, etwa 155,80.5,12"_s.arg(printable(parser.value(view)))
                               .arg(int(LargestZoom)));
    }
    const int largest = animation ? LargestAnimationSidePixels : LargestExportSidePixels;
    exporting.exportSidePixels = std::min(DefaultExportSidePixels, largest);
    if (parser.isSet(size)) {
        const QString value = parser.value(size);
        const std::optional<int> pixels = plainNumber(value);
        if (!pixels || *pixels < 1 || *pixels > largest)
            return failure(
                u"„--size %1“: erwartet wird eine ganze Zahl von 1 bis %2"_s.arg(printable(value)).arg(largest));
        exporting.exportSidePixels = *pixels;
    }
    if (animation) {
        exporting.exportSeconds = DefaultAnimationSeconds;
        if (parser.isSet(duration)) {
            const std::optional<double> seconds = animationSeconds(parser.value(duration));
            if (!seconds)
                return failure(u"„--duration %1“: erwartet wird eine Zahl von Sekunden von 1 bis %2, etwa 12.5"_s
                                   .arg(printable(parser.value(duration)))
                                   .arg(int(LongestAnimationSeconds)));
            exporting.exportSeconds = *seconds;
        }
    }
    return exporting;
}

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parseCommandLine(arguments);
}

CommandLine exported(const CommandLine &commandLine, const QString &problem)
{
    if (problem.isEmpty())
        return exiting(0, {}, {});
    return exiting(1, {},
                   u"zorvane: %1 nicht geschrieben: %2\n"_s.arg(printable(commandLine.exportFile), printable(problem)));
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
            u"zorvane: Die Ausgabe ließ sich nicht schreiben: %1.\n"_s.arg(outputLost(error)).toUtf8().constData(),
            stderr);
        return 1;
    }
    std::fputs(commandLine.error.toUtf8().constData(), stderr);
    return commandLine.exitStatus;
}

}  // namespace zorvane
