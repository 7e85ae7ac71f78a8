/*
 * Starts child processes with posix_spawn, their standard output and error joined on one pipe, and
 * gathers the "name value" lines they print into a Report. spawn, readReport and finish are used
 * in that order on one Child, whose text holds a partial line between reads; run wraps all three
 * and adds the driver's own start time. It also sums a process's thread run times from /proc,
 * takes medians and prints rows, and counts instructions under callgrind. collect and instructions
 * share the `failed` flag, setting it when a run yields nothing.
 */
#include "driver.h"

#include "nanoseconds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace figurebench {

std::string selfPath()
{
    char path[4096];
    // readlink writes no terminating null, so the string is built from the returned length; on
    // failure or an empty result the bare program name is used.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string("figure-bench");
}

Child spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment)
{
    Child child;
    int pipeEnds[2];
    // Both ends close on exec; the dup2 copies onto 1 and 2 do not, so only those reach the child.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // The caller's variables come ahead of the inherited ones.
    std::vector<std::string> variables(environment);
    for (char **variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char *> envp;
    for (const std::string &variable : variables)
        envp.push_back(const_cast<char *>(variable.c_str()));
    envp.push_back(nullptr);
    // Read on the same steady clock as the child's "shown", just before spawning, so the two can
    // be subtracted.
    child.started = monotonicNanoseconds();
    // On failure the pid is -1 but `output` is still set, so readReport reads end of file at once
    // and finish skips waitpid.
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the parent's write end, read would never see end of file after the child
    // exits.
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

Report readReport(Child &child, const char *until)
{
    Report report;
    char buffer[4096];
    for (;;) {
        const size_t lineEnd = child.text.find('\n');
        if (lineEnd != std::string::npos) {
            const std::string line = child.text.substr(0, lineEnd);
            child.text.erase(0, lineEnd + 1);
            char name[64];
            long long value = 0;
            // Lines not of the form word-number are skipped; names are cut at 63 characters, and a
            // repeated name keeps its last value, e.g. "drawn-ns 1234" gives report["drawn-ns"] =
            // 1234.
            if (std::sscanf(line.c_str(), "%63s %lld", name, &value) == 2) {
                report[name] = value;
                if (until && std::strcmp(name, until) == 0)
                    return report;
            }
            continue;
        }
        const ssize_t got = read(child.output, buffer, sizeof buffer);
        // End of file or a read error ends the report; an unterminated last line is dropped.
        if (got <= 0)
            return report;
        child.text.append(buffer, size_t(got));
    }
}

void finish(Child &child, bool kill)
{
    if (child.pid > 0) {
        if (kill)
            ::kill(child.pid, SIGTERM);
        waitpid(child.pid, nullptr, 0);
    }
    if (child.output >= 0)
        close(child.output);
    // Resetting makes a second finish on the same Child do nothing.
    child = Child{};
}

std::optional<Report> run(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                          const char *wanted)
{
    Child child = spawn(arguments, environment);
    const long long started = child.started;
    Report report = readReport(child);
    finish(child);
    // Written after reading, so it replaces any "started" the child printed.
    report["started"] = started;
    if (!report.count(wanted))
        return std::nullopt;
    return report;
}

long long threadsProcessorNanoseconds(pid_t pid)
{
    long long sum = 0;
    std::error_code error;
    // With the error code, a process that is gone yields 0 instead of throwing.
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ran = 0;
        if (stat >> ran)
            sum += ran;
    }
    return sum;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    // With an even count this is the upper middle: {1, 2, 3, 4} gives 3.
    return values[values.size() / 2];
}

void row(const std::string &what, const std::string &measured, const std::string &goal, std::optional<bool> met)
{
    std::printf("%-62s %-26s %-12s %s\n", what.c_str(), measured.c_str(), goal.c_str(),
                met ? (*met ? "ok" : "MISSES") : "info");
    std::fflush(stdout);
}

bool failed = false;

void collect(std::vector<double> &into, const std::optional<Report> &report,
             const std::function<double(const Report &)> &value)
{
    if (report)
        into.push_back(value(*report));
    else
        failed = true;
}

double seconds(long long nanoseconds)
{
    return double(nanoseconds) / 1e9;
}

std::optional<double> instructions(const Programs &programs, const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &environment, bool fromStart)
{
    if (programs.valgrind.empty())
        return std::nullopt;
    // mkdtemp replaces the X's in place, so the array must be writable.
    char folder[] = "/tmp/figure-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        failed = true;
        return std::nullopt;
    }
    const std::filesystem::path out = std::filesystem::path(folder) / "callgrind.out";
    std::vector<std::string> command{programs.valgrind, "--tool=callgrind", "--quiet",
                                     fromStart ? "--instr-atstart=yes" : "--instr-atstart=no",
                                     "--callgrind-out-file=" + out.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child child = spawn(command, environment);
    readReport(child);
    finish(child);
    // The counted stretch is the program's first dump, whose name callgrind
    // numbers; its totals are the sum over every thread and function.
    std::optional<double> counted;
    std::ifstream dump(out.string() + ".1");
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            // The number right after the colon; a line with several numbers keeps only its first.
            counted = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
            break;
        }
    }
    std::error_code ignored;
    // The folder goes whether or not a count was found.
    std::filesystem::remove_all(folder, ignored);
    if (!counted)
        failed = true;
    return counted;
}

}  // namespace figurebench
