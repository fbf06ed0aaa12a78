#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Prints the runs as usual and keeps each benchmark's wall time per iteration, so that a benchmark can be
// set against its floor measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            m_milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            m_cpuMilliseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // With --benchmark_repetitions the medians are set against each other.
    void printRatio(const char *what, const std::string &measured, const std::string &floor) const
    {
        const auto m = find(measured), f = find(floor);
        if (m != m_milliseconds.end() && f != m_milliseconds.end())
            printFigure(what, m->second, f->second, "ms");
    }

    // One figure beside its floor, in the form every benchmark prints.
    static void printFigure(const char *what, double measured, double floor, const char *unit)
    {
        std::printf(
            "%s: %.1f %s, floor %.1f %s, ratio %.2f\n", what, measured, unit, floor, unit, measured / floor);
    }

    // The same for benchmarks whose iterations each handle `items` items: the time per item, in wall time and
    // in CPU time (which the disk's and other processes' waits do not blur).
    void printRatioPerItem(
        const char *what, const std::string &measured, const std::string &floor, int items) const
    {
        const auto m = find(measured), f = find(floor);
        if (m == m_milliseconds.end() || f == m_milliseconds.end())
            return;
        const double mCpu = m_cpuMilliseconds.at(m->first), fCpu = m_cpuMilliseconds.at(f->first);
        std::printf("%s: %.1f us, floor %.1f us, ratio %.2f\n", what, m->second * 1000 / items,
            f->second * 1000 / items, m->second / f->second);
        std::printf("%s, CPU time: %.1f us, floor %.1f us, ratio %.2f\n", what, mCpu * 1000 / items,
            fCpu * 1000 / items, mCpu / fCpu);
    }

private:
    // A benchmark's figure: with --benchmark_repetitions its median.
    std::map<std::string, double>::const_iterator find(const std::string &name) const
    {
        const auto median = m_milliseconds.find(name + "_median");
        return median != m_milliseconds.end() ? median : m_milliseconds.find(name);
    }

    std::map<std::string, double> m_milliseconds;
    std::map<std::string, double> m_cpuMilliseconds;
};
