#include "settingsfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace zorvane {

QString settingsFilePath()
{
    // As QSettings() names it on this system: the organisation, or its domain
    // where it has no name, and the application.
    const QString organization = QCoreApplication::organizationName().isEmpty() ? QCoreApplication::organizationDomain()
                                                                                : QCoreApplication::organizationName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + organization + u'/'
           + QCoreApplication::applicationName() + u".conf"_s;
}

std::unique_ptr<QSettings> openSettings()
{
    // Looked at first: QSettings reads the file as it is made, and a FIFO
    // there would block that read for good.
    const QString path = settingsFilePath();
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        static bool said = false;
        if (!said) {
            said = true;
            std::fprintf(stderr, "zorvane: %s\n",
                         u"Die Einstellungsdatei %1 ist nicht lesbar, es gelten die Grundeinstellungen."_s.arg(path)
                             .toLocal8Bit()
                             .constData());
        }
        // No file name: nothing is read, nothing written.
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>();
}

}  // namespace zorvane
