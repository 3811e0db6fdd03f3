#pragma once
// Timing and reporting for the benchmarks that measure a figure against a
// reference taken in the same run: the median of a few runs of each, printed
// with their ratio and, where the figure has one, its goal.

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The median wall-clock time of `runs` calls of `work`, in milliseconds;
// `prepare` (if given) runs before each call and is not timed.
double MedianMilliseconds(int runs, const std::function<void()>& work,
                          const std::function<void()>& prepare = nullptr);

// The time `cat FILE > /dev/null` takes, median of `runs`, in milliseconds.
double CatMilliseconds(const std::string& hostFile, int runs = 5);
// The same for `cat FILE... > /dev/null` of several files at once.
double CatMilliseconds(const std::vector<std::string>& hostFiles, int runs = 5);

// Runs a program found on PATH (`arguments` [0] its name, its output to
// /dev/null) and waits for its end.
void RunProgram(const std::vector<std::string>& arguments);

// The time a program takes (found on PATH, `arguments` [0] its name, its
// output to /dev/null), median of `runs`; `prepare` runs untimed before each.
double ProgramMilliseconds(const std::vector<std::string>& arguments, int runs = 5,
                           const std::function<void()>& prepare = nullptr);

// "what: 12.3 ms; reference (name) 6.1 ms; ratio 2.02 (goal at most 2)".
// A goal of 0 prints none.
void Report(const std::string& what, double figure, const std::string& referenceName, double reference,
            double goal = 0);

}  // namespace bench
