#pragma once
// Timing helpers of the benchmark programs: the median of a few runs.
#include <QElapsedTimer>
#include <QList>
#include <algorithm>

namespace BenchTiming {

constexpr int Repeats = 5;

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Milliseconds of one call of f, the median of Repeats calls.
template<typename F>
double timeMs(F &&f)
{
    QList<double> runs;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs << t.nsecsElapsed() / 1e6;
    }
    return median(runs);
}

} // namespace BenchTiming
