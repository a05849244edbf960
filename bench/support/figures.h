#pragma once
// The figures a benchmark program reports for scripts/bench's one table: each
// a median beside the floor or peer it is judged against, measured in the same
// run. Written as tab-separated lines to the file named by the environment's
// CASOLARA_BENCH_FIGURES (scripts/bench sets it), and to standard output:
// name, median, unit, reference, what it is, target, spread, ratio (empty
// when the table is to divide the median by the reference).

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;      // what was measured, e.g. "frame, room select (entrance)"
    double median = 0;     // in `unit`
    std::string unit;      // "ms", "x real time", "MB", "draws", ...
    double reference = 0;  // the floor or peer in the same unit; 0 when there is none
    std::string against;   // what `reference` is, e.g. "GLES floor"
    std::string target;    // the target, as the issue words it, e.g. "<= 1.1x"
    /// The ratio to show when it is not median / reference: a frame's, the
    /// median of each frame's time over the reference's in the same loop.
    double ratio = 0;
};

/// Appends `figure` to the figures file (and prints it), with the spread of
/// a whole-process figure's runs (spreadOf) when it has one.
void reportFigure(const Figure& figure, const std::string& spread = "");

/// Times in milliseconds kept by name while the benchmarks run, for the
/// figures reported after them.
std::vector<double>& samplesOf(const std::string& name);

/// "min–max unit, N runs in turns" of whole-process samples.
std::string spreadOf(const std::vector<double>& samples, const std::string& unit);

/// The median of `samples` (0 for none).
inline double medianOf(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    if (samples.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(samples.begin(), middle)) / 2;
}

}  // namespace bench
