// clock-bench: the clock's tick at a place against Olten's, and the town
// list's search per keystroke, each timed over many calls on one thread.
//
//   tick, 600 ms timer      the same minute ticked again and again, as the
//                           window's timer does (goal: place at most 1.5 x Olten)
//   tick, minute by minute  a year of consecutive minutes, each date's sun
//                           times computed once on the way
//   ruler search            the next 20 hours of one ruler (goal: within
//                           50 ms), and every hour of it in a year (goal:
//                           within 1 s), at Olten and at Berlin, each with a
//                           fresh clock as the window's first search has
//   calendar file           a year of every hour written as velmora
//                           --calendar writes it (goal: within 1 s), against
//                           the floor of writing the same bytes with stdio
//   town search             every prefix of a few names typed letter by letter
//                           over the whole list (goal: under 10 ms a keystroke)

#include "calendarfile.h"
#include "placeclock.h"
#include "rulersearch.h"
#include "systemzones.h"
#include "tick.h"
#include "townlist.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

using Clock = steady_clock;

double nanosecondsPer(Clock::duration total, long calls)
{
    return double(duration_cast<nanoseconds>(total).count()) / double(calls);
}

// Keeps the optimiser from dropping a result.
volatile std::size_t sink = 0;

velmora::ClockReading readingAt(local_time<minutes> at)
{
    const local_days day = floor<days>(at);
    const year_month_day ymd{day};
    const hh_mm_ss time{at - day};
    return velmora::ClockReading{.year = int(ymd.year()),
                                 .month = int(unsigned(ymd.month())),
                                 .dayOfMonth = int(unsigned(ymd.day())),
                                 .weekday = int(weekday{day}.c_encoding()) + 1,
                                 .hour = int(time.hours().count()),
                                 .minute = int(time.minutes().count()),
                                 .date = "14.12.26"};
}

}  // namespace

