/*
 * Tests writeWholeFile, which returns an empty string on success and a German reason otherwise.
 * Each test sets up a situation on disk, calls it, and checks both the reason and what the folder
 * holds afterwards. FileSizeLimit lowers the file size limit for one scope, and nodeOf and ownerOf
 * capture a name's node and ownership for before-and-after comparisons. inChild runs a job in a
 * forked child whose result comes back through a pipe. onOwnDisk and asNobody build on it to mount
 * a small tmpfs or become nobody, so those changes end with the child and never reach the test
 * process.
 */
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace planeten;
using namespace Qt::StringLiterals;

namespace {

// Hidden names are included so a leftover hidden temporary from a failed write shows up in
// comparisons; . and .. are left out, so an empty folder gives an empty list.
QStringList folderContents(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Files written by this process fail once they would grow past the limit,
// as on a full disk.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ first makes a write past the limit fail with EFBIG instead of ending the
    // process; only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limits saved at construction, so later tests write without the limit; the
    // SIGXFSZ disposition stays ignored.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before;
};

// What stands at a name before a write, as the name sees it.
enum class Standing {
    Device,  // a character device made here, as /dev/full is (1, 7)
    LinkToDevice,
    Fifo,
    LinkToFifo,
    Socket,
    DanglingLink,
    LinkLoop,
    HardLink,  // a regular file with a second name
};

// The node's kind and identity, without following a link.
QString nodeOf(const QString &path)
{
    struct stat status {};
    // lstat, so a link is described itself, not what it leads to; a name that is not there gives
    // "none".
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return u"none"_s;
    // Mode in octal, inode, device number and link count: a replaced node, a changed kind or a
    // changed number of names each change the string.
    return u"mode %1 inode %2 device %3:%4 links %5"_s.arg(status.st_mode, 0, 8)
        .arg(status.st_ino)
        .arg(major(status.st_rdev))
        .arg(minor(status.st_rdev))
        .arg(status.st_nlink);
}

// Owner, group and permission bits of a file, compared as a whole with the defaulted operator==.
struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owner &) const = default;
};

Owner ownerOf(const QString &path)
{
    // stat follows links, so on a link's name this reports the file the link leads to.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    // The 07777 mask keeps the permission, set-user, set-group and sticky bits and drops the file
    // type, the form chmod takes.
    return {status.st_uid, status.st_gid, mode_t(status.st_mode & 07777)};
}

// Runs the job in a child process, after prepare has set the child up, and
// returns what the job returns; empty where prepare could not.
QByteArray inChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &job)
{
    // channel[0] is read by the parent, and channel[1] is written by the child.
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    // In the child, prepare may change process-wide state such as namespaces or user ids, and that
    // ends with the child; a failed prepare sends nothing, so the parent reads an empty result.
    if (child == 0) {
        ::close(channel[0]);
        QByteArray result;
        if (prepare())
            result = job();
        // The whole result goes in one write. A caller that must tell an empty result from a
        // failed prepare adds a prefix, as failedWriteLeavesNoFile does with '='.
        [[maybe_unused]] const ssize_t written = ::write(channel[1], result.constData(), size_t(result.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray result;
    char buffer[4096];
    // Reads until end of file, which comes once the child's write end is closed at _exit; the
    // parent closed its own copy above, or read would never return 0.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, got);
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

// The job with a small disk of its own on the folder, which is gone when the
// child ends. Empty when the system lets no disk be mounted here.
QByteArray onOwnDisk(const QString &folder, unsigned long flags, const std::function<QByteArray()> &job)
{
    return inChild(
        [&] {
            // A new mount namespace with every mount made private, so the tmpfs is not seen
            // outside, then a 64k tmpfs over the folder; flags such as MS_RDONLY go straight to
            // that mount.
            return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, "size=64k") == 0;
        },
        job);
}

constexpr uid_t Nobody = 65534;

// The job as the user nobody, for the refusals that root never meets.
QByteArray asNobody(const std::function<QByteArray()> &job)
{
    // Groups are dropped and the gid set before the uid, since after setuid to an unprivileged
    // user neither call would be permitted.
    return inChild([] { return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0; }, job);
}

}  // namespace

// Lets Standing be the type of a QTest data column.
Q_DECLARE_METATYPE(Standing)

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    void writesWholeFile();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void killedWhileWritingLeavesNothing_data();
    void killedWhileWritingLeavesNothing();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void refusedLinks_data();
    void refusedLinks();
    void replacedFileKeepsItsOwnerAndMode_data();
    void replacedFileKeepsItsOwnerAndMode();
    void namesTheRealReason_data();
    void namesTheRealReason();
    void smallDisks_data();
    void smallDisks();
};

// The old content is longer than the new, so old bytes left past the new end would show;
// afterwards the folder must hold only the one name, with no temporary.
void TestWholeFile::writesWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Venus-Erde-Konj.svg");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old and longer than the new content");
    old.close();

    QCOMPARE(writeWholeFile(path, "new"), QString());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));
    QCOMPARE(folderContents(folder.path()), QStringList{"Venus-Erde-Konj.svg"});
}

