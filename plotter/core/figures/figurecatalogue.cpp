/*
 * A fixed, compile-time table of every menu row drives the figure menus, the text listing, running
 * a figure and turning an entry into an editable OwnFigure. Each row names its menu, its own
 * object name and caption, and holds its parameters as one alternative of a variant; a
 * std::monostate row is a separator. Static asserts check the table at build time: names are
 * unique, the row and figure counts match, and every orbit is one of the nine planets. The public
 * functions look up a row by name and dispatch on the variant with a visitor. That visitor is
 * Runner when drawing the figure and AsOwnFigure when converting it.
 */
#include "figurecatalogue.h"

#include "catalogueconstants.h"
#include "figurekinds.h"
#include "ownfigure.h"

#include <array>
#include <variant>

namespace zorvane {

namespace {

using namespace catalogue;

// A menu's object name (such as "v0") and its shown caption; each Row copies one of these, and
// Items passes them on as MenuItem.menuName and menuCaption.
struct Menu {
    std::string_view name, caption;
};

// The nine menus, in the order their rows appear in the table; Items keeps that order, so the rows
// of one menu stay together.
constexpr Menu Venus{"v0", "Venus"};
constexpr Menu Jupiter{"ju", "Jupiter"};
constexpr Menu Merkur{"me", "Merkur"};
constexpr Menu Mars{"ma", "Mars"};
constexpr Menu Saturn{"sa", "Saturn"};
constexpr Menu Uranus{"ur", "Uranus"};
constexpr Menu Neptun{"ne", "Neptun"};
constexpr Menu Pluto{"pl", "Pluto"};
constexpr Menu Erde{"er", "Erde"};

using Figure = std::variant<std::monostate, VenusEarthChord, GeocentricDot, EarthChord, ConjunctionChord,
                            ConjunctionChordWithSecondLoop>;

// One menu line: the menu it belongs to, its entry name (the lookup key for runFigure and
// entryFigure), its caption and its figure parameters; a monostate figure marks a separator.
struct Row {
    Menu menu;
    std::string_view name;
    std::string_view caption;
    Figure figure;
};

// A separator gets the caption "-" and no figure, so runFigure returns false for its name,
// entryFigure returns none and Items sets its separator flag.
constexpr Row separator(Menu menu, std::string_view name)
{
    return {menu, name, "-", std::monostate{}};
}

// Shared by all six rows of the Erde menu, which differ only in the conjunction interval of their
// step and in boundSteps.
constexpr std::string_view ErdeText =
    "Venusorte durch Gerade mit Erdorte verbunden bei Konjunktionen der Venus mit dem entsprechenden Planeten.\r\n";
// Used by the "v4" row; "vk_ma1" spells out a longer text of its own.
constexpr std::string_view MarsAtVenusEarth =
    "Die Orte auf der Marsbahn bei Venus-Erde Konjunktionen werden mit Gerade verbunden.";
// Used by both Jupiter–Saturn conjunction rows, "ju_sa_kon_ju" and "ju_sa_kon_sa", which draw on
// different orbits with different rates.
constexpr std::string_view JupiterSaturnText =
    "Jupiterorte durch Gerade verbunden bei Jupiter-Saturn- Konjunktionen.\r\n45 Konjunktionen = ca. 893 Jahre.";

// clang-format off
constexpr std::array Catalogue{
    // Venus
    Row{Venus, "vgeo2", "geozentrisch 8", GeocentricDot{
        .description = "Geozentrische Venusbahn in 8 Jahren.\r\nGeschwindigkeitseinstellung nur 0 oder langsam!",
        .canvas = 540, .planet = orbits::Venus, .rate = {rates::VenusGeocentric}, .bound = {.base = {2880}}}},
    Row{Venus, "ve_geo1", "geozentrisch 243 Jahre", GeocentricDot{
        .description = "Geozentrische Venusbahn in 243 Jahren.\r\nGeschwindigkeitseinstellung nur 0 oder langsam!",
        .canvas = 540, .planet = orbits::Venus, .rate = {rates::VenusGeocentric}, .bound = {.base = {87500}}}},
    Row{Venus, "v1", "Venus heliozentrisch", VenusEarthChord{
        .description = "Venusorte durch Gerade mit Erdorte verbunden ca. jeden 5. Tag.\r\n",
        .step = {6}, .fixedBound = 5000, .earth = EarthSample::HalfTurn}},
    separator(Venus, "lin"),
    Row{Venus, "v2", "Venus-Erde-Konj.", ConjunctionChord{
        .description = "Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden verbunden. "
                       "Dauer von 20 Konjunktionen = ca. 31 Jahre.\r\n"
                       "Der Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\r\n"
                       "Max. 587,70\r\n"
                       "Min. 579,83",
        .canvas = 310, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 20,
        .body = orbits::Earth, .rate = {rates::Earth}}},
    Row{Venus, "v3", "V-E-K 122 mal", ConjunctionChord{
        .description = "Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden verbunden.\r\n"
                       "Dauer von 122 Konjunktionen = ca. 195 Jahre. Der Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\r\n"
                       "Max. 587,70\r\n"
                       "Min. 579,83 ",
        .canvas = 310, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 122,
        .body = orbits::Earth, .rate = {rates::Earth}}},
    Row{Venus, "vk_ma1", "V-E-K Mars", ConjunctionChord{
        .description = "Die Orte auf der Marsbahn bei Venus-Erde Konjunktionen werden mit Gerade verbunden.\r\n"
                       "7 Konjunktionen = ca. 11 Jahre.",
        .canvas = 460, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 6,
        .body = orbits::Mars, .rate = {rates::Mars}, .earthChord = true}},
    Row{Venus, "v4", "V-E-K Mars jede 5. Konj.", ConjunctionChord{
        .description = MarsAtVenusEarth,
        .canvas = 460, .intervalDays = VenusEarth, .multiple = 5, .boundSteps = 20,
        .body = orbits::Mars, .rate = {rates::Mars}}},
    Row{Venus, "v5", "V-E-K Mars - Venus", ConjunctionChordWithSecondLoop{
        .first = {.description = "Die Orte auf der Marsbahn bei Venus-Erde Konjunktionen werden mit Gerade verbunden.\r\n"
                                 "Innen die Geraden auf der Erdbahn.",
                  .canvas = 460, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 20,
                  .body = orbits::Earth, .rate = {rates::Earth}},
        .secondBody = orbits::Mars, .secondRate = rates::Mars, .secondMultiple = 5, .secondBoundSteps = 20}},
    Row{Venus, "vk_jup10", "V-K-E Jupiter 10", ConjunctionChord{
        .description = "Jupiterorte durch Gerade verbunden bei Venus-Erde-Konjunktionen.\r\n"
                       "7 Konjunktionen = ca. 11 Jahre",
        .canvas = 1600, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 6,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}, .earthChord = true}},
    Row{Venus, "v_jup", "V-E-K Jupiter 72", ConjunctionChord{
        .description = "Jupiterorte durch Gerade verbunden bei Venus-Erde-Konjunktionen.\r\n"
                       "46 Konjunktionen = ca. 72 Jahre = 1° Präzession.",
        .canvas = 1600, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 45,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}, .earthChord = true}},
    Row{Venus, "ve_jup5", "V-E-K Jupiter jede 4. Konj.", ConjunctionChord{
        .description = "Jupiterorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 4. Konjunktion.\r\n"
                       "48 Konjunktionen = ca. 76 Jahre",
        .canvas = 1600, .intervalDays = VenusEarth, .multiple = 4, .boundSteps = 12,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}}},
    Row{Venus, "vek_ju5", "V-E-K Jupiter jede 5. Konj.", ConjunctionChord{
        .description = "Jupiterorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 5. Konjunktion.\r\n"
                       "225 Konjunktionen = ca. 359 Jahre",
        .canvas = 1600, .intervalDays = VenusEarth, .multiple = 5, .boundSteps = 45,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}}},
    Row{Venus, "vk_sat5", "V-E-K Saturn 18", ConjunctionChord{
        .description = "Saturnorte durch Gerade verbunden bei Venus-Erde-Konjunktionen.\r\n"
                       "18 Konjunktionen = ca. 29 Jahre.",
        .canvas = 2900, .intervalDays = VenusEarth, .multiple = 1, .boundSteps = 17,
        .body = orbits::Saturn, .rate = {rates::SaturnAtVenusEarth}}},
    Row{Venus, "v_sat", "V-E-K Saturn jede 5. Konj.", ConjunctionChord{
        .description = "Saturnorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 5. Konjunktion.\r\n"
                       "300 Konjunktionen = ca. 480 Jahre.",
        .canvas = 2900, .intervalDays = VenusEarth, .multiple = 5, .boundSteps = 60,
        .body = orbits::Saturn, .rate = {rates::SaturnAtVenusEarth}}},
    Row{Venus, "vk_ur", "V-E-K Uranus jede 5. Konj.", ConjunctionChord{
        .description = "Uranusorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 5. Konjunktion.\r\n"
                       "50 Konjunktionen = ca. 80 Jahre",
        .canvas = 5800, .intervalDays = VenusEarth, .multiple = 5, .boundSteps = 10,
        .body = orbits::Uranus, .rate = {rates::UranusAtVenusEarth}}},
    // 95 conjunctions of 583.92137 days are 55472.5 days, about 152 years.
    Row{Venus, "vk_nept", "V-E-K Neptun jede 5. Konj.", ConjunctionChord{
        .description = "Neptunorte durch Gerade verbunden bei Venus-Erde-Konjunktionen, jede 5. Konjunktion.\r\n"
                       "95 Konjunktionen = ca. 152 Jahre.",
        .canvas = 9000, .intervalDays = VenusEarth, .multiple = 5, .boundSteps = 19,
        .body = orbits::Neptune, .rate = {rates::NeptuneAtVenusEarth}}},

    // Jupiter
    Row{Jupiter, "ju_geo", "Jupiter geozentrisch", GeocentricDot{
        .description = "Geozentrische Jupiterbahn für einen siderischen Umlauf 4332,58926 Tage = 11,8617 Jahre.",
        .canvas = 2000, .planet = orbits::Jupiter, .rate = {rates::Jupiter}, .bound = {.base = {4332.58926}}}},
    Row{Jupiter, "ju_geo12", "Jupiter geozentrisch 6", GeocentricDot{
        .description = "Geozentrische Jupiterbahn für 6 siderische Umläufe = 71,17 Jahre.",
        .canvas = 2000, .planet = orbits::Jupiter, .rate = {rates::Jupiter}, .bound = {.base = {25995.535559999997}}}},
    Row{Jupiter, "ju_helio", "Jupiter heliozentrisch", EarthChord{
        .description = "Jupiterorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\n",
        .canvas = 1600, .planet = orbits::Jupiter, .rate = perYear(JupiterPeriod), .step = 20,
        .bound = {.base = revolution(JupiterPeriod)}}},
    Row{Jupiter, "ju_helio2", "Jupiter helio. Ausschnitt", EarthChord{
        .description = "Jupiterorte durch Gerade mit Erdorte verbunden ca. jeden 30. Tag.\r\n"
                       "Ausschnitt innerhalb der Erdbahn, während 60 Jahren.",
        .canvas = 320, .planet = orbits::Jupiter, .rate = perYear(JupiterPeriod), .step = 30,
        .bound = {.base = revolution(JupiterPeriod), .factor = 5}}},
    separator(Jupiter, "lin2"),
    Row{Jupiter, "ju_sa_kon_ju", "Ju-Sa-Konj. Jupiterbahn", ConjunctionChord{
        .description = JupiterSaturnText,
        .canvas = 1600, .intervalDays = JupiterSaturn, .multiple = 1, .boundSteps = 45,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}}},
    Row{Jupiter, "ju_ur_kon_ju", "Ju-Ur-Konj. Jupiterbahn", ConjunctionChord{
        .description = "Jupiterorte durch Gerade verbunden bei Jupiter-Uranus- Konjunktionen.\r\n"
                       "6 Konjunktionen = ca. 83 Jahre.",
        .canvas = 1600, .intervalDays = JupiterUranus, .multiple = 1, .boundSteps = 5,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}}},
    Row{Jupiter, "ju_ur_ju3", "Ju-Ur-Konj. Jupiterbahn 36", ConjunctionChord{
        .description = "Jupiterorte durch Gerade verbunden bei Jupiter-Uranus- Konjunktionen.\r\n"
                       "36 Konjunktionen = ca. 497 Jahre.",
        .canvas = 1600, .intervalDays = JupiterUranus, .multiple = 1, .boundSteps = 35,
        .body = orbits::Jupiter, .rate = {rates::Jupiter}}},

    // Merkur
    Row{Merkur, "me_geo", "Merkur geozentrisch", GeocentricDot{
        .description = "Geozentrische Merkurbahn in einem Jahr.",
        .canvas = 500, .planet = orbits::Mercury, .rate = {rates::MercuryGeocentric}, .bound = {.base = {365.256363}}}},
    Row{Merkur, "me_geo6", "Merkur geozentrisch 6", GeocentricDot{
        .description = "Geozentrische Merkurbahn in 6 Jahren.",
        .canvas = 500, .planet = orbits::Mercury, .rate = {rates::MercuryGeocentric}, .bound = {.base = {365.256363}, .factor = 6}}},
    Row{Merkur, "me_helio", "Merkur heliozentrisch", EarthChord{
        .description = "Merkurorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\n",
        .canvas = 300, .planet = orbits::Mercury, .rate = perYear(MercuryPeriodChords), .step = 5,
        .bound = {.base = revolution(MercuryPeriodChords), .factor = 4.1}}},
    separator(Merkur, "lm"),
    Row{Merkur, "me_vema", "Merkur Ve-Ju-Konj.", ConjunctionChord{
        .description = "Merkurorte durch Gerade verbunden bei Venus-Jupiter- Konjunktionen.\r\n13 Konjunktionen.",
        .canvas = 120, .intervalDays = VenusJupiter, .multiple = 1, .boundSteps = 13,
        .body = orbits::Mercury, .rate = perYear(MercuryPeriodConjunctions)}},
    Row{Merkur, "me_vesa", "Merkur Ve-Sa-Konj.", ConjunctionChord{
        .description = "Merkurorte durch Gerade verbunden bei Venus-Saturn- Konjunktionen.\r\n22 Konjunktionen.",
        .canvas = 120, .intervalDays = VenusSaturn, .multiple = 1, .boundSteps = 22,
        .body = orbits::Mercury, .rate = perYear(MercuryPeriodConjunctions)}},
    Row{Merkur, "me_veur", "Merkur Ve-Ur-Konj.", ConjunctionChord{
        .description = "Merkurorte durch Gerade verbunden bei Venus-Uranus- Konjunktionen.\r\n22 Konjunktionen.",
        .canvas = 120, .intervalDays = VenusUranus, .multiple = 1, .boundSteps = 22,
        .body = orbits::Mercury, .rate = perYear(MercuryPeriodConjunctions)}},
    Row{Merkur, "me_vene", "Merkur Ve-Ne Konj.", ConjunctionChord{
        .description = "Merkurorte durch Gerade verbunden bei Venus-Neptun- Konjunktionen.\r\n15 Konjunktionen.",
        .canvas = 120, .intervalDays = VenusNeptune, .multiple = 1, .boundSteps = 15,
        .body = orbits::Mercury, .rate = perYear(MercuryPeriodConjunctions)}},

    // Mars
    Row{Mars, "ma_geo", "Mars geozentrisch", GeocentricDot{
        .description = "Geozentrische Marsbahn für einen siderischen Umlauf 686,979853 Tage = 1,88 Jahre.",
        .canvas = 800, .planet = orbits::Mars, .rate = {rates::MarsGeocentric}, .bound = {.base = {686.979852}}}},
    Row{Mars, "ma_geo7", "Mars geozentrisch 7", GeocentricDot{
        .description = "Geozentrische Marsbahn für 8 siderische Umläufe = 15 Jahre.",
        .canvas = 800, .planet = orbits::Mars, .rate = {rates::MarsGeocentric}, .bound = {.base = {5495.838816}}}},
    Row{Mars, "ma_geo16", "Mars geozentrisch 16", GeocentricDot{
        .description = "Geozentrische Marsbahn für 16 Jahre.",
        .canvas = 800, .planet = orbits::Mars, .rate = {rates::MarsGeocentric}, .bound = {.base = {5844.101808}}}},
    Row{Mars, "ma_helio", "Mars heliozentrisch", EarthChord{
        .description = "Marsorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\n",
        .canvas = 460, .planet = orbits::Mars, .rate = {rates::Mars}, .step = 20, .bound = {.base = {6000}}}},
    Row{Mars, "ma_helio2", "Mars helio. Ausschnitt", EarthChord{
        .description = "Marsorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\nAusschnitt innerhalb der Erdbahn.",
        .canvas = 320, .planet = orbits::Mars, .rate = {rates::Mars}, .step = 20, .bound = {.base = {6000}}}},

    // Saturn
    Row{Saturn, "sa_geo1", "Saturn geozentrisch", GeocentricDot{
        .description = "Geozentrische Saturnbahn für einen siderischen Umlauf 10759.2268 Tage = 29,45664 Jahre.",
        .canvas = 3200, .planet = orbits::Saturn, .rate = {rates::SaturnGeocentric}, .bound = {.base = revolution(SaturnPeriod)}}},
    Row{Saturn, "sa_helio", "Saturn heliozentrisch", EarthChord{
        .description = "Saturnorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\n",
        .canvas = 3000, .planet = orbits::Saturn, .rate = perYear(SaturnPeriod), .step = 20,
        .bound = {.base = revolution(SaturnPeriod)}}},
    Row{Saturn, "sa_helio2", "Saturn helio. Ausschnitt", EarthChord{
        .description = "Saturnorte durch Gerade mit Erdorte verbunden ca. jeden 20. Tag.\r\nAusschnitt innerhalb der Erdbahn.",
        .canvas = 320, .planet = orbits::Saturn, .rate = perYear(SaturnPeriod), .step = 20,
        .bound = {.base = revolution(SaturnPeriod)}}},
    Row{Saturn, "ju_sa_kon_sa", "Ju-Sa_Konj. Saturnbahn", ConjunctionChord{
        .description = JupiterSaturnText,
        .canvas = 3000, .intervalDays = JupiterSaturn, .multiple = 1, .boundSteps = 45,
        .body = orbits::Saturn, .rate = {rates::SaturnAtJupiterSaturn}}},

    // Uranus
    Row{Uranus, "urgeo", "Uranus geozentrisch", GeocentricDot{
        .description = "Geozentrische Uranusbahn für einen siderischen Umlauf von 84 Jahren.",
        .canvas = 6200, .planet = orbits::Uranus, .rate = {rates::UranusGeocentric}, .bound = {.base = {30688.4775}}}},
    Row{Uranus, "ur_helio", "Uranus heliozentrisch", EarthChord{
        .description = "Uranusorte durch Gerade mit Erdorte verbunden ca. jeden 60. Tag.\r\n",
        .canvas = 6000, .planet = orbits::Uranus, .rate = perYear(UranusPeriod), .step = 60,
        .bound = {.base = revolution(UranusPeriod)}}},
    Row{Uranus, "ur_helio2", "Uranus helio. Ausschnitt", EarthChord{
        .description = "Uranusorte durch Gerade mit Erdorte verbunden ca. jeden 60. Tag.\r\nAusschnitt innerhalb der Erdbahn.",
        .canvas = 320, .planet = orbits::Uranus, .rate = perYear(UranusPeriod), .step = 60,
        .bound = {.base = revolution(UranusPeriod)}}},

    // Neptun
    Row{Neptun, "negeo", "Neptun geozentrisch", GeocentricDot{
        .description = "Geozentrische Neptunbahn in 165 Jahren.",
        .canvas = 9500, .planet = orbits::Neptune, .rate = {rates::NeptuneGeocentric}, .bound = {.base = revolution(NeptunePeriod)}}},
    Row{Neptun, "ne_helio1", "Neptun heliozentrisch", EarthChord{
        .description = "Neptunorte durch Gerade mit Erdorte verbunden ca. jeden 150. Tag.\r\n",
        .canvas = 9000, .planet = orbits::Neptune, .rate = perYear(NeptunePeriod), .step = 150,
        .bound = {.base = revolution(NeptunePeriod)}}},
    Row{Neptun, "ne_helio2", "Neptun helio. Ausschnitt", EarthChord{
        .description = "Neptunorte durch Gerade mit Erdorte verbunden ca. jeden 150. Tag.\r\nAusschnitt innerhalb der Erdbahn.",
        .canvas = 320, .planet = orbits::Neptune, .rate = perYear(NeptunePeriod), .step = 150,
        .bound = {.base = revolution(NeptunePeriod)}}},

    // Pluto
    Row{Pluto, "plu_geo", "Pluto geozentrisch", GeocentricDot{
        .description = "Geozentrische Plutobahn in 247 Jahren.",
        .canvas = 12000, .planet = orbits::Pluto, .rate = perYear(PlutoPeriod), .bound = {.base = revolution(PlutoPeriod)}}},
    Row{Pluto, "plu_helio", "Pluto heliozentrisch", EarthChord{
        .description = "Plutoorte durch Gerade mit Erdorte verbunden ca. jeden 150. Tag.\r\n",
        .canvas = 12000, .planet = orbits::Pluto, .rate = perYear(PlutoPeriod), .step = 150,
        .bound = {.base = revolution(PlutoPeriod)}}},
    Row{Pluto, "plu_helio2", "Pluto helio. Ausschnitt", EarthChord{
        .description = "Plutoorte durch Gerade mit Erdorte verbunden ca. jeden 150. Tag.\r\nAusschnitt innerhalb der Erdbahn.",
        .canvas = 320, .planet = orbits::Pluto, .rate = perYear(PlutoPeriod), .step = 150,
        .bound = {.base = revolution(PlutoPeriod)}}},
    Row{Pluto, "pl_aus", "Pluto Ausschnitt", EarthChord{
        .description = "Plutoorte durch Gerade mit Erdorte verbunden ca. jeden 150. Tag.\r\n"
                       "Ausschnitt im Zentrum während 5 Plutoumläufen. Durchmesser zwei mal Merkur-Sonne Entfernung.",
        .canvas = 57, .planet = orbits::Pluto, .rate = perYear(PlutoPeriod), .step = 150,
        .bound = {.base = revolution(PlutoPeriod), .factor = 5}}},
    Row{Pluto, "pl_aus2", "Pluto Ausschnitt 2", EarthChord{
        .description = "Plutoorte durch Gerade mit Erdorte verbunden ca. jeden 130. Tag.\r\n"
                       "Ausschnitt im Zentrum während 5 Plutoumläufen. Durchmesser zwei mal Merkur-Sonne Entfernung.",
        .canvas = 57, .planet = orbits::Pluto, .rate = perYear(PlutoPeriod), .step = 130,
        .bound = {.base = revolution(PlutoPeriod), .factor = 5}}},

    // Erde
    Row{Erde, "er_me", "Erde-Venus Me-Konj.", VenusEarthChord{
        .description = ErdeText, .step = {360, SiderealYear, VenusMercury}, .boundSteps = 500}},
    Row{Erde, "er_ma", "Erde-Venus Ma-Konj.", VenusEarthChord{
        .description = ErdeText, .step = {360, SiderealYear, VenusMars}, .boundSteps = 1200}},
    Row{Erde, "er_ju", "Erde-Venus Ju-Konj.", VenusEarthChord{
        .description = ErdeText, .step = {360, SiderealYear, VenusJupiter}, .boundSteps = 500}},
    Row{Erde, "er_sa", "Erde-Venus Sa-Konj.", VenusEarthChord{
        .description = ErdeText, .step = {360, SiderealYear, VenusSaturn}, .boundSteps = 800}},
    Row{Erde, "er_ur", "Erde-Venus Ur-Konj.", VenusEarthChord{
        .description = ErdeText, .step = {360, SiderealYear, VenusUranus}, .boundSteps = 800}},
    Row{Erde, "er_ne", "Erde-Venus Ne-Konj.", VenusEarthChord{
        .description = ErdeText, .step = {360, SiderealYear, VenusNeptune}, .boundSteps = 900}},
};
// clang-format on

