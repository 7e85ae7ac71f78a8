#include "placeclock.h"
#include "suntimes.h"
#include "systemzones.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace velmora;
using namespace std::chrono;

namespace {

// An independent reckoning of the same events, to hold the core's against: the
// US Naval Observatory's "Approximate Solar Coordinates" (Astronomical
// Applications Department; good to about one arcminute from 1950 to 2050), the
// Sun's hour angle from Greenwich mean sidereal time, and the instants found by
// bisection on the altitude and the hour angle instead of by iteration.
namespace usno {

constexpr double Pi = 3.14159265358979323846;
double rad(double d)
{
    return d * Pi / 180;
}
double deg(double r)
{
    return r * 180 / Pi;
}
double wrap180(double d)
{
    d = std::fmod(d + 180, 360);
    return (d < 0 ? d + 360 : d) - 180;
}

struct Sun {
    double rightAscensionDeg, declinationDeg;
};

Sun sunAt(double unixSeconds)
{
    const double D = unixSeconds / 86400 + 2440587.5 - 2451545.0;
    const double g = rad(357.529 + 0.98560028 * D);
    const double q = 280.459 + 0.98564736 * D;
    const double L = rad(q + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g));
    const double e = rad(23.439 - 0.00000036 * D);
    return {deg(std::atan2(std::cos(e) * std::sin(L), std::cos(L))), deg(std::asin(std::sin(e) * std::sin(L)))};
}

double hourAngle(double unixSeconds, double lon)
{
    const double D = unixSeconds / 86400 + 2440587.5 - 2451545.0;
    const double gmstDeg = (18.697374558 + 24.06570982441908 * D) * 15;
    return wrap180(gmstDeg + lon - sunAt(unixSeconds).rightAscensionDeg);
}

double altitude(double t, double lat, double lon)
{
    const Sun s = sunAt(t);
    return deg(std::asin(std::sin(rad(lat)) * std::sin(rad(s.declinationDeg))
                         + std::cos(rad(lat)) * std::cos(rad(s.declinationDeg)) * std::cos(rad(hourAngle(t, lon)))));
}

template <typename F>
double bisect(double lo, double hi, F f)  // f(lo) < 0 <= f(hi) or the other way round
{
    const bool rising = f(lo) < 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if ((f(mid) < 0) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

double transitNear(double t, double lon)
{
    // The hour angle rises through zero at transit; it jumps at +-180 only far from it.
    return bisect(t - 6 * 3600.0, t + 6 * 3600.0, [&](double x) { return hourAngle(x, lon); });
}

}  // namespace usno

// Seconds since 1970 of a place's clock time.
double instantOf(const char *zone, QDate date, QTime time)
{
    return double(QDateTime(date, time, QTimeZone(zone)).toSecsSinceEpoch());
}

QString clockText(double unixSeconds, const char *zone)
{
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(unixSeconds)), QTimeZone(zone)).toString("HH:mm:ss");
}

}  // namespace

class TestSunTimes : public QObject {
    Q_OBJECT

private slots:
    void againstIndependentReckoning_data();
    void againstIndependentReckoning();
    void publishedTransit();
    void equationOfTimeAndDeclination();
};

void TestSunTimes::againstIndependentReckoning_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("date");

    // A German and a Swiss town, both switch days of 2026 and the solstices.
    QTest::newRow("Berlin, 1 January") << 52.52 << 13.405 << "Europe/Berlin" << QDate(2026, 1, 1);
    QTest::newRow("Berlin, spring switch") << 52.52 << 13.405 << "Europe/Berlin" << QDate(2026, 3, 29);
    QTest::newRow("Berlin, autumn switch") << 52.52 << 13.405 << "Europe/Berlin" << QDate(2026, 10, 25);
    QTest::newRow("Berlin, midsummer") << 52.52 << 13.405 << "Europe/Berlin" << QDate(2026, 6, 21);
    QTest::newRow("Zürich, midwinter") << 47.3769 << 8.5417 << "Europe/Zurich" << QDate(2026, 12, 21);
    QTest::newRow("Zürich, equinox") << 47.3769 << 8.5417 << "Europe/Zurich" << QDate(2026, 3, 20);
    // Southern summer time in January.
    QTest::newRow("Ushuaia, January") << -54.8 << -68.3 << "America/Argentina/Ushuaia" << QDate(2026, 1, 15);
    QTest::newRow("Sydney, January") << -33.8688 << 151.2093 << "Australia/Sydney" << QDate(2026, 1, 10);
    // Zones whose offset is not a whole hour.
    QTest::newRow("Kathmandu") << 27.716667 << 85.316667 << "Asia/Kathmandu" << QDate(2026, 5, 1);
    QTest::newRow("Adelaide, summer time") << -34.933333 << 138.6 << "Australia/Adelaide" << QDate(2026, 2, 1);
    // Near the date line, on both sides.
    QTest::newRow("Suva") << -18.1416 << 178.4419 << "Pacific/Fiji" << QDate(2026, 7, 1);
    QTest::newRow("Apia") << -13.8333 << -171.75 << "Pacific/Apia" << QDate(2026, 9, 1);
    QTest::newRow("Kiritimati") << 1.87 << -157.43 << "Pacific/Kiritimati" << QDate(2026, 4, 1);
    // Up to the polar circles.
    QTest::newRow("Reykjavík, December") << 64.1466 << -21.9426 << "Atlantic/Reykjavik" << QDate(2026, 12, 10);
    QTest::newRow("Oulu, June") << 65.0121 << 25.4651 << "Europe/Helsinki" << QDate(2026, 6, 10);
    QTest::newRow("Equator, Quito") << -0.1807 << -78.4678 << "America/Guayaquil" << QDate(2026, 8, 1);
}