int main()
{
    const velmora::SystemZones zones;
    velmora::PlaceOrProblem parsed = velmora::parsePlace("52.52,13.405,Europe/Berlin,Berlin", zones);
    if (!std::holds_alternative<velmora::Place>(parsed)) {
        std::fprintf(stderr, "clock-bench: the system knows no zone Europe/Berlin\n");
        return 1;
    }
    const velmora::PlaceClock berlin(std::get<velmora::Place>(parsed));
    const local_time<minutes> start = local_days{year{2026} / May / 12} + 14h + 5min;
    const sys_time<minutes> startUtc = sys_days{year{2026} / May / 12} + 12h + 5min;

    // The timer's ticks: one minute, many ticks.
    constexpr long Repeats = 200000;
    sink = sink + berlin.tick(startUtc, "12.05.26").hourText.size();  // the date's sun times, once
    auto begin = Clock::now();
    for (long i = 0; i < Repeats; ++i)
        sink = sink + velmora::tick(readingAt(start)).hourText.size();
    const double olten = nanosecondsPer(Clock::now() - begin, Repeats);
    begin = Clock::now();
    for (long i = 0; i < Repeats; ++i)
        sink = sink + berlin.tick(startUtc, "12.05.26").hourText.size();
    const double place = nanosecondsPer(Clock::now() - begin, Repeats);
    std::printf("tick, 600 ms timer: Olten %.0f ns, Berlin %.0f ns, ratio %.2f (goal: at most 1.5)\n", olten, place,
                place / olten);

    // A year of minutes.
    constexpr long Minutes = 525600;
    begin = Clock::now();
    for (long i = 0; i < Minutes; ++i)
        sink = sink + velmora::tick(readingAt(start + minutes{i})).hourText.size();
    const double oltenYear = nanosecondsPer(Clock::now() - begin, Minutes);
    const velmora::PlaceClock fresh(berlin.place());
    begin = Clock::now();
    for (long i = 0; i < Minutes; ++i)
        sink = sink + fresh.tick(startUtc + minutes{i}, "12.05.26").hourText.size();
    const double placeYear = nanosecondsPer(Clock::now() - begin, Minutes);
    std::printf("tick, a year minute by minute: Olten %.0f ns, Berlin %.0f ns, ratio %.2f\n", oltenYear, placeYear,
                placeYear / oltenYear);

    // The ruler search, best of a few runs of each.
    auto searchMs = [](auto &&run) {
        double best = 1e300;
        for (int i = 0; i < 3; ++i) {
            const auto t = Clock::now();
            sink = sink + run().size();
            best = std::min(best, double(duration_cast<microseconds>(Clock::now() - t).count()) / 1000);
        }
        return best;
    };
    velmora::RulerSearch next20{.rulers = {"Jupiter"}};
    velmora::RulerSearch weekdayAfternoons{
        .rulers = {"Jupiter"}, .hours = velmora::HoursOfDay::Day, .weekdays = 0b0111110};  // Monday to Friday
    velmora::RulerSearch year{.rulers = {"Jupiter"}, .count = 100000, .horizonDays = 365};
    for (const auto &[name, search] :
         {std::pair{"next 20", next20}, std::pair{"next 20 weekday day hours", weekdayAfternoons},
          std::pair{"a year", year}}) {
        std::size_t found = 0;
        const double olten = searchMs([&] {
            auto hours = velmora::findHours(search, start);
            found = hours.size();
            return hours;
        });
        const double place = searchMs(
            [&] { return velmora::findHours(velmora::PlaceClock(berlin.place()), search, startUtc); });
        std::printf("ruler search, %s of Jupiter (%zu hours): Olten %.1f ms, Berlin %.1f ms (goal: %s)\n", name, found,
                    olten, place, search.count > 20 ? "within 1 s" : "within 50 ms");
    }

    // The calendar file: a leap year of every hour, reckoned and written
    // through libical and the whole-file writer, best of three.
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("jahr.ics"));
        const auto stamp = floor<seconds>(sys_days{std::chrono::year{2026} / May / 12} + 12h);
        auto writeMs = [&](const std::optional<velmora::Place> &place) {
            double best = 1e300;
            for (int i = 0; i < 3; ++i) {
                const auto t = Clock::now();
                const QString problem = velmora::exportCalendar(
                    {.path = path, .from = local_days{std::chrono::year{2028} / January / 1}, .days = 366}, place,
                    stamp);
                if (!problem.isEmpty())
                    std::printf("calendar file: %s\n", problem.toUtf8().constData());
                best = std::min(best, double(duration_cast<microseconds>(Clock::now() - t).count()) / 1000);
            }
            return best;
        };
        const double olten = writeMs(std::nullopt);
        const double place = writeMs(berlin.place());
        // The floor: the same bytes written at once with stdio.
        const velmora::HourCalendar calendar = velmora::hourCalendar(
            &berlin, local_days{std::chrono::year{2028} / January / 1}, 366);
        const std::string text = velmora::calendarText(calendar, stamp);
        double floorMs = 1e300;
        for (int i = 0; i < 3; ++i) {
            const auto t = Clock::now();
            if (std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb")) {
                std::fwrite(text.data(), 1, text.size(), file);
                std::fclose(file);
            }
            floorMs = std::min(floorMs, double(duration_cast<microseconds>(Clock::now() - t).count()) / 1000);
        }
        std::printf("calendar file, a year of every hour (%zu events, %zu kB): Olten %.1f ms, Berlin %.1f ms, "
                    "floor %.2f ms, Berlin/floor %.0f (goal: within 1 s)\n",
                    calendar.hours.size(), text.size() / 1024, olten, place, floorMs, place / floorMs);
    }

    // The town list.
    begin = Clock::now();
    const std::vector<velmora::Town> &towns = velmora::systemTowns();
    const double loadMs = double(duration_cast<microseconds>(Clock::now() - begin).count()) / 1000;
    if (towns.empty()) {
        std::printf("town search: no town list installed (libgweather-4-common)\n");
        return 0;
    }
    begin = Clock::now();
    const velmora::TownSearch search(towns);
    const double indexMs = double(duration_cast<microseconds>(Clock::now() - begin).count()) / 1000;
    std::vector<double> keystrokes;
    for (const std::string name : {"München", "Zürich", "Wien", "Ushuaia", "San Francisco", "xyz"}) {
        std::string typed;
        for (std::size_t at = 0; at < name.size();) {
            const std::size_t length = (static_cast<unsigned char>(name[at]) & 0xE0) == 0xC0 ? 2 : 1;
            typed += name.substr(at, length);
            at += length;
            const auto t = Clock::now();
            sink = sink + search.find(typed, 200).size();
            keystrokes.push_back(double(duration_cast<nanoseconds>(Clock::now() - t).count()) / 1e6);
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    std::printf("town search over %zu towns: median %.2f ms, slowest %.2f ms a keystroke (goal: under 10 ms); "
                "list read in %.0f ms, search keys made in %.1f ms\n",
                towns.size(), keystrokes[keystrokes.size() / 2], keystrokes.back(), loadMs, indexMs);
    return 0;
}
