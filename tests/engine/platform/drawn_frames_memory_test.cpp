// Drawing every frame headless keeps memory flat: each drawn frame is carried
// out before the next is queued, as a window's swap would see to. Measured as
// the peak resident size of the demo program over a short and a long run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo_run.h"

namespace engine {
namespace {

using testing_support::DemoFolder;

// Runs the demo program headless, drawing every frame for `seconds` of
// simulated time; returns its peak resident size in KiB (-1 when it failed).
long peakResidentKiB(double seconds) {
    const DemoFolder folder;
    const std::string script = (folder.root() / "script").string();
    std::ofstream(script) << "wait " << seconds << "\n";
    const std::vector<std::string> args = {CASOLARA_DEMO_PROGRAM,
                                           "--headless",
                                           "--draw-every-frame",
                                           "--data-dir",
                                           folder.data().string(),
                                           "--assets",
                                           folder.assets().string(),
                                           "--seed",
                                           "1",
                                           "--script",
                                           script};
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool ok = child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    return ok ? usage.ru_maxrss : -1;
}

TEST(DrawnFrames, ThousandsOfFramesLeaveThePeakMemoryWhereAFewHundredPutIt) {
    const long few = peakResidentKiB(5);    // 300 frames
    const long many = peakResidentKiB(60);  // 3,600 frames
    ASSERT_GT(few, 0);
    ASSERT_GT(many, 0);
    // Queued frames cost tens of MiB a thousand; a flat run differs by noise only.
    EXPECT_LT(many - few, 16 * 1024) << "peak " << few / 1024 << " MiB after 300 frames, " << many / 1024
                                     << " MiB after 3,600";
}

}  // namespace
}  // namespace engine
