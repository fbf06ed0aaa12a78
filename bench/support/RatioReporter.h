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
        for (const Run &run : runs)
            m_milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // With --benchmark_repetitions the medians are set against each other.
    void printRatio(const char *what, const std::string &measured, const std::string &floor) const
    {
        const auto find = [this](const std::string &name) {
            const auto median = m_milliseconds.find(name + "_median");
            return median != m_milliseconds.end() ? median : m_milliseconds.find(name);
        };
        const auto m = find(measured), f = find(floor);
        if (m != m_milliseconds.end() && f != m_milliseconds.end())
            std::printf("%s: %.1f ms, floor %.1f ms, ratio %.2f\n", what, m->second, f->second,
                m->second / f->second);
    }

private:
    std::map<std::string, double> m_milliseconds;
};
