// Every asset of the pack broken in turn, the way a broken phone or download
// leaves it (gone, cut off half way, noise), while a tour of the screens that
// need it plays: the game goes on to the end of the tour, names the file in
// one warning, and opens every screen it opens on the intact pack (up to the
// button the tour could not press, where the file is that button's picture).
// The suite breaks a sample that covers every kind of file, each also put in
// place by what is no file to read (a folder, a pipe with no writer, a link to
// /dev/zero, a gigabyte): the game must neither abort, hang nor read it; the
// long tests (CASOLARA_HOSTILE_SHARD=K/N, label "long") every file of the pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "asset_tour.h"
#include "damaged_pack.h"
#include "harness_run.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

// A tour takes well under a second; a run still going after this has hung.
constexpr int kRunTimeLimitSeconds = 120;

const fs::path& gamePack() {
    static const fs::path pack = onGamePack().back();
    return pack;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

bool contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool isPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// What one run with one damaged file showed.
struct RunReport {
    bool named = false;               // one warning names the file
    std::vector<std::string> faults;  // what went wrong, in words
};

RunReport judge(const std::string& file, const RecordedTour& tour, const HarnessResult& run) {
    RunReport report;
    const auto fault = [&](const std::string& what) { report.faults.push_back(what); };
    if (run.timedOut) fault("hung: still running after " + std::to_string(kRunTimeLimitSeconds) + " s");
    if (!run.timedOut && run.exitCode != 0) fault("ended with exit code " + std::to_string(run.exitCode));
    for (const std::string& line : run.textsOf("error")) fault("script line failed: " + line);

    std::set<std::string> seen;
    int naming = 0;
    for (const std::string& line : run.textsOf("warn")) {
        if (!seen.insert(line).second) fault("warned twice: " + line);
        if (line.find(file) != std::string::npos) {
            ++naming;
        } else if (!contains(tour.warnings, line)) {
            fault("warned of another file: " + line);
        }
    }
    if (naming > 1) fault("named the file in " + std::to_string(naming) + " warnings");
    report.named = naming == 1;

    // A broken button cannot be pressed: the tour's later taps land elsewhere.
    // The screens must then match up to the one that shows the button (the
    // one open when its picture was found broken).
    const std::vector<std::string> screens = run.textsOf("scene");
    std::vector<std::string> expected = tour.screens;
    if (contains(tour.pressed, file) && report.named) {
        std::size_t shown = 0;
        double warnedAt = 0;
        for (const OutputLine& line : run.lines)
            if (line.kind == "warn" && line.text.find(file) != std::string::npos) warnedAt = line.time;
        // A screen built with the button takes effect in the frame after.
        constexpr double kFrame = 1.0 / 60;
        for (const OutputLine& line : run.lines)
            shown += line.kind == "scene" && line.time <= warnedAt + kFrame + 1e-6;
        expected.resize(std::min(expected.size(), shown));
        if (!isPrefix(expected, screens))
            fault("opened " + joined(screens) + " instead of " + joined(expected) + "...");
    } else if (screens != expected) {
        fault("opened " + joined(screens) + " instead of " + joined(expected));
    }
    return report;
}

// The intact pack's tours, each recorded once and shared by the files it visits for.
class TourBook {
public:
    const RecordedTour& tourOf(const std::string& file) {
        const Tour tour = tourFor(file);
        std::unique_lock lock(mutex_);
        auto known = tours_.find(tour);
        if (known != tours_.end()) return known->second;
        lock.unlock();
        RecordedTour recorded = recordTour(tour, gamePack());
        lock.lock();
        return tours_.emplace(tour, std::move(recorded)).first->second;
    }

private:
    std::mutex mutex_;
    std::map<Tour, RecordedTour> tours_;
};

HarnessResult runDamaged(const std::string& file, Damage damage, const RecordedTour& tour) {
    const DamagedPack pack(gamePack(), file, damage);
    TempDir data;
    std::vector<std::string> args = tour.arguments;
    args.insert(args.end(), {"--assets", pack.path().string()});
    return runHarness(data.path(), tour.script, args, kRunTimeLimitSeconds);
}

// An MP3 cut short is still an MP3: the decoders play the frames it holds.
bool isSound(const std::string& file) {
    return file.ends_with(".mp3");
}

// Breaks `file` each way; the faults found, each line naming the file and the damage.
// A file the tour needs is named when it is missing; then it must be named when
// it is noise too, and when cut off (but for a sound, which still plays the
// frames it holds), and when something that is no file to read stands in its
// place. A file the tour does not need must stay unread in any state.
struct FileReport {
    bool needed = false;
    std::vector<std::string> faults;
};

enum class Impostors { Tried, Skipped };

FileReport breakFile(const std::string& file, TourBook& book, Impostors impostors) {
    FileReport report;
    const RecordedTour& tour = book.tourOf(file);
    const auto runAndJudge = [&](Damage damage) {
        RunReport run = judge(file, tour, runDamaged(file, damage, tour));
        for (const std::string& f : run.faults)
            report.faults.push_back(file + " " + damageName(damage) + ": " + f);
        return run.named;
    };
    report.needed = runAndJudge(Damage::Missing);
    const bool garbageNamed = runAndJudge(Damage::Garbage);
    if (garbageNamed != report.needed)
        report.faults.push_back(file + " garbage: " +
                                (report.needed ? "not reported, though the tour needs the file"
                                               : "reported, though the tour never reads the file"));
    if (report.needed && !runAndJudge(Damage::Truncated) && !isSound(file))
        report.faults.push_back(file + " truncated: not reported, though the tour needs the file");
    if (impostors == Impostors::Skipped) return report;
    for (const Damage damage : kImpostors)
        if (runAndJudge(damage) != report.needed)
            report.faults.push_back(file + " as " + damageName(damage) + ": " +
                                    (report.needed ? "not reported, though the tour needs the file"
                                                   : "reported, though the tour never reads the file"));
    return report;
}

// Breaks every file of `files` on `threads` threads (each run a process of its own).
std::vector<FileReport> breakFiles(const std::vector<std::string>& files, unsigned threads,
                                   Impostors impostors) {
    TourBook book;
    std::vector<FileReport> reports(files.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();) {
            try {
                reports[i] = breakFile(files[i], book, impostors);
            } catch (const std::exception& e) {
                reports[i].faults.push_back(files[i] + ": " + e.what());
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    return reports;
}

unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// One or more of every kind of file, on every kind of screen (each also as
// each impostor): the title's
// pictures (its Play button too), room select's, a room's background, marker,
// look and variant pictures in three rooms, the coin panel's pop-up, the
// loading screen, the exit pop-up's Yes, the font, a particle file and its
// texture, the music, the award's sound and the reveal's looping sound.
TEST(HostileAssets, ABrokenFileOfEachKindIsNamedOnceAndTheGameGoesOn) {
    const std::vector<std::string> sample = {"MS_Bg.png",
                                             "MS_Play_button.png",
                                             "HO_LS_Level_4.png",
                                             "Vel_2_Bg_Up.png",
                                             "Vel_Thumb_3_2.png",
                                             "Vel_Thumb_1_1_3.png",
                                             "Vel_Use_4_1_2.png",
                                             "HO_Coin_popup.png",
                                             "loading_ani_2.png",
                                             "Exit_PopUp_YES.png",
                                             "HO_arialbd.ttf",
                                             "Vel_Use_Particle.plist",
                                             "Vel_Particle_Glow.png",
                                             "HO_Bg_Music.mp3",
                                             "HO_Coin Collect.mp3",
                                             "Vel_Particle.mp3"};
    const std::vector<FileReport> reports = breakFiles(sample, cores(), Impostors::Tried);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        EXPECT_TRUE(reports[i].needed) << sample[i] << " is not read by its tour: the sample has gone stale";
        for (const std::string& fault : reports[i].faults) ADD_FAILURE() << fault;
    }
}

// Every file of the pack, split into shards that the long tests run side by side.
TEST(HostileAssetsLong, EveryFileOfItsShardIsNamedOnceAndTheGameGoesOn) {
    if (!longTestsAsked()) GTEST_SKIP() << "a long test: scripts/test --long runs it";
    const char* shard = std::getenv("CASOLARA_HOSTILE_SHARD");
    ASSERT_NE(shard, nullptr) << "run with CASOLARA_HOSTILE_SHARD=K/N (K from 1)";
    unsigned k = 0, n = 0;
    ASSERT_EQ(std::sscanf(shard, "%u/%u", &k, &n), 2);
    ASSERT_TRUE(k >= 1 && k <= n);
    std::vector<std::string> all;
    for (const fs::directory_entry& entry : fs::directory_iterator(gamePack()))
        if (!entry.path().filename().string().starts_with("."))
            all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    std::vector<std::string> mine;
    for (std::size_t i = k - 1; i < all.size(); i += n) mine.push_back(all[i]);

    // The impostors are tried on the sample, which has every kind of file.
    const std::vector<FileReport> reports = breakFiles(mine, std::max(1u, cores() / n), Impostors::Skipped);
    int needed = 0;
    for (const FileReport& report : reports) {
        needed += report.needed;
        for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    }
    std::printf("shard %u/%u: %zu files, %d read by their tours, %zu not read by any screen yet\n", k, n,
                mine.size(), needed, mine.size() - needed);
}
