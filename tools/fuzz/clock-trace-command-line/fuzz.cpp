// clock-trace's command line, read by the function the trace calls: it gives
// either a request the trace can run through, its ticks, its planetary day and
// its dates of sun times within the years 0001 to 9999, or a refusal whose
// message a terminal shows as it stands, in the order it is written. A request written back as a command
// line reads as the same request. (The place it names is read by the place
// text's own function, fuzzed on its own.)

#include "clocktracerequest.h"
#include "fuzzing.h"

#include <cstdint>
#include <cstdio>
#include <variant>

namespace {

using namespace std::chrono;
using clocktrace::TraceRequest;

std::string describe(const TraceRequest &request)
{
    const year_month_day ymd{request.date};
    char text[96];
    const char *mode = request.mode == TraceRequest::Mode::Day   ? "day"
                       : request.mode == TraceRequest::Mode::Sun ? "sun"
                                                                 : "ticks";
    std::snprintf(text, sizeof text, "%s %04d-%02u-%02u %lld min, count %d, step %d min", mode, int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), static_cast<long long>(request.time.count()),
                  request.count, request.step);
    return text + (request.place ? ", place " + *request.place : std::string());
}

// The command line that asks for the request, in the trace's own notation.
std::vector<std::string> writtenBack(const TraceRequest &request)
{
    const year_month_day ymd{request.date};
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    std::snprintf(time, sizeof time, "%02d:%02d", int(request.time.count() / 60), int(request.time.count() % 60));
    std::vector<std::string> line{"clock-trace"};
    if (request.place)
        line.insert(line.end(), {"--place", *request.place});
    switch (request.mode) {
    case TraceRequest::Mode::Day:
        line.insert(line.end(), {"--day", date});
        break;
    case TraceRequest::Mode::Sun:
        line.insert(line.end(), {"--sun", date, std::to_string(request.count)});
        break;
    case TraceRequest::Mode::Ticks:
        line.insert(line.end(), {date, time, std::to_string(request.count), std::to_string(request.step)});
        break;
    }
    return line;
}

std::variant<TraceRequest, clocktrace::TraceRefusal> parsed(const std::vector<std::string> &arguments)
{
    std::vector<const char *> argv = fuzzing::argvOf(arguments);
    return clocktrace::parseTraceRequest(std::span(const_cast<char *const *>(argv.data()) + 1, arguments.size() - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto result = parsed(fuzzing::argumentsOf("clock-trace", data, size));
    if (const auto *refusal = std::get_if<clocktrace::TraceRefusal>(&result)) {
        FUZZ_REQUIRE(!refusal->message.empty() && fuzzing::terminalSafe(refusal->message)
                         && fuzzing::keepsItsOrder(refusal->message),
                     refusal->message);
        return 0;
    }
    const TraceRequest &request = std::get<TraceRequest>(result);
    const std::string said = describe(request);
    constexpr local_days FirstDay{year{1} / January / 1};
    FUZZ_REQUIRE(request.date >= FirstDay && request.date <= clocktrace::LastDay, said);
    if (request.mode == TraceRequest::Mode::Day) {
        // Its planetary day ends on the next date, which must be in the calendar too.
        FUZZ_REQUIRE(request.date < clocktrace::LastDay, said);
    } else if (request.mode == TraceRequest::Mode::Sun) {
        FUZZ_REQUIRE(request.place.has_value() && request.count >= 1, said);
        FUZZ_REQUIRE(request.date + days{request.count - 1} <= clocktrace::LastDay, said);
    } else {
        FUZZ_REQUIRE(request.time >= 0min && request.time < 24h, said);
        FUZZ_REQUIRE(request.count >= 0 && request.step >= 1, said);
        if (request.count > 0) {
            const local_time<minutes> last = request.date + request.time
                                             + std::int64_t(request.count - 1) * minutes{request.step};
            FUZZ_REQUIRE(last <= clocktrace::LastDay + 23h + 59min, said);
        }
    }

    const auto again = parsed(writtenBack(request));
    const auto *same = std::get_if<TraceRequest>(&again);
    FUZZ_REQUIRE(same && same->mode == request.mode && same->place == request.place && same->date == request.date
                     && (request.mode == TraceRequest::Mode::Day
                         || (request.mode == TraceRequest::Mode::Sun && same->count == request.count)
                         || (same->time == request.time && same->count == request.count && same->step == request.step)),
                 said + "; written back: " + (same ? describe(*same) : std::get<1>(again).message));
    return 0;
}