constexpr bool namesAreUnique()
{
    // Compares each pair once. A duplicate name would fail the static assert; without that check,
    // the name lookups would only ever reach the first of the two rows.
    for (std::size_t i = 0; i < Catalogue.size(); ++i)
        for (std::size_t j = i + 1; j < Catalogue.size(); ++j)
            if (Catalogue[i].name == Catalogue[j].name)
                return false;
    return true;
}

// Counts the rows that hold a figure, that is, every row except the monostate separators.
constexpr std::size_t countFigures()
{
    std::size_t figures = 0;
    for (const Row &row : Catalogue)
        figures += std::holds_alternative<std::monostate>(row.figure) ? 0 : 1;
    return figures;
}

// Adding a row whose name is already used stops the build here.
static_assert(namesAreUnique());
// 59 rows with 56 figures leaves 3 separators, the counts the header's comments state; adding or
// removing a row means updating this assert together with those comments.
static_assert(Catalogue.size() == 59 && countFigures() == 56);
// Given in the table as the double product 4332.58926 × 6.
static_assert(25995.535559999997 == 4332.58926 * 6);

// Builds one MenuItem per row at compile time, in table order, flagging separators by their
// monostate figure. The string_views point into the constexpr table's literals, so they stay valid
// for the whole program.
constexpr auto Items = [] {
    // Value-initialised so every element is defined before the loop overwrites it, as a constant
    // expression requires.
    std::array<MenuItem, Catalogue.size()> items{};
    for (std::size_t i = 0; i < Catalogue.size(); ++i) {
        const Row &row = Catalogue[i];
        items[i] = MenuItem{row.menu.name, row.menu.caption, row.name, row.caption,
                            std::holds_alternative<std::monostate>(row.figure)};
    }
    return items;
}();

