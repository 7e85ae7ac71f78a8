#pragma once
// The driver's side: it starts the programs and the bench's own sides as
// child processes, reads the "name value" lines they print, and prints one
// row per figure.

#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace figurebench {

using Report = std::map<std::string, long long>;

struct Child {
    pid_t pid = -1;
    int output = -1;  // standard output and error
    long long started = 0;
    std::string text;
};

std::string selfPath();

Child spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment = {});
// Reads the child's output until the line starting with `until` has come, or its end.
Report readReport(Child &child, const char *until = nullptr);
void finish(Child &child, bool kill = false);
// Runs a child to its end; empty when it said nothing of what was asked.
std::optional<Report> run(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                          const char *wanted);

// Processor time of every thread of a process so far, to the nanosecond:
// each thread's schedstat starts with its run time.
long long threadsProcessorNanoseconds(pid_t pid);

double median(std::vector<double> values);
double seconds(long long nanoseconds);

// A row with a goal says whether it is met; one without is information: a
// figure to read, or a comparison whose floor is a few milliseconds, which
// the noise of a shared machine moves more than any change of the program.
void row(const std::string &what, const std::string &measured, const std::string &goal = {},
         std::optional<bool> met = std::nullopt);

template <typename... Values>
std::string format(const char *pattern, Values... values)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

struct Programs {
    std::string bench = selfPath();
    std::string zorvane = ZORVANE_TIMED_PATH;
    std::string velmora = VELMORA_TIMED_PATH;
    // Counts the instructions (Debian's valgrind); empty where it is missing.
    std::string valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind")).toStdString();
};

// Set when a run gave no figures; the bench then exits 1.
extern bool failed;

// Adds a run's value, or notes that the run gave none.
void collect(std::vector<double> &into, const std::optional<Report> &report,
             const std::function<double(const Report &)> &value);

// Instructions that a program executed in its counted stretch (see
// instructioncount.h), all its threads together, under callgrind: from
// where the program marks it, or from its start where `fromStart`. Empty
// when it could not be run or counted; without valgrind, without a word
// (drive() says so once).
std::optional<double> instructions(const Programs &programs, const std::vector<std::string> &arguments,
                                   const std::vector<std::string> &environment = {}, bool fromStart = false);

}  // namespace figurebench
