// One durable flush of the game's 60 keys (keeping the previous generation),
// beside the bare system calls that any durable write of the same bytes needs
// (write, fsync, rename, folder fsync). The flush should cost at most 1.1
// times those calls: BM_FlushBesideBareWrite times both in one loop, taking
// turns, so that both meet the disk in the same mood, and prints the medians
// and their ratio as counters.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/settings_store.h"

namespace {

// A scratch folder on the same file system as the game's data folder would be.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "casolara-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The 60 keys the game keeps.
void fillWithTheGamesKeys(engine::SettingsStore& store, int salt) {
    store.setBoolForKey("isFirst", true);
    store.setIntegerForKey("TotalGameCoin", 500 + salt);
    store.setIntegerForKey("OpenLevelNo", 1);
    store.setIntegerForKey("HiddenLevelNo", 12);
    store.setIntegerForKey("HiddenSubLevelNo", 3);
    char key[32];
    for (int room = 1; room <= 5; ++room) {
        std::snprintf(key, sizeof key, "LevelItemComplete%d", room);
        store.setIntegerForKey(key, room);
        for (int item = 1; item <= 10; ++item) {
            std::snprintf(key, sizeof key, "LevelItemApply%d_%d", room, item);
            store.setIntegerForKey(key, (room + item) % 4);
        }
    }
}

void BM_SettingsFlush60Keys(benchmark::State& state) {
    ScratchFolder folder;
    engine::SettingsStore store(folder.file("settings.txt"));
    int salt = 0;
    for (auto _ : state) {
        fillWithTheGamesKeys(store, salt++ % 100);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SettingsFlush60Keys)->UseRealTime()->Unit(benchmark::kMicrosecond);

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The flushed file's bytes for the game's keys.
std::string bytesOfTheGamesKeys() {
    ScratchFolder folder;
    engine::SettingsStore store(folder.file("settings.txt"));
    fillWithTheGamesKeys(store, 0);
    store.flush();
    return readWholeFile(store.getPath());
}

// write, fsync, rename, folder fsync: what any durable replace of a file costs.
bool writeDurablyBare(const ScratchFolder& folder, const std::string& bytes) {
    const std::string path = folder.file("settings.txt");
    const std::string temp = folder.file("settings.txt.tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool done = ok && ::rename(temp.c_str(), path.c_str()) == 0 && ::fsync(dir) == 0;
    ::close(dir);
    return done;
}

void BM_BareDurableWriteOfTheSameBytes(benchmark::State& state) {
    ScratchFolder folder;
    const std::string bytes = bytesOfTheGamesKeys();
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        if (!writeDurablyBare(folder, bytes)) state.SkipWithError("bare write failed");
    }
}
BENCHMARK(BM_BareDurableWriteOfTheSameBytes)->UseRealTime()->Unit(benchmark::kMicrosecond);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double medianOf(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Each iteration is one flush and one bare write, the order turning each time.
void BM_FlushBesideBareWrite(benchmark::State& state) {
    ScratchFolder flushFolder;
    ScratchFolder bareFolder;
    engine::SettingsStore store(flushFolder.file("settings.txt"));
    fillWithTheGamesKeys(store, 0);
    store.flush();  // from now on every flush has a generation to keep
    const std::string bytes = bytesOfTheGamesKeys();
    writeDurablyBare(bareFolder, bytes);
    std::vector<double> flushSeconds;
    std::vector<double> bareSeconds;
    int salt = 1;
    for (auto _ : state) {
        const auto pairStart = std::chrono::steady_clock::now();
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + salt) % 2 == 0) {
                fillWithTheGamesKeys(store, salt % 100);  // the game's change, before its flush
                const auto start = std::chrono::steady_clock::now();
                if (!store.flush()) state.SkipWithError("flush failed");
                flushSeconds.push_back(secondsSince(start));
            } else {
                const auto start = std::chrono::steady_clock::now();
                if (!writeDurablyBare(bareFolder, bytes)) state.SkipWithError("bare write failed");
                bareSeconds.push_back(secondsSince(start));
            }
        }
        ++salt;
        state.SetIterationTime(secondsSince(pairStart));
    }
    if (flushSeconds.empty() || bareSeconds.empty()) return;
    const double flushMedian = medianOf(flushSeconds);
    const double bareMedian = medianOf(bareSeconds);
    state.counters["flush_median_us"] = flushMedian * 1e6;
    state.counters["bare_median_us"] = bareMedian * 1e6;
    state.counters["flush_over_bare"] = flushMedian / bareMedian;
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_FlushBesideBareWrite)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