// The visitor for std::visit in runFigure. It needs one overload per alternative of Figure, or the
// visit does not compile. Each overload hands its parameters and the caller's context to the
// matching figure function, which draws the whole figure before returning. The monostate overload
// does nothing; runFigure returns before visiting a separator, so it only completes the set.
struct Runner {
    FigureContext &context;
    void operator()(std::monostate) const {}
    void operator()(const VenusEarthChord &f) const { VenusEarthChordFigure(f, context); }
    void operator()(const GeocentricDot &f) const { GeocentricDotFigure(f, context); }
    void operator()(const EarthChord &f) const { EarthChordFigure(f, context); }
    void operator()(const ConjunctionChord &f) const { ConjunctionChordFigure(f, context); }
    void operator()(const ConjunctionChordWithSecondLoop &f) const { conjunctionChordWithSecondLoopFigure(f, context); }
};

// Finds the Body whose orbit equals the given one by a linear search of bodies(). Only orbits
// taken from table rows are passed in, and entriesUseKnownOrbits checks those at build time.
Body bodyOf(const Orbit &orbit)
{
    for (const BodyInfo &info : bodies())
        if (info.orbit == orbit)
            return info.body;
    return Body::Erde;  // every entry's orbit is one of bodies(); see entriesUseKnownOrbits
}

