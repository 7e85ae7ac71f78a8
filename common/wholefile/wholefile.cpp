#include "wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace planeten {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString shown(const QByteArray &encodedPath)
{
    return shown(QFile::decodeName(encodedPath));
}

// ENAMETOOLONG stands for two limits: of one name, and of the whole path.
QString whichIsTooLong(const QByteArray &path)
{
    for (const QByteArray &name : path.split('/')) {
        if (name.size() > NAME_MAX) {
            QString start = QFile::decodeName(name).left(40);
            return u"Der Name „%1…“ ist zu lang: ein Datei- oder Ordnername hat höchstens %2 Bytes, dieser %3."_s
                .arg(start)
                .arg(NAME_MAX)
                .arg(name.size());
        }
    }
    if (path.size() >= PATH_MAX)
        return u"Der Pfad ist zu lang: er darf höchstens %1 Bytes haben, dieser hat %2."_s.arg(PATH_MAX - 1)
            .arg(path.size());
    return u"Ein Name in „%1“ ist für diesen Datenträger zu lang."_s.arg(shown(path));
}

// What is wrong with a folder the file would go into, judged from what is there.
QString folderProblem(const QString &folder)
{
    QFileInfo existing(folder);
    while (!existing.exists() && existing.absoluteFilePath() != existing.absolutePath())
        existing = QFileInfo(existing.absolutePath());
    if (existing.exists() && !existing.isDir())
        return u"„%1“ ist kein Ordner."_s.arg(shown(existing.absoluteFilePath()));
    return u"Den Ordner „%1“ gibt es nicht."_s.arg(shown(folder));
}

// A failed system call in German, naming the real reason.
QString reasonFor(int error, const QByteArray &file, const QByteArray &folder)
{
    switch (error) {
    case ENOSPC:
        return u"Auf dem Datenträger ist kein Platz mehr."_s;
    case EDQUOT:
        return u"Ihr Speicherplatz auf dem Datenträger ist aufgebraucht (Kontingent erschöpft)."_s;
    case EFBIG:
        return u"Die Datei würde größer, als das System einer Datei erlaubt."_s;
    case EROFS:
        return u"Der Datenträger des Ordners „%1“ ist schreibgeschützt."_s.arg(shown(folder));
    case EACCES:
    case EPERM:
        return u"Im Ordner „%1“ dürfen Sie keine Dateien anlegen."_s.arg(shown(folder));
    case ENAMETOOLONG:
        return whichIsTooLong(file);
    case ENOENT:
    case ENOTDIR:
        return folderProblem(QFile::decodeName(folder));
    case ELOOP:
        return u"Der Weg zu „%1“ führt über zu viele Verknüpfungen."_s.arg(shown(file));
    case EIO:
        return u"Der Datenträger meldet einen Lese- oder Schreibfehler."_s;
    case EMFILE:
    case ENFILE:
        return u"Es sind zu viele Dateien geöffnet."_s;
    default:
        return u"Die Datei „%1“ ließ sich nicht schreiben (Systemfehler Nr. %2)."_s.arg(shown(file)).arg(error);
    }
}

QString notRegular(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        return u"ein Ordner"_s;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return u"keine gewöhnliche Datei, sondern ein Gerät"_s;
    if (S_ISFIFO(status.st_mode))
        return u"keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO)"_s;
    if (S_ISSOCK(status.st_mode))
        return u"keine gewöhnliche Datei, sondern ein Socket"_s;
    return u"keine gewöhnliche Datei"_s;
}

// The folder a path's last name is in, without a trailing separator.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? "."_ba : slash == 0 ? "/"_ba : path.left(slash);
}

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file a path names (once links are followed, where they are), and whether
// and what it is now.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat status {};
};