void TestWholeFile::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("relativePath");  // in a folder holding a file "datei" and a folder "ordner"
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder gone") << "weg/bild.png"
                                 << "Den Ordner „%1/weg“ gibt es nicht.";
    QTest::newRow("folder is a file") << "datei/bild.svg"
                                      << "„%1/datei“ ist kein Ordner.";
    QTest::newRow("file is a folder") << "ordner"
                                      << "„%1/ordner“ ist ein Ordner.";
    QTest::newRow("no permission") << "gesperrt/bild.svg"
                                   << "Im Ordner „%1/gesperrt“ dürfen Sie keine Dateien anlegen.";
}

void TestWholeFile::failedWriteLeavesNoFile()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QFile file(folder.filePath("datei"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(folder.path()).mkdir("ordner"));
    QVERIFY(QDir(folder.path()).mkdir("gesperrt"));
    // Read and search only for the owner, so creating a file inside fails with EACCES.
    QVERIFY(QFile::setPermissions(folder.filePath("gesperrt"), QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = folderContents(folder.path());

    QString problem;
    // Root passes permission checks, so this row runs in a child as nobody; the '=' prefix tells a
    // returned empty reason apart from a child that could not become nobody.
    if (relativePath.startsWith("gesperrt") && geteuid() == 0) {
        // Root may write into any folder: the write is tried as nobody, who
        // owns the locked folder as the user owns it in the other case.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(::chown(QFile::encodeName(folder.filePath("gesperrt")).constData(), Nobody, Nobody) == 0);
        const QByteArray seen = asNobody(
            [&] { return '=' + writeWholeFile(folder.filePath(relativePath), "<svg/>").toUtf8(); });
        if (seen.isEmpty())
            QSKIP("this system has no user nobody to become");
        problem = QString::fromUtf8(seen.mid(1));
    } else {
        problem = writeWholeFile(folder.filePath(relativePath), "<svg/>");
    }
    QCOMPARE(problem, reason.arg(folder.path()));
    // Nothing may be created anywhere: not beside the other names, not in ordner, not in gesperrt.
    QCOMPARE(folderContents(folder.path()), before);
    QVERIFY(folderContents(folder.filePath("ordner")).isEmpty());
    QVERIFY(folderContents(folder.filePath("gesperrt")).isEmpty());
    // Gives the owner write permission on gesperrt back before QTemporaryDir cleans up.
    QFile::setPermissions(folder.filePath("gesperrt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWholeFile::killedWhileWritingLeavesNothing_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("new file") << false;
    QTest::newRow("replacing a file") << true;
}

void TestWholeFile::killedWhileWritingLeavesNothing()
{
    QFETCH(bool, replacing);
    QTemporaryDir folder;
    const QString path = folder.filePath("Bahn.svg");
    if (replacing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
    }
    const QStringList before = folderContents(folder.path());

    // SIGXFSZ's own action ends the process at the write that passes the
    // file size limit: killed in the middle of writing, as by the user.
    const pid_t child = ::fork();
    if (child == 0) {
        // The killed child leaves no core file.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // The default action is set explicitly, because FileSizeLimit leaves SIGXFSZ ignored and
        // fork inherits that; if it stayed ignored, the write would only fail.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // A 1000-byte limit against 100000 bytes to write, so the kill comes in the middle of the
        // file.
        limit.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        writeWholeFile(path, QByteArray(100000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must have died of SIGXFSZ; had writeWholeFile returned a reason, no kill would
    // have been tested.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    // The killed write may leave no name, hidden or not, and a replaced file keeps its old bytes.
    QCOMPARE(folderContents(folder.path()), before);
    if (replacing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
}

void TestWholeFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limitBytes");
    // Written at once, and written from the file's buffer when it is committed.
    QTest::newRow("a picture's 64 kB") << QByteArray(64 * 1024, '<') << 1000;
    QTest::newRow("a few bytes") << QByteArray(100, 'x') << 10;
}

void TestWholeFile::fullDiskKeepsTheOldFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limitBytes);
    QTemporaryDir folder;
    const QString path = folder.filePath("Bahn.png");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    QString problem;
    {
        // The limit holds only in this block, so the setup and checks around it write freely.
        const FileSizeLimit limit{rlim_t(limitBytes)};
        problem = writeWholeFile(path, bytes);
    }
    // The limit is the process's, not the disk's: said as it is.
    QCOMPARE(problem, QString("Die Datei würde größer, als das System einer Datei erlaubt."));
    // EFBIG while writing discards the temporary, so only Bahn.png remains, still holding its old
    // bytes.
    QCOMPARE(folderContents(folder.path()), QStringList{"Bahn.png"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void TestWholeFile::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<Standing>("standing");
    QTest::addColumn<QString>("reason");  // %1 the folder
    QTest::newRow("device") << Standing::Device << "„%1/bild.svg“ ist keine gewöhnliche Datei, sondern ein Gerät.";
    QTest::newRow("link to a device")
        << Standing::LinkToDevice
        << "„%1/bild.svg“ zeigt auf „%1/voll“, und das ist keine gewöhnliche Datei, sondern ein Gerät.";
    QTest::newRow("FIFO") << Standing::Fifo
                          << "„%1/bild.svg“ ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO).";
    QTest::newRow("link to a FIFO")
        << Standing::LinkToFifo
        << "„%1/bild.svg“ zeigt auf „%1/rohr“, und das ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO).";
    QTest::newRow("socket") << Standing::Socket << "„%1/bild.svg“ ist keine gewöhnliche Datei, sondern ein Socket.";
    // Creating the target would write wherever a planted link points.
    QTest::newRow("dangling link") << Standing::DanglingLink
                                   << "Die Verknüpfung „%1/bild.svg“ zeigt auf „weg.svg“, das es nicht gibt.";
    QTest::newRow("link loop") << Standing::LinkLoop << "Der Weg zu „%1/bild.svg“ führt über zu viele Verknüpfungen.";
    QTest::newRow("hard link") << Standing::HardLink
                               << "Die Datei „%1/bild.svg“ hat 2 Namen (harte Verknüpfungen), die beim Überschreiben "
                                  "getrennt würden; bitte wählen Sie einen anderen Namen.";
}

void TestWholeFile::refusesWhatIsNoRegularFile()
{
    QFETCH(Standing, standing);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    // The encoded name for the raw system calls below; made maps their 0 return to true.
    const QByteArray at = QFile::encodeName(folder.filePath("bild.svg"));
    const auto made = [](int status) { return status == 0; };
    switch (standing) {
    case Standing::Device:
    case Standing::LinkToDevice:
        if (geteuid() != 0)
            QSKIP("only root makes device nodes");
        // For Device the node is bild.svg itself; for LinkToDevice it is voll, and bild.svg then
        // links to it by absolute path.
        QVERIFY(made(::mknod(QFile::encodeName(folder.filePath(standing == Standing::Device ? "bild.svg" : "voll")),
                             S_IFCHR | 0666, makedev(1, 7))));
        if (standing == Standing::LinkToDevice)
            QVERIFY(made(::symlink(QFile::encodeName(folder.filePath("voll")), at)));
        break;
    case Standing::Fifo:
        QVERIFY(made(::mkfifo(at, 0644)));
        break;
    case Standing::LinkToFifo:
        QVERIFY(made(::mkfifo(QFile::encodeName(folder.filePath("rohr")), 0644)));
        // A relative link, resolved from the folder the link is in.
        QVERIFY(made(::symlink("rohr", at)));
        break;
    case Standing::Socket: {
        const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must hold the path and its terminating zero, which the zero-initialised address
        // supplies.
        QVERIFY(size_t(at.size()) < sizeof address.sun_path);
        std::copy(at.begin(), at.end(), address.sun_path);
        // Binding creates the socket node at bild.svg, and closing the socket leaves the node in
        // place.
        QVERIFY(made(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address)));
        ::close(listening);
        break;
    }
    case Standing::DanglingLink:
        // weg.svg is never created, so the link dangles.
        QVERIFY(made(::symlink("weg.svg", at)));
        break;
    case Standing::LinkLoop:
        // bild.svg and schleife.svg point at each other, so resolving either ends in ELOOP.
        QVERIFY(made(::symlink("schleife.svg", at)));
        QVERIFY(made(::symlink("bild.svg", QFile::encodeName(folder.filePath("schleife.svg")))));
        break;
    case Standing::HardLink: {
        QFile file(folder.filePath("bild.svg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        // zweit.svg names the same inode, which gives the link count of 2 that the expected reason
        // states.
        QVERIFY(made(::link(at, QFile::encodeName(folder.filePath("zweit.svg")))));
        break;
    }
    }
    const QStringList before = folderContents(folder.path());
    // Each name's node before the write, to show that the refusal touched nothing.
    QStringList nodesBefore;
    for (const QString &name : before)
        nodesBefore << nodeOf(folder.filePath(name));

    QCOMPARE(writeWholeFile(folder.filePath("bild.svg"), "<svg/>"), reason.arg(folder.path()));
    // Every name stands as it stood, nothing is added, a link's target is
    // not created.
    QCOMPARE(folderContents(folder.path()), before);
    QStringList nodesAfter;
    for (const QString &name : before)
        nodesAfter << nodeOf(folder.filePath(name));
    // Equal inodes and modes show that no name was replaced, not even by a new node of the same
    // kind.
    QCOMPARE(nodesAfter, nodesBefore);
    // The second name still holds the old bytes.
    if (standing == Standing::HardLink) {
        QFile other(folder.filePath("zweit.svg"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("old"));
    }
}

void TestWholeFile::refusedLinks_data()
{
    QTest::addColumn<QString>("linkTo");  // empty: no link, a regular file or a new name stands there
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("link to a file") << "ziel.ics" << true;
    // /tmp is absolute, so this link leads out of the test folder.
    QTest::newRow("link to a folder elsewhere") << "/tmp" << false;
    QTest::newRow("dangling link") << "weg.ics" << false;
    QTest::newRow("regular file") << QString() << true;
    QTest::newRow("new name") << QString() << false;
}

// Where links are refused, any link is, whatever it leads to, and nothing it
// leads to is touched; a regular file and a new name are written as ever.
void TestWholeFile::refusedLinks()
{
    QFETCH(QString, linkTo);
    QFETCH(bool, fileThere);
    QTemporaryDir folder;
    const QString path = folder.filePath("stunden.ics");
    // Where the file would be: the name itself without a link, otherwise the link's text resolved
    // against the folder.
    const QString target = linkTo.isEmpty() ? path : QDir(folder.path()).absoluteFilePath(linkTo);
    if (fileThere) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    if (!linkTo.isEmpty())
        QVERIFY(QFile::link(linkTo, path));
    const QStringList before = folderContents(folder.path());

    // With Links::Refuse, findTarget refuses on lstat alone, before realpath, so a dangling link
    // also gets the link reason and not the dangling one.
    const QString problem = writeWholeFile(path, "BEGIN:VCALENDAR", Links::Refuse);
    if (linkTo.isEmpty()) {
        QCOMPARE(problem, QString());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("BEGIN:VCALENDAR"));
        return;
    }
    QCOMPARE(problem, u"„%1“ ist eine Verknüpfung; bitte wählen Sie die Datei selbst oder einen neuen Namen."_s.arg(
                          QDir::toNativeSeparators(path)));
    QCOMPARE(folderContents(folder.path()), before);
    // The link still leads where it did.
    QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    if (fileThere) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
}

void TestWholeFile::replacedFileKeepsItsOwnerAndMode_data()
{
    QTest::addColumn<bool>("throughLink");  // the name is a link to the file, in a folder of its own
    QTest::addColumn<bool>("otherUser");    // the file belongs to nobody
    QTest::addColumn<int>("mode");
    QTest::newRow("own file, private") << false << false << 0600;
    QTest::newRow("own file, for the group") << false << false << 0640;
    QTest::newRow("link to a file") << true << false << 0644;
    QTest::newRow("file of another user") << false << true << 0604;
    QTest::newRow("link to a file of another user") << true << true << 0664;
}

void TestWholeFile::replacedFileKeepsItsOwnerAndMode()
{
    QFETCH(bool, throughLink);
    QFETCH(bool, otherUser);
    QFETCH(int, mode);
    if (otherUser && geteuid() != 0)
        QSKIP("only root may give a file to another user");
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("ziel"));
    // Through a link, the real file sits in ziel, so its replacement must be made there, beside
    // the file and not beside the link.
    const QString file = folder.filePath(throughLink ? "ziel/echt.svg" : "bild.svg");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old and longer than the new content");
    old.close();
    // The mode is set after the file is created, so the umask cannot change the mode under test.
    QCOMPARE(::chmod(QFile::encodeName(file), mode_t(mode)), 0);
    // Only root can give a file to another user; writeWholeFile must then carry that owner over to
    // the new inode.
    if (otherUser)
        QCOMPARE(::chown(QFile::encodeName(file), 65534, 65534), 0);
    if (throughLink)
        QCOMPARE(::symlink("ziel/echt.svg", QFile::encodeName(folder.filePath("bild.svg"))), 0);
    // ownerOf follows the link to the file, while nodeOf below captures the link itself.
    const Owner before = ownerOf(file);
    const QString linkBefore = nodeOf(folder.filePath("bild.svg"));

    QCOMPARE(writeWholeFile(folder.filePath("bild.svg"), "new"), QString());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));
    // The new inode starts private, and keepOwnerAndMode must give it the old uid, gid and mode.
    QVERIFY(ownerOf(file) == before);
    // Also compared with the row's mode, so a mode that was already wrong before the write cannot
    // pass.
    QCOMPARE(ownerOf(file).mode, mode_t(mode));
    if (throughLink)
        QCOMPARE(nodeOf(folder.filePath("bild.svg")), linkBefore);
    // No hidden temporary is left, neither beside the link nor in ziel.
    QCOMPARE(folderContents(folder.path()), (QStringList{"bild.svg", "ziel"}));
    QCOMPARE(folderContents(folder.filePath("ziel")), throughLink ? QStringList{"echt.svg"} : QStringList{});
}

void TestWholeFile::namesTheRealReason_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");  // %1 the folder, %2 the path's length in bytes
    // 300 one-byte characters plus .svg make 304 bytes, past the 255 the reason names; the reason
    // shows the first 40 characters.
    const QString longName(300, u'n');
    QTest::newRow("name over 255 bytes")
        << longName + ".svg"
        << u"Der Name „%1…“ ist zu lang: ein Datei- oder Ordnername hat höchstens 255 Bytes, dieser 304."_s.arg(
               longName.left(40));
    QString deep;
    // 20 levels of 250 bytes plus a slash each make 5020 bytes, past 4095, while each name stays
    // under 255, so only the path limit applies.
    for (int i = 0; i < 20; ++i)
        deep += QString(250, QChar(u'a' + i)) + u'/';
    QTest::newRow("path over 4095 bytes") << deep + "bild.svg"
                                          << "Der Pfad ist zu lang: er darf höchstens 4095 Bytes haben, dieser hat %2.";
    // With a trailing slash, ENOENT is not taken as a new name, so the reason reports the missing
    // folder neu.
    QTest::newRow("name ends in a separator") << "neu/"
                                              << "Den Ordner „%1/neu“ gibt es nicht.";
}

void TestWholeFile::namesTheRealReason()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(relativePath);
    QString expected = reason;
    // replace fills whichever of %1 and %2 a row has; %2 is the byte length of the whole encoded
    // path, measured the way whichIsTooLong measures it.
    expected.replace(u"%1"_s, folder.path()).replace(u"%2"_s, QString::number(QFile::encodeName(path).size()));
    QCOMPARE(writeWholeFile(path, "<svg/>"), expected);
    // A refused name creates nothing in the folder.
    QVERIFY(folderContents(folder.path()).isEmpty());
}

void TestWholeFile::smallDisks_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");  // %1 the folder
    // 200 KiB cannot fit on the 64k tmpfs, so writing stops with ENOSPC.
    QTest::newRow("full") << false << "Auf dem Datenträger ist kein Platz mehr.";
    // No old file can be made on a read-only disk, so this row starts empty and fails when
    // creating the new file.
    QTest::newRow("read-only") << true << "Der Datenträger des Ordners „%1“ ist schreibgeschützt.";
}

void TestWholeFile::smallDisks()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    if (geteuid() != 0)
        QSKIP("only root mounts a disk of its own");
    QTemporaryDir folder;
    const QString path = folder.filePath("bild.png");
    // On the disk of 64 KiB: an old file, then the write, then what is left.
    const QByteArray seen = onOwnDisk(folder.path(), readOnly ? MS_RDONLY : 0, [&] {
        if (!readOnly) {
            QFile old(path);
            if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
                return QByteArray("no old file");
            old.close();
        }
        // The child can only send bytes back, so the result is three lines: the reason, the
        // folder's names and the file's contents.
        QByteArray result = writeWholeFile(path, QByteArray(200 * 1024, 'x')).toUtf8();
        result += '\n' + folderContents(folder.path()).join(u',').toUtf8() + '\n';
        QFile left(path);
        if (left.open(QIODevice::ReadOnly))
            result += left.readAll();
        return result;
    });
    // Empty only when prepare failed, since a job that ran always returns at least two newlines.
    if (seen.isEmpty())
        QSKIP("this system lets no disk be mounted");
    const QList<QByteArray> lines = seen.split('\n');
    QCOMPARE(lines.value(0), reason.arg(folder.path()).toUtf8());
    // Only bild.png, still holding its old bytes: the temporary that filled the disk was removed.
    QCOMPARE(lines.value(1), readOnly ? QByteArray() : QByteArray("bild.png"));
    QCOMPARE(lines.value(2), readOnly ? QByteArray() : QByteArray("old"));
}

// Runs the test slots without a GUI application.
QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
