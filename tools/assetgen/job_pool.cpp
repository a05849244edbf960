/*
 * Shares the jobs out through one atomic counter: the calling thread and its helpers each claim
 * the next index until the list runs out, while a mutex guards the failure messages.
 */
#include "job_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {

std::vector<std::string> runJobs(const std::vector<Job>& jobs, unsigned threads) {
    std::atomic<size_t> next{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                std::lock_guard lock(failuresMutex);
                failures.emplace_back(e.what());
            }
        }
    };
    // With 8 threads and 3 jobs this gives 3, the caller included, so two helpers start.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, unsigned(jobs.size())));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < count; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (auto& worker : workers) {
        worker.join();
    }
    return failures;
}

}  // namespace assetgen
