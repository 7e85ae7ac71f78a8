#include "settingsstore.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmora {

namespace {

// The groups of the keys companionsettings.h knows.
const QStringList CompanionGroups{u"notices"_s, u"panel"_s, u"session"_s};

}  // namespace

QString settingsFilePath()
{
    // Where QSettings puts NativeFormat, UserScope files on this system.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + u"/planeten.example/velmora.conf"_s;
}

std::unique_ptr<QSettings> openSettings()
{
    // Looked at first: QSettings reads the file as it is made, and a FIFO or
    // a device there would block that read for good. Anything but a regular
    // file gets settings without a file name, which read nothing and write
    // nowhere; loadCompanionSettings() says so.
    const QFileInfo info(settingsFilePath());
    if (info.exists() && !info.isFile())
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, u"planeten.example"_s,
                                       u"velmora"_s);
}

LoadedSettings loadCompanionSettings(QSettings &file)
{
    LoadedSettings loaded;
    const QFileInfo info(file.fileName());
    file.childGroups();  // the file is read, and its status known, on first use
    // No file name: openSettings() refused what stands at the path.
    if (file.fileName().isEmpty() || file.status() != QSettings::NoError || (info.exists() && !info.isFile())) {
        loaded.problems << u"Die Einstellungsdatei %1 ist nicht lesbar, es gelten die Grundeinstellungen."_s.arg(
            file.fileName().isEmpty() ? settingsFilePath() : file.fileName());
        return loaded;
    }
    std::vector<SettingsEntry> entries;
    for (const QString &group : CompanionGroups) {
        file.beginGroup(group);
        for (const QString &key : file.childKeys()) {
            const QVariant value = file.value(key);
            // An unquoted list in the file ("Mars, Venus") reads as a list.
            const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                                          : value.toString();
            entries.push_back({(group + u'/' + key).toStdString(), text.toStdString()});
        }
        file.endGroup();
    }
    ParsedSettings parsed = parseCompanionSettings(entries);
    loaded.settings = parsed.settings;
    for (const std::string &problem : parsed.problems)
        loaded.problems << QString::fromStdString(problem);
    return loaded;
}

void saveCompanionSettings(QSettings &file, const CompanionSettings &settings)
{
    for (const QString &group : CompanionGroups)
        file.remove(group);
    for (const SettingsEntry &entry : entriesOf(settings))
        file.setValue(QString::fromStdString(entry.key), QString::fromStdString(entry.value));
    file.sync();
}

}  // namespace velmora
