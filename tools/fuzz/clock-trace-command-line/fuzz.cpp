// clock-trace's command line, read by the function the trace calls: it gives
// either a request the trace can run through, its ticks and its planetary day
// within the years 0001 to 9999, or a refusal whose message a terminal shows
// as it stands. A request written back as a command line reads as the same
// request.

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
    std::snprintf(text, sizeof text, "%s %04d-%02u-%02u %lld min, %d ticks %d min apart",
                  request.mode == TraceRequest::Mode::Day ? "day" : "ticks", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), static_cast<long long>(request.time.count()), request.count, request.step);
    return text;
}

// The command line that asks for the request, in the trace's own notation.
std::vector<std::string> writtenBack(const TraceRequest &request)
{
    const year_month_day ymd{request.date};
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    std::snprintf(time, sizeof time, "%02d:%02d", int(request.time.count() / 60), int(request.time.count() % 60));
    if (request.mode == TraceRequest::Mode::Day)
        return {"clock-trace", "--day", date};
    return {"clock-trace", date, time, std::to_string(request.count), std::to_string(request.step)};
}

std::variant<TraceRequest, clocktrace::TraceRefusal> parsed(const std::vector<std::string> &arguments)
{
    std::vector<const char *> argv = fuzzing::argvOf(arguments);
    return clocktrace::parseTraceRequest(std::span(const_cast<char *const *>(argv.data()) + 1, arguments.size() - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto result = parsed(fuzzing::argumentsOf("clock-trace", data, size));
    if (const auto *refusal = std::get_if<clocktrace::TraceRefusal>(&result)) {
        FUZZ_REQUIRE(!refusal->message.empty() && fuzzing::terminalSafe(refusal->message), refusal->message);
        return 0;
    }
    const TraceRequest &request = std::get<TraceRequest>(result);
    const std::string said = describe(request);
    constexpr local_days FirstDay{year{1} / January / 1};
    FUZZ_REQUIRE(request.date >= FirstDay && request.date <= clocktrace::LastDay, said);
    if (request.mode == TraceRequest::Mode::Day) {
        // Its planetary day ends on the next date, which must be in the calendar too.
        FUZZ_REQUIRE(request.date < clocktrace::LastDay, said);
    } else {
        FUZZ_REQUIRE(request.time >= 0min && request.time < 24h, said);
        FUZZ_REQUIRE(request.count >= 0 && request.step >= 1, said);
        if (request.count > 0) {
            const local_time<minutes> last =
                request.date + request.time + std::int64_t(request.count - 1) * minutes{request.step};
            FUZZ_REQUIRE(last <= clocktrace::LastDay + 23h + 59min, said);
        }
    }

    const auto again = parsed(writtenBack(request));
    const auto *same = std::get_if<TraceRequest>(&again);
    FUZZ_REQUIRE(same && same->mode == request.mode && same->date == request.date
                     && (request.mode == TraceRequest::Mode::Day
                         || (same->time == request.time && same->count == request.count
                             && same->step == request.step)),
                 said + "; written back: " + (same ? describe(*same) : std::get<1>(again).message));
    return 0;
}