// Constexpr so the static assert can use it; it compares only rx and ry against the nine listed
// planet orbits.
constexpr bool knownOrbit(const Orbit &orbit)
{
    for (const Orbit &known : {orbits::Mercury, orbits::Venus, orbits::Earth, orbits::Mars, orbits::Jupiter,
                               orbits::Saturn, orbits::Uranus, orbits::Neptune, orbits::Pluto})
        if (known.rx == orbit.rx && known.ry == orbit.ry)
            return true;
    return false;
}

// Checks every orbit field of each figure kind. For the second-loop kind, the first loop's body
// and the second body are both checked. Separators match none of the get_if tests and pass.
constexpr bool entriesUseKnownOrbits()
{
    for (const Row &row : Catalogue) {
        // std::get_if yields null unless the row holds that alternative, so each row meets at most
        // one of these tests.
        if (const auto *f = std::get_if<VenusEarthChord>(&row.figure); f && !knownOrbit(f->body))
            return false;
        if (const auto *f = std::get_if<GeocentricDot>(&row.figure); f && !knownOrbit(f->planet))
            return false;
        if (const auto *f = std::get_if<EarthChord>(&row.figure); f && !knownOrbit(f->planet))
            return false;
        if (const auto *f = std::get_if<ConjunctionChord>(&row.figure); f && !knownOrbit(f->body))
            return false;
        if (const auto *f = std::get_if<ConjunctionChordWithSecondLoop>(&row.figure);
            f && (!knownOrbit(f->first.body) || !knownOrbit(f->secondBody)))
            return false;
    }
    return true;
}
// A row with an orbit outside the nine planets stops the build here.
static_assert(entriesUseKnownOrbits());

