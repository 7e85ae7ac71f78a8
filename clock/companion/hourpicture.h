#pragma once
// The hour ruler's picture at the small sizes of a notice and of the panel,
// drawn from the clock's own artwork rather than scaled from a large bitmap,
// so that it stays crisp at 16 pixels as at 64.

#include <QIcon>
#include <QImage>
#include <QString>

namespace velmora {

// The planet's hour ruler picture ("Jupiter") centred in a transparent square
// of `pixels`; a null image for a name that is no hour ruler.
QImage hourPicture(const QString &planet, int pixels);

// The same as an icon, drawn from the artwork at each size it is asked for;
// it names 16 to 64 pixels as its sizes. Null for a name that is no hour ruler.
QIcon hourIcon(const QString &planet);

}  // namespace velmora