void TestSunTimes::againstIndependentReckoning()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, zone);
    QFETCH(QDate, date);

    const SolarDay day = solarDayNear(instantOf(qPrintable(zone), date, QTime(12, 0)), lat, lon);
    QVERIFY(day.sunrise && day.sunset);

    const double noon = usno::transitNear(day.noon, lon);
    auto above = [&](double t) { return usno::altitude(t, lat, lon) - SunriseAltitudeDegrees; };
    const double rise = usno::bisect(noon - 12 * 3600.0, noon, above);
    const double set = usno::bisect(noon, noon + 12 * 3600.0, above);

    // The goal is one minute between 65 degrees south and north.
    // Kept in a variable of its own: a qPrintable() pointer dies with its statement.
    const QByteArray zoneName = zone.toUtf8();
    const char *z = zoneName.constData();
    QVERIFY2(std::abs(day.noon - noon) < 60, qPrintable(clockText(day.noon, z) + " / " + clockText(noon, z)));
    QVERIFY2(std::abs(*day.sunrise - rise) < 60, qPrintable(clockText(*day.sunrise, z) + " / " + clockText(rise, z)));
    QVERIFY2(std::abs(*day.sunset - set) < 60, qPrintable(clockText(*day.sunset, z) + " / " + clockText(set, z)));
    // Both hold the Sun's centre at the sunrise altitude at the core's instants.
    QVERIFY(std::abs(sunAltitudeDegrees(*day.sunrise, lat, lon) - SunriseAltitudeDegrees) < 0.01);
    QVERIFY(std::abs(sunAltitudeDegrees(*day.sunset, lat, lon) - SunriseAltitudeDegrees) < 0.01);
}

void TestSunTimes::publishedTransit()
{
    // Berlin (52.52 N, 13.405 E), 1 January 2026: transit at 12:09:55 to 12:09:57
    // CET by NOAA's solar calculator equations and by an independent ephemeris,
    // as measured when this clock's way of finding sun times was chosen.
    const SolarDay day = solarDayNear(instantOf("Europe/Berlin", QDate(2026, 1, 1), QTime(12, 0)), 52.52, 13.405);
    const double published = instantOf("Europe/Berlin", QDate(2026, 1, 1), QTime(12, 9, 56));
    QVERIFY2(std::abs(day.noon - published) <= 3, qPrintable(clockText(day.noon, "Europe/Berlin")));
}

void TestSunTimes::equationOfTimeAndDeclination()
{
    // Meeus, Astronomical Algorithms, example 28.b: on 1992-10-13 at 0h TD the
    // equation of time is 13m 42.6s (+13.711 min); example 25.a gives the
    // apparent declination -7.78507 degrees for the same instant.
    const double at = double(QDateTime(QDate(1992, 10, 13), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    const SunPosition sun = sunPositionAt(at);
    QVERIFY2(std::abs(sun.equationOfTimeMinutes - 13.711) < 0.05,
             qPrintable(QString::number(sun.equationOfTimeMinutes)));
    QVERIFY2(std::abs(sun.declinationDegrees - -7.78507) < 0.005, qPrintable(QString::number(sun.declinationDegrees)));
}

QTEST_APPLESS_MAIN(TestSunTimes)
#include "tst_suntimes.moc"
