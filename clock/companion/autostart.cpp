#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmora {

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
    if (!on) {
        if (QFile::exists(path) && !QFile::remove(path))
            return u"%1 lässt sich nicht entfernen."_s.arg(path);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return u"Der Ordner %1 lässt sich nicht anlegen."_s.arg(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(autostartEntry(tray).toUtf8()) < 0 || !file.commit())
        return u"%1 lässt sich nicht schreiben: %2"_s.arg(path, file.errorString());
    return {};
}

} // namespace velmora
