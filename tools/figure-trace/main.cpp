// Prints what a figure draws, primitive by primitive, as the window would
// receive it; or, with --list, the menu entries. For comparing runs and
// builds without a window.

#include "arguments.h"
#include "figures/figurecatalogue.h"
#include "figures/figuretext.h"
#include "figures/ownfigurerun.h"
#include "figures/utf8text.h"
#include "figuretracerequest.h"
#include "recorder.h"
#include "standardstreams.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace {

int usage(const std::string &problem)
{
    std::fprintf(
        stderr,
        "figure-trace: %s\nusage: figure-trace --list | figure-trace ENTRY | figure-trace TEXT | figure-trace --text ENTRY\n",
        problem.c_str());
    return tools::UsageStatus;
}

// An argument that names no figure, as a refusal quotes it: by the plotter's
// own rule for outside text, which leaves no control or direction character
// for the terminal to act on.
std::string quoted(std::string_view argument)
{
    return "'" + zorvane::escapedText(argument) + "'";
}

// A description on one line: its line breaks as \r and \n, the rest of it,
// a figure of one's own's being outside text, by the plotter's rule.
std::string oneLine(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        const std::size_t lineBreak = text.find_first_of("\r\n");
        out += zorvane::escapedText(text.substr(0, lineBreak));
        if (lineBreak == std::string_view::npos)
            break;
        out += text[lineBreak] == '\r' ? "\\r" : "\\n";
        text.remove_prefix(lineBreak + 1);
    }
    return out;
}

// Writes each primitive as it arrives, so that the largest figures need no memory.
class TraceSurface : public zorvane::Surface, public zorvane::FigurePanel {
public:
    void setScale(float size) override { m_scale = size; }
    void clear() override {}
    void segment(float x1, float y1, float x2, float y2) override
    {
        flushHeader();
        std::printf("%ld L %.9g %.9g %.9g %.9g\n", passes + 1, x1, y1, x2, y2);
    }
    void dot(float x, float y) override
    {
        flushHeader();
        std::printf("%ld P %.9g %.9g\n", passes + 1, x, y);
    }
    bool endPass(Present) override
    {
        ++passes;
        return true;
    }
    void endFigure() override {}
    void showDescription(std::string_view text) override { m_description.assign(text); }
    short speed() override { return 0; }

    void begin(std::string_view entry) { m_entry.assign(entry); }
    void flushHeader()
    {
        if (m_headerDone)
            return;
        m_headerDone = true;
        std::printf("entry %s\nscale %.9g\ndescription %s\n", m_entry.c_str(), m_scale, oneLine(m_description).c_str());
    }

    long passes = 0;

private:
    std::string m_entry, m_description;
    float m_scale = 0;
    bool m_headerDone = false;
};

}  // namespace

int main(int argc, char **argv)
{
    const auto parsed = figuretrace::parseTraceRequest(std::span(argv + 1, argc - 1));
    if (const auto *refusal = std::get_if<figuretrace::TraceRefusal>(&parsed))
        return usage(refusal->message);
    const figuretrace::TraceRequest &request = std::get<figuretrace::TraceRequest>(parsed);
    if (request.mode == figuretrace::TraceRequest::Mode::List) {
        std::fputs(zorvane::entryListing().c_str(), stdout);
        return tools::standardOutputComplete("figure-trace") ? 0 : 1;
    }
    if (request.mode == figuretrace::TraceRequest::Mode::Text) {
        // An entry's parameters as the text of a figure of one's own.
        const auto figure = zorvane::entryFigure(request.figure);
        if (!figure)
            return usage("no figure entry named " + quoted(request.figure));
        std::printf("%s\n", zorvane::figureText(*figure).c_str());
        return tools::standardOutputComplete("figure-trace") ? 0 : 1;
    }
    const std::string_view argument = request.figure;

    TraceSurface trace;
    zorvane::SteppingTimer timer;
    zorvane::FigureContext context{trace, timer, trace};
    trace.begin(argument);
    if (zorvane::looksLikeFigureText(argument)) {
        // A figure of one's own: refused whole, before anything is printed.
        const zorvane::FigureReading reading = zorvane::figureFromText(argument);
        if (!reading.figure)
            return usage("not a figure: " + reading.problem);
        trace.begin(zorvane::figureText(*reading.figure));
        zorvane::runOwnFigure(*reading.figure, context);
    } else if (!zorvane::runFigure(argument, context)) {
        return usage("no figure entry named " + quoted(argument));
    }
    trace.flushHeader();
    std::printf("passes %ld\n", trace.passes);
    return tools::standardOutputComplete("figure-trace") ? 0 : 1;
}
