#pragma once
// The towns of the distribution's town list (Debian's libgweather-4-common:
// Locations.xml), read as plain data: each city with its coordinates and time
// zone, and its German name from the list's translation catalogue where one
// exists. No weather library is linked.

#include "place.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QIODevice;

namespace velmora {

// A name of the list in German: (the translator's context, or empty; the name
// as the list writes it) -> the German name, or the name itself.
using TownTranslator = std::function<std::string(const std::string &context, const std::string &name)>;

// Every city of the list with coordinates in range and a zone: its own, or the
// one its state or country names (a hint, or the only zone). Cities whose zone
// the catalogue does not know are left out, as is anything the reader cannot
// make sense of; a broken document gives the towns read up to the fault. A
// town the list gives twice, a few hundred metres apart, is read once.
// Sorted by German name, each labelled (labelTowns) so that its label names
// it alone.
std::vector<Town> readTowns(QIODevice &xml, const TownTranslator &translate, const ZoneCatalogue &zones);
std::vector<Town> readTowns(const QByteArray &xml, const TownTranslator &translate, const ZoneCatalogue &zones);

// The German names of the list's translation catalogue, through the C
// library's dgettext, whatever language the user's environment asks for.
TownTranslator germanTownNames();

// Where the package puts the list.
QString townListPath();

// The towns of a list file; empty where it is missing or no regular file.
std::vector<Town> readTownFile(const QString &path);

// The system's town list, read once; empty where the package is missing.
const std::vector<Town> &systemTowns();

}  // namespace velmora
