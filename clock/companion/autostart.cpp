#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

// Our entry is a few hundred bytes; a longer file is not ours and is not read whole.
constexpr qint64 MaxEntryBytes = 4096;

bool holdsOurEntry(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.read(MaxEntryBytes + 1);
    return text == autostartEntry(false).toUtf8() || text == autostartEntry(true).toUtf8();
}

}  // namespace

QString autostartEntryPath()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config without it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + u"/autostart/example.planeten.velmora.desktop"_s;
}

QString autostartEntry(bool tray)
{
    return u"[Desktop Entry]\n"
           u"Type=Application\n"
           u"Name=Velmora\n"
           u"GenericName=Planetenuhr\n"
           u"Comment=Planetenuhr beim Anmelden starten\n"
           u"Icon=example.planeten.velmora\n"
           u"Exec=%1\n"
           u"Terminal=false\n"
           u"X-GNOME-Autostart-enabled=true\n"_s.arg(tray ? u"velmora --tray"_s : u"velmora"_s);
}

QString setAutostart(bool on, bool tray)
{
    const QString path = autostartEntryPath();
    // Not QFileInfo(path).isFile() and the like: they follow a link, and the
    // link is what we look at.
    const QFileInfo here(path);
    if (!on) {
        if (!here.exists() && !here.isSymLink())
            return {};
        // A link is removed as a link; whatever it points at stays.
        if (!here.isSymLink()) {
            if (!here.isFile() || !holdsOurEntry(path))
                return u"%1 ist nicht der Eintrag, den Velmora geschrieben hat, und bleibt stehen."_s.arg(path);
        }
        if (!QFile::remove(path))
            return u"%1 lässt sich nicht entfernen."_s.arg(path);
        return {};
    }
    const QString folder = here.absolutePath();
    if (!QDir().mkpath(folder))
        return u"Der Ordner %1 lässt sich nicht anlegen."_s.arg(folder);
    if (here.isDir() && !here.isSymLink())
        return u"%1 ist ein Ordner, der Eintrag lässt sich dort nicht schreiben."_s.arg(path);
    // A new file renamed over the path: a link there is replaced, never written
    // through (QSaveFile follows links and would overwrite what one points at).
    QTemporaryFile file(folder + u"/.example.planeten.velmora.XXXXXX"_s);
    const QByteArray entry = autostartEntry(tray).toUtf8();
    if (!file.open() || file.write(entry) != entry.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return u"%1 lässt sich nicht schreiben: %2"_s.arg(path, file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return u"%1 lässt sich nicht ersetzen."_s.arg(path);
    file.setAutoRemove(false);
    return {};
}

}  // namespace velmora
