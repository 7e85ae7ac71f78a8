#include "velmorarows.h"

#include "nanoseconds.h"

#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;

namespace figurebench {

SessionBus::SessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    daemon = spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"});
    // The address is the first line that names a transport; the daemon may warn before it.
    for (;;) {
        const size_t lineEnd = daemon.text.find('\n');
        if (lineEnd != std::string::npos) {
            const std::string line = daemon.text.substr(0, lineEnd);
            daemon.text.erase(0, lineEnd + 1);
            if (line.rfind("unix:", 0) == 0) {
                setenv("DBUS_SESSION_BUS_ADDRESS", line.c_str(), 1);
                return;
            }
            continue;
        }
        char buffer[1024];
        const ssize_t got = daemon.output >= 0 ? read(daemon.output, buffer, sizeof buffer) : -1;
        if (got <= 0) {
            std::printf("no session bus of the bench's own: velmora runs without one\n");
            return;
        }
        daemon.text.append(buffer, size_t(got));
    }
}

SessionBus::~SessionBus()
{
    if (daemon.pid > 0) {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        finish(daemon, true);
    }
}

namespace {

// A settings folder of the bench's own, empty: velmora-timed reads its
// settings as velmora does, and the user's own stay out of what is measured.
struct SettingsFolder {
    SettingsFolder()
    {
        char name[] = "/tmp/velmora-bench-XXXXXX";
        if (mkdtemp(name))
            path = name;
    }
    ~SettingsFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string variable() const { return "XDG_CONFIG_HOME=" + path; }
    std::string path;
};

// Processor share of a process that has shown its first frame, over a span.
std::optional<double> idleShare(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                                std::chrono::seconds span = 4s)
{
    Child child = spawn(arguments, environment);
    if (!readReport(child, "shown").count("shown")) {
        finish(child, true);
        return std::nullopt;
    }
    std::this_thread::sleep_for(1s);  // what follows a first frame
    const long long before = threadsProcessorNanoseconds(child.pid);
    const long long start = monotonicNanoseconds();
    std::this_thread::sleep_for(span);
    const double share = double(threadsProcessorNanoseconds(child.pid) - before)
                         / double(monotonicNanoseconds() - start);
    finish(child, true);
    return share;
}

}  // namespace

void velmoraStart(const Programs &programs)
{
    constexpr int Runs = 5;
    const SettingsFolder none;
    std::vector<double> clock, empty;
    for (int i = 0; i < Runs; ++i) {
        collect(clock, run({programs.velmora, "first-frame"}, {none.variable()}, "shown"),
                [](const Report &r) { return seconds(r.at("shown") - r.at("started")); });
        collect(empty, run({programs.bench, "--empty", "first-frame"}, {}, "shown"),
                [](const Report &r) { return seconds(r.at("shown") - r.at("started")); });
    }
    const double c = median(clock), e = median(empty);
    row("velmora: start to a frame showing the current time / empty",
        format("%.2fx", c / e) + format(" (%.0f / %.0f ms)", 1000 * c, 1000 * e));
    // The same in instructions, from the program's first to its first frame.
    const std::optional<double> clockCount = instructions(programs, {programs.velmora, "first-frame"},
                                                          {none.variable()}, true);
    const std::optional<double> emptyCount = instructions(programs, {programs.bench, "--empty", "first-frame"}, {},
                                                          true);
    if (clockCount && emptyCount)
        row("velmora: start to a first frame / empty, instructions",
            format("%.2fx", *clockCount / *emptyCount)
                + format(" (%.0f / %.0f M)", *clockCount / 1e6, *emptyCount / 1e6));

    // With a place kept in the settings, in a settings folder of the bench's own.
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(folder))
        return;
    const std::filesystem::path settings = std::filesystem::path(folder) / "planeten.example";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "velmora.conf") << "[General]\nOrt=\"52.52,13.405,Europe/Berlin,Berlin\"\n";
    std::vector<double> place;
    for (int i = 0; i < Runs; ++i)
        collect(place,
                run({programs.velmora, "first-frame-place"}, {"XDG_CONFIG_HOME=" + std::string(folder)}, "shown"),
                [](const Report &r) { return seconds(r.at("shown") - r.at("started")); });
    std::filesystem::remove_all(folder);
    const double p = median(place);
    row("velmora with a kept place (Berlin): start to a frame / empty",
        format("%.2fx", p / e) + format(" (%.0f / %.0f ms)", 1000 * p, 1000 * e));
}

void velmoraIdle(const Programs &programs)
{
    const SettingsFolder none;
    const std::optional<double> clock = idleShare({programs.velmora, "stay"}, {none.variable()});
    const std::optional<double> empty = idleShare({programs.bench, "--empty", "stay"}, {});
    if (!clock || !empty) {
        failed = true;
        return;
    }
    // A tick every 600 ms that finds nothing new costs next to nothing.
    row("velmora idle CPU over 4 s / empty window", format("%.3f %% / %.3f %% of a core", 100 * *clock, 100 * *empty),
        "< 1 %", *clock < 0.01);
}

// With notices and the panel symbol on, a tick still finds nothing new
// between two hours: over a minute the clock stays below a fifth of a percent.
// Once, for its minute (where the desktop has no panel, the symbol stays off).
void velmoraCompanionIdle(const Programs &programs)
{
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        failed = true;
        return;
    }
    const std::filesystem::path config = std::filesystem::path(folder) / "planeten.example";
    std::filesystem::create_directories(config);
    std::ofstream(config / "velmora.conf") << "[notices]\nenabled=true\n[panel]\nsymbol=true\n";
    const std::optional<double> clock = idleShare({programs.velmora, "companion"},
                                                  {"XDG_CONFIG_HOME=" + std::string(folder)}, 60s);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!clock) {
        failed = true;
        return;
    }
    row("velmora with notices and panel symbol, idle CPU over 60 s", format("%.3f %% of a core", 100 * *clock),
        "< 0.2 %", *clock < 0.002);
}

}  // namespace figurebench
