/*
 * Plays the game by reading its state and answering with taps and waits. Each step takes one
 * reading, checks the invariants, updates the coin and progress records and then hands the reading
 * to the handler of the current screen. The waits let animations finish before the next reading,
 * so their lengths follow the game's timings. The first failure is kept in failure_ and ends play,
 * as finished_ does after room 5. The monkey calls step directly, so both ways in must attach the
 * line observer first.
 */
#include "autoplay/player.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "autoplay/store_file.h"

namespace autoplay {

namespace {

constexpr double kTouchesOn = 1.6;   // play screens take touches 1.5 s after they appear
constexpr double kFindGuard = 1.25;  // an accepted object tap keeps the scene busy 1.2 s

// All values travel as doubles, so the format may hold only floating-point conversions such as
// %.0f, four at most; text beyond 159 characters is cut.
std::string formatted(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

Player::Player(engine::HarnessControl& control, PlayerSettings settings)
    : control_(control), settings_(std::move(settings)), random_(settings_.seed) {}

void Player::watchLines() {
    // The observer holds this, so it has to be detached before the player goes away.
    control_.observeLines(
        [this](std::string_view kind, std::string_view text) { invariants_.observe(kind, text); });
}

int Player::play() {
    watchLines();
    // Patience counts from here, not from the start of the simulated clock.
    lastProgressAt_ = control_.now();
    // step stands last because it acts on the game: it must not run once play has failed, finished
    // or ended.
    while (failure_.empty() && !finished_ && !control_.hasEnded() && step()) {
    }
    control_.observeLines(nullptr);
    if (failure_.empty() && !finished_) fail("the game ended before the study room was finished");
    printSummary();
    return failure_.empty() ? 0 : 1;
}

bool Player::step() {
    const ScreenState s(control_.readState());
    // Each broken rule is printed, but failure_ keeps the first. storeToCheck can fail too, even
    // when the list is empty, so failure_ is what gets tested afterwards.
    for (const std::string& broken : invariants_.check(s, storeToCheck())) fail(broken);
    if (!failure_.empty()) return false;

    if (s.has("coins")) {
        const int coins = s.number("coins");
        // A negative lastCoins_ means no earlier reading. Only the net change between two readings
        // counts: 500 to 300 adds 200 to spent_.
        if (lastCoins_ >= 0) (coins > lastCoins_ ? earned_ : spent_) += std::abs(coins - lastCoins_);
        lastCoins_ = coins;
    }
    if (s.screen() != screen_) {
        screen_ = s.screen();
        screenSince_ = control_.now();
        lastProgressAt_ = control_.now();
        // The target and the found count belong to one level, so entering a level clears them.
        if (screen_ == "Hidden_Object") {
            ++subLevels_;
            lastFound_ = 0;
            target_ = 0;
        }
    }
    // Tested after the screen change is recorded, so a new screen starts with full patience.
    // Within a screen, only a bought item or a changed found count renews it.
    if (control_.now() - lastProgressAt_ > settings_.patienceSeconds) {
        fail("no progress for " + formatted("%.0f", settings_.patienceSeconds) + " s on " + screen_);
        return false;
    }

    if (screen_ == "Main_Screen") {
        onMainScreen(s);
    } else if (screen_ == "level_screen") {
        onRoomSelect(s);
    } else if (s.isRoom()) {
        onRoom(s);
    } else if (screen_ == "Hidden_Object") {
        onHiddenObject(s);
    } else {
        control_.wait(0.5);  // before the first frame, the loading screen: they go by themselves
    }
    return !finished_;
}

// --- the menus -----------------------------------------------------------------------------

void Player::onMainScreen(const ScreenState& s) {
    waitUntilAge(1.5);
    if (shotsTaken_.find("title") == std::string::npos) shoot("title");
    tap(s, "play_btn");
    control_.wait(0.6);
}

// The highest open room: where the game goes on.
void Player::onRoomSelect(const ScreenState& s) {
    waitUntilAge(kTouchesOn);
    for (int room = 5; room >= 1; --room) {
        const std::string field = "room" + std::to_string(room);
        // A room whose part 2 is missing compares unequal to 0.0 and counts as closed. With rooms
        // 1 to 3 open, the scan from 5 downwards taps room 3.
        if (s.part(field, 2) == 0.0) {
            tap(s, field);
            control_.wait(1.0);
            return;
        }
    }
    fail("no room is open");
}

// --- a room --------------------------------------------------------------------------------

void Player::onRoom(const ScreenState& s) {
    waitUntilAge(kTouchesOn);
    const int room = s.number("room"), next = s.number("next_item");
    // The first reading of a room only sets the baseline, so items bought before it are not
    // counted as this run's.
    if (room != lastRoom_) {
        lastRoom_ = room;
        lastNextItem_ = next;
        shoot("room" + std::to_string(room) + "_before");
    }
    if (next > lastNextItem_) {
        itemsBought_ += next - lastNextItem_;
        lastNextItem_ = next;
        lastProgressAt_ = control_.now();
        progressLine(s);
    }
    // Pop-ups are tested before the panel and the markers, because an open pop-up's backdrop takes
    // the touches meant for what lies beneath.
    if (s.has("exit_yes")) {  // opened by nobody the bot knows of: stay
        tap(s, "exit_no");
        control_.wait(0.3);
    } else if (s.number("popup_open") == 1) {
        tap(s, "popup_play");  // too few coins: off to a hidden-object level
        control_.wait(0.5);
    } else if (s.number("panel_open") == 1) {
        pickAndConfirm(s);
    } else if (next > 10) {
        onRoomFinished(s);
    } else if (s.part("thumb" + std::to_string(next), 3).value_or(0) >= 1.0) {
        // A flag left over from an earlier panel would make the bot press Done before picking
        // anything.
        pickedForItem_ = false;
        tap(s, "thumb" + std::to_string(next));
        control_.wait(0.5);
    } else {
        control_.wait(0.3);  // the marker is still growing in
    }
}

// The panel slides in 1.2 s after the payment, and the purchase keeps the
// room busy for 2.0 s: a pick, a moment, then Done.
void Player::pickAndConfirm(const ScreenState& s) {
    // Picking and confirming are two separate steps, so the invariants are also checked between
    // them.
    if (pickedForItem_) {
        tap(s, "done_btn");
        control_.wait(1.4);
        pickedForItem_ = false;
        return;
    }
    control_.wait(1.6);
    // s was read before the wait, when the panel could still be sliding in, so the positions are
    // read again.
    const ScreenState in(control_.readState());
    const int variant = std::uniform_int_distribution<int>(1, 3)(random_);
    tap(in, "variant" + std::to_string(variant));
    pickedForItem_ = true;
    control_.wait(1.1);
}

bool Player::onRoomFinished(const ScreenState& s) {
    const int room = s.number("room");
    const std::string after = "room" + std::to_string(room) + "_after";
    // The celebration is waited out once for each room; later steps go straight to the button.
    if (shotsTaken_.find(after) == std::string::npos) {
        control_.wait(2.0);  // the celebration
        shoot(after);
    }
    if (room == 5) {
        shoot("last_room_finished");
        // step returns the opposite of this flag, which is how the last room ends play.
        finished_ = true;
        return false;
    }
    // The button counts as ready when part 1 is exactly 725.0. Until then each step waits 0.5 s
    // and looks again, with patience as the limit.
    if (s.part("next_btn", 1) == 725.0) {
        tap(s, "next_btn");
        control_.wait(1.0);
    } else {
        control_.wait(0.5);
    }
    return true;
}

// --- a hidden-object level --------------------------------------------------------------------

void Player::onHiddenObject(const ScreenState& s) {
    waitUntilAge(kTouchesOn);
    if (s.number("complete_open") == 1) {
        if (shotsTaken_.find("reward") == std::string::npos) shoot("reward");
        tap(s, "complete_next");
        control_.wait(1.0);
        return;
    }
    if (s.number("hint_popup_open") == 1) {
        onHintPopup(s);
        return;
    }
    const int found = s.number("found");
    // Ten are found but the reward pop-up is not open yet, so there is nothing left to tap.
    if (found >= 10) {
        control_.wait(1.0);  // the cheer, then the reward pop-up
        return;
    }
    if (found != lastFound_) {
        lastFound_ = found;
        missesOnTarget_ = 0;
        lastProgressAt_ = control_.now();
        if (found == 5 && shotsTaken_.find("hidden_object_search") == std::string::npos)
            shoot("hidden_object_search");
    }
    const int hints = s.number("hints");
    std::uniform_int_distribution<int> die(1, 8);
    // The die is rolled only when there are hints, and one roll in eight uses one.
    if (hints > 0 && die(random_) == 1) {
        tap(s, "hint_btn");
        ++hintsUsed_;
        control_.wait(1.05);
        return;
    }
    // A pack now and then: at most one for each room decorated so far.
    if (hints == 0 && s.number("coins") >= 200 && packsBought_ <= itemsBought_ / 10 && die(random_) == 1) {
        // With no items bought, a first pack passes the test (0 <= 0); a second needs ten items (1
        // <= 1).
        tap(s, "hint_btn");  // no hints left: the purchase pop-up
        control_.wait(1.05);
        return;
    }
    findAnObject(s);
}

// Taps a listed object at its place; when a neighbour's box keeps taking the
// tap, a little off its centre, then another listed object.
void Player::findAnObject(const ScreenState& s) {
    std::vector<int> listed;
    for (int slot = 1; slot <= 5; ++slot)
        if (const int tag = s.number("slot" + std::to_string(slot)); tag != 0) listed.push_back(tag);
    if (listed.empty()) {
        control_.wait(0.3);  // a slot is refilling
        return;
    }
    const bool stillListed = std::find(listed.begin(), listed.end(), target_) != listed.end();
    // Five misses mean that each nudge has been tried once. The new draw may pick the same object
    // again, which then starts over at its centre.
    if (!stillListed || missesOnTarget_ >= 5) {
        target_ = listed[std::uniform_int_distribution<std::size_t>(0, listed.size() - 1)(random_)];
        missesOnTarget_ = 0;
    }
    static const engine::Vec2 kNudges[] = {{0, 0}, {8, 8}, {-8, -8}, {8, -8}, {-8, 8}};
    const std::string field = "obj" + std::to_string(target_);
    const int before = s.number("found");
    // The miss count chooses the offset: the first try goes to the centre, the next four 8 units
    // off along each diagonal.
    tap(s, field, kNudges[missesOnTarget_ % 5]);
    control_.wait(kFindGuard);
    // An unchanged count after the guard time is a miss. A find needs nothing here, since the next
    // step sees the new count and clears the misses.
    if (ScreenState(control_.readState()).number("found") == before) ++missesOnTarget_;
}

void Player::onHintPopup(const ScreenState& s) {
    // The monkey's taps can open this pop-up with fewer than 200 coins; it is then closed without
    // buying.
    if (s.number("coins") >= 200) {
        control_.printLine("autoplay", "buys hint pack 1");  // what a tester counts the coins by
        tap(s, "buy1");
        ++packsBought_;
        control_.wait(1.4);  // the "+ 2" flies, then the pop-up closes
    } else {
        tap(s, "hint_close");
        control_.wait(1.1);
    }
}

// --- doing and telling ----------------------------------------------------------------------

void Player::tap(const ScreenState& s, const std::string& field, engine::Vec2 offset) {
    const auto at = s.position(field);
    // A missing piece fails the run instead of being skipped. The handler still finishes its wait,
    // and play stops at its next test.
    if (!at) {
        fail("the " + s.screen() + " screen shows no " + field);
        return;
    }
    control_.tap(*at + offset);
}

void Player::waitUntilAge(double seconds) {
    const double age = control_.now() - screenSince_;
    // Waits only for the rest: at age 0.4 s, a request for 1.6 s waits 1.2 s.
    if (age < seconds) control_.wait(seconds - age);
}

void Player::shoot(const std::string& moment) {
    if (shotsTaken_.find(moment + " ") != std::string::npos) return;
    // Recorded even without a folder, because handlers search this list to avoid repeating a
    // moment and the waits that go with it.
    shotsTaken_ += moment + " ";
    if (settings_.shotsFolder.empty()) return;
    char name[32];
    // Each recorded moment ends in one space, so the number of spaces numbers the picture: after
    // title, room1_before becomes 02_room1_before.png.
    std::snprintf(name, sizeof name, "%02d_",
                  static_cast<int>(std::count(shotsTaken_.begin(), shotsTaken_.end(), ' ')));
    const std::string path = settings_.shotsFolder + "/" + name + moment + ".png";
    if (control_.screenshot(path)) control_.printLine("autoplay", "screenshot " + path);
}

void Player::progressLine(const ScreenState& s) {
    // next_item is the one still to be bought, so a value of 4 prints 3/10.
    control_.printLine("autoplay",
                       formatted("progress room %.0f, items %.0f/10, coins %.0f, sub-levels %.0f",
                                 s.number("room"), s.number("next_item") - 1, s.number("coins"), subLevels_));
}

std::map<std::string, std::string> Player::storeToCheck() {
    if (settings_.storeFile.empty()) return control_.readStore();
    auto onDisk = readStoreFile(settings_.storeFile);
    if (!onDisk) {
        // An unreadable file is a failure by itself; the empty map returned with it gives the
        // store checks nothing to compare.
        fail("the settings file " + settings_.storeFile + " cannot be read");
        return {};
    }
    return *std::move(onDisk);
}

void Player::fail(const std::string& why) {
    // Later failures are printed but do not replace the first, which is the one the monkey
    // reports.
    if (failure_.empty()) failure_ = why;
    control_.printLine("autoplay", "FAILED " + why);
}

void Player::printSummary() {
    // steady_clock does not jump when the system time is changed, so the wall time stays a true
    // duration.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The line is joined from three pieces because formatted takes at most four values.
    control_.printLine(
        "autoplay",
        formatted("summary simulated %.1f s, wall %.1f s, sub-levels %.0f, ", control_.now(), wall,
                  subLevels_) +
            formatted("coins earned %.0f, spent %.0f, items bought %.0f, ", earned_, spent_, itemsBought_) +
            formatted("hints used %.0f, hint packs %.0f", hintsUsed_, packsBought_));
}

}  // namespace autoplay
