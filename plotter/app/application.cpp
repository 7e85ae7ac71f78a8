#include "application.h"

#include "planetenversion.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace zorvane {

void setApplicationIdentity()
{
    // The window class is "zorvane", the desktop entry's StartupWMClass.
    QCoreApplication::setApplicationName(u"zorvane"_s);
    QCoreApplication::setApplicationVersion(u"" PLANETEN_VERSION ""_s);
    QCoreApplication::setOrganizationDomain(u"planeten.example"_s);
    // The desktop entry's file name and, on Wayland, the application id.
    QGuiApplication::setDesktopFileName(u"example.planeten.zorvane"_s);
}

bool installGermanQtTexts(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setApplicationDisplayName()
{
    // Qt appends the display name to every window caption it hands to the
    // window system afterwards ("Planeten — Zorvane"); plot1's caption is the
    // program's own text and must read exactly as it stands.
    QGuiApplication::setApplicationDisplayName(u"Zorvane"_s);
}

}  // namespace zorvane
