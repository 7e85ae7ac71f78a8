/*
 * Builds the "Über velmora" box once and, each time it is shown, writes its second text for the
 * current place. With no place, that text names Olten's fixed table. With a place, it gives the
 * place's name, coordinates and zone and how the sun times are computed.
 */
#include "aboutbox.h"

#include "clockobjectnames.h"
#include "coretext.h"
#include "planetenversion.h"

#include <QIcon>

namespace velmora {

AboutBox::AboutBox(const QIcon &icon, QWidget *parent) : QMessageBox(parent)
{
    setObjectName(objectname::aboutBox);
    setWindowTitle(QStringLiteral("Über velmora"));
    setWindowModality(Qt::NonModal);
    setIconPixmap(icon.pixmap(64));
    // Plain text, so a place name is shown as written and is never read as markup.
    setTextFormat(Qt::PlainText);
    // PLANETEN_VERSION must be a string literal: it is joined to the text at compile time.
    setText(QStringLiteral("velmora " PLANETEN_VERSION));
    setStandardButtons(QMessageBox::Close);
}

void AboutBox::showFor(const std::optional<Place> &place)
{
    if (!place)
        setInformativeText(
            QStringLiteral("Planetenuhr: Tagesplanet, Planetenstunde, Organuhr und Tierkreiszeichen der Sonne.\n\n"
                           "Sonnenaufgang, Mittag und Sonnenuntergang stammen aus einer festen Tafel für Olten "
                           "in der Schweiz; die Uhr rechnet nicht astronomisch, an anderen Orten beginnen die "
                           "Planetenstunden zu anderen Zeiten.\n\n"
                           "© 2026 Velmora. Lizenz: MIT"));
    else
        setInformativeText(
            QStringLiteral("Planetenuhr: Tagesplanet, Planetenstunde, Organuhr und Tierkreiszeichen der Sonne.\n\n"
                           "Ort: %1 (%2, Zeitzone %3). Sonnenaufgang, Mittag und Sonnenuntergang berechnet die Uhr "
                           "für jeden Tag nach den Gleichungen des Sonnenrechners der NOAA (nach Jean Meeus): "
                           "Sonnenaufgang und -untergang, wenn der obere Sonnenrand den Horizont berührt, Mittag "
                           "beim Durchgang der Sonne durch den Meridian; die Zeiten sind die Uhrzeit des Orts mit "
                           "seiner Sommerzeit. Wo die Sonne nicht auf- oder nicht untergeht, gibt es keine "
                           "Planetenstunden.\n\n"
                           "© 2026 Velmora. Lizenz: MIT")
                .arg(qs(place->name), qs(coordinatesText(place->latitudeDegrees, place->longitudeDegrees)),
                     qs(place->zone)));
    // raise() and activateWindow() bring a box that is already open to the front and give it
    // focus; show() alone would leave it where it stands.
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