// Follows the path's links to the file they lead to, or refuses a link; a
// problem when they lead nowhere or to something that is no regular file.
QString findTarget(const QByteArray &given, Links links, Target &target)
{
    target.path = given;
    struct stat status {};
    if (::lstat(given.constData(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT && !given.endsWith('/'))
            return {};  // a new name; whether its folder is there, creating it tells
        return reasonFor(error, given, folderOf(given));
    }
    QString subject = u"„%1“ ist"_s.arg(shown(given));
    if (S_ISLNK(status.st_mode) && links == Links::Refuse)
        return u"„%1“ ist eine Verknüpfung; bitte wählen Sie die Datei selbst oder einen neuen Namen."_s.arg(
            shown(given));
    if (S_ISLNK(status.st_mode)) {
        // Buffers of a size known here, which the fortified build checks.
        char real[PATH_MAX];
        if (!::realpath(given.constData(), real)) {
            const int error = errno;
            if (error != ENOENT)
                return reasonFor(error, given, folderOf(given));
            char link[PATH_MAX];
            const ssize_t length = ::readlink(given.constData(), link, sizeof link);
            // Creating what a link names would write wherever it points, as a
            // planted link wants.
            return u"Die Verknüpfung „%1“ zeigt auf „%2“, das es nicht gibt."_s.arg(
                shown(given), QFile::decodeName(QByteArray(link, std::max<ssize_t>(length, 0))));
        }
        target.path = real;
        if (::stat(target.path.constData(), &status) != 0)
            return reasonFor(errno, target.path, folderOf(target.path));
        subject = u"„%1“ zeigt auf „%2“, und das ist"_s.arg(shown(given), shown(target.path));
    }
    target.exists = true;
    target.status = status;
    if (!S_ISREG(status.st_mode))
        return u"%1 %2."_s.arg(subject, notRegular(status));
    // Replacing one name would part it from the others, which would keep the
    // old contents; writing into the file in place could leave every name with
    // half of the new. Neither is what the user asked for.
    if (status.st_nlink > 1)
        return u"Die Datei „%1“ hat %2 Namen (harte Verknüpfungen), die beim Überschreiben getrennt würden; "
               u"bitte wählen Sie einen anderen Namen."_s.arg(shown(target.path))
                   .arg(status.st_nlink);
    if (::faccessat(AT_FDCWD, target.path.constData(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            return u"Die Datei „%1“ dürfen Sie nicht überschreiben."_s.arg(shown(target.path));
        return reasonFor(error, target.path, folderOf(target.path));
    }
    return {};
}

// The old file's permissions, and its owner and group where the process may
// set them; set-user and set-group bits only with the owner and group they
// were meant for.
bool keepOwnerAndMode(int fd, const struct stat &old)
{
    const bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    const bool groupKept = ownerKept || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
    mode_t mode = old.st_mode & 07777;
    if (!ownerKept)
        mode &= ~mode_t(S_ISUID);
    if (!groupKept)
        mode &= ~mode_t(S_ISGID);
    return ::fchmod(fd, mode) == 0;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

QString writeWholeFile(const QString &path, const QByteArray &bytes, Links links)
{
    const QByteArray given = QFile::encodeName(path);
    if (given.isEmpty())
        return u"Es fehlt ein Dateiname."_s;
    Target target;
    if (const QString problem = findTarget(given, links, target); !problem.isEmpty())
        return problem;

    const QByteArray folder = folderOf(target.path);
    const QByteArray name = target.path.mid(target.path.lastIndexOf('/') + 1);
    Descriptor folderFd{::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (folderFd.fd < 0)
        return reasonFor(errno, target.path, folder);

    // The new bytes go to a file without a name until they are all on the
    // disk, so that a process killed while writing leaves nothing behind; it
    // is named through /proc. Where the file system cannot make such a file,
    // they go to a hidden file beside the target from the start.
    // A new file gets the usual permissions (the umask's); a replacement stays
    // private until it has the old file's.
    const mode_t mode = target.exists ? 0600 : 0666;
    Descriptor file;
    if (::access("/proc/self/fd", X_OK) == 0)
        file.fd = ::openat(folderFd.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    const bool unnamed = file.fd >= 0;
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
        return reasonFor(errno, target.path, folder);

    // Beside the file, so that renaming it into place is one step on one disk;
    // a short name of its own, so that a name near the limit still has room.
    // Empty while the new bytes have no name.
    QByteArray temporary;
    // Named after the program, so that one left by a power cut says whose it is.
    const QByteArray hiddenPrefix = '.'
                                    + (QCoreApplication::applicationName().isEmpty()
                                           ? QByteArrayLiteral("planeten")
                                           : QFile::encodeName(QCoreApplication::applicationName()))
                                    + '-';
    const auto makeHidden = [&](const std::function<bool(const QByteArray &)> &create) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate = hiddenPrefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            if (create(candidate)) {
                temporary = candidate;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return int(EEXIST);
    };
    if (!unnamed) {
        if (const int error = makeHidden([&](const QByteArray &candidate) {
                file.fd = ::openat(folderFd.fd, candidate.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
                return file.fd >= 0;
            }))
            return reasonFor(error, target.path, folder);
    }

    const auto discard = [&](int error) {
        if (!temporary.isEmpty())
            ::unlinkat(folderFd.fd, temporary.constData(), 0);
        return reasonFor(error, target.path, folder);
    };
    if (!writeAll(file.fd, bytes) || ::fsync(file.fd) != 0)
        return discard(errno);
    if (target.exists && !keepOwnerAndMode(file.fd, target.status))
        return discard(errno);

    if (unnamed) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd);
        const auto link = [&](const QByteArray &as) {
            return ::linkat(AT_FDCWD, self.constData(), folderFd.fd, as.constData(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (!target.exists) {
            // A new name stays new: linking fails where something appeared meanwhile.
            if (!link(name)) {
                if (errno == EEXIST)
                    return u"„%1“ ist während des Schreibens entstanden; es bleibt, wie es ist."_s.arg(
                        shown(target.path));
                return reasonFor(errno, target.path, folder);
            }
            const int fd = std::exchange(file.fd, -1);
            if (::close(fd) != 0) {
                const int error = errno;
                ::unlinkat(folderFd.fd, name.constData(), 0);
                return reasonFor(error, target.path, folder);
            }
            return {};
        }
        if (const int error = makeHidden(link))
            return reasonFor(error, target.path, folder);
    }
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0)
        return discard(errno);

    if (target.exists) {
        // What was checked must still be what is replaced.
        struct stat now {};
        if (::fstatat(folderFd.fd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0
            || now.st_dev != target.status.st_dev || now.st_ino != target.status.st_ino || !S_ISREG(now.st_mode)
            || now.st_nlink > 1) {
            discard(0);
            return u"„%1“ wurde während des Schreibens ersetzt; es bleibt, wie es ist."_s.arg(shown(target.path));
        }
        if (::renameat(folderFd.fd, temporary.constData(), folderFd.fd, name.constData()) != 0) {
            const int error = errno;
            discard(0);
            // As in a shared folder whose sticky bit keeps others' files.
            if (error == EACCES || error == EPERM)
                return u"Im Ordner „%1“ dürfen Sie „%2“ nicht ersetzen."_s.arg(shown(folder), QFile::decodeName(name));
            return reasonFor(error, target.path, folder);
        }
        return {};
    }
    // A new name stays new: whatever appeared there meanwhile is not replaced.
    int renamed = ::renameat2(folderFd.fd, temporary.constData(), folderFd.fd, name.constData(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL)  // a file system that cannot promise it
        renamed = ::renameat(folderFd.fd, temporary.constData(), folderFd.fd, name.constData());
    if (renamed != 0) {
        const int error = errno;
        discard(0);
        if (error == EEXIST)
            return u"„%1“ ist während des Schreibens entstanden; es bleibt, wie es ist."_s.arg(shown(target.path));
        return reasonFor(error, target.path, folder);
    }
    return {};
}

}  // namespace planeten
