#pragma once
// Runs the pack's independent jobs (one picture, one sound...) on all cores.

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Job = std::function<void()>;

/// Runs every job once on up to `threads` threads and waits for all of them.
/// A job reports failure by throwing; the messages of all failed jobs are
/// returned (empty when everything worked).
std::vector<std::string> runJobs(const std::vector<Job>& jobs, unsigned threads);

}  // namespace assetgen
