#pragma once
// "Über velmora": the program, its version, what the clock shows and where
// its sun times come from (Olten's table or the place's own computation),
// and the licence. Not modal: the clock ticks on and takes input meanwhile.

#include "place.h"

#include <QMessageBox>

#include <optional>

namespace velmora {

class AboutBox : public QMessageBox {
    Q_OBJECT

public:
    AboutBox(const QIcon &icon, QWidget *parent);

    // Shows the box for the place (none: Olten) and raises it.
    void showFor(const std::optional<Place> &place);
    // Another place: what the box said of the last one goes; showFor() writes it anew.
    void forgetPlace() { setInformativeText(QString()); }
};

}  // namespace velmora
