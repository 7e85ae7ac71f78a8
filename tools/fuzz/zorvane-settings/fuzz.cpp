// zorvane's settings file as a user may have edited it, handed over by
// QSettings (its INI format: strings, lists, numbers and serialised values)
// to the function the window reads the figures drawn lately with.
// - Each figure kept reads back as the same figure from its text form and
//   passes the check of its values; the list holds each figure once and at
//   most MaxRecentFigures of them.
// - Each text passed over is said in a sentence a terminal can show; without
//   the key, no figure and no sentence.
// - What was read, kept again and read again, is the same, without a sentence.

#include "figures/figuretext.h"
#include "fuzzing.h"
#include "recentfigures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// A file of its own for each input: QSettings keeps what it read of a path.
// In memory where the system offers it, since QSettings syncs what it writes
// to the disk.
QString freshPath()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/zorvane-settings-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/zorvane-settings-XXXXXX"));
    static long count = 0;
    return folder.path() + QStringLiteral("/%1.conf").arg(++count);
}

std::string listed(const std::vector<zorvane::OwnFigure> &figures)
{
    return zorvane::recentFigureTexts(figures).join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = freshPath();
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly), path.toStdString());
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    zorvane::RecentFigures read;
    bool hasKey = false;
    {
        const QSettings settings(path, QSettings::IniFormat);
        hasKey = settings.contains(zorvane::RecentFiguresKey);
        read = zorvane::readRecentFigures(settings);
    }
    QFile::remove(path);

    for (const QString &problem : read.problems)
        FUZZ_REQUIRE(!problem.isEmpty() && fuzzing::terminalSafe(problem.toStdString()), problem.toStdString());
    if (!hasKey)
        FUZZ_REQUIRE(read.figures.empty() && read.problems.isEmpty(), listed(read.figures));
    FUZZ_REQUIRE(read.figures.size() <= std::size_t(zorvane::MaxRecentFigures), listed(read.figures));
    for (auto it = read.figures.begin(); it != read.figures.end(); ++it) {
        FUZZ_REQUIRE(std::find(std::next(it), read.figures.end(), *it) == read.figures.end(),
                     "twice: " + zorvane::figureText(*it));
        const std::string text = zorvane::figureText(*it);
        FUZZ_REQUIRE(zorvane::figureProblem(*it, zorvane::FigureCheck::Values).empty(), text);
        const zorvane::FigureReading again = zorvane::figureFromText(text, zorvane::FigureCheck::Values);
        FUZZ_REQUIRE(again.figure && *again.figure == *it, text + " reads back as " + again.problem);
    }

    // Kept again, as the window keeps the list after a figure, and read at the next start.
    const QString kept = freshPath();
    {
        QSettings settings(kept, QSettings::IniFormat);
        zorvane::writeRecentFigures(settings, read.figures);
    }
    zorvane::RecentFigures next;
    {
        const QSettings settings(kept, QSettings::IniFormat);
        next = zorvane::readRecentFigures(settings);
    }
    QFile::remove(kept);
    FUZZ_REQUIRE(next.problems.isEmpty(), next.problems.join(u' ').toStdString());
    FUZZ_REQUIRE(next.figures == read.figures, listed(read.figures) + " kept and read as " + listed(next.figures));
    return 0;
}