// An entry's parameters as a figure of one's own; fields the kind does not
// use keep OwnFigure's defaults, as figureFromText leaves them.
struct AsOwnFigure {
    // entryFigure skips separators before visiting, so this overload only makes the visitor
    // complete.
    OwnFigure operator()(std::monostate) const { return {}; }
    OwnFigure operator()(const VenusEarthChord &f) const
    {
        OwnFigure own;
        own.kind = FigureKind::VenusEarthChord;
        own.description = std::string(f.description);
        own.canvas = f.canvas;
        own.body = bodyOf(f.body);
        own.rate = f.rate;
        // The row's step is assigned as it stands: a single value such as {6}, or three parts such
        // as {360, SiderealYear, VenusMercury}.
        own.step = f.step;
        own.boundSteps = f.boundSteps;
        // A figure of this kind is bounded either by a count of steps or by a fixed bound in days.
        // The fixed bound is copied only when boundSteps is 0, the same case in which checkFigure
        // checks the bound.
        if (f.boundSteps == 0)
            own.bound = Bound{Derived{f.fixedBound}};
        own.earth = f.earth;
        return own;
    }
    OwnFigure operator()(const GeocentricDot &f) const
    {
        OwnFigure own;
        own.kind = FigureKind::Geocentric;
        own.description = std::string(f.description);
        own.canvas = f.canvas;
        own.body = bodyOf(f.planet);
        own.rate = f.rate;
        own.bound = f.bound;
        // Only the geocentric kind sets dots; the other kinds keep OwnFigure's default.
        own.dots = true;
        return own;
    }
    OwnFigure operator()(const EarthChord &f) const
    {
        OwnFigure own;
        own.kind = FigureKind::EarthChord;
        own.description = std::string(f.description);
        own.canvas = f.canvas;
        own.body = bodyOf(f.planet);
        own.rate = f.rate;
        // This kind's step is a plain number and is wrapped into a Derived, whereas
        // VenusEarthChord's step is assigned directly.
        own.step = Derived{f.step};
        own.bound = f.bound;
        return own;
    }
    OwnFigure operator()(const ConjunctionChord &f) const
    {
        OwnFigure own;
        own.kind = FigureKind::Conjunction;
        own.description = std::string(f.description);
        own.canvas = f.canvas;
        own.body = bodyOf(f.body);
        own.rate = f.rate;
        own.boundSteps = f.boundSteps;
        own.intervalDays = f.intervalDays;
        own.multiple = f.multiple;
        own.earthChord = f.earthChord;
        return own;
    }
    OwnFigure operator()(const ConjunctionChordWithSecondLoop &f) const
    {
        // Reuses the ConjunctionChord overload for the first loop, so the kind stays Conjunction,
        // the only kind checkFigure lets carry a second loop.
        OwnFigure own = (*this)(f.first);
        // The second loop's body goes through bodyOf like the first. Its rate, multiple and step
        // bound are plain values, which checkFigure tests directly.
        own.second = OwnFigure::SecondLoop{bodyOf(f.secondBody), f.secondRate, f.secondMultiple, f.secondBoundSteps};
        return own;
    }
};

}  // namespace

