#pragma once
// The player bot: plays the whole game through the harness's input path, as a
// player would, from whatever the store holds: into the highest open room, buys
// every item and picks a variant for it (a seeded choice), plays the
// hidden-object levels the coins run short for (finding the listed objects by
// their places, a hint now and then, a hint pack once in a while), and goes on
// room to room until the study room is finished. All it knows comes from the
// running screen's state, the settings file on disk and the printed lines; it
// never looks into the game's memory. After every step it checks the invariants.

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "autoplay/invariants.h"
#include "autoplay/screen_state.h"
#include "engine/platform/main_entry.h"

namespace autoplay {

struct PlayerSettings {
    std::uint32_t seed = 1;
    /// Where to write screenshots of moments of the game (none when empty).
    std::string shotsFolder;
    /// Give up (and fail) when this much simulated time passes without progress.
    double patienceSeconds = 600;
    /// The settings file the game saves to: the invariants read it on disk
    /// (what a game killed now would start from); the store the game holds
    /// in memory when empty.
    std::string storeFile;
};

class Player {
public:
    Player(engine::HarnessControl& control, PlayerSettings settings);
    /// Plays to the end of the game; the exit code (0 when it got there with
    /// every invariant holding).
    int play();
    /// One look at the game and one action on it, checking the invariants
    /// first; false once the game is over or something broke.
    bool step();
    /// What broke (empty while all holds).
    const std::string& failure() const { return failure_; }
    /// Starts watching the run's lines (play does this itself).
    void watchLines();

private:
    void onMainScreen(const ScreenState& s);
    void onRoomSelect(const ScreenState& s);
    void onRoom(const ScreenState& s);
    void onHiddenObject(const ScreenState& s);
    bool onRoomFinished(const ScreenState& s);
    void pickAndConfirm(const ScreenState& s);
    void findAnObject(const ScreenState& s);
    void onHintPopup(const ScreenState& s);

    void tap(const ScreenState& s, const std::string& field, engine::Vec2 offset = {});
    void waitUntilAge(double seconds);
    void shoot(const std::string& moment);
    void progressLine(const ScreenState& s);
    void fail(const std::string& why);
    /// What the invariants check the store by: the file on disk, as it is now.
    std::map<std::string, std::string> storeToCheck();
    void printSummary();

    engine::HarnessControl& control_;
    PlayerSettings settings_;
    std::mt19937 random_;
    Invariants invariants_;

    std::string screen_;
    double screenSince_ = 0;
    double lastProgressAt_ = 0;
    std::string failure_;
    bool finished_ = false;

    // What the bot counts, for its summary.
    int subLevels_ = 0, itemsBought_ = 0, hintsUsed_ = 0, packsBought_ = 0;
    long long earned_ = 0, spent_ = 0;
    int lastCoins_ = -1;
    int lastNextItem_ = 0, lastRoom_ = 0;
    int lastFound_ = 0, missesOnTarget_ = 0, target_ = 0;
    bool pickedForItem_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::string shotsTaken_;
};

}  // namespace autoplay
