// One durable flush of the game's 60 keys, beside the bare system calls that
// any durable write of the same bytes needs (write, fsync, rename, folder
// fsync). The flush should cost little more than those calls.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

void BM_BareDurableWriteOfTheSameBytes(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.file("settings.txt");
    const std::string temp = folder.file("settings.txt.tmp");
    {
        engine::SettingsStore store(path);
        fillWithTheGamesKeys(store, 0);
        store.flush();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok =
            fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!ok || ::rename(temp.c_str(), path.c_str()) != 0 || ::fsync(dir) != 0)
            state.SkipWithError("bare write failed");
        ::close(dir);
    }
}
BENCHMARK(BM_BareDurableWriteOfTheSameBytes)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
