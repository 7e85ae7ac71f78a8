#pragma once

// What clock-trace prints, as the tests read it: one list of tab-separated
// fields a line. A run that does not end with the status asked for ends the
// test, since nothing after it could be compared.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace velmora::testing {

inline QList<QStringList> traceLines(const QString &program, const QStringList &arguments, int status = 0)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != status)
        qFatal("%s %s: status %d, not %d", qPrintable(program), qPrintable(arguments.join(' ')), process.exitCode(),
               status);
    QList<QStringList> lines;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            lines << QString::fromUtf8(line).split('\t');
    return lines;
}

}  // namespace velmora::testing
