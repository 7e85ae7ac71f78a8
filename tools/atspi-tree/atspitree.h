#pragma once
// For tests that check what a screen reader sees of their own window: runs
// atspi_tree.py on the test's process and returns the tree it printed. The
// test's event loop keeps running meanwhile, because it is the test's own
// process that answers the reader over the accessibility bus.
//
// Register such a test with add_program_tests(... ACCESSIBILITY), which runs
// it on a virtual X server inside its own D-Bus session.

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace atspi {

struct Tree {
    QJsonObject root;  // the application; empty when reading failed
    QString error;     // why reading failed
};

// The accessibility tree of the process `pid`, read from outside as a screen
// reader reads it. This process's events are handled meanwhile.
inline Tree readTree(qint64 pid, int timeoutMs = 60000)
{
    QProcess reader;
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    reader.start(QStringLiteral(ATSPI_TREE_SCRIPT), {QStringLiteral("--pid"), QString::number(pid)});
    loop.exec();
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
        return {{}, QStringLiteral("atspi_tree.py did not finish in %1 ms").arg(timeoutMs)};
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return {{},
                QStringLiteral("atspi_tree.py failed (%1): %2")
                    .arg(reader.exitCode())
                    .arg(QString::fromUtf8(reader.readAllStandardError()))};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reader.readAllStandardOutput(), &parseError);
    if (!document.isObject())
        return {{}, QStringLiteral("atspi_tree.py printed no tree: %1").arg(parseError.errorString())};
    return {document.object(), {}};
}

// The accessibility tree of this process.
inline Tree readOwnTree(int timeoutMs = 60000)
{
    return readTree(QCoreApplication::applicationPid(), timeoutMs);
}

// The tree's root, or, when reading failed, an empty object and a warning
// that says why.
inline QJsonObject readOwnTreeRoot()
{
    const Tree tree = readOwnTree();
    if (!tree.error.isEmpty())
        qWarning("%s", qPrintable(tree.error));
    return tree.root;
}

// Every object of the tree for which `matches` holds, in the tree's order.
inline QList<QJsonObject> findAll(const QJsonObject &node, const std::function<bool(const QJsonObject &)> &matches)
{
    QList<QJsonObject> found;
    if (matches(node))
        found << node;
    for (const QJsonValue &child : node.value(QStringLiteral("children")).toArray())
        found << findAll(child.toObject(), matches);
    return found;
}

inline QList<QJsonObject> withRole(const QJsonObject &root, const QString &role)
{
    return findAll(root,
                   [&](const QJsonObject &node) { return node.value(QStringLiteral("role")).toString() == role; });
}

inline QStringList strings(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &value : array.toArray())
        list << value.toString();
    return list;
}

}  // namespace atspi
