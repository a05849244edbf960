#pragma once
// Helpers for reading the menu screens' harness runs.

#include <string>
#include <vector>

#include "harness_run.h"

namespace menus_test {

using testing_support::HarnessResult;
using testing_support::OutputLine;

/// The `sync` lines' times, in order: the scripts put one before each input.
inline std::vector<double> syncTimes(const HarnessResult& run) {
    std::vector<double> times;
    for (const auto& l : run.lines)
        if (l.kind == "sync") times.push_back(l.time);
    return times;
}

/// Lines of `kind` whose text starts with `prefix`.
inline std::vector<OutputLine> linesStarting(const HarnessResult& run, const std::string& kind,
                                             const std::string& prefix) {
    std::vector<OutputLine> out;
    for (const auto& l : run.lines)
        if (l.kind == kind && l.text.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

/// Effect plays of `file` ("play FILE ID" sound lines).
inline std::vector<OutputLine> plays(const HarnessResult& run, const std::string& file) {
    return linesStarting(run, "sound", "play " + file + " ");
}

inline constexpr double kFrame = 1.0 / 60.0;

}  // namespace menus_test
