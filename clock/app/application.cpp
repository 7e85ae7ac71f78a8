#include "application.h"

#include "planetenversion.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace velmora {

void setApplicationIdentity()
{
    // The window class is "velmora", the desktop entry's StartupWMClass.
    QCoreApplication::setApplicationName(u"velmora"_s);
    QCoreApplication::setApplicationVersion(u"" PLANETEN_VERSION ""_s);
    QCoreApplication::setOrganizationDomain(u"planeten.example"_s);
    // The desktop entry's file name and, on Wayland, the application id.
    QGuiApplication::setDesktopFileName(u"example.planeten.velmora"_s);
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

std::future<void> readFontsAhead()
{
    // QFontDatabase may be asked from any thread; the first question reads
    // what fontconfig knows, the longest single step before the first frame.
    return std::async(std::launch::async, [] { QFontDatabase::families(); });
}

void setApplicationDisplayName()
{
    // Qt appends the display name to every window caption it hands to the
    // window system afterwards ("... VELMORA  — Velmora"); Form1's caption is
    // the program's own text and must read exactly as it stands.
    QGuiApplication::setApplicationDisplayName(u"Velmora"_s);
}

}  // namespace velmora