// Looks up the row by name with a linear search. A separator's row is skipped; since names are
// unique, that name finds nothing else and the result is none.
std::optional<OwnFigure> entryFigure(std::string_view entryName)
{
    for (const Row &row : Catalogue) {
        if (row.name != entryName || std::holds_alternative<std::monostate>(row.figure))
            continue;
        OwnFigure own = std::visit(AsOwnFigure{}, row.figure);
        // The figure structs carry no caption, so the row's menu caption becomes the figure's
        // title.
        own.caption = std::string(row.caption);
        return own;
    }
    // Reached for an unknown name and for a separator's name.
    return std::nullopt;
}

std::span<const MenuItem> menuItems()
{
    // A view of the constexpr array built above, valid for the whole run of the program.
    return Items;
}

// Separators are left out. For the "v2" row, for example, the line reads "Venus", tab, "v2", tab,
// "Venus-Erde-Konj.", newline.
std::string entryListing()
{
    std::string listing;
    for (const MenuItem &item : menuItems()) {
        if (item.separator)
            continue;
        listing.append(item.menuCaption).append("\t").append(item.name).append("\t").append(item.caption).append("\n");
    }
    return listing;
}

// Finds the row by name and draws its figure synchronously through Runner. The call returns false
// both for an unknown name and for a separator's name.
bool runFigure(std::string_view entryName, FigureContext &context)
{
    for (const Row &row : Catalogue) {
        if (row.name != entryName)
            continue;
        if (std::holds_alternative<std::monostate>(row.figure))
            return false;
        // Returns only after the figure function has finished, since the visit runs it to its end.
        std::visit(Runner{context}, row.figure);
        return true;
    }
    return false;
}

}  // namespace zorvane
