// What the benchmark programs that time their own runs share: milliseconds
// since a start, and the median and the worst of a run's times.
#ifndef GRIDROUTE_BENCH_TIMINGS_H
#define GRIDROUTE_BENCH_TIMINGS_H

#include <algorithm>
#include <chrono>
#include <vector>

namespace gridroute::bench {

using Clock = std::chrono::steady_clock;

// [ms] from start to now.
inline double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The upper median of the values; 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The largest of the values; 0 for none.
inline double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace gridroute::bench

#endif
